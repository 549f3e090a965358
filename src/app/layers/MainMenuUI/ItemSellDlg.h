// Items sold for gold (module ItemSell): quantity 0 up to the count owned, starting at 1, the
// gold "x" sale x quantity. Confirm at a quantity above 0 sends the sale; a success shows the
// gold gained and closes.
#pragma once

#include "app/layers/MainMenuUI/ItemQuantityDlg.h"

class ItemSellDlg : public ItemQuantityDlg {
public:
    static engine::Ptr<ItemSellDlg> create(const engine::Value& data);
    explicit ItemSellDlg(const engine::Value& data);

    bool CheckQuantity(int direction) const override;
    int GetSale() const { return m_sale; }
    /// The gold line as shown: x and the gold.
    std::string GetGoldText() const;

protected:
    void ShowPreview() override;
    void Confirm() override;
    void OnSuccess(const engine::Value& cbData) override;
    td::RequestID RequestId() const override { return td::RequestID::SellItem; }

private:
    int m_sale = 0;
};

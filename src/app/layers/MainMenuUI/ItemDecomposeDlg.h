// An item or gem broken down into another item (module Decompose): quantity 1 up to the count
// owned, the gain quantity x gain_num with the gained item's icon. Confirm sends type 2 for a
// gem, 3 for any other item; a success breaks the icon apart, shows the gain and closes, and a
// gem's break-down asks for the gem list again at once.
#pragma once

#include "app/layers/MainMenuUI/ItemQuantityDlg.h"

#include <optional>

class ItemDecomposeDlg : public ItemQuantityDlg {
public:
    static constexpr int kGemType = 2;
    static constexpr int kItemType = 3;

    static engine::Ptr<ItemDecomposeDlg> create(const engine::Value& data);
    explicit ItemDecomposeDlg(const engine::Value& data);

    bool CheckQuantity(int direction) const override;
    std::optional<int> GetGainId() const { return m_gainId; }
    int GetGainNum() const { return m_gainNum; }
    /// The break-down type the request carries.
    int GetType() const { return m_itemId > 80000 ? kGemType : kItemType; }

protected:
    void ShowPreview() override;
    void Confirm() override;
    void OnSuccess(const engine::Value& cbData) override;
    td::RequestID RequestId() const override { return td::RequestID::Decompose; }

private:
    std::optional<int> m_gainId;
    int m_gainNum = 0;
    engine::Node* m_icon = nullptr;
};

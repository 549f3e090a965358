// Gems of one kind composed into the next gem (module Compose): quantity 1 up to
// owned / cost_num, the cost owned / quantity x cost_num (red when short), the made gem's
// count and one line per property of the made gem. Confirm sends the unique ids of the idle
// gems spent; a success breaks the consumed gem's icon apart, shows the made gems and closes.
#pragma once

#include "app/layers/MainMenuUI/ItemQuantityDlg.h"

#include <optional>

class ItemComposeDlg : public ItemQuantityDlg {
public:
    static engine::Ptr<ItemComposeDlg> create(const engine::Value& data);
    explicit ItemComposeDlg(const engine::Value& data);

    bool CheckQuantity(int direction) const override;
    std::optional<int> GetGainId() const { return m_gainId; }
    int GetCostNum() const { return m_costNum; }
    /// The cost line as shown: owned, a slash and the gems needed.
    std::string GetCostText() const;

protected:
    void ShowPreview() override;
    void Confirm() override;
    void OnSuccess(const engine::Value& cbData) override;
    void OnRefused() override;
    td::RequestID RequestId() const override { return td::RequestID::ComposeGem; }

private:
    void ShowProperties();

    std::optional<int> m_gainId;
    int m_costNum = 0;
    engine::Node* m_icon = nullptr;
};

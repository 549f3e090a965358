// The gold and the stamina exchange: diamonds for a fixed amount of gold or stamina, a number of
// times a day by VIP level, each exchange of a day 10 diamonds dearer than the one before. One
// class serves both modules; the module id is its kind.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/ServerEnums.h"

#include <utility>

class GoldBuyDlg : public BaseDlg {
public:
    static constexpr int DiamondCost = 10;
    static constexpr int kFlyIcons = 6;
    static constexpr const char* kStaminaIcon = "UI/icon/item/50003.png";

    /// `kind` is td::UIModule::BuyGold or BuyStamina (as a number, the router's opening data).
    static engine::Ptr<GoldBuyDlg> create(const engine::Value& kind);
    explicit GoldBuyDlg(td::UIModule kind);

    void onEnter() override;
    void onExit() override;

    /// (can buy, the refusal's code).
    std::pair<bool, td::ErrorCode> CheckCanBuy() const;
    /// The tap on the buy button.
    void OnBuyTapped();

    bool IsGold() const { return m_kind == td::UIModule::BuyGold; }
    int GetEntryId() const { return m_entryId; }
    /// The daily total of the VIP row, the exchanges left and the cost shown.
    int GetTotal() const;
    int GetLeft() const;
    int GetShownCost() const;
    bool IsRequesting() const { return m_bRequesting; }

private:
    void InitUI();
    void UpdateUI();
    void ShowEffect();
    void AddEvents();
    void SendBuyRequest();
    void BuyCallback(const google::protobuf::Message& reply, const engine::Value& cbData);

    td::UIModule m_kind;
    int m_entryId = 0;
    int m_price = 0;
    int m_gain = 0;
    bool m_bRequesting = false;
    ReplyHandlers m_replies;
};

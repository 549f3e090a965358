// The activity pages tied to spending: the top-up advert, the growth fund (bought once from the
// mall, then its award rows are claimed by condition like the common page's) and the week and
// month cards with the days each has left.
#pragma once

#include "app/layers/activity/CommonActivity.h"
#include "app/net/ReplyHandlers.h"
#include "engine/event/Event.h"

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

/// A fixed advert for topping up; its button opens the top-up dialog.
class ChargeActivity : public ActivityPage {
public:
    static engine::Ptr<ChargeActivity> create(const ActivityEntry& entry);
    explicit ChargeActivity(ActivityEntry entry);

    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }

private:
    engine::Ptr<engine::Node> m_uiRoot;
};

/// The growth fund.
class GrouthFundActivity : public CommonActivity {
public:
    static constexpr int kFundShopId = 9001;

    static engine::Ptr<GrouthFundActivity> create(const ActivityEntry& entry);
    explicit GrouthFundActivity(ActivityEntry entry);

    /// No countdown here: the handler of its purchase reply and the list's touches only.
    void onEnter() override;
    void onExit() override;

    /// The fund counter at 0 or more, or bought on this login.
    bool DidBuy() const;
    void RefreshUI();
    /// Bought, and the row's condition holds.
    bool CheckCondition(const ActivityItem& row, std::optional<std::int64_t> from,
                        std::optional<std::int64_t> to) const override;
    void Buy();

    engine::ui::Button* GetBuyButton() const { return m_buy; }

private:
    void BuyCallback(const google::protobuf::Message& reply, const engine::Value& cbData);

    int m_fund = -1;
    engine::ui::Button* m_buy = nullptr;
    ReplyHandlers m_replies;
};

/// The week card and the month card.
class MonthCardActivity : public ActivityPage {
public:
    static constexpr int kWeekCard = 7;
    static constexpr int kMonthCard = 30;

    static engine::Ptr<MonthCardActivity> create(const ActivityEntry& entry);
    explicit MonthCardActivity(ActivityEntry entry);

    void onEnter() override;
    void onExit() override;
    /// Both day counts from the VIP record.
    void RefreshDays();

    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }

private:
    engine::Ptr<engine::Node> m_uiRoot;
    engine::Ptr<engine::EventListenerCustom> m_listener;
};

// The sign-in rewards of the activity pages and dialogs: the seven-day sign-in (its days and
// claim button, shared by the sign-in dialog and its activity page) and the monthly sign-in page
// with its rows of five days and make-up sign-ins for missed days.
#pragma once

#include "app/layers/activity/ActivityPage.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/event/Event.h"

#include <memory>

#include <optional>
#include <utility>
#include <vector>

namespace engine::ui {
class ListView;
}

/// The reward of a sign-in day as shown and granted: a hero (item id 1) is one of its card.
struct SignReward {
    int itemId = 0;
    int num = 0;
};
std::optional<SignReward> SevenDayReward(int day);
/// Count 0, or below 7 with a new day since the last seven-day sign-in.
bool IsSevenDaySignInDue();

/// The seven days on a layout ("label1".."label7" anchors, "Button_get_3" with its backing
/// "Image_8"), their claim and its success.
class SevenDaySignIn {
public:
    static constexpr const char* kDueEffect = "UI_effect/EFT_dedaojineng_02";

    /// `page`: the activity page's look (names under the counts; item popup always).
    SevenDaySignIn(engine::Node& root, bool page);

    /// Titles the button and wires its tap.
    void Init();
    /// Rebuilds the day cells and the button.
    void RefreshUI();
    /// The tap: the request when due (then not due at once), else the received-already toast.
    void SendSignRequest();
    /// After the model's NEW_SIGN_IN: the days again, a hero day's reload, the reward popup.
    void SignInCallback();

    bool IsDue() const { return m_due; }
    const std::vector<engine::Ptr<engine::Node>>& GetCells() const { return m_cells; }

private:
    engine::Node& m_root;
    bool m_page;
    bool m_due = false;
    std::vector<engine::Ptr<engine::Node>> m_cells;
};

/// The seven-day sign-in as an activity page.
class NewSignActivity : public ActivityPage {
public:
    static engine::Ptr<NewSignActivity> create(const ActivityEntry& entry);
    explicit NewSignActivity(ActivityEntry entry);

    void onEnter() override;
    void onExit() override;

    SevenDaySignIn* GetDays() const { return m_days.get(); }
    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }

private:
    engine::Ptr<engine::Node> m_uiRoot;
    std::unique_ptr<SevenDaySignIn> m_days;
    engine::Ptr<engine::EventListenerCustom> m_listener;
};

/// The monthly sign-in page: one reward per sign-in of the month from the server's list.
class MonthSignInActivity : public ActivityPage {
public:
    static constexpr int kRowDays = 5;
    static constexpr int kResignPrice = 50;

    static engine::Ptr<MonthSignInActivity> create(const ActivityEntry& entry);
    explicit MonthSignInActivity(ActivityEntry entry);

    void onEnter() override;
    void onExit() override;

    /// (allowed, code) of a sign-in (`makeUp` false) or a make-up sign-in.
    std::pair<bool, td::ErrorCode> CheckCanSignIn(bool makeUp) const;
    void RefreshUI();
    void SendGetSignReq();
    void SendSignRequest(bool makeUp);

    const std::vector<std::pair<int, int>>& GetRewards() const { return m_rewards; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }

private:
    void CreateList();
    void RefreshList();
    engine::Ptr<engine::Node> CreateItem(int row);
    void GetSignInCallback(const google::protobuf::Message& reply);
    void SignInCallback(const google::protobuf::Message& reply);

    engine::Ptr<engine::Node> m_uiRoot;
    engine::Ptr<engine::ui::ListView> m_list;
    ReplyHandlers m_replies;
    std::vector<std::pair<int, int>> m_rewards;  ///< (item id, count) per sign-in of the month
    int m_signDays = 0;
    int m_resignTimes = 0;
};

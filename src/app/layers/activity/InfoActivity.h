// The activity pages of online time, the server notice, code redemption and friend invites. The
// online page's rows are claimed one after another, each once its seconds have passed since the
// online timer last started; the redeem page sends a typed code to the login server; the invite
// page shows its rewards and is not finished: its buttons lead nowhere yet.
#pragma once

#include "app/layers/activity/CommonActivity.h"
#include "app/net/ReplyHandlers.h"
#include "engine/event/Event.h"

#include <memory>

class EditBox;
struct InviteInfo;
namespace engine::ui {
class Button;
class ListView;
class ScrollView;
}  // namespace engine::ui

class OnlineActivity : public CommonActivity {
public:
    static constexpr const char* kWaitEffect = "UI_effect/EFT_haoyouzhiyuan_01";
    static constexpr int kScrollFrom = 4;  ///< a current row from this position is scrolled to

    static engine::Ptr<OnlineActivity> create(const ActivityEntry& entry);
    explicit OnlineActivity(ActivityEntry entry);

    void onEnter() override;
    void onExit() override;

    /// "Available in %02d:%02d"; minutes are not capped.
    static std::string WaitText(std::int64_t seconds);
    /// Finds the current row (the first unclaimed) and its wait from the timer start.
    void CheckTime();

    std::optional<std::size_t> GetCurrentRow() const { return m_current; }
    std::int64_t GetSecondsLeft() const { return m_secondsLeft; }

protected:
    bool KeepsTicking() const override { return true; }
    void OnTimer() override;

private:
    void RefreshList();
    Row CreateOnlineItem(const ActivityItem& row);

    std::int64_t m_timerStart = 0;
    std::optional<std::size_t> m_current;
    std::int64_t m_secondsLeft = 0;
    engine::Ptr<engine::EventListenerCustom> m_listener;
};

class NoticeActivity : public ActivityPage {
public:
    static engine::Ptr<NoticeActivity> create(const ActivityEntry& entry);
    explicit NoticeActivity(ActivityEntry entry);

    /// The notice of the chosen game server, URL-decoded ("" without one).
    static std::string NoticeText();
    engine::ui::ScrollView* GetScroll() const { return m_scroll.get(); }
    engine::Label* GetText() const { return m_text.get(); }

private:
    engine::Ptr<engine::ui::ScrollView> m_scroll;
    engine::Ptr<engine::Label> m_text;
};

class RedeemActivity : public ActivityPage {
public:
    static constexpr const char* kServlet = "GetInvitationServelt";
    static constexpr int kMaxLength = 18;

    static engine::Ptr<RedeemActivity> create(const ActivityEntry& entry);
    explicit RedeemActivity(ActivityEntry entry);

    /// The tap: nothing while busy or with an empty box; else the code goes to the servlet.
    void SendRedeem();
    bool IsBusy() const { return m_busy; }
    EditBox* GetEditBox() const { return m_edit.get(); }
    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }

    ~RedeemActivity() override { *m_alive = false; }

private:
    engine::Ptr<engine::Node> m_uiRoot;
    engine::Ptr<EditBox> m_edit;
    /// Shared with the post's end report, which may come after the page has gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_busy = false;
};

class InviteActivity : public ActivityPage {
public:
    static engine::Ptr<InviteActivity> create(const ActivityEntry& entry);
    explicit InviteActivity(ActivityEntry entry);

    void onEnter() override;
    void onExit() override;

    /// The description of an invite target by its type.
    static std::string GetDesc(std::optional<int> type, double value);
    void SendGetRewardReq(int index);
    bool IsBusy() const { return m_busy; }
    engine::ui::ListView* GetList() const { return m_list.get(); }

private:
    void RefreshList();
    engine::Ptr<engine::Node> CreateItem(const InviteInfo& info);

    engine::Ptr<EditBox> m_edit;
    engine::Ptr<engine::ui::ListView> m_list;
    ReplyHandlers m_replies;
    bool m_busy = false;
};

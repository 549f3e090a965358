// The friends dialog: the player's friends (remove, duel), recommended players and a search
// (add), the applications received (accept, refuse) and the assistance of the day (send a friend
// the item he asked for, ask friends for one of one's own). It reads the player model's friend
// tables live and keeps no copy; FriendChooseItem is the picker of one's own assist item.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/ServerEnums.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TabButton;
namespace korvat {
class FriendProto;
class SearchPlayerResponse;
class GetPlayerAreanaInfoResponse;
}  // namespace korvat
namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class FriendDlg : public BaseDlg {
public:
    enum class TabIndex { MyFriend = 1, Recommend = 2, Application = 3, Donation = 4 };

    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr const char* kAssistEffect = "UI_effect/EFT_haoyouzhiyuan_01";
    static constexpr float kTabStartSeconds = 1;
    static constexpr int kMaxAssists = 2;

    static engine::Ptr<FriendDlg> create();
    FriendDlg();

    void onEnter() override;
    void onExit() override;

    /// The switch of the tab controller, also run with the current tab by the refresh events;
    /// false while the recommendations are first asked for.
    bool SelectTab(int index);
    void RefreshList(TabIndex tab);
    void RefreshDonation();
    /// Rows of `records` (the recommended panel's with the search results too).
    void FillList(TabIndex tab, const std::vector<const korvat::FriendProto*>& records);
    engine::Ptr<engine::ui::Widget> CreateItem(TabIndex tab, const korvat::FriendProto& record);
    void OnDuel(const korvat::FriendProto& record);
    void OnAssist(const korvat::FriendProto& record, engine::Node* row);
    /// Clears the new marks of the assist map and shows the assist tip when any was new.
    void CheckNewAssist();

    /// Whether a friend's request is offered on the assistance tab.
    static bool IsAssistOffered(const korvat::FriendProto& record);

    int GetCurTab() const { return m_curTab; }
    engine::ui::ListView* GetList(TabIndex tab) const;
    TabButton* GetTabs() const { return m_tabs.get(); }

private:
    void MFriendCallback(const google::protobuf::Message& reply);
    void SearchCallback(const korvat::SearchPlayerResponse& reply);
    void DuelCallback(const korvat::GetPlayerAreanaInfoResponse& reply);
    void DoAssistCallback(const google::protobuf::Message& reply, const engine::Value& cbData);
    void ShowPanel(TabIndex tab);
    std::map<std::string, korvat::FriendProto>* ListOf(td::FriendType type) const;
    bool FriendListFull() const;

    int m_curTab = 0;
    std::array<bool, 5> m_shown{};
    int m_lastAssistItem = 0;
    std::array<engine::Ptr<engine::ui::ListView>, 5> m_lists;
    std::shared_ptr<TabButton> m_tabs;
    ReplyHandlers m_replies;
};

/// The picker of one's own assist item: every unlocked soldier's assist item, pages of six by
/// two; a chosen item is asked for once the player confirms.
class FriendChooseItem : public BaseDlg {
public:
    static constexpr const char* kRing = "UI/common/zhuangshi_guangquan.png";
    static constexpr int kColumns = 6;
    static constexpr int kRows = 2;

    static engine::Ptr<FriendChooseItem> create();
    FriendChooseItem();

    void onEnter() override;
    void onExit() override;

    /// The assist items the player may ask for, by the donation table's unlocked soldiers.
    static std::vector<int> OfferedItems();
    void Choose(int itemId);
    void SendAsk(int itemId);

private:
    ReplyHandlers m_replies;
};

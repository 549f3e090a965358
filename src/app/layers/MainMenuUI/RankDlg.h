// The leaderboards: overall power, hero power, arena and endless, one tab each. A list is asked
// for the first time its tab shows in a login and is then kept in the player model; rows join
// the list six at a time as the player scrolls to its end, and the player's own place in the
// shown list stands under it.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/ServerEnums.h"

#include <array>
#include <memory>
#include <optional>

namespace korvat {
class RankProto;
}
namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui
class TabButton;

class RankDlg : public BaseDlg {
public:
    static constexpr int kKinds = 4;
    static constexpr int kBatch = 6;
    static constexpr float kListWidth = 918;
    static constexpr float kListHeight = 415;
    static constexpr float kListMargin = 10;
    static constexpr float kRowGap = 7;  ///< a row is its "Image_bg" plus this high
    static constexpr const char* kMedalFormat = "UI/words/no{:02}.png";
    static constexpr const char* kNumberFont = "Fonts/RankNumber.fnt";

    static engine::Ptr<RankDlg> create();
    RankDlg();

    void onEnter() override;
    void onExit() override;

    void initHeaders();
    void InitUI();
    void CreateTabs();
    void CreateList();
    engine::Ptr<engine::ui::Widget> createItem(td::RankType rankType, const korvat::RankProto& data,
                                               int rankValue);
    void initItem(engine::ui::Widget& item, td::RankType rankType, const korvat::RankProto& data,
                  int rankValue);
    void refreshListViewBottom(td::RankType rankType);
    void AddEvents();
    /// Adds the next batch of the kept list of the kind to the list view.
    void refreshRankListByType(td::RankType rankType);
    void SendRequest(int index);
    void RequestCallBack(const google::protobuf::Message& reply, const engine::Value& cbData);
    /// The tab handler: shows the kept list of the kind or asks for it.
    void pressItemBtn(int index);

    /// The request of a kind and back; nothing for a number that names no kind.
    static std::optional<td::RequestID> RequestOf(int kind);
    static std::optional<td::RankType> KindOf(td::RequestID request);
    /// The player's name on a row: the nickname, or "NO." and the uid when it is empty.
    static std::string ShownName(const korvat::RankProto& data);

    int GetCurTabIndex() const { return m_curTabIndex; }
    int GetCurrPos() const { return m_currPos; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    engine::Node* GetHeader(int kind) const;
    TabButton* GetTabs() const { return m_tabs.get(); }

private:
    int m_curTabIndex = 1;
    int m_currPos = 1;
    std::optional<float> m_scrollPos;
    std::array<engine::Ptr<engine::Node>, kKinds> m_vHeaders;
    std::array<engine::Ptr<engine::ui::Widget>, kKinds> m_tabImages;
    engine::Ptr<engine::Node> m_listBg;
    engine::Ptr<engine::ui::ListView> m_list;
    engine::Ptr<engine::Node> m_myRankLabel;
    std::shared_ptr<TabButton> m_tabs;
    ReplyHandlers m_replies;
};

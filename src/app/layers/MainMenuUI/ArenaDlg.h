// The arena's entry: the player's arena card (rank, name, portrait, power, gold notes), the
// stamina of one fight and three tabs: the rivals to challenge as cards, the battle log and the
// rank rewards. The chosen rival goes to the battle state and the arena battle starts; the
// leaderboard, the arena shop and the other players' cards open from here.
#pragma once

#include "app/layers/BaseDlg.h"

#include <memory>
#include <string>

namespace korvat {
class ArenaLogProto;
class OtherArenaProto;
}  // namespace korvat
namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui
struct ArenaAwardInfo;
struct CurPVPInfo;
struct PVPData;
class RollNumberLabel;
class TabButton;

class ArenaDlg : public BaseDlg {
public:
    static constexpr const char* kSuccessIcon = "UI/words/chenggong_icon.png";
    static constexpr const char* kFailureIcon = "UI/words/shibai_icon.png";
    static constexpr const char* kFallArrow = "UI/common/xiajiang_jiantou.png";
    static constexpr const char* kRiseArrow = "UI/common/shangsheng_jiantou.png";
    static constexpr const char* kInfoButton = "UI/arena/duishouxiangqing.png";
    static constexpr const char* kSeparator = "UI/common/fengexian_shu.png";
    static constexpr const char* kPedestal = "UI_effect/UI_jingjichang_taizi";
    static constexpr const char* kSelection = "UI_effect/UI_jingjichangxuanzhong_01";
    static constexpr const char* kNumberFont = "Fonts/RankNumber.fnt";
    static constexpr float kRowWidth = 840;
    static constexpr float kRowHeight = 80;
    static constexpr int kGuideGroup = 102;

    static engine::Ptr<ArenaDlg> create();
    ArenaDlg();

    void onEnter() override;
    void onExit() override;
    void OnItemUpdate() override;

    void InitUI();
    /// A reply arrived: the tabs (first time), the challenge tab anew and the own rank.
    void SetData();
    /// The shown rank follows the newest rank of the record, rolling to it.
    void PlayRankAni();
    void UpdatePanels(int index);
    void CreateList();
    void RefreshList();
    void OnRivalClicked(int position);
    void StartBattle();
    void GoToLeaderboard();
    void GoToArenaStore();
    void CheckGuide();

    /// The rivals that get a card: every rival but the player, in the record's order.
    std::vector<const korvat::OtherArenaProto*> ShownRivals() const;
    /// The record the battle gets for the rival at that card position (from 1).
    std::optional<CurPVPInfo> InfoForCard(int position) const;
    /// "You challenged " + name or name + " challenged you", by the log result.
    static std::pair<std::string, std::string> GetLogText(const korvat::ArenaLogProto& log);
    static bool IsLogWon(int result) { return result == 1 || result == 2; }
    /// "NO.1" for a row whose lowest rank is below 4, else "NO.4-NO.10".
    static std::string RewardRankText(const ArenaAwardInfo& row);

    int GetCurrIndex() const { return m_currIndex; }
    int GetTabIndex() const { return m_tabIndex; }
    int GetStaminaCost() const { return m_staminaCost; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    RollNumberLabel* GetRankLabel() const { return m_rankLabel.get(); }
    TabButton* GetTabs() const { return m_tabs.get(); }

private:
    engine::Ptr<engine::ui::Widget> CreateRivalItem(const korvat::OtherArenaProto& rival);
    engine::Ptr<engine::ui::Widget> CreateLogItem(const korvat::ArenaLogProto& log);
    engine::Ptr<engine::ui::Widget> CreateAwardInfoItem(const ArenaAwardInfo& row);
    void AddEvents();
    void dropChoice();
    void refreshTicket();

    PVPData* m_data = nullptr;
    int m_currIndex = 0;
    int m_tabIndex = 1;
    int m_staminaCost = 0;
    engine::Ptr<RollNumberLabel> m_rankLabel;
    engine::WeakPtr<engine::Node> m_selection;
    engine::WeakPtr<engine::Node> m_pedestal;
    engine::Ptr<engine::ui::ListView> m_list;
    std::shared_ptr<TabButton> m_tabs;
};

// The entry of the endless waves: the best wave and rank of the player, the ranking of the
// player's endless group with the line under the rewarded places, the countdown to the daily
// settlement at local midnight, the attempts left with the extra-attempt purchase, the rules and
// the start. Its data comes from the server when it opens; the group, best wave and rewards go
// to the battle state for the endless battle and its result.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/layers/MainMenuUI/SideModeTicket.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/ServerEnums.h"

#include <string>
#include <utility>
#include <vector>

namespace korvat {
class GetEndlessResponse;
}
namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class EndlessDlg : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";
    static constexpr const char* kSeparator = "UI/endless/lvse_changtiao.png";
    static constexpr const char* kSeparatorArrow = "UI/endless/jiantou1_icon.png";
    static constexpr const char* kSeparatorCaption = "UI/words/wenzi_weijiangliqu.png";
    static constexpr const char* kRowBg = "UI/scale9/transparent1x1.png";
    static constexpr int kRewardedPlaces = 5;
    static constexpr float kListWidth = 440;
    static constexpr float kListHeight = 290;
    static constexpr float kRowHeight = 50;

    /// One player of the group as the reply lists it.
    struct Row {
        std::string nickname;
        int max_wave = 0;
    };

    static engine::Ptr<EndlessDlg> create();
    EndlessDlg();

    void onEnter() override;
    void onExit() override;

    void InitUI();
    /// The attempts left, red at 0 or less.
    void RefreshUI();
    void CreateLists();
    void AddEvents();
    void RefreshLists();
    engine::Ptr<engine::ui::Widget> CreateItem(const Row& row, int position);
    void OnAddBtnClicked();
    void BattleStart();
    std::pair<bool, td::ErrorCode> CheckCanStart() const;
    void ViewRule();
    void InitCountDown();
    void SetData(const korvat::GetEndlessResponse& reply);

    /// The rows sorted by best wave, highest first.
    static std::vector<Row> SortRows(std::vector<Row> rows);
    /// "05 : 07 : 09".
    static std::string CountDownText(int seconds);

    const std::vector<Row>& GetRows() const { return m_rows; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    int GetCountDown() const { return m_countDown; }
    SideModeTicket& GetTicket() { return m_ticket; }

private:
    void tick();

    std::vector<Row> m_rows;
    bool m_bSeparatorAdded = false;
    int m_countDown = 0;
    engine::TimerHandle m_timer;
    engine::Ptr<engine::ui::ListView> m_list;
    ReplyHandlers m_replies;
    SideModeTicket m_ticket;
};

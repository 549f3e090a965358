// The robbery's entry: the players whose gold can be raided with the loot each one can lose, the
// attempts left today with their purchase, and the defence line-up. A tap on a player asks for
// that player's defenders (kept for the next tap on the same player) and shows them in the rob
// target popup, from which the raid starts.
#pragma once

#include "app/data/BattleModeData.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/MainMenuUI/SideModeTicket.h"
#include "app/net/ReplyHandlers.h"
#include "app/utils/constants/ServerEnums.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvat {
class PlunderProto;
}
namespace engine::ui {
class ListView;
class Widget;
}  // namespace engine::ui

class RobDlg : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/rob/lueduo_bg.png";
    static constexpr const char* kCollector = "UI_effect/UI_lueduo_01";
    static constexpr int kGuideGroup = 115;

    static engine::Ptr<RobDlg> create();
    RobDlg();

    void onEnter() override;
    void onExit() override;

    void InitUI();
    /// The attempts left, red at 0 or less.
    void RefreshUI();
    void CreateList();
    void RefreshList();
    void SendRobListRequest();
    void GetRobListCallback(const google::protobuf::Message& reply);
    /// A tap on the row at that position (from 1) among the rows shown.
    void OnRowClicked(int position);
    void StartBattle();
    void SendGetRobDetailRequest(const std::string& fid);
    void GetRobDetailCallback(const google::protobuf::Message& reply, const engine::Value& cbData);
    void EnterRob();
    void GoToRobSetting();
    void OnAddBtnClicked();

    /// The loot a row shows: the offered amount within 0 and the cap of the player's level.
    static int ShownLoot(int num, int level);
    /// The rows shown: every player of the list but the player.
    std::vector<const korvat::PlunderProto*> ShownRivals() const;

    int GetCurrIndex() const { return m_currIndex; }
    const std::shared_ptr<RobEnemyData>& GetEnemyData() const { return m_enemyData; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    SideModeTicket& GetTicket() { return m_ticket; }
    bool IsAskingDetail() const { return m_pendingFid.has_value(); }

private:
    engine::Ptr<engine::ui::Widget> CreateItem(const korvat::PlunderProto& rival);

    td::RobType m_robType = td::RobType::Gold;
    int m_itemId = 0;
    std::vector<korvat::PlunderProto> m_robData;
    int m_currIndex = 0;
    std::shared_ptr<RobEnemyData> m_enemyData = std::make_shared<RobEnemyData>();
    /// The player whose detail is asked for: one request at a time.
    std::optional<std::string> m_pendingFid;
    engine::Ptr<engine::ui::ListView> m_list;
    ReplyHandlers m_replies;
    SideModeTicket m_ticket;
};

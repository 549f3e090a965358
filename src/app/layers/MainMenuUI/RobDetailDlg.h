// The rob target popup: the chosen player's defending heroes on three pedestals and the start,
// which announces the raid to the server (taking an attempt) and enters the rob battle.
#pragma once

#include "app/data/BattleModeData.h"
#include "app/layers/BaseDlg.h"
#include "app/net/ReplyHandlers.h"

#include <memory>
#include <string>

class RobDetailDlg : public BaseDlg {
public:
    static constexpr int kSlots = 3;
    static constexpr float kHeroScale = 1.5f;

    static engine::Ptr<RobDetailDlg> create(std::shared_ptr<RobEnemyData> record);
    explicit RobDetailDlg(std::shared_ptr<RobEnemyData> record);

    void onEnter() override;
    void onExit() override;

    void InitUI();
    void StartBattle();
    void SendStartRequest();
    void StartCallback(const google::protobuf::Message& reply);
    /// The raid-under-way line the robbed player's heartbeat carries: nickname "," item id.
    static std::string StartMessage(const std::string& nickname, int itemId);

    const RobEnemyData& GetRecord() const { return *m_record; }

private:
    std::shared_ptr<RobEnemyData> m_record;
    bool m_bStarting = false;
    ReplyHandlers m_replies;
};

/// Puts the hero's skeleton, playing "stand", on the slot's "Node_hero" with its name under it
/// in yellow with a brown outline, and shows the slot's "srp_light". False for a hero the table
/// does not know (the slot stays as it was).
bool ShowSlotHero(engine::Node& slot, int hid, float scale, bool entrance);

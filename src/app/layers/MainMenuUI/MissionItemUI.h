// One city marker of the home screen's world map: the city's emblem (the boss emblem for the
// boss cities), its hidden name, and the fight button that appears, bobbing, while the enemy
// counter-attacks the city or holds it again; the button opens the mission detail of the
// counter-attack's mission. The marker shows the occupation of the lowest difficulty of the
// city that is not normal.
#pragma once

#include "app/data/CityData.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/core/Node.h"
#include "engine/ui/UiFwd.h"

#include <functional>
#include <optional>
#include <string>

namespace native {
class SkeletonUnit;
}

class MissionItemUI : public engine::Layer {
public:
    static constexpr const char* kLayout = "CheckpointItem";
    static constexpr const char* kBossEmblem = "UI_effect/UI_bossguanka_02";
    static constexpr const char* kEmblem = "UI_effect/UI_guanqiatubiao_02";
    static constexpr float kSize = 80;
    static constexpr float kEmblemScale = 0.4f;
    static constexpr int kTouchTag = 1;
    static constexpr int kEmblemTag = 5;
    static constexpr int kNameTag = 2;
    /// Touch handler of the marker's body (the home screen's does nothing).
    using TouchHandler = std::function<void(engine::ui::Widget* touchNode)>;

    static bool IsBossCity(int cityId) { return cityId == 11 || cityId == 23 || cityId == 31; }

    static engine::Ptr<MissionItemUI> create();
    MissionItemUI();

    /// Builds the marker from the city record (nothing without one); `side` places the name
    /// (0 left, 1 above, 2 right, 3 below).
    void initMissonItem(const CityData* record, TouchHandler handler, int side = 3);
    /// Reads the city records of the three difficulties and shows the first occupied one.
    void CheckState();
    void UpdateState(td::OccupState state);
    void LightAnim(const std::string& name);
    void ShowCityName(bool shown);
    /// A bobbing of the emblem's place (no caller in the game).
    void createMissonItemAnim();
    engine::Ptr<engine::Action> createAnim1(float offset = 10, std::optional<float> duration = {});

    engine::ui::Widget* GetTouchNode() const { return m_touchNode; }
    engine::ui::Button* GetFightButton() const { return m_fightButton; }
    engine::Node* GetEmblem() const { return m_emblem.get(); }
    engine::Label* GetNameLabel() const { return m_name.get(); }
    int GetMissionId() const { return m_missionId; }
    int GetCityId() const { return m_cityId; }
    std::optional<td::OccupState> GetState() const { return m_eState; }
    int GetOccupMissionId() const { return m_occupMissionId; }

private:
    int m_missionId = 0;
    int m_cityId = 0;
    std::optional<td::OccupState> m_eState;
    int m_occupMissionId = 0;
    engine::Ptr<engine::Node> m_root;
    engine::Ptr<engine::Node> m_emblem;
    engine::Ptr<engine::Label> m_name;
    engine::ui::Widget* m_touchNode = nullptr;
    engine::ui::Button* m_fightButton = nullptr;
    TouchHandler m_handler;
};

// The scene every battle is played in. It is made without arguments once the battle state has
// set the map up, and on entry puts the map on screen with its buildings and map objects (object
// group "build") and props (group "caidan"), the terrain effects, the countdown, the battle
// interface, the hero, the wave plan, the entry clouds and the map-type banner, then registers
// the map's triggers and starts the fight. While it runs it counts the time down and reports
// time over, spawns the waves, deploys soldiers, changes heroes, answers the result events with
// the result layer, hands map taps to the focus node and tours the camera when asked.
#pragma once

#include "app/info/MissionInfoManager.h"
#include "app/scenes/GameSceneBase.h"
#include "app/scenes/MonsterPlan.h"
#include "engine/base/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class BattleUIBase;
class GameDataManager;
class TroopTip;
namespace engine {
struct TMXObject;
}
namespace native {
class CGameTileMap;
}

class BattleScene : public GameSceneBase {
public:
    /// Seconds from entry to the fight without a banner, and the banner's share.
    static constexpr float kEntryTime = 1.3f;
    static constexpr float kBannerTime = 1.8f;
    /// Seconds between a deployment and its soldier.
    static constexpr float kDeployDelay = 0.2f;
    static constexpr int kUIZOrder = 101;
    static constexpr int kTopZOrder = 102;
    static constexpr int kTerrainZOrder = 100;

    static engine::Ptr<BattleScene> create();
    BattleScene();

    /// Why the prepared map cannot be played by this scene: no birth point and no own base
    /// where heroes or conveyor soldiers appear, or an effect of its props, gates or terrain
    /// without an entry in the effect tables; nothing when it can.
    static std::optional<std::string> CheckMap(const MissionInfo& row, native::CGameTileMap& map);

    // ---- entry ----------------------------------------------------------------------------------
    void onEnter() override;
    /// Drops the map's triggers, then the base's exit steps but the unloading of the interface
    /// sounds.
    void onExit() override;
    virtual void InitCommon();
    virtual void InitGame();
    /// The white flash and the clouds, with the scene paused; the banner follows at 1.2 s.
    void EnterAni();
    void ShowMapType();
    /// The banner's text code of a map type; nothing for types without a banner.
    static std::optional<std::string> GetMapTypeFile(std::optional<td::MapType> type);
    /// The map's triggers; 0.1 s later the fight starts.
    virtual void didEnter();
    /// The buildings and map objects of the group "build", in the group's order.
    void CreateBuild();
    /// Places the current hero at the switch point or the birth point.
    virtual void CreateHero();
    void createCaiDan(int mapId);
    void AddTerrainEffect();

    // ---- the running battle ---------------------------------------------------------------------
    /// The base frame loop, then (unless paused, once the fight has started) the time star
    /// counter, the countdown, the spawner and the map's depth order.
    void update(float dt) override;
    BattleUIBase* GetUILayer() const { return m_uiLayer.get(); }
    /// The result layers: `payload` is the event's table literal (empty without data).
    virtual void FightWin(const std::string& payload);
    virtual void FightLose();
    virtual void AddListeners();
    void ChangeHero();
    /// ADD_SOLDIER_EVENT: {type = 0, index, x, y} (a screen point) or {type = 1, id, x, y} (a
    /// map point).
    void AddSoldier(const engine::Value& msg);
    /// The marks of a soldier's path of tile points.
    void CreatePathSign(const std::vector<engine::Vec2>& path);
    /// Pauses the scene, locks the map and moves the view along the map points, then calls
    /// `callback`; resuming is the caller's.
    void MapMove(const std::vector<engine::Vec2>& points, std::function<void()> callback);
    void AddTouch();
    void onTouchEnded(const engine::Vec2& endPoint, const engine::Vec2& beginPoint);
    void CheckGuide();

    // ---- waves ----------------------------------------------------------------------------------
    virtual void SaveMonsterPlan();
    virtual void UpdateMonster(float dt);
    void ResetMonsterPlanCount();
    void CreateTroopTip();
    /// TROOP_TIME_OVER {index}: the other tips go and the wave is released.
    void TroopTimeOver(int index);

    // ---- what the scene holds (tests and tools look at these) ------------------------------------
    const std::optional<MissionInfo>& GetMapInfo() const { return m_mapInfo; }
    double GetTime() const { return m_Time; }
    bool IsShowSurplusTime() const { return m_bShowSurplusTime; }
    bool IsFightStart() const { return m_bFightStart; }
    const std::vector<MonsterPlan>& GetMonsterPlans() const { return m_vMonsterPlans; }
    const std::vector<engine::Ptr<TroopTip>>& GetTroopTips() const { return m_TroopTips; }
    engine::Node* GetPathBatchNode() const { return m_pathBatchNode.get(); }
    engine::Node* GetResultLayer() const { return m_resultLayer.get(); }
    bool IsEntered() const { return m_bEntered; }
    /// A setup that waits for the server (the arena's rival army): while it waits, the battle's
    /// clock, its updates and so its draws stand still (the scene is paused as well), so a
    /// fight replays from its seed however long the answers take.
    void WaitForServerSetup(bool waiting);
    bool IsWaitingForServer() const { return m_bWaitingForServer; }

protected:
    void RemoveListeners() override;
    /// Creates one object of the group "build"; false for a name that is not a map object.
    bool _CreateBuildObject(const engine::TMXObject& object, native::CGameTileMap& map);
    /// Puts a created actor on the map with its tag (capture points at z-order 9).
    void _AddActorToMap(const engine::Ptr<engine::Node>& actor, bool capturePoint = false);
    /// The effect `id` at a map point, added to the map; nothing when the effect has no entry.
    engine::Node* _AddEffectToMap(int id, std::optional<engine::Vec2> point);
    /// The effect `id` over the screen, scaled by the layout scale, at z-order 100.
    void _AddScreenEffect(int id);
    void _Deploy(const engine::Value& msg);
    void _AddResultLayer(const engine::Ptr<engine::Node>& layer);
    void _SendTimeOver();

    GameDataManager* m_gdMng = nullptr;
    std::optional<MissionInfo> m_mapInfo;
    engine::Ptr<BattleUIBase> m_uiLayer;
    engine::Ptr<engine::Node> m_pathBatchNode;
    double m_Time = 1;
    bool m_bShowSurplusTime = false;
    double m_iTimeInterval = 0;
    double m_fTimeInterval = 0;
    int m_iSubWaveIndex = 0;
    bool m_bWaveStart = false;
    std::vector<engine::Ptr<TroopTip>> m_TroopTips;
    std::vector<MonsterPlan> m_vMonsterPlans;
    bool m_bFightStart = false;
    bool m_bPlanOver = false;  ///< the last wave of a plan that does not start over is done
    bool m_bEntered = false;
    bool m_bWaitingForServer = false;
    engine::Ptr<engine::Node> m_resultLayer;
};

// The running half of the battle scene: the frame update with the countdown, the event
// reactions (deployments, hero changes, results, the guide hook), map taps and the camera tour.
#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Camp.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/battle/BattleResultLayers.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/MapTaps.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// The camera tour's speed in screen pixels per second, before the layout scale.
constexpr float kTourSpeed = 1500;
// Seconds added to the travel time of each leg in MapMove, so the camera rests on a point before
// it moves on.
constexpr float kTourPause = 1;

}  // namespace

// While the scene waits for the server, only the player data's clocks advance and the base update
// is skipped as well. A paused scene, or one whose fight has not started, still runs the base
// update but leaves the star condition, the countdown, the spawner and the depth sort untouched.
void BattleScene::update(float dt) {
    if (m_bWaitingForServer) {
        UserDataManager::GetInstance()->Update(dt);  // the player's own clocks go on
        return;
    }
    GameSceneBase::update(dt);
    if (IsPause() || !m_bFightStart) {
        return;
    }
    m_gdMng->UpdateStarCondition(td::StarLevel::TIME_LIMIT, dt);
    if (m_bShowSurplusTime) {
        // m_iTimeInterval gathers frame time only to limit how often the label is refreshed. The
        // countdown itself lives in m_Time and loses every dt, so it does not depend on the
        // refresh rate.
        m_iTimeInterval += dt;
        m_Time -= dt;
        if (m_Time <= 0) {
            // The clamp comes before the label refresh below, so SetTime gets zero and not a
            // negative rest when the last frame overshoots.
            m_Time = 0;
            _SendTimeOver();
        }
        if (m_uiLayer && m_iTimeInterval >= 1) {
            m_uiLayer->SetTime(m_Time);
            m_iTimeInterval = 0;
        }
    }
    UpdateMonster(dt);
    // The sort follows the spawner, so a monster added in this frame is already part of it.
    if (native::CGameTileMap* map = m_gdMng->GetGameMap()) {
        map->sortAllChildren();
    }
}

// A repeated call with the same value returns before SetPause, so it cannot disturb a pause state
// that was changed in the meantime.
void BattleScene::WaitForServerSetup(bool waiting) {
    if (waiting == m_bWaitingForServer) {
        return;
    }
    m_bWaitingForServer = waiting;
    SetPause(waiting);
}

void BattleScene::_SendTimeOver() {
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    // The map type falls back to 0 when there is no map, so the event is sent in either case.
    TriggerManager::GetInstance()->SendEvent(
        TriggerEvent(td::ConditionType::TimeOver,
                     {{"mapType", map ? map->GetMapType() : 0}, {"timeOver", true}}));
}

// ---- listeners ------------------------------------------------------------------------------------

void BattleScene::AddListeners() {
    AddCustomEvent(td::ADD_SOLDIER_EVENT, [this](engine::EventCustom& event) {
        // A payload that does not parse to a table drops the deployment without any effect.
        if (std::optional<engine::Value> msg = td::toTable(event.getPayload())) {
            AddSoldier(*msg);
        }
    });
    AddCustomEvent(td::CHANGE_HERO, [this](engine::EventCustom&) { ChangeHero(); });
    AddCustomEvent(td::FIGHT_WIN,
                   [this](engine::EventCustom& event) { FightWin(event.getPayload()); });
    AddCustomEvent(td::FIGHT_LOSE, [this](engine::EventCustom&) { FightLose(); });
    AddCustomEvent(td::TROOP_TIME_OVER, [this](engine::EventCustom& event) {
        std::optional<engine::Value> msg = td::toTable(event.getPayload());
        // Tips are numbered from 1, so the fallback of -1 matches none of them and TroopTimeOver
        // then takes down every tip.
        TroopTimeOver(msg ? int(msg->get("index").asInt(-1)) : -1);
    });
    AddCustomEvent(td::CHECK_GUIDE, [this](engine::EventCustom&) { CheckGuide(); });
}

void BattleScene::RemoveListeners() {
    GameSceneBase::RemoveListeners();
}

void BattleScene::CheckGuide() {
    GuideManager::H_GuideUI(td::UIModule::BattleScene, this);
}

// ---- deployment -----------------------------------------------------------------------------------

void BattleScene::AddSoldier(const engine::Value& msg) {
    const auto mode = td::PlayMode(msg.get("type").asInt(0));
    if (mode == td::PlayMode::Build) {
        // The camp's animation starts at once, while the soldier appears only after kDeployDelay.
        // A slot without a camp just skips the animation here, and _Deploy turns the deployment
        // down later.
        if (Camp* camp = ActorManager::GetInstance()->FindCamp(int(msg.get("index").asInt()))) {
            camp->PlayCreateSoldierAni();
        }
    }
    // msg refers to a local of the event listener that is gone when the timer fires, so the
    // callback keeps its own Value.
    engine::Value copy = msg;
    scheduleOnce([this, copy] { _Deploy(copy); }, kDeployDelay);
}

// Creates the soldier, puts it on the map and only then charges for it. Each early return comes
// before the charge, so a refused or failed deployment costs neither resources nor population.
void BattleScene::_Deploy(const engine::Value& msg) {
    ActorManager* registry = ActorManager::GetInstance();
    const engine::Vec2 point{float(msg.get("x").asNumber()), float(msg.get("y").asNumber())};
    std::shared_ptr<Actor> soldier;
    double cost = 0;
    // The deployment is checked again as it is charged: two taps inside the delay must not
    // spend what is no longer there.
    auto affordable = [this](double price) {
        // The price may equal what is left, but the population must be below its maximum because
        // this soldier adds one. With a maximum of 10, a count of 9 passes and becomes 10, and a
        // count of 10 is refused.
        return price <= m_gdMng->GetCurResCount() &&
               m_gdMng->GetCurPopulation() < m_gdMng->GetMaxPopulation();
    };
    if (td::PlayMode(msg.get("type").asInt(0)) == td::PlayMode::Build) {
        const int slot = int(msg.get("index").asInt());
        // The camp is looked up anew because the slot may have changed during the delay.
        Camp* camp = registry->FindCamp(slot);
        if (!camp) {
            return;
        }
        cost = camp->GetSoldierCost();
        if (!affordable(cost)) {
            return;
        }
        soldier = registry->CreateActorForCamp(slot, point);
    } else {
        const int id = int(msg.get("id").asInt());
        std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
        // A soldier with no info record or no cost entry is charged 0, but it still needs a free
        // population place.
        cost = info ? info->cost.value_or(0) : 0;
        if (!affordable(cost)) {
            return;
        }
        soldier = std::dynamic_pointer_cast<Actor>(
            registry->CreateActor(td::ActorType::Soldier, id, false));
        if (soldier) {
            // Outside Build mode the soldier walks from the born position to the tapped point. In
            // Build mode the point goes to CreateActorForCamp with the slot.
            registry->CreateActorPath(soldier.get(), m_gdMng->GetBornPos(), point);
        }
    }
    if (!soldier) {
        return;
    }
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    map->addChild(soldier, map->DepthZOrder(soldier->getPositionY()), soldier->getTag());
    m_gdMng->UpdateCurResCount(-cost);
    m_gdMng->UpdateCurPopulation(1);
    if (const auto& path = soldier->GetPath()) {
        CreatePathSign(*path);
    }
}

// Shows a path as a row of signs that fades within a second. It walks the path in steps of one
// tile, collects a pixel position each time the tile changes, and draws every third of them,
// smoothed by its neighbours. The path is in tile coordinates.
void BattleScene::CreatePathSign(const std::vector<engine::Vec2>& path) {
    if (!m_pathBatchNode) {
        return;
    }
    // The fade of an earlier path may still be running. Left alone, it would go on dimming the
    // node, and its last step would remove the signs added below.
    m_pathBatchNode->stopAllActions();
    m_pathBatchNode->removeAllChildren();
    // An earlier fade leaves the node partly or fully transparent, so the opacity is restored
    // before new signs go in.
    m_pathBatchNode->setOpacity(255);
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    if (!map) {
        return;
    }
    std::vector<engine::Vec2> marks;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const engine::Vec2 from = path[k], to = path[k + 1];
        const engine::Vec2 delta = to - from;
        const float length = delta.length();
        // Two equal points in a row have no direction, and dividing by their zero length would
        // spoil the step.
        if (length <= 0) {
            continue;
        }
        // The unit vector makes each step one tile long. From (0,0) to (3,4) the length is 5 and
        // the step (0.6,0.8), which gives marks on the tiles (1,1), (1,2), (2,3) and (3,4).
        const engine::Vec2 stepDir{delta.x / length, delta.y / length};
        engine::Vec2 current = from;
        auto clampTo = [](float value, float a, float b) {
            // std::clamp needs its lower bound first, and a segment may run towards smaller
            // coordinates, so the ends are sorted. The clamp also makes the last step land exactly
            // on the segment's end, which the loop's inequality test relies on.
            return std::clamp(value, std::min(a, b), std::max(a, b));
        };
        // A step of one tile reaches the segment's end within its length (plus rounding).
        for (int guard = int(std::ceil(length)) + 2; current != to && guard > 0; --guard) {
            const engine::Vec2 next{clampTo(current.x + stepDir.x, from.x, to.x),
                                    clampTo(current.y + stepDir.y, from.y, to.y)};
            // Only a change of tile makes a mark, so the tile the path starts on gets none and a
            // slow diagonal step within one tile adds no duplicate.
            if (std::trunc(next.x) != std::trunc(current.x) ||
                std::trunc(next.y) != std::trunc(current.y)) {
                marks.push_back(
                    map->GetPixelPosFromTilePos({std::trunc(next.x), std::trunc(next.y)}));
            }
            current = next;
        }
    }
    const int n = int(marks.size());
    // Takes an inclusive range counted from 1, like the loop below, and shifts it by one for the
    // vector.
    auto mean = [&](int from, int to) {
        engine::Vec2 sum;
        for (int i = from; i <= to; ++i) {
            sum = sum + marks[std::size_t(i - 1)];
        }
        const float count = float(to - from + 1);
        return engine::Vec2{sum.x / count, sum.y / count};
    };
    // Signs sit on marks 3, 6, 9 and so on, so a path with fewer than three marks shows none. With
    // 10 marks, sign 3 averages marks 1 to 5, sign 6 averages 4 to 8, and sign 9 is too near the
    // end and keeps its own position. With 5 marks, sign 3 averages marks 2 to 4.
    for (int i = 3; i <= n; i += 3) {
        engine::Vec2 at = marks[std::size_t(i - 1)];
        if (2 < i && i < n - 2) {
            at = mean(i - 2, i + 2);
        } else if (1 < i && i < n - 1) {
            at = mean(i - 1, i + 1);
        }
        auto mark = engine::Sprite::create(std::string(td::UI_PATH_SIGN));
        mark->setPosition(at);
        m_pathBatchNode->addChild(mark);
    }
    // The fade runs on the parent node, and the signs follow it only when opacity cascades to
    // children.
    m_pathBatchNode->setCascadeOpacityEnabled(true);
    // The action belongs to the batch node, so its callback holds a plain pointer. An owning one
    // would make the node keep itself alive through its own action.
    m_pathBatchNode->runAction(engine::Sequence::create(
        engine::FadeOut::create(1.f),
        engine::CallFunc::create([batch = m_pathBatchNode.get()] { batch->removeAllChildren(); })));
}

// ---- heroes ---------------------------------------------------------------------------------------

void BattleScene::ChangeHero() {
    // When a hero could be selected it is created and announced by name. Otherwise the current
    // hero's revival countdown is shown, provided that there is both a hero record and a UI layer.
    if (m_gdMng->AutoSelectHero()) {
        CreateHero();
        if (const BattleHeroData* current = m_gdMng->GetCurHeroData()) {
            td::alert(td::FormatText(g_LM().getBy("a00354"), {current->heroInfo.name}));
        }
        return;
    }
    if (const BattleHeroData* current = m_gdMng->GetCurHeroData(); current && m_uiLayer) {
        m_uiLayer->PlayHeroCD(current->rebornCD, current->rebornTime);
    }
}

// ---- results --------------------------------------------------------------------------------------

void BattleScene::FightWin(const std::string& payload) {
    // An endless map has no victory of its own, so FightWin and FightLose both open the same
    // closing dialog there.
    if (m_mapInfo && m_mapInfo->type == td::MapType::Endless) {
        _AddResultLayer(EndlessFightOverDlg::create());
        return;
    }
    std::optional<engine::Value> data = td::PayloadTable(payload);
    // An unreadable payload still brings up the win layer, with an empty Value in place of the
    // table.
    _AddResultLayer(FightWinLayer::create(data.value_or(engine::Value())));
}

void BattleScene::FightLose() {
    if (m_mapInfo && m_mapInfo->type == td::MapType::Endless) {
        _AddResultLayer(EndlessFightOverDlg::create());
        return;
    }
    _AddResultLayer(FightLoseLayer::create());
}

// Keeps the layer in m_resultLayer, which also serves as the mark that a result is already on
// screen; the collect scene checks it before it handles a reply.
void BattleScene::_AddResultLayer(const engine::Ptr<engine::Node>& layer) {
    addChild(layer, kTopZOrder);
    m_resultLayer = layer;
    if (m_uiLayer) {
        m_uiLayer->StopPipe();
    }
}

// ---- map input and the camera ---------------------------------------------------------------------

void BattleScene::AddTouch() {
    // The end point comes before the start point here, in onTouchEnded and in Deliver. Both have
    // the same type, so the compiler would not notice a swap.
    maptap::Listen(*this, [this](const engine::Vec2& end, const engine::Vec2& begin) {
        onTouchEnded(end, begin);
    });
}

void BattleScene::onTouchEnded(const engine::Vec2& endPoint, const engine::Vec2& beginPoint) {
    g_MC().UpdateOpTime();
    maptap::Deliver(*m_gdMng, endPoint, beginPoint);
}

// Plays the tour as one sequence: for each point after the first, a highlight and a wait, then the
// callback. Three points give two legs and five actions. The pause and the touch lock set here are
// not lifted by this method.
void BattleScene::MapMove(const std::vector<engine::Vec2>& points, std::function<void()> callback) {
    SetPause(true);
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    if (map) {
        map->SetIsTouchable(false);
    }
    const float speed = kTourSpeed * td::GetAutoScale();
    std::vector<engine::Ptr<engine::FiniteTimeAction>> steps;
    // points[0] is only where the tour begins. It is never highlighted and serves to work out the
    // travel time of the first leg.
    for (std::size_t k = 1; k < points.size(); ++k) {
        const engine::Vec2 target = points[k];
        steps.push_back(engine::CallFunc::create([this, target, speed] {
            // The map is fetched again when the step runs, since that can be seconds after the
            // sequence was built.
            if (native::CGameTileMap* tourMap = m_gdMng->GetGameMap()) {
                tourMap->HighlightPos(target, speed);
            }
        }));
        // HighlightPos starts the movement, and this delay is what holds back the next leg until
        // it is done. Without a map the travel time is 0 and only the pause remains.
        const float moveTime = map ? map->GetHighlightTime(points[k - 1], target, speed) : 0;
        steps.push_back(engine::DelayTime::create(moveTime + kTourPause));
    }
    // With fewer than two points this is the only action, so the callback is still called. An
    // empty callback is allowed.
    steps.push_back(engine::CallFunc::create([callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    }));
    runAction(engine::Sequence::createWithActions(std::move(steps)));
}

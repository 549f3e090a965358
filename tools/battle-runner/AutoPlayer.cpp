#include "AutoPlayer.h"

#include "TouchInjector.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Camp.h"
#include "app/actor/Hero.h"
#include "app/actor/Home.h"
#include "app/actor/ShadeHole.h"
#include "app/actor/skill/SkillBase.h"
#include "app/actor/skill/SkillManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/GuideTipsDlg.h"
#include "app/layers/battle/BattleResultLayers.h"
#include "app/layers/battle/PaibingUILayer.h"
#include "app/layers/battle/PauseDlg.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace runner {

namespace {

/// Seconds between two conveyor soldiers.
constexpr double kPipeGap = 2;
/// How near to the own base an enemy must come before the hero goes for it, in map pixels.
constexpr float kGuardRadius = 800;

/// The price of raising a barracks from its level, from its record.
double upgradePrice(const Camp& camp) {
    const std::optional<CampInfo>& data = camp.GetData();
    if (!data) {
        return 0;
    }
    switch (camp.GetLevel()) {
        case 1:
            return data->levelup1.value_or(0);
        case 2:
            return data->levelup2.value_or(0);
        default:
            return data->levelup3.value_or(0);
    }
}

std::vector<Camp*> finishedCamps() {
    std::vector<Camp*> camps;
    for (const auto& [tag, actor] : ActorManager::GetInstance()->GetNeutralityVec()) {
        if (actor->GetType() != td::ActorType::Camp) {
            continue;
        }
        auto* camp = static_cast<Camp*>(actor.get());
        if (camp->IsBuild() && camp->IsBuildOver() && !camp->IsLocked()) {
            camps.push_back(camp);
        }
    }
    std::sort(camps.begin(), camps.end(),
              [](const Camp* a, const Camp* b) { return a->GetID() < b->GetID(); });
    return camps;
}

}  // namespace

AutoPlayer::AutoPlayer(std::string policy, std::function<void(const std::string&)> report)
    : m_policy(std::move(policy)), m_report(std::move(report)) {}

bool AutoPlayer::FollowGuide(engine::Scene* running) {
    std::optional<engine::Vec2> touch;
    std::string what;
    GuideLayer* shownPointer = nullptr;
    for (const auto& child :
         running ? running->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
        if (auto* speech = dynamic_cast<GuideSpeakLayer*>(child.get());
            speech && !speech->IsDone()) {
            const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
            touch = engine::Vec2{screen.width / 2, screen.height / 2};
            what = speech->IsShowAll() ? "the speech is tapped away" : "the speech is shown whole";
        } else if (auto* pointer = dynamic_cast<GuideLayer*>(child.get());
                   pointer && !pointer->IsDone()) {
            const engine::Rect area = pointer->GetTouchArea();
            touch = engine::Vec2{area.getMidX(), area.getMidY()};
            what = "the pointed area is tapped";
            shownPointer = pointer;
        } else if (auto* tip = dynamic_cast<GuideTipsDlg*>(child.get());
                   tip && tip->GetConfirmButton() && tip->GetConfirmButton()->isEnabled()) {
            engine::ui::Button* confirm = tip->GetConfirmButton();
            const engine::Size& size = confirm->getContentSize();
            touch = confirm->convertToWorldSpace({size.width / 2, size.height / 2});
            what = "the tip is confirmed";
        }
    }
    if (!touch) {
        m_guideFrames = 0;
        return false;
    }
    if (++m_guideFrames % kGuideGap != 0) {
        return true;
    }
    GuideManager* guide = GuideManager::GetInstance();
    const std::string step = "guide " + std::to_string(guide->GetCurGuideGroup().value_or(0)) +
                             " step " + std::to_string(guide->GetCurGuideIdx().value_or(0)) + ": ";
    if (shownPointer) {
        m_pointerTaps = m_pointer.lock().get() == shownPointer ? m_pointerTaps + 1 : 1;
        m_pointer = shownPointer->getPtr();
        if (m_pointerTaps > kGuideGiveUp) {
            m_report(step + "no tap ends the pointer; the runner closes it");
            shownPointer->Close();
            ++m_pointersClosed;
            return true;
        }
    }
    m_report(step + what);
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, *touch);
    input->dispatchTouchEnded(1, *touch);
    return true;
}

bool AutoPlayer::Place(engine::Scene* running, double time) {
    /// Seconds the player looks at a screen before acting on it.
    constexpr double kLook = 1;
    for (const auto& child :
         running ? running->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
        if (auto* info = dynamic_cast<TrialInfoDlg*>(child.get()); info && !info->IsClosing()) {
            engine::Node* start = td::FindNode(info->GetUIRoot(), "Button_do_2");
            if (start && time >= kLook) {
                m_report("the floor is started");
                TouchInjector().Tap(TouchInjector::CentreOf(*start));
            }
            return true;
        }
    }
    auto* scene = dynamic_cast<BattleScene*>(running);
    auto* layer = scene ? dynamic_cast<PaibingUILayer*>(scene->GetUILayer()) : nullptr;
    if (!layer || !layer->getParent()) {
        return false;
    }
    if (m_placeAt < 0) {
        m_placeAt = time + kLook;
    }
    if (time < m_placeAt) {
        return true;
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (map && m_policy != "idle") {
        // Soldiers in a column a quarter of the map in, from the lower to the upper third.
        const engine::Size size = map->GetPiexlSize();
        int placed = 0;
        for (const auto& [type, id] : layer->GetOffered()) {
            if (type != td::ActorType::Soldier) {
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                const engine::Vec2 wanted{size.width * 0.2f,
                                          size.height * (0.3f + 0.2f * float(k))};
                const engine::Vec2 tile = map->FindValidPos(map->GetTilePosFromPixelPos(wanted));
                const engine::Vec2 at = map->GetPixelPosFromTilePos({tile.x + 0.5f, tile.y + 0.5f});
                if (layer->PlaceUnit(type, id, at)) {
                    ++placed;
                    m_report("soldier " + std::to_string(id) + " placed");
                }
            }
        }
        (void)placed;
    }
    if (layer->GetPlaced().empty()) {
        m_report("nothing could be placed; the fight is left");
        layer->PressLeave();
        return true;
    }
    m_report("the fight starts with " + std::to_string(layer->GetPlaced().size()) + " units");
    layer->PressStart();
    return true;
}

bool AutoPlayer::IsPolicy(const std::string& name) {
    return name == "steady" || name == "rush" || name == "idle";
}

bool AutoPlayer::PauseOnce(double time, bool mayOpen) {
    if (m_policy != "steady") {
        return false;
    }
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    PauseDlg* dialog = nullptr;
    for (const auto& child :
         running ? running->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
        dialog = dialog ? dialog : dynamic_cast<PauseDlg*>(child.get());
    }
    if (dialog) {
        engine::Node* proceed = td::FindNode(dialog->GetUIRoot(), "Button_continue");
        if (proceed && !dialog->IsClosing() && ++m_pauseFrames % kGuideGap == 0) {
            TouchInjector().Tap(TouchInjector::CentreOf(*proceed));
            m_report("the pause dialog is continued");
        }
        return true;
    }
    if (!mayOpen || m_bPausedOnce || time < kPauseAt) {
        return false;
    }
    engine::Node* button = TouchInjector::FindNode("PauseBtn");
    if (!button || !td::IsVisible(button)) {
        return false;  // no pause button on this battle's HUD (or it is hidden)
    }
    m_bPausedOnce = true;
    TouchInjector().Tap(TouchInjector::CentreOf(*button));
    m_report("the battle is paused");
    return true;
}

void AutoPlayer::Step(double time) {
    if (PauseOnce(time, false)) {
        return;
    }
    if (m_policy != "idle" && time + 1e-9 >= m_nextDecision) {
        m_nextDecision = time + kDecisionGap;
        // A player who watches the battle and decides every half second is never idle: the
        // HUD's idle hints are for players who are.
        g_MC().UpdateOpTime();
        Decide(time);
    }
    // After the frame's decision: the game then stands still and goes on from where it was.
    PauseOnce(time, true);
}

engine::Vec2 AutoPlayer::Target(int order) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    const td::MapType type = battle->GetMapType().value_or(td::MapType::TuiTa);
    ActorManager* registry = ActorManager::GetInstance();
    if (type == td::MapType::ZiYuan || type == td::MapType::Collect || type == td::MapType::Rob) {
        // Collectors go to the holes in turn.
        std::vector<engine::Vec2> holes;
        for (const auto& [tag, actor] : registry->GetNeutralityVec()) {
            if (actor->GetType() == td::ActorType::ShadeHole &&
                static_cast<ShadeHole*>(actor.get())->GetResourceType() != td::ResourceType::Non) {
                holes.push_back(actor->getPosition());
            }
        }
        if (!holes.empty()) {
            return holes[std::size_t(order) % holes.size()];
        }
    }
    // Attackers go for the standing enemy bases: the deputies in turn while one stands (the
    // main base takes no damage till they fall), then the main base.
    std::vector<Home*> deputies;
    Home* mainBase = nullptr;
    for (const auto& [tag, actor] : registry->GetEnemyVec()) {
        if (actor->GetType() != td::ActorType::Home || actor->IsDead()) {
            continue;
        }
        auto* base = static_cast<Home*>(actor.get());
        if (base->GetDeputy() > 0) {
            deputies.push_back(base);
        } else if (!mainBase) {
            mainBase = base;
        }
    }
    if (!deputies.empty()) {
        return deputies[std::size_t(order) % deputies.size()]->GetCenterPos();
    }
    if (mainBase) {
        return mainBase->GetCenterPos();
    }
    // Defenders go for the living enemy nearest to the own base; with none on the field they
    // stand halfway along the paths, in turn.
    if (Home* own = registry->FindHome(false)) {
        const engine::Vec2 base = own->GetCenterPos();
        std::optional<engine::Vec2> nearest;
        for (const auto& [tag, actor] : registry->GetEnemyVec()) {
            const engine::Vec2 at = actor->getPosition();
            if (!actor->IsDead() && actor->IsCanAttacked() &&
                (!nearest || at.distance(base) < nearest->distance(base))) {
                nearest = at;
            }
        }
        if (nearest) {
            return *nearest;
        }
    }
    std::vector<int> pathIds;
    for (int id = 1; map && id <= 16; ++id) {
        if (!map->GetMapPath(id).empty()) {
            pathIds.push_back(id);
        }
    }
    if (!pathIds.empty()) {
        std::vector<int> keys = map->GetMapPath(pathIds[std::size_t(order) % pathIds.size()]);
        const engine::Vec2 tile =
            native::PulibcFunc::GetInstance()->GetPointForInt(keys[keys.size() / 2]);
        return map->GetPixelPosFromTilePos({tile.x + 0.5f, tile.y + 0.5f});
    }
    return battle->GetBornPos();
}

void AutoPlayer::SteerHero() {
    GameDataManager* battle = GameDataManager::GetInstance();
    Hero* hero = battle->GetCurHero();
    ActorManager* registry = ActorManager::GetInstance();
    Home* own = registry->FindHome(false);
    native::CGameTileMap* map = battle->GetGameMap();
    if (!hero || hero->IsDead() || !own || !map || !hero->getParent() || hero->GetEnemy() ||
        hero->GetCurStateType() != td::StateType::Idle) {
        return;
    }
    // An idle hero goes for the enemy nearest to the own base when it comes near the base and
    // the hero does not see it: tap the hero, then the enemy's place.
    const engine::Vec2 base = own->GetCenterPos();
    const ActorBase* nearest = nullptr;
    for (const auto& [tag, actor] : registry->GetEnemyVec()) {
        if (actor->GetType() == td::ActorType::Home || actor->IsDead() || !actor->IsCanAttacked()) {
            continue;
        }
        if (!nearest ||
            actor->getPosition().distance(base) < nearest->getPosition().distance(base)) {
            nearest = actor.get();
        }
    }
    engine::Vec2 goal;
    if (nearest && nearest->getPosition().distance(base) <= kGuardRadius) {
        if (nearest->getPosition().distance(hero->getPosition()) <= hero->GetViewRange()) {
            return;
        }
        goal = nearest->getPosition();
    } else {
        // Nothing near the base and every soldier out: a deputy base that still shields the
        // main base is the hero's (soldiers that reached the shielded base stay at it).
        const Home* deputy = nullptr;
        for (const auto& [tag, actor] : registry->GetEnemyVec()) {
            if (actor->GetType() == td::ActorType::Home && !actor->IsDead() &&
                static_cast<const Home*>(actor.get())->GetDeputy() > 0 &&
                (!deputy || actor->getPosition().distance(hero->getPosition()) <
                                deputy->getPosition().distance(hero->getPosition()))) {
                deputy = static_cast<const Home*>(actor.get());
            }
        }
        if (!deputy || battle->GetCurPopulation() < battle->GetMaxPopulation() ||
            deputy->GetCenterPos().distance(hero->getPosition()) <= hero->GetViewRange()) {
            return;
        }
        goal = deputy->GetCenterPos();
    }
    battle->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(hero->getPtr()));
    if (std::shared_ptr<FocusNode> focus = battle->GetFocusNode()) {
        focus->DoFocus(hero->getParent()->convertToWorldSpace(goal));
    }
}

void AutoPlayer::CastHeroSkill() {
    GameDataManager* battle = GameDataManager::GetInstance();
    Hero* hero = battle->GetCurHero();
    SkillManager* skills = hero && !hero->IsDead() ? hero->GetSkillManager() : nullptr;
    if (!skills) {
        return;
    }
    // The skill buttons: a magic skill whose cool-down is over, cast at what the hero fights.
    ActorBase* enemy = hero->GetEnemy();
    if (!enemy) {
        return;
    }
    for (const auto& skill : skills->GetActiveSkills()) {
        const td::SkillType type = skill->GetType();
        if ((type == td::SkillType::FixedMagic || type == td::SkillType::RandomMagic) &&
            skill->IsCDOver()) {
            battle->SetSkillTarget(enemy->getPosition());
            hero->SetCurSkill(skill->GetID(), true);
            m_report("the hero casts skill " + std::to_string(skill->GetID()));
            return;
        }
    }
}

void AutoPlayer::Decide(double time) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    if (!map || battle->IsPause()) {
        return;
    }
    if (m_policy != "rush") {
        CastHeroSkill();
        SteerHero();
    }
    auto roomForOne = [battle] {
        return battle->GetCurPopulation() < battle->GetMaxPopulation();
    };
    const MissionInfo* row = battle->GetGameMapInfo();
    if (row && row->play_mode == td::PlayMode::Pipeline) {
        // The conveyor: the cheapest soldier the player owns.
        ActorInfoManager* actors = ActorInfoManager::GetInstance();
        std::optional<std::pair<double, int>> cheapest;
        for (int id : actors->GetUnlockedRoleIds()) {
            if (std::optional<SoldierInfo> soldier = actors->GetSoldierInfo(id)) {
                const double cost = soldier->cost.value_or(0);
                if (!cheapest || cost < cheapest->first) {
                    cheapest = std::pair{cost, id};
                }
            }
        }
        if (cheapest && time >= m_pipeReady && battle->GetCurResCount() >= cheapest->first &&
            roomForOne()) {
            engine::Vec2 point = Target(m_sent);
            engine::Value order = engine::Value::table();
            order.set("type", td::toInt(td::PlayMode::Pipeline));
            order.set("id", cheapest->second);
            order.set("x", point.x);
            order.set("y", point.y);
            td::dispatchEvent(td::ADD_SOLDIER_EVENT, order);
            m_report("soldier " + std::to_string(cheapest->second) + " sent from the conveyor");
            m_pipeReady = time + kPipeGap;
            ++m_sent;
        }
        return;
    }
    // What this decision has spent already: its soldiers are paid only as they come.
    double committed = 0;
    int called = 0;
    auto affordable = [&](double cost) {
        return battle->GetCurResCount() - committed >= cost &&
               battle->GetCurPopulation() + called < battle->GetMaxPopulation();
    };
    for (Camp* camp : finishedCamps()) {
        const int slot = camp->GetID();
        const double cost = camp->GetSoldierCost();
        const double price = upgradePrice(*camp);
        // Troops at the limit: the force goes into the barracks instead.
        const bool troopsFull = battle->GetCurPopulation() + called >= battle->GetMaxPopulation();
        if (m_policy == "steady" && troopsFull && camp->CheckCanUpgrade() &&
            battle->GetCurResCount() - committed >= price + cost) {
            engine::Value raise = engine::Value::table();
            raise.set("index", slot);
            raise.set("upgrade", 1);
            if (camp->GetLevel() == 2) {
                const CampInfo& data = *camp->GetData();
                const bool first = data.level3_branch1 &&
                                   ActorInfoManager::GetInstance()->IsRoleUnlock(*data.level3_branch1);
                raise.set("branch", first ? 1 : 2);
            }
            battle->UpdateCurResCount(-price);
            td::dispatchEvent(td::CAMP_UPDATE_EVENT, raise);
            m_report("barracks " + std::to_string(slot) + " raised to level " +
                     std::to_string(camp->GetLevel()));
            continue;
        }
        if (time < m_campReady[slot] || !affordable(cost)) {
            continue;
        }
        committed += cost;
        ++called;
        const engine::Vec2 screen = map->convertToWorldSpace(Target(m_sent));
        engine::Value order = engine::Value::table();
        order.set("type", td::toInt(td::PlayMode::Build));
        order.set("index", slot);
        order.set("x", screen.x);
        order.set("y", screen.y);
        td::dispatchEvent(td::ADD_SOLDIER_EVENT, order);
        m_report("soldier " + std::to_string(camp->GetSoldierId()) + " sent from barracks " +
                 std::to_string(slot));
        m_campReady[slot] = time + std::max(camp->GetSoldierCd(), kDecisionGap);
        ++m_sent;
    }
}

}  // namespace runner

#include "AutoPlayer.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Camp.h"
#include "app/actor/Hero.h"
#include "app/actor/Home.h"
#include "app/actor/ShadeHole.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/GuideTipsDlg.h"
#include "app/layers/battle/BattleResultLayers.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/layers/battle/CircleMenu.h"
#include "app/layers/battle/DeployChecks.h"
#include "app/layers/battle/PaibingUILayer.h"
#include "app/layers/battle/PauseDlg.h"
#include "app/layers/battle/Pipeline.h"
#include "app/layers/battle/SkillButton.h"
#include "app/layers/battle/SoldierButton.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/LayoutUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/ui/Button.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include "PlacementTouches.h"
#include "TouchInjector.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace runner {

namespace {

/// How near to the own base an enemy must come before the hero goes for it, in map pixels.
constexpr float kGuardRadius = 800;
/// Map pixels below a place where the hero is sent, so that the tap misses the figure there.
constexpr float kBelowFeet = 12;
/// Moves of a drag that pans the map.
constexpr int kDragSteps = 4;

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
    : m_policy(std::move(policy)),
      m_report(std::move(report)),
      m_givenUpSeen(GuideManager::GetInstance()->GetStepsGivenUp().size()) {}

std::string AutoPlayer::StuckPointer::Describe() const {
    return step + " at " + target + ": " + why +
           (picture.empty() ? "" : "; the screen is pictured in " + picture);
}

void AutoPlayer::NoteStuck(std::string step, std::string target, std::string why) {
    StuckPointer stuck{std::move(step), std::move(target), std::move(why), {}};
    std::string name = "stuck-pointer_" + stuck.step + ".png";
    std::replace(name.begin(), name.end(), ' ', '-');
    const std::filesystem::path folder = m_pictureDir.empty()
                                             ? std::filesystem::temp_directory_path()
                                             : std::filesystem::path(m_pictureDir);
    const std::string path = (folder / name).string();
    if (engine::saveFrameAsPng(path)) {
        stuck.picture = path;
    }
    m_report(stuck.Describe());
    m_stuck = std::move(stuck);
}

bool AutoPlayer::FollowGuide(engine::Scene* running) {
    if (m_stuck) {
        return true;
    }
    const std::vector<std::string>& givenUp = GuideManager::GetInstance()->GetStepsGivenUp();
    if (givenUp.size() > m_givenUpSeen) {
        // "guide 1000 step 8 at <target>": the guide ended the step itself.
        const std::string& what = givenUp.back();
        const std::size_t at = what.find(" at ");
        NoteStuck(what.substr(0, at), at == std::string::npos ? "" : what.substr(at + 4),
                  "its target never could be touched, and the guide ended the step");
        return true;
    }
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
                   pointer && !pointer->IsDone() && pointer->IsHolding()) {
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
                             " step " + std::to_string(guide->GetCurGuideIdx().value_or(0));
    if (shownPointer && TDHttpRequest::getInstance()->GetQueueSize() > 0) {
        return true;  // the answer comes first, as a player waits for it
    }
    if (shownPointer) {
        m_pointerTaps = m_pointer.lock().get() == shownPointer ? m_pointerTaps + 1 : 1;
        m_pointer = shownPointer->getPtr();
        if (m_pointerTaps > kGuideGiveUp) {
            NoteStuck(step, shownPointer->DescribeTarget(),
                      std::to_string(kGuideGiveUp) + " taps on the pointed area did not end it");
            return true;
        }
    }
    m_report(step + ": " + what);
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
    // All by touches: the list, the map, the start or leave button.
    TouchInjector touches;
    const int placed = m_policy == "idle" ? layer->GetTotalCount()
                                          : PlaceByTouches(*layer, touches, m_report);
    if (placed > 0) {
        m_report("the fight starts with " + std::to_string(placed) + " units");
        if (layer->getParent()) {
            TapPlacementNode(*layer, touches, "Button_start");
        }
        return true;
    }
    m_report("nothing could be placed; the fight is left");
    TapPlacementNode(*layer, touches, "Button_leave");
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
        // Read for kGuideGap frames of the game's loop, however often the player is asked.
        const std::uint64_t frame = engine::Director::getInstance()->getTotalFrames();
        if (m_pauseSeen == 0) {
            m_pauseSeen = frame;
        }
        engine::Node* proceed = td::FindNode(dialog->GetUIRoot(), "Button_continue");
        if (proceed && !dialog->IsClosing() && frame >= m_pauseSeen + kGuideGap) {
            m_touches.Tap(TouchInjector::CentreOf(*proceed));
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
    m_touches.Tap(TouchInjector::CentreOf(*button));
    m_report("the battle is paused");
    return true;
}

void AutoPlayer::PutCardAway() {
    auto* scene = dynamic_cast<BattleScene*>(engine::Director::getInstance()->getRunningScene());
    auto* hud = scene ? dynamic_cast<BattleUILayer*>(scene->GetUILayer()) : nullptr;
    engine::Node* card = hud ? hud->GetActorDetail() : nullptr;
    if (card && card->getParent()) {
        GameDataManager::GetInstance()->SetFocusNode(nullptr);
    }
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
        PutCardAway();
        Decide(time);
        if (m_policy == "steady" && !m_menu) {
            StartHeroSwitch();  // last: the menu takes the touches until the next decision
        }
    }
    // After the frame's decision, with none of its menus open: the game then stands still and
    // goes on from where it was.
    PauseOnce(time, !m_menu && m_switchTo == 0);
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
            return ReachableOnRoute(holes[std::size_t(order) % holes.size()]);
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

engine::Vec2 AutoPlayer::ReachableOnRoute(const engine::Vec2& goal) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    Home* own = ActorManager::GetInstance()->FindHome(false);
    const MissionInfo* row = battle->GetGameMapInfo();
    if (!map || !own || !row) {
        return goal;
    }
    const std::string& routes = row->role_move_path;
    const int route = map->GetPathID(map->GetTilePosFromPixelPos(goal), routes);
    auto cached = m_routeTargets.find(route);
    if (cached != m_routeTargets.end()) {
        return cached->second;
    }
    // The deploy controls refuse a point they find no path to (only road type 100 opened), though
    // the soldiers' own roads may reach further: the point of the goal's route nearest to its
    // end that the controls accept, and that still leads onto this route.
    engine::Vec2 chosen = goal;
    const std::vector<int> keys = map->GetMapPath(route);
    map->AddPassableRoadType(td::kDeployRoadType);
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        const engine::Vec2 tile = native::PulibcFunc::GetInstance()->GetPointForInt(*key);
        const engine::Vec2 at = map->GetPixelPosFromTilePos({tile.x + 0.5f, tile.y + 0.5f});
        if (map->IsWalkable(tile) && map->GetPathID(tile, routes) == route &&
            !map->FindPath(own->getPosition(), at).empty()) {
            chosen = at;
            break;
        }
    }
    map->RemovePassableRoadType(td::kDeployRoadType);
    m_routeTargets[route] = chosen;
    return chosen;
}

bool AutoPlayer::IsOpenField(const engine::Vec2& screen) const {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    if (screen.x < 0 || screen.y < 0 || screen.x > visible.width || screen.y > visible.height) {
        return false;
    }
    // Clear of every part the HUD shows; the boxes of its full-screen panels do not count.
    std::function<bool(const engine::Node&)> covers = [&](const engine::Node& node) {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) {
                continue;
            }
            const engine::Size size = child->getContentSize();
            const bool panel = size.width >= visible.width && size.height >= visible.height;
            if (!panel && size.width > 0 && size.height > 0) {
                const engine::Vec2 low = child->convertToWorldSpace({0, 0});
                const engine::Vec2 high = child->convertToWorldSpace({size.width, size.height});
                if (screen.x >= std::min(low.x, high.x) && screen.x <= std::max(low.x, high.x) &&
                    screen.y >= std::min(low.y, high.y) && screen.y <= std::max(low.y, high.y)) {
                    return true;
                }
            }
            if (covers(*child)) {
                return true;
            }
        }
        return false;
    };
    auto* scene = dynamic_cast<BattleScene*>(engine::Director::getInstance()->getRunningScene());
    const BattleUIBase* hud = scene ? scene->GetUILayer() : nullptr;
    return !hud || !hud->GetUIRoot() || !covers(*hud->GetUIRoot());
}

std::optional<engine::Vec2> AutoPlayer::ShowOnField(const engine::Vec2& mapPoint) {
    engine::Vec2 screen;
    if (!TouchInjector::MapToScreen(mapPoint, screen)) {
        return std::nullopt;
    }
    if (IsOpenField(screen)) {
        return screen;
    }
    // A drag from the middle of the field brings the point towards it, as far as the map's
    // edges let it.
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 middle{visible.width / 2, visible.height / 2};
    if (!IsOpenField(middle)) {
        return std::nullopt;
    }
    m_touches.Drag(middle, middle + (middle - screen), kDragSteps);
    TouchInjector::MapToScreen(mapPoint, screen);
    return IsOpenField(screen) ? std::optional<engine::Vec2>(screen) : std::nullopt;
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
    // The tap lands a little below the place, not on the figure standing there.
    const std::optional<engine::Vec2> screen = ShowOnField(goal - engine::Vec2{0, kBelowFeet});
    if (!screen) {
        return;
    }
    if (!hero->GetActiveMove()) {
        m_touches.TapNode("Button_hero");
    }
    if (hero->GetActiveMove()) {
        m_touches.Tap(*screen);
    }
}

void AutoPlayer::CastHeroSkill() {
    GameDataManager* battle = GameDataManager::GetInstance();
    Hero* hero = battle->GetCurHero();
    if (!hero || hero->IsDead() || !hero->GetEnemy()) {
        return;
    }
    // The skill buttons: the first whose skill is ready, cast at what the hero fights.
    ActorBase* enemy = hero->GetEnemy();
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string name = "Button_skill" + std::to_string(slot);
        auto* button = dynamic_cast<SkillButton*>(TouchInjector::FindNode(name));
        if (!button || !button->isEnable()) {
            continue;
        }
        std::optional<engine::Vec2> spot;
        if (button->NeedsTarget()) {
            spot = ShowOnField(enemy->getPosition());
            if (!spot) {
                continue;  // the target cannot be brought into view
            }
        }
        m_touches.TapNode(name);
        if (spot && button->IsTargeting()) {
            m_touches.Tap(*spot);
            if (button->IsTargeting()) {
                m_touches.TapNode(name);  // a spot the skill refuses: the aim is given up
                continue;
            }
        }
        m_report("the hero casts skill " + std::to_string(button->GetSkillId()));
        return;
    }
}

bool AutoPlayer::StartHeroSwitch() {
    GameDataManager* battle = GameDataManager::GetInstance();
    Hero* hero = battle->GetCurHero();
    const BattleHeroData* current = battle->GetCurHeroData();
    auto* change = dynamic_cast<engine::ui::Button*>(TouchInjector::FindNode("Button_changeHero"));
    if (battle->IsPause() || battle->IsGameOver() || !hero || hero->IsDead() || hero->GetEnemy() ||
        !current || !change || !change->isVisibleInTree() || !change->isEnabled()) {
        return false;
    }
    for (int slot = 1; slot <= 4; ++slot) {
        auto* button =
            dynamic_cast<SkillButton*>(TouchInjector::FindNode("Button_skill" + std::to_string(slot)));
        if (button && button->isEnable()) {
            return false;  // the hero on the field has a skill to cast
        }
    }
    // A living hero of the line-up with a magic skill whose cool-down is over.
    auto ready = [](const BattleHeroData& record) {
        for (const auto& [skillId, timer] : *record.skillCD) {
            std::optional<SkillInfo> info = SkillInfoManager::GetInstance()->GetInfo(skillId);
            if (info && timer.time >= info->cd.value_or(0)) {
                return true;
            }
        }
        return false;
    };
    const std::vector<BattleHeroData>& heroes = battle->GetHeros();
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        if (&heroes[i] != current && heroes[i].rebornTime <= 0 && ready(heroes[i])) {
            m_switchTo = int(i) + 1;
            m_touches.TapNode("Button_changeHero");
            return true;
        }
    }
    return false;
}

bool AutoPlayer::FinishHeroSwitch() {
    if (m_switchTo == 0) {
        return false;
    }
    const int index = std::exchange(m_switchTo, 0);
    if (m_touches.TapNode("HeroEntry" + std::to_string(index))) {
        m_report("hero " + std::to_string(index) + " of the line-up is sent on");
    }
    return true;
}

void AutoPlayer::Decide(double time) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    if (!map || battle->IsPause()) {
        return;
    }
    // A menu the last decision opened holds every touch: it is answered first.
    if (FinishMenu()) {
        return;
    }
    if (m_policy != "rush") {
        if (FinishHeroSwitch()) {
            return;  // the menu took the decision
        }
        CastHeroSkill();
        SteerHero();
    }
    const MissionInfo* row = battle->GetGameMapInfo();
    if (row && row->play_mode == td::PlayMode::Pipeline) {
        DeployFromConveyor();
    } else {
        DeployFromBarracks(time);
    }
}

// ---- deploying and building ---------------------------------------------------------------------

namespace {

BattleUILayer* hud() {
    auto* scene = dynamic_cast<BattleScene*>(engine::Director::getInstance()->getRunningScene());
    return scene ? dynamic_cast<BattleUILayer*>(scene->GetUILayer()) : nullptr;
}

CampUpgradeLayer* openPicker() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    for (const auto& child :
         running ? running->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
        if (auto* picker = dynamic_cast<CampUpgradeLayer*>(child.get())) {
            return picker;
        }
    }
    return nullptr;
}

/// The barracks type a player builds on a spot: the spot's own type when it may be built, else
/// the first that may.
std::optional<int> buildType(int slot) {
    ActorInfoManager* actors = ActorInfoManager::GetInstance();
    GameDataManager* battle = GameDataManager::GetInstance();
    auto allowed = [&](int type) {
        const std::optional<CampInfo> record = actors->GetCampInfo(type);
        return record && record->buildCost && actors->IsCampUnlock(type) &&
               !battle->IsCampForbidden(type);
    };
    if (slot >= 1 && slot <= CircleMenu::kCampTypes && allowed(slot)) {
        return slot;
    }
    for (int type = 1; type <= CircleMenu::kCampTypes; ++type) {
        if (allowed(type)) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace

bool AutoPlayer::SendFromButton(int slot, const engine::Vec2& mapPoint) {
    BattleUILayer* layer = hud();
    auto* button = layer ? dynamic_cast<SoldierButton*>(layer->GetSoldierButton(slot)) : nullptr;
    engine::Vec2 screen;
    if (!button || !button->IsEnabled() || !TouchInjector::MapToScreen(mapPoint, screen)) {
        return false;
    }
    const std::string name = "SoldierBtn_" + std::to_string(slot);
    // A guide step on a deploy button takes no drags; otherwise drags and taps take turns.
    const bool tap = GuideManager::GetInstance()->IsGuidingSoldier() ||
                     (m_deploys % 2 == 1 && IsOpenField(screen));
    if (tap) {
        m_touches.TapNode(name);
        if (button->IsActive()) {
            m_touches.TapMap(mapPoint);
        }
        if (button->IsActive()) {
            m_touches.TapNode(name);  // the map did not take the tap: let go of the button
        }
    } else {
        m_touches.DragToMap(name, mapPoint);
    }
    ++m_deploys;
    return button->IsCooling();
}

bool AutoPlayer::OpenRing(int slot, int type) {
    Camp* camp = ActorManager::GetInstance()->FindCamp(slot);
    if (!camp || !camp->getParent() || !GameDataManager::GetInstance()->GetActorCanTouch()) {
        return false;
    }
    const engine::Size size = camp->getContentSize();
    const engine::Vec2 spot = camp->getParent()->convertToWorldSpace(
        camp->getPosition() + engine::Vec2{size.width / 2, size.height / 2});
    if (!IsOpenField(spot)) {
        return false;
    }
    m_touches.Tap(spot);
    BattleUILayer* layer = hud();
    if (!layer || !dynamic_cast<CircleMenu*>(layer->GetCircleMenu())) {
        return false;
    }
    m_menu = PendingMenu{true, slot, type};
    return true;
}

bool AutoPlayer::OpenPicker(int slot, int option) {
    BattleUILayer* layer = hud();
    engine::Node* button = layer ? layer->GetSoldierButton(slot) : nullptr;
    engine::Node* arrow = button ? button->getChildByName("Button_up") : nullptr;
    if (!arrow || !arrow->isVisible()) {
        return false;
    }
    m_touches.Tap(TouchInjector::CentreOf(*arrow));
    if (!openPicker()) {
        return false;
    }
    m_menu = PendingMenu{false, slot, option};
    return true;
}

bool AutoPlayer::FinishMenu() {
    if (!m_menu) {
        return false;
    }
    const PendingMenu menu = *m_menu;
    m_menu.reset();
    Camp* camp = ActorManager::GetInstance()->FindCamp(menu.slot);
    const int level = camp ? camp->GetLevel() : 0;
    engine::Node* entry = nullptr;
    engine::Node* open = nullptr;
    if (menu.ring) {
        BattleUILayer* layer = hud();
        auto* ring = layer ? dynamic_cast<CircleMenu*>(layer->GetCircleMenu()) : nullptr;
        if (!ring || ring->IsClosing() || !ring->getParent()) {
            return false;
        }
        open = ring;
        if (ring->IsEntryEnabled(menu.choice)) {
            entry = ring->GetEntryButton(menu.choice);
        }
    } else {
        CampUpgradeLayer* picker = openPicker();
        if (!picker) {
            return false;
        }
        open = picker;
        auto* button = dynamic_cast<engine::ui::Button*>(
            picker->getChildByName("btn_" + std::to_string(menu.choice)));
        if (button && button->isEnabled()) {
            entry = button;
        }
    }
    if (entry) {
        const engine::Vec2 at = TouchInjector::CentreOf(*entry);
        m_touches.Tap(at);  // marks it
        m_touches.Tap(at);  // and confirms it
    }
    const bool done = camp && (menu.ring ? camp->IsBuild() : camp->GetLevel() > level);
    if (done && menu.ring) {
        m_report("barracks " + std::to_string(menu.slot) + " built as type " +
                 std::to_string(menu.choice));
    } else if (done) {
        m_report("barracks " + std::to_string(menu.slot) + " raised to level " +
                 std::to_string(camp->GetLevel()));
    } else if (open->getParent()) {
        // Not paid (the force went meanwhile): a tap beside it closes it for free.
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        m_touches.Tap({size.width / 2, size.height * 0.9f});
    }
    return true;
}

void AutoPlayer::DeployFromConveyor() {
    GameDataManager* battle = GameDataManager::GetInstance();
    BattleUILayer* layer = hud();
    auto* belt = layer ? dynamic_cast<Pipeline*>(layer->GetPipeline()) : nullptr;
    if (!belt || battle->GetCurPopulation() >= battle->GetMaxPopulation()) {
        return;
    }
    // The cheapest card the force pays among those wholly on the belt.
    const float low = PipeSoldierButton::kSize / 2;
    const float high = Pipeline::kWidth - Pipeline::kClipInset - PipeSoldierButton::kSize / 2;
    PipeSoldierButton* chosen = nullptr;
    for (PipeSoldierButton* card : belt->GetCards()) {
        const float x = card->getPositionX();
        if (x >= low && x <= high && card->GetCost() <= battle->GetCurResCount() &&
            (!chosen || card->GetCost() < chosen->GetCost())) {
            chosen = card;
        }
    }
    if (!chosen) {
        return;
    }
    const engine::Ptr<engine::Node> hold = chosen->getPtr();
    const int id = chosen->GetSoldierId();
    const engine::Vec2 target = Target(m_sent);
    engine::Vec2 screen;
    if (!TouchInjector::MapToScreen(target, screen)) {
        return;
    }
    const engine::Vec2 from = TouchInjector::CentreOf(*chosen);
    if (m_deploys % 2 == 1 && IsOpenField(screen)) {
        m_touches.Tap(from);
        if (chosen->IsActive()) {
            m_touches.TapMap(target);
        }
        if (chosen->IsActive()) {
            m_touches.Tap(TouchInjector::CentreOf(*chosen));  // refused: let go of the card
        }
    } else {
        m_touches.DragToMap(*chosen, target);
    }
    ++m_deploys;
    ++m_sent;  // a target the soldier cannot reach gives way to the next one
    if (!chosen->getParent()) {
        m_report("soldier " + std::to_string(id) + " sent from the conveyor");
    }
}

void AutoPlayer::DeployFromBarracks(double time) {
    GameDataManager* battle = GameDataManager::GetInstance();
    // What this decision has spent already: its soldiers are paid only as they come.
    double committed = 0;
    int called = 0;
    auto affordable = [&](double cost) {
        return battle->GetCurResCount() - committed >= cost &&
               battle->GetCurPopulation() + called < battle->GetMaxPopulation();
    };
    std::optional<std::pair<int, int>> raise;  // slot, picker option
    double cheapest = 0;
    for (Camp* camp : finishedCamps()) {
        const int slot = camp->GetID();
        const double cost = camp->GetSoldierCost();
        const double price = upgradePrice(*camp);
        cheapest = cheapest > 0 ? std::min(cheapest, cost) : cost;
        // Troops at the limit: the force goes into the barracks instead.
        const bool troopsFull = battle->GetCurPopulation() + called >= battle->GetMaxPopulation();
        if (m_policy == "steady" && !raise && troopsFull && camp->CheckCanUpgrade() &&
            battle->GetCurResCount() - committed >= price + cost) {
            int option = 1;
            if (camp->GetLevel() == 2) {
                const CampInfo& data = *camp->GetData();
                const bool first = data.level3_branch1 &&
                                   ActorInfoManager::GetInstance()->IsRoleUnlock(*data.level3_branch1);
                option = first ? 1 : 2;
            }
            raise = std::pair{slot, option};
            committed += price;
            continue;
        }
        if (time < m_campReady[slot] || !affordable(cost)) {
            continue;
        }
        const int soldier = camp->GetSoldierId();
        if (!SendFromButton(slot, Target(m_sent++))) {
            continue;  // a target the soldier cannot reach gives way to the next one
        }
        committed += cost;
        ++called;
        m_report("soldier " + std::to_string(soldier) + " sent from barracks " +
                 std::to_string(slot));
        m_campReady[slot] = time + std::max(camp->GetSoldierCd(), kDecisionGap);
    }
    // At most one menu a decision, after the soldiers: it holds every touch while it is open.
    if (raise) {
        OpenPicker(raise->first, raise->second);
        return;
    }
    if (m_policy != "steady") {
        return;
    }
    // An empty spot is built when there is no barracks or the troops are at their limit.
    const std::vector<Camp*> built = finishedCamps();
    const bool troopsFull = battle->GetCurPopulation() + called >= battle->GetMaxPopulation();
    if (!built.empty() && !troopsFull) {
        return;
    }
    for (const auto& [tag, actor] : ActorManager::GetInstance()->GetNeutralityVec()) {
        if (actor->GetType() != td::ActorType::Camp) {
            continue;
        }
        auto* camp = static_cast<Camp*>(actor.get());
        if (camp->IsBuild() || camp->IsLocked() || !camp->IsBuildOver()) {
            continue;
        }
        const std::optional<int> type = buildType(camp->GetID());
        const std::optional<CampInfo> record =
            type ? ActorInfoManager::GetInstance()->GetCampInfo(*type) : std::nullopt;
        if (record && battle->GetCurResCount() - committed >= *record->buildCost + cheapest &&
            OpenRing(camp->GetID(), *type)) {
            return;
        }
    }
}

}  // namespace runner

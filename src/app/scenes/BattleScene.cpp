/*
 * Turns a prepared tile map and its mission row into a running battle. On entry, InitCommon copies
 * the row into m_mapInfo, hangs the map under the scene and fills it from two object groups,
 * matching object names against tables and name tests; InitGame then adds the interface, the hero
 * and the wave plan. Control next passes along a chain of timed callbacks, from EnterAni to
 * ShowMapType to didEnter, with the scene paused until the last one fires. CheckMap walks the same
 * names and effect ids without a scene, so a change to what gets placed has to be made in both
 * paths.
 */
#include "app/scenes/BattleScene.h"
#include "app/layers/battle/BattleUIGuideLayer.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/UserDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Camp.h"
#include "app/actor/Hero.h"
#include "app/actor/Home.h"
#include "app/actor/ShadeHole.h"
#include "app/actor/Stronghold.h"
#include "app/config/EffectConfig.h"
#include "app/data/SideModeRecords.h"
#include "app/effect/EffectManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/RequestSender.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/layers/battle/BattleWord.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/PackedCell.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "native/CGameTileMap.h"

#include <array>
#include <map>
#include <utility>

namespace {

constexpr const char* kBuildGroup = "build";
constexpr const char* kPropGroup = "caidan";
constexpr int kCapturePointZOrder = 9;
constexpr int kDefaultMusic = 8;
constexpr int kCounterAttackGuide = 103;

/// A custom property of a map object read as a number; nothing when missing or not a number.
std::optional<double> property(const engine::TMXObject& object, std::string_view name) {
    auto found = object.properties.find(name);
    if (found == object.properties.end()) {
        return std::nullopt;
    }
    // Text that does not parse looks the same to a caller as a missing property, so the value_or
    // defaults further down cover both cases.
    return td::ParseNumber(found->second);
}

/// The first number of a "#"-separated mission cell such as `oil`.
double firstOf(const std::vector<std::optional<double>>& cell, std::size_t index = 0) {
    // Short cells and blank entries both read as 0. For a cell holding 500 and then a blank, index
    // 0 gives 500, and indexes 1 and 2 give 0.
    return cell.size() > index && cell[index] ? *cell[index] : 0;
}

/// A resource hole of the group "build": its resource and art.
struct HoleKind {
    td::ResourceType resource;
    const char* art;                      ///< skeleton of the art; null: none
    // A pointer to member, so that one table row can pick its field out of whichever ZiyuanPosInfo
    // is found for the mission at hand.
    engine::Vec2 ZiyuanPosInfo::*offset;  ///< the art offset field; null: (0, 0)
};

const std::map<std::string, HoleKind, std::less<>>& holeKinds() {
    // Built on the first call and kept until the program ends, so the reference and iterators into
    // it stay valid. The keys are the object names in the map, matched exactly; a name missing
    // here falls through to the later tests in _CreateBuildObject.
    static const std::map<std::string, HoleKind, std::less<>> kinds{
        {"ziyuan", {td::ResourceType::ZiYuan, "mapeffect/nengliangku_01", &ZiyuanPosInfo::energy}},
        {"danyao", {td::ResourceType::DanYao, "mapeffect/danyaoku_01", &ZiyuanPosInfo::bullet}},
        {"shuijing",
         {td::ResourceType::ShuiJing, "mapeffect/shuijingku_01", &ZiyuanPosInfo::crystal}},
        {"shiyou", {td::ResourceType::ShiYou, "mapeffect/youku_01", &ZiyuanPosInfo::oil}},
        {"jinbi", {td::ResourceType::Gold, nullptr, nullptr}},
        {"nengliang", {td::ResourceType::Exp, nullptr, nullptr}},
        {"s_nengliang", {td::ResourceType::EnergyBall_s, "mapeffect/huodongnengliang_01", nullptr}},
        {"m_nengliang", {td::ResourceType::EnergyBall_m, "mapeffect/huodongnengliang_01", nullptr}},
        {"l_nengliang", {td::ResourceType::EnergyBall_l, "mapeffect/huodongnengliang_01", nullptr}},
        {"s_xunzhang", {td::ResourceType::Medal_s, "mapeffect/huodongxunzhang_01", nullptr}},
        {"m_xunzhang", {td::ResourceType::Medal_m, "mapeffect/huodongxunzhang_01", nullptr}},
        {"l_xunzhang", {td::ResourceType::Medal_l, "mapeffect/huodongxunzhang_01", nullptr}},
        {"s_xingshi", {td::ResourceType::StarStone_s, "mapeffect/huodongxingshi_01", nullptr}},
        {"m_xingshi", {td::ResourceType::StarStone_m, "mapeffect/huodongxingshi_01", nullptr}},
        {"l_xingshi", {td::ResourceType::StarStone_l, "mapeffect/huodongxingshi_01", nullptr}},
    };
    return kinds;
}

/// The amount a hole of that resource holds, from the mission row.
double holeAmount(td::ResourceType type, const MissionInfo& row) {
    // Some resources share a cell: an oil cell starting with 300 gives 300 to a "shiyou" hole and
    // also to a "jinbi" hole. The s, m and l event resources have no cell of their own and take
    // the default of 1.
    switch (type) {
        case td::ResourceType::ZiYuan:
            return row.collect_resource.value_or(0);
        case td::ResourceType::DanYao:
            return firstOf(row.bullet);
        case td::ResourceType::ShuiJing:
        case td::ResourceType::Exp:
            return firstOf(row.crystal);
        case td::ResourceType::ShiYou:
        case td::ResourceType::Gold:
            return firstOf(row.oil);
        default:
            return 1;
    }
}

/// The capture points of the group "build": name to resource and the mission cell it reads.
struct CaptureKind {
    td::ResourceType resource;
    // The cell's first and second numbers are both handed to the stronghold; see the capture
    // branch of _CreateBuildObject.
    std::vector<std::optional<double>> MissionInfo::*cell;
};

const std::map<std::string, CaptureKind, std::less<>>& captureKinds() {
    static const std::map<std::string, CaptureKind, std::less<>> kinds{
        {"zhanlingshiyou", {td::ResourceType::ZhanLingShiYou, &MissionInfo::oil}},
        {"zhanlingshuijing", {td::ResourceType::ZhanLingShuiJing, &MissionInfo::crystal}},
        {"zhanlingdanyao", {td::ResourceType::ZhanLingDanYao, &MissionInfo::bullet}},
    };
    return kinds;
}

/// A map where this scene puts heroes or conveyor soldiers needs a place for them.
bool placesUnits(const MissionInfo& row) {
    // A row without a type counts as TuiTa and therefore places heroes. InitGame leaves out the
    // same three types when it creates the hero, so the two lists must stay in step. A Rob map in
    // Pipeline mode still needs a place, because of its conveyor soldiers.
    const td::MapType type = row.type.value_or(td::MapType::TuiTa);
    const bool heroes =
        type != td::MapType::ZiYuan && type != td::MapType::Rob && type != td::MapType::Collect;
    return heroes || row.play_mode == td::PlayMode::Pipeline;
}

/// The gate effect of a "door" object: the left-hand gate unless `dir` says otherwise.
int doorEffect(const engine::TMXObject& object) {
    // A missing or unreadable dir counts as 0 and gives 2019; any other number, 1 or -1 alike,
    // gives 2020. CheckMap and the object builder both ask here, so the id that is checked is the
    // id that is shown.
    return property(object, "dir").value_or(0) == 0 ? 2019 : 2020;
}

/// The effects the terrain and the map id add to a battle.
std::vector<int> terrainEffects(const MissionInfo& row) {
    // Mirrors the ids that AddTerrainEffect shows, so that CheckMap can look them up beforehand.
    // An id added there but not here would go unchecked. An empty terrain equals none of the types
    // and adds nothing.
    std::vector<int> ids;
    auto is = [&](td::TerrainType type) { return row.terrain == td::toInt(type); };
    if (is(td::TerrainType::Town) || is(td::TerrainType::SeaSide)) {
        ids.push_back(2055);
    } else if (is(td::TerrainType::Desert)) {
        ids.push_back(2059);
    } else if (is(td::TerrainType::SnowField)) {
        ids.push_back(2060);
    } else if (is(td::TerrainType::City)) {
        ids.insert(ids.end(), {2055, 2056});
    }
    const int id = row.id;
    // The map id adds to the terrain instead of replacing it: mission 1013 on Desert yields 2059,
    // 2061 and 2062.
    if (id == 1013 || id == 2013 || id == 3013 || id == 5170 || id == 5171) {
        ids.insert(ids.end(), {2061, 2062});
    } else if (id == 999) {
        ids.push_back(2065);
    }
    return ids;
}

}  // namespace

engine::Ptr<BattleScene> BattleScene::create() {
    return engine::make<BattleScene>();
}

// The manager is held as a plain pointer to the shared instance; the scene does not own it.
BattleScene::BattleScene() : m_gdMng(GameDataManager::GetInstance()) {
    m_eType = td::SceneType::Battle;
}

std::optional<std::string> BattleScene::CheckMap(const MissionInfo& row,
                                                 native::CGameTileMap& map) {
    // Works from its arguments alone and not from m_mapInfo, so it can run before any scene
    // exists. It returns the first problem found, with the birth place tested ahead of the
    // effects.
    const engine::TMXObjectGroup* build = map.getObjectGroup(kBuildGroup);
    auto has = [build](const char* name) { return build && build->findObject(name); };
    // Any one of the three names is enough. The enemy base, "difangdabenying", does not count as a
    // place to appear.
    if (placesUnits(row) && !has("born") && !has("dabenying") && !has("feichuan")) {
        return "The map of mission " + std::to_string(row.id) +
               " has neither a birth point (\"born\") nor an own base, so its heroes and "
               "soldiers have nowhere to appear.";
    }
    // Every effect the map names must have an entry: its props, its gates and its terrain.
    std::vector<std::pair<int, std::string>> effects;
    if (const MissionCaidan* props = MissionInfoManager::GetInstance()->GetMissionCaidan(row.id)) {
        for (const std::optional<int>& id : props->effectId) {
            if (id) {
                effects.emplace_back(*id, "a prop of the map");
            }
        }
    }
    if (const engine::TMXObjectGroup* caidan = map.getObjectGroup(kPropGroup)) {
        for (const engine::TMXObject& object : caidan->objects) {
            // Objects whose name is not a whole number are passed over, just as createCaiDan
            // passes over them when it places the props.
            if (std::optional<int> id = td::WholeNumber(td::ParseNumber(object.name))) {
                effects.emplace_back(*id, "a prop of the group \"caidan\"");
            }
        }
    }
    if (build) {
        for (const engine::TMXObject& object : build->objects) {
            if (object.name == "door") {
                effects.emplace_back(doorEffect(object), "a \"door\"");
            }
        }
    }
    for (int id : terrainEffects(row)) {
        effects.emplace_back(id, "the terrain");
    }
    // The second half of each pair is slotted into the sentence, for example: The map of mission
    // 12 shows effect 2020 as a "door", which has no entry in the effect tables. Effects are
    // tested in the order they were collected: props, gates, terrain.
    for (const auto& [id, what] : effects) {
        if (!GetEffectConfig(id)) {
            return "The map of mission " + std::to_string(row.id) + " shows effect " +
                   std::to_string(id) + " as " + what +
                   ", which has no entry in the effect tables.";
        }
    }
    return std::nullopt;
}

// ---- entry
// ----------------------------------------------------------------------------------------

void BattleScene::onEnter() {
    GameSceneBase::onEnter();
    InstallBattleWord();
    CreateForgroundMask();
    AddTouch();
    AddListeners();
    InitCommon();
    // Comes after InitCommon because the callbacks it starts end in didEnter, which reads
    // m_mapInfo and m_uiLayer.
    EnterAni();
    // InitCommon has to run before this line, since it fills m_mapInfo. A missing row and a bgm of
    // 0 both lead to the default track.
    const int music = m_mapInfo && m_mapInfo->bgm != 0 ? m_mapInfo->bgm : kDefaultMusic;
    G_SoundUtil().PlayMusic(music, true);
}

void BattleScene::onExit() {
    TriggerManager* triggers = TriggerManager::GetInstance();
    // Takes back the two kinds of trigger that didEnter adds, so they do not carry over into the
    // next scene.
    triggers->RemoveTriggerByType(td::TriggerType::MapType);
    triggers->RemoveTriggerByType(td::TriggerType::MapId);
    ExitSteps(false);
    // Names engine::Scene directly instead of GameSceneBase, because the base's exit steps were
    // just run by hand with their own argument.
    engine::Scene::onExit();
}

void BattleScene::InitCommon() {
    if (const MissionInfo* row = m_gdMng->GetGameMapInfo()) {
        // A copy, so the scene keeps its row even if the manager moves on to another mission.
        m_mapInfo = *row;
    }
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    // Without a map or a row the set-up stops here, before anything is placed and before the
    // interface layer is made.
    if (!map || !m_mapInfo) {
        engine::log::error("battle scene: entered without a prepared map");
        return;
    }
    // The map outlives a single scene and may still hang under an earlier parent. A node can have
    // one parent at a time, so it is detached before being added here.
    if (map->getParent()) {
        map->removeFromParent(false);
    }
    addChild(map->getPtr(), 0);
    // Has to precede InitGame: the "born" object sets the birth position here, and CreateHero
    // reads it there.
    CreateBuild();
    createCaiDan(m_mapInfo->id);
    AddTerrainEffect();
    m_fTimeInterval = 0;
    // The extra 1 also tells timed maps from untimed ones. A max_time of 180 gives 181 and shows
    // the countdown; an empty or zero max_time gives 1, which fails the test on the next line, so
    // no countdown is shown.
    m_Time = m_mapInfo->max_time.value_or(0) + 1;
    m_bShowSurplusTime = m_Time > 1;
    InitGame();
}

void BattleScene::InitGame() {
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    // The node is a child of the map and not of the scene, so path marks use map coordinates and
    // move along with the view.
    m_pathBatchNode = engine::Node::create();
    map->addChild(m_pathBatchNode, td::toInt(td::InMapZOrder::PathSign));

    constexpr int kGuideMission = 1000;
    // The guide interface is used on mission 1000 as long as the user data holds no city data for
    // it; otherwise this mission gets the ordinary layer.
    if (m_mapInfo->id == kGuideMission &&
        !UserDataManager::GetInstance()->GetCityData(kGuideMission)) {
        m_uiLayer = BattleUIGuideLayer::create();
    } else {
        m_uiLayer = BattleUILayer::create();
    }
    // The interface goes in before the hero, because CreateHero refreshes the hero display through
    // m_uiLayer and skips that step when the layer is null.
    addChild(m_uiLayer, kUIZOrder);

    const td::MapType type = m_mapInfo->type.value_or(td::MapType::TuiTa);
    if (type != td::MapType::ZiYuan && type != td::MapType::Rob && type != td::MapType::Collect) {
        // The hero list is handed over first, since CreateHero asks the manager for the current
        // hero and returns without placing anything when there is none.
        m_gdMng->InitHeros(StrongInfoManager::GetInstance()->GetBattleHeros());
        CreateHero();
    }
    SaveMonsterPlan();
    if (type == td::MapType::Endless) {
        m_gdMng->SetMonsterWave(1);
        if (RequestSender* sender = GetRequestSender()) {
            sender->Send(td::RequestID::EndlessFightStart, engine::Value(), false);
        }
        SideModeRecords::UpdateDungeonTime(td::UIModule::Endless, -1);
    } else if (type == td::MapType::FangShou) {
        m_gdMng->SetMonsterWave(1);
        engine::Value wave = engine::Value::table();
        wave.set("curCount", 0);
        // Takes the size of the plan list at this moment, which is why SaveMonsterPlan is called
        // before the map types are told apart.
        wave.set("maxWave", int(m_vMonsterPlans.size()));
        td::dispatchEvent(td::ADD_WAVE, wave);
    }
}

void BattleScene::CreateHero() {
    Hero* hero = m_gdMng->GetCurHero();
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    if (!hero || !map) {
        return;
    }
    const std::optional<engine::Vec2> switchPoint = m_gdMng->GetChangeHeroPos();
    // The switch point serves once. Clearing it sends the next hero to the birth point unless a
    // new switch point has been set by then.
    m_gdMng->SetChangeHeroPos(std::nullopt);
    const engine::Vec2 at = switchPoint.value_or(m_gdMng->GetBornPos());
    hero->setPosition(at);
    // Depth comes from the y coordinate, so the hero is layered among the other actors by where it
    // stands; the tag lets it be found on the map again.
    map->addChild(hero->getPtr(), map->DepthZOrder(at.y), hero->getTag());
    const std::optional<int> tile = Actor::TileKeyOf(at);
    m_gdMng->SetActorInTile(tile, tile, hero->getTag());
    if (m_uiLayer) {
        m_uiLayer->UpdateHeroUI();
    }
    // An existing focus is left alone, so placing another hero does not take the focus away from
    // the node that holds it. The cast shares ownership with the hero's own pointer.
    if (!m_gdMng->GetFocusNode()) {
        m_gdMng->SetFocusNode(std::static_pointer_cast<Hero>(hero->getPtr()));
    }
}

// ---- buildings, objects and props
// -----------------------------------------------------------------

void BattleScene::CreateBuild() {
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    const engine::TMXObjectGroup* group = map ? map->getObjectGroup(kBuildGroup) : nullptr;
    if (!group) {
        return;
    }
    for (const engine::TMXObject& object : group->objects) {
        // The result is dropped on purpose of the loop: an unknown name or an actor that could not
        // be created is skipped, and the rest of the group is still built.
        _CreateBuildObject(object, *map);
    }
}

// Tries the names one after another and returns at the first match. False means either that no
// name matched or that the actor was not created or had another class, which the dynamic casts
// turn into null. m_mapInfo must be set by now, as it is dereferenced unchecked.
bool BattleScene::_CreateBuildObject(const engine::TMXObject& object, native::CGameTileMap& map) {
    ActorManager* registry = ActorManager::GetInstance();
    const MissionInfo& row = *m_mapInfo;
    const std::string& name = object.name;
    const float x = object.position.x, y = object.position.y;
    const engine::Size size = object.size;

    if (name == "born") {
        m_gdMng->SetBornPos({x, y});
        return true;
    }
    if (name == "bingying") {
        const int id = int(property(object, "id").value_or(0));
        auto camp = std::dynamic_pointer_cast<Camp>(registry->CreateActor(td::ActorType::Camp, id));
        if (!camp) {
            return false;
        }
        camp->setPosition({x, y});
        camp->setContentSize(size);
        // A forbidden camp still takes its place on the map, but locked and unbuilt. Otherwise a
        // missing level means 1 and a missing branch 0.
        if (m_gdMng->IsCampForbidden(id)) {
            camp->Lock();
        } else {
            camp->Build(id, int(property(object, "level").value_or(1)),
                        int(property(object, "branch").value_or(0)));
        }
        _AddActorToMap(camp);
        return true;
    }
    if (name == "dabenying" || name == "feichuan") {
        auto home = std::dynamic_pointer_cast<Home>(registry->CreateActor(td::ActorType::Home, 1));
        if (!home) {
            return false;
        }
        // The own base stands 20 units right of its object, so one drawn at x 300 ends up at 320.
        // The enemy base below gets no such shift.
        home->setPosition({x + 20, y});
        home->setContentSize(size);
        std::optional<int> level = td::WholeNumber(property(object, "level"));
        // A level on the map object wins; without a usable whole number there, the manager's home
        // level is used.
        home->SetLevel(level ? *level : m_gdMng->GetHomeLevel());
        if (name == "feichuan") {
            home->SetIsShip(true);
        }
        _AddActorToMap(home);
        return true;
    }
    if (name == "difangdabenying") {
        auto home =
            std::dynamic_pointer_cast<Home>(registry->CreateActor(td::ActorType::Home, 1, true));
        if (!home) {
            return false;
        }
        home->setPosition({x, y});
        home->setContentSize(size);
        const double hp = row.enemy_tower_hp.value_or(0);
        home->SetMaxHp(hp);
        home->SetCurHp(hp);
        home->SetDefense(row.enemy_tower_def.value_or(0));
        const int deputy = int(property(object, "deputy").value_or(0));
        home->SetDeputy(deputy);
        // Each object with a positive deputy value counts as one, whatever the value: deputy 3
        // still adds 1 to the total.
        if (deputy > 0) {
            m_gdMng->UpdateDeputyNum(1);
        }
        _AddActorToMap(home);
        return true;
    }
    if (auto hole = holeKinds().find(name); hole != holeKinds().end()) {
        auto actor = std::dynamic_pointer_cast<ShadeHole>(
            registry->CreateActor(td::ActorType::ShadeHole, 1));
        if (!actor) {
            return false;
        }
        const HoleKind& kind = hole->second;
        // Holes are centred on their object's width and given twice its size. An object 40 by 30
        // at x 100 becomes a hole at x 120 measuring 80 by 60.
        actor->setPosition({x + size.width / 2, y});
        actor->setContentSize({size.width * 2, size.height * 2});
        actor->SetResource(kind.resource, holeAmount(kind.resource, row));
        // Gold and Exp holes have no art in the table, so they skip the whole animation block and
        // go on the map without a skeleton from here.
        if (kind.art) {
            actor->CreateAnimation(std::string(kind.art));
            actor->PlayAnimation("caiji_01", true);
            engine::Vec2 offset;
            if (kind.offset) {
                // The offset is set per mission. Without a row for this mission it keeps its
                // default, and the art stays at the hole's own position.
                if (const ZiyuanPosInfo* art =
                        MissionInfoManager::GetInstance()->GetZiyuanPosInfo(row.id)) {
                    offset = (*art).*kind.offset;
                }
            }
            if (native::SkeletonUnit* skeleton = actor->GetSkeleton()) {
                skeleton->setPosition(offset);
                if (property(object, "dir").value_or(0) == 1) {
                    // Negating the present scale mirrors the art from left to right and keeps its
                    // size, which setting -1 would lose.
                    skeleton->setScaleX(-skeleton->getScaleX());
                }
            }
        }
        _AddActorToMap(actor);
        return true;
    }
    if (name == "dong") {
        auto actor = std::dynamic_pointer_cast<ShadeHole>(
            registry->CreateActor(td::ActorType::ShadeHole, 1));
        if (!actor) {
            return false;
        }
        actor->setPosition({x, y});
        actor->setContentSize(size);
        // A plain hole with no resource; unlike the resource holes it keeps the object's own
        // position and size.
        actor->SetResource(td::ResourceType::Non, 0);
        _AddActorToMap(actor);
        return true;
    }
    if (auto capture = captureKinds().find(name); capture != captureKinds().end()) {
        auto actor = std::dynamic_pointer_cast<Stronghold>(
            registry->CreateActor(td::ActorType::Stronghold, 1));
        if (!actor) {
            return false;
        }
        actor->setPosition({x, y});
        actor->setContentSize(size);
        // The arrow binds tighter than the pointer-to-member operator, so this reads as
        // row.*(capture->second.cell). A cell of 300 and 20 passes 300 and 20 on the next line; a
        // lone 300 passes 300 and 0.
        const std::vector<std::optional<double>>& cell = row.*capture->second.cell;
        actor->SetResource(capture->second.resource, firstOf(cell), firstOf(cell, 1));
        actor->SetCapturetime(row.capture_time.value_or(0));
        _AddActorToMap(actor, true);
        return true;
    }
    if (name == "ta") {
        const int id = int(property(object, "id").value_or(0));
        constexpr int kEitherSideTower = 8000;
        // Every id except 8000 is an enemy tower, whatever its enemy property says; a missing id
        // reads as 0 and is one too. Id 8000 is on the own side unless enemy is 1.
        const bool enemy = id != kEitherSideTower || property(object, "enemy").value_or(0) == 1;
        auto tower = registry->CreateActor(td::ActorType::FangYuTa, id, enemy);
        if (!tower) {
            return false;
        }
        tower->setPosition({x, y});
        _AddActorToMap(tower);
        return true;
    }
    if (name == "door") {
        // The name was recognised, so the method reports true even when no effect comes of it.
        _AddEffectToMap(doorEffect(object), engine::Vec2{x, y});
        return true;
    }
    if (name == "coffers") {
        auto coffers = registry->CreateActor(td::ActorType::Coffers, 1);
        if (!coffers) {
            return false;
        }
        // Centred on the object's width like a resource hole, but without the doubled size.
        coffers->setPosition({x + size.width / 2, y});
        coffers->setContentSize(size);
        _AddActorToMap(coffers);
        return true;
    }
    return false;
}

void BattleScene::_AddActorToMap(const engine::Ptr<engine::Node>& actor, bool capturePoint) {
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    // The depth is read from the actor's position, so callers must set that first; a later
    // setPosition would not change the z-order chosen here. Capture points take their fixed order
    // instead.
    const int z = capturePoint ? kCapturePointZOrder : map->DepthZOrder(actor->getPositionY());
    map->addChild(actor, z, actor->getTag());
}

engine::Node* BattleScene::_AddEffectToMap(int id, std::optional<engine::Vec2> point) {
    // Without a point the effect is created at a default Vec2, which is how the mission's own
    // props and the timed terrain effects are placed.
    engine::Ptr<EffectBase> effect = EffectManager::GetInstance()->CreateEffect(
        id, nullptr, nullptr, point.value_or(engine::Vec2{}));
    if (!effect) {
        return nullptr;
    }
    effect->AddToMap(m_gdMng->GetGameMap());
    // The local owning pointer ends with this call, so the caller gets a borrowed pointer that is
    // good for as long as something else, such as the map, holds the effect.
    return effect.get();
}

void BattleScene::_AddScreenEffect(int id) {
    engine::Ptr<EffectBase> effect = EffectManager::GetInstance()->CreateEffect(id);
    if (!effect) {
        return;
    }
    // Multiplies the effect's own scale instead of replacing it: 1.5 with a layout scale of 0.8
    // gives 1.2. As a child of the scene, the effect does not move with the map.
    effect->setScale(effect->getScale() * td::GetAutoScale());
    addChild(effect, kTerrainZOrder);
}

void BattleScene::createCaiDan(int mapId) {
    // Props come from two sources: ids in the mission's prop row, which carry no position, and the
    // objects of the group "caidan", which bring a position and may bring a scale and a rotation.
    if (const MissionCaidan* props = MissionInfoManager::GetInstance()->GetMissionCaidan(mapId)) {
        for (const std::optional<int>& id : props->effectId) {
            if (id) {
                _AddEffectToMap(*id, std::nullopt);
            }
        }
    }
    native::CGameTileMap* map = m_gdMng->GetGameMap();
    const engine::TMXObjectGroup* group = map ? map->getObjectGroup(kPropGroup) : nullptr;
    if (!group) {
        return;
    }
    for (const engine::TMXObject& object : group->objects) {
        std::optional<int> id = td::WholeNumber(td::ParseNumber(object.name));
        if (!id) {
            continue;
        }
        engine::Node* effect = _AddEffectToMap(*id, object.position);
        if (!effect) {
            continue;
        }
        std::optional<double> sx = property(object, "scalex"), sy = property(object, "scaley");
        // One axis alone resets the other to 1: scalex 2 without scaley sets 2 by 1. With neither
        // given, the scale the effect was created with remains.
        if (sx || sy) {
            effect->setScale(float(sx.value_or(1)), float(sy.value_or(1)));
        }
        if (std::optional<double> rotation = property(object, "rotation")) {
            effect->setRotation(float(*rotation));
        }
    }
}

void BattleScene::AddTerrainEffect() {
    const std::optional<int> terrain = m_mapInfo->terrain;
    auto is = [&](td::TerrainType type) { return terrain == td::toInt(type); };
    // The first effect comes after one full interval, not at the start. A draw of 17 gives 77
    // seconds, and that interval then repeats. The draw uses the cosmetic random source.
    if (is(td::TerrainType::Town) || is(td::TerrainType::SeaSide)) {
        // One interval for the whole battle, drawn once as it starts.
        const float interval = 60.f + float(m_gdMng->GetCosmeticRandom().nextInt(1, 40));
        schedule([this](float) { _AddEffectToMap(2055, std::nullopt); }, interval, "terrainEffect");
    } else if (is(td::TerrainType::Desert)) {
        _AddScreenEffect(2059);
        // Desert shows its effect at once and again every 60 seconds. The branches can share one
        // schedule name because a map takes at most one of them.
        schedule([this](float) { _AddScreenEffect(2059); }, 60.f, "terrainEffect");
    } else if (is(td::TerrainType::SnowField)) {
        _AddScreenEffect(2060);
    } else if (is(td::TerrainType::City)) {
        schedule(
            [this](float) {
                // Drawn anew each time the timer fires, so one battle can show both effects; the
                // first appears after 60 seconds.
                _AddEffectToMap(m_gdMng->GetCosmeticRandom().nextInt(0, 1) == 0 ? 2055 : 2056,
                                std::nullopt);
            },
            60.f, "terrainEffect");
    }
    const int id = m_mapInfo->id;
    // Shown on top of whatever the terrain added. These ids repeat the list in terrainEffects and
    // have to change together with it.
    if (id == 1013 || id == 2013 || id == 3013 || id == 5170 || id == 5171) {
        _AddScreenEffect(2061);
        _AddScreenEffect(2062);
    } else if (id == 999) {
        _AddScreenEffect(2065);
    }
}

// ---- the entry animation ------------------------------------------------------------------------

void BattleScene::EnterAni() {
    // The pause lasts through the clouds and the banner; the delayed callback in didEnter lifts
    // it.
    SetPause(true);
    const engine::Size screen = getContentSize();
    auto white = engine::Sprite::create("#Effect/white.png");
    white->setPosition(screen.width / 2, screen.height / 2);
    const engine::Size whiteSize = white->getContentSize();
    // Guards the division against an image without a size; the sprite then keeps its natural
    // scale.
    if (whiteSize.width > 0 && whiteSize.height > 0) {
        white->setScale(screen.width / whiteSize.width, screen.height / whiteSize.height);
    }
    addChild(white, kTopZOrder);
    // Besides fading, this sprite is the clock of the entry: 0.2 + 0.3 + 0.7 gives 1.2 seconds
    // before ShowMapType runs. With didEnter's 0.1 that makes the 1.3 of kEntryTime, so changed
    // delays need that constant changed as well.
    white->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.2f), engine::FadeOut::create(0.3f),
        engine::DelayTime::create(0.7f), engine::CallFunc::create([this] { ShowMapType(); }),
        engine::RemoveSelf::create()));

    struct Cloud {
        engine::Vec2 start;
        float endX;  ///< a fraction, or -1 beyond the left edge, 2 beyond the right
        float endY;  ///< a fraction, or -1 beyond the bottom edge, 2 beyond the top
        float rotation;
    };
    static constexpr std::array<Cloud, 8> kClouds{{
        {{0.68f, 0.39f}, 2, 0.48f, 0},
        {{0.46f, 0.65f}, -1, 0.78f, 0},
        {{0.67f, 0.93f}, 2, 0.9f, 0},
        {{0.35f, 0.4f}, -1, 0.43f, 0},
        {{0.24f, 0.2f}, -1, -1, 30},
        {{0.76f, 0.2f}, 2, -1, 0},
        {{0.8f, 0.76f}, 2, 2, 0},
        {{0.28f, 0.76f}, -1, 2, 0},
    }};
    constexpr float kCloudScale = 5;
    for (std::size_t i = 0; i < kClouds.size(); ++i) {
        const Cloud& cloud = kClouds[i];
        // The position in the table picks the image, from 1.png for the first row to 8.png for the
        // last, so reordering rows changes which cloud flies where.
        auto sprite = engine::Sprite::create("#Effect/" + std::to_string(i + 1) + ".png");
        sprite->setScale(kCloudScale);
        sprite->setRotation(cloud.rotation);
        sprite->setPosition(cloud.start.x * screen.width, cloud.start.y * screen.height);
        const engine::Size scaled{sprite->getContentSize().width * kCloudScale,
                                  sprite->getContentSize().height * kCloudScale};
        // Turns a table fraction into a coordinate. On a length of 1000 with a scaled sprite of
        // 200, -1 gives -200, 2 gives 1200 and 0.48 gives 480, so the out-of-range markers carry
        // the cloud a full sprite length past the edge.
        auto edge = [](float end, float length, float scaledLength) {
            if (end < 0) {
                return -scaledLength;
            }
            if (end > 1) {
                return length + scaledLength;
            }
            return end * length;
        };
        const engine::Vec2 target{edge(cloud.endX, screen.width, scaled.width),
                                  edge(cloud.endY, screen.height, scaled.height)};
        addChild(sprite, kTopZOrder);
        // 0.2 + 1 seconds ends together with the white sprite's delay, so the clouds have finished
        // moving when the banner is due.
        sprite->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                   engine::MoveTo::create(1.f, target),
                                                   engine::RemoveSelf::create()));
    }
}

std::optional<std::string> BattleScene::GetMapTypeFile(std::optional<td::MapType> type) {
    // A map without a type gets the TuiTa banner. Types that fall to the default, such as Endless
    // or Rob, have none, and ShowMapType goes straight on to didEnter.
    switch (type.value_or(td::MapType::TuiTa)) {
        case td::MapType::TuiTa:
            return "a00135";
        case td::MapType::ZhanLing:
            return "a00137";
        case td::MapType::FangShou:
            return "a00136";
        case td::MapType::ZiYuan:
            return "a00138";
        default:
            return std::nullopt;
    }
}

void BattleScene::ShowMapType() {
    // Actors stay untouchable from here until didEnter's delayed callback, on the path with a
    // banner and on the one without.
    m_gdMng->SetActorCanTouch(false);
    std::optional<std::string> text = GetMapTypeFile(m_mapInfo ? m_mapInfo->type : std::nullopt);
    if (!text) {
        didEnter();
        return;
    }
    const engine::Size screen = getContentSize();
    auto banner = engine::Sprite::create("UI/battle/heise_bantoumingdi.png");
    const engine::Size size = banner->getContentSize();
    auto shine = engine::Sprite::create("UI/battle/lanse_zhuangshiguang.png");
    shine->setPosition(size.width / 2, size.height / 2);
    banner->addChild(shine);
    auto title = td::CreateBMF(g_LM().getBy(*text), "Fonts/MissionTitle.fnt", 2);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(size.width / 2, size.height / 2);
    banner->addChild(title, 1);
    banner->setPosition(screen.width * 0.5f, screen.height * 0.65f);
    // Starts at nothing so that the ScaleTo below makes it grow to the layout scale.
    banner->setScale(0);
    // Lets the FadeOut on the banner reach its children; otherwise the shine and the title would
    // stay opaque while the background fades.
    banner->setCascadeOpacityEnabled(true);
    addChild(banner, td::toInt(td::ZORDER::Min));
    // 0.3 + 1 + 0.5 seconds is the 1.8 of kBannerTime, after which didEnter runs. The constant has
    // to follow any change to these durations.
    banner->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.3f, td::GetAutoScale()), engine::DelayTime::create(1.f),
        engine::FadeOut::create(0.5f), engine::CallFunc::create([this] { didEnter(); }),
        engine::RemoveSelf::create()));
}

void BattleScene::didEnter() {
    TriggerManager* triggers = TriggerManager::GetInstance();
    const td::MapType type = m_mapInfo->type.value_or(td::MapType::TuiTa);
    triggers->AddTriggerByType(td::TriggerType::MapType, td::toInt(type));
    triggers->AddTriggerByType(td::TriggerType::MapId, m_mapInfo->id);
    // Runs the guide when the row being played is not the manager's current mission.
    if (m_mapInfo->id != m_gdMng->GetMissionId()) {
        GuideManager::H_StartGuideGroup(kCounterAttackGuide);
    }
    // The triggers are registered while the scene is still paused; the fight is released a moment
    // later. m_bEntered is set last, so it reads true once touch, pause, conveyor and mask have
    // all been dealt with.
    scheduleOnce(
        [this] {
            m_gdMng->SetActorCanTouch(true);
            SetPause(false);
            if (m_mapInfo->play_mode == td::PlayMode::Pipeline && m_uiLayer) {
                m_uiLayer->StartPipe();
            }
            RemoveForgroundMask();
            m_bEntered = true;
        },
        0.1f);
}

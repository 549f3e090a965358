/*
 * Runs battles without the real game data. Tables and maps written here as text are installed in
 * place of config files, and BattleTest builds a fresh Director, scene and cleared managers on top
 * of them for each test. A test first calls setMap, then spawns actors, which are placed on the
 * current map, and then advances time with step or frame. Trigger events and actor death or
 * removal notices are collected in facts and events for the test to inspect. The managers are
 * singletons shared between tests, so TearDown has to undo what SetUp and setMap left in them.
 */
#include "support/BattleFixture.h"

#include "app/GameControl.h"
#include "app/actor/skill/SkillManager.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"
#include "engine/platform/FileUtils.h"
#include "support/FixtureTables.h"
#include "support/MapText.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace battletest {

namespace {

// A lane of 24 x 8 tiles between rock rows; path 1 runs from the right end to the left along
// row 3; path 2 along row 5 with a jump to its point 3.
const std::string& laneMap() {
    // Built once on first use and kept for the whole run, so the returned reference stays valid.
    static const std::string map = [] {
        std::vector<std::string> rows = {
            "########################", "........................", "........................",
            "........................", "........................", "........................",
            "........................", "########################"};
        testsupport::MapPath lane{1, {}};
        // Gives path 1 a point on each tile, 22 in all from column 22 down to column 1, while the
        // path below names only four tiles and leaves long gaps between them.
        for (int x = 22; x >= 1; --x) {
            lane.tiles.push_back({x, 3});
        }
        testsupport::MapPath jump{2, {{22, 5}, {18, 5}, {12, 5}, {4, 5}}, 3};
        return testsupport::MapText(rows, {lane, jump});
    }();
    return map;
}

// Open maps of given pixel sizes (for the map scale).
const std::string& openMap(int tile, int columns, int rows) {
    // Texts are kept per size. A std::map does not move its entries when others are added, so
    // references handed out earlier stay valid.
    static std::map<std::tuple<int, int, int>, std::string> maps;
    auto& text = maps[{tile, columns, rows}];
    // The lookup above inserts an empty string for a new size, so empty means not built yet. For
    // example, tile 80 with 25 columns and 16 rows gives a map of 2000 x 1280 px.
    if (text.empty()) {
        text = testsupport::MapText(std::vector<std::string>(rows, std::string(columns, '.')), {},
                                    tile);
    }
    return text;
}

// Two header lines, the column names and then their types; both must list the same columns in the
// same order as the rows. missionTable copies this string on its first call, so that call must
// come after this file's globals are set up.
const std::string kMissionHeader =
    "id,name,map,type,play_mode,time,resource,auto_resource,camp_num,lock_camp,oil,crystal,"
    "bullet,wave_type,camera_dot,role_move_path,hero_move_block,monster_move_block,"
    "role_move_block,monster_plan\n"
    "int,char,char,int,int,int,int,char,int,char,char,char,char,int,char,char,char,char,char,"
    "char\n";

// One mission per map type on the same lane, so tests can compare the types without the terrain
// playing a part. The rows after those differ in map size, or name a map that is not installed. A
// row must keep its empty cells, since a dropped comma would shift the values after it into the
// wrong columns.
const std::string& missionTable() {
    static const std::string table =
        kMissionHeader +
        // the lane in each map type
        "1001,m,Map/battle_lane.tmx,0,0,30,120.7,10#5,3,2#3,,,,1,,0,0,5,0,0\n"
        "1002,m,Map/battle_lane.tmx,0,1,0,50,0,0,2,,,,0,,0,0,0,0,0\n"
        "5001,m,Map/battle_lane.tmx,3,0,0,0,,0,0,,,,0,,0,0,0,0,0\n"
        "1003,m,Map/battle_lane.tmx,4,0,0,0,,0,,300#600,300#0,5,0,,0,0,0,0,0\n"
        "1004,m,Map/battle_lane.tmx,5,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "1005,m,Map/battle_lane.tmx,7,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "1006,m,Map/battle_lane.tmx,6,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "1007,m,Map/battle_lane.tmx,11,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "1008,m,Map/battle_lane.tmx,8,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "1009,m,Map/battle_lane.tmx,2,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "6001,m,Map/battle_lane.tmx,9,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "8010,m,Map/battle_lane.tmx,0,0,0,0,,0,4,,,,0,,0,0,0,0,0\n"
        // map scale
        "1101,m,Map/scale_3000x2000.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "1102,m,Map/scale_2000x1280.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "1103,m,Map/scale_800x500.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        // a row whose map file is missing
        "1199,m,Map/no_such_map.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
        "7010,trial,Map/battle_lane.tmx,8,0,12,0,,0,,,,,0,,0,0,0,0,0\n"
        // the lane as a guild-war map
        "1010,m,Map/battle_lane.tmx,10,0,0,0,,0,,,,,0,,0,0,0,0,0\n";
    return table;
}

// Fighters: 5001 a melee monster with a skeleton; 5002 the same figure without one; 5003 a
// ranged monster; the class rows of the registry (9004, 5107, 9010, the patrol 6000).
const char* const kMonsters =
    "id,name,desc,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,"
    "model,view,move_rate,atk_rate,resource,monster_type\n"
    "int,char,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int,int\n"
    "5001,m,m,100,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,15,0\n"
    "5002,m,m,100,30,0,60,1,0,0,1,1,renwu/no_such_figure,60#100,300,1,1,15,0\n"
    "5003,m,m,80,20,0,60,1.5,0,0,2,2,fixture/walker,60#100,300,1,1,10,0\n"
    "5107,m,m,100,30,0,60,1,0,0,1,2,fixture/walker,60#100,300,1,1,10,0\n"
    "9004,m,m,100,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,10,1\n"
    "9010,m,m,100,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,10,1\n"
    "6000,m,m,100,30,0,60,1,0,0,1,4,fixture/walker,60#100,300,1,1,10,3\n"
    // the vampire boss
    "9005,m,m,1000,30,0,60,1,0,0,1,1,fixture/walker,60#100,300,1,1,10,1\n";

// Laid out like the monsters: 101 fights with the melee skill and has a skeleton, 102 is the same
// fighter whose figure is not among the installed files, and 201 uses ranged skill 2.
const char* const kSoldiers =
    "id,name,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,model,"
    "view,call_range,res_carry\n"
    "int,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int\n"
    "101,s,120,25,0,80,1,0,0,1,1,fixture/walker,60#100,300,200,1\n"
    "102,s,120,25,0,80,1,0,0,1,1,renwu/no_such_figure,60#100,300,200,1\n"
    "201,s,90,20,0,80,1.5,0,0,2,2,fixture/walker,60#100,300,200,1\n";

// 1: the melee normal attack; 2: a ranged normal attack (its blow also lands on "hit").
const char* const kSkills =
    "id,name,desc,type,cd,damage_ratio,basic_damage,atk_distance,skill_name,word\n"
    "int,char,char,int,int,int,int,int,char,char\n"
    "1,a,d,0,0,100,0,50,attack,0\n"
    "2,a,d,0,0,100,0,200,attack,0\n";

// A figure with the animations a unit plays: stand, the three runs, an attack whose blow lands
// at 0.4 s, and its death.
const char* const kWalker = R"({
  "bones": [{"name": "root"}, {"name": "bone_beiji", "parent": "root", "y": 50}],
  "attachments": [{"name": "body", "y": 50, "width": 60, "height": 100}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "animations": {
    "stand": {"duration": 1.0}, "run": {"duration": 0.6}, "ZMrun": {"duration": 0.6},
    "BMrun": {"duration": 0.6}, "attack": {"duration": 0.8, "events": [[0.4, "hit"]]},
    "dead": {"duration": 0.8}
  }
})";

// Maps a resource path to the text that stands in for the file. The generated texts are held in
// statics, so an entry that merely refers to its text stays valid after the return.
std::vector<testsupport::FixtureTable> tables() {
    static const std::string lane = laneMap();
    // Tile size times columns and rows must match the file names used below: 100 x 30 by 100 x 20
    // is 3000 x 2000, and 100 x 8 by 100 x 5 is 800 x 500.
    static const std::string s1 = openMap(100, 30, 20), s2 = openMap(80, 25, 16),
                             s3 = openMap(100, 8, 5);
    static const std::string missions = missionTable();
    return {
        {"Config/mission.csv", missions},
        {"Config/monster.csv", kMonsters},
        {"Config/role_detail.csv", kSoldiers},
        {"Config/skill.csv", kSkills},
        // Trial floors of mode 1: floor 1 has one map, floor 2 draws one of two.
        {"Config/trial_level.csv",
         "id,mode,maps,award\nint,int,char,char\n101,1,1,20001#300\n102,1,1#2,20001#300\n"},
        {"Config/trial.csv",
         "id,map,monster_plan,max_time,difficult,mini_map\nint,char,char,int,int,char\n"
         "1,Map/scale_3000x2000.tmx,5001:900:700,180,2,UI/trial/mini_1\n"
         "2,Map/scale_3000x2000.tmx,5002:900:700,120,3,UI/trial/mini_2\n"},
        {"Map/battle_lane.tmx", lane},
        {"spine/fixture/walker.json", kWalker},
        {"spine/fixture/walker.atlas", "{}"},
        {"Map/scale_3000x2000.tmx", s1},
        {"Map/scale_2000x1280.tmx", s2},
        {"Map/scale_800x500.tmx", s3},
    };
}

}  // namespace

// Pixel position of the middle of a tile, with columns and rows counted from 0: column 0 gives
// half a tile, column 22 gives 22.5 tiles.
engine::Vec2 tileCentre(int column, int row) {
    return {column * kTile + kTile / 2, row * kTile + kTile / 2};
}

// Installs the fixture's tables together with the caller's. The merged list is a static built on
// the first call in the process, from that call's extra; later calls install the same list again,
// whatever they pass.
void UseBattleFixture(std::span<const testsupport::FixtureTable> extra) {
    static const std::vector<testsupport::FixtureTable> all = [extra] {
        std::vector<testsupport::FixtureTable> list = tables();
        for (const testsupport::FixtureTable& table : extra) {
            // An extra table with the path of a built-in one replaces it, so no path is listed
            // twice on that account; any other is appended.
            auto same = std::find_if(list.begin(), list.end(),
                                     [&](const auto& t) { return t.first == table.first; });
            if (same != list.end()) {
                *same = table;
            } else {
                list.push_back(table);
            }
        }
        return list;
    }();
    // The static makes this run once per process; otherwise each test would add the same search
    // path again.
    static const bool once = [] {
        // The player model reads the server's message descriptors built with the tree.
        engine::FileUtils::getInstance().addSearchPath(
            (testsupport::binaryDir() / "res-gen").string());
        return true;
    }();
    (void)once;
    testsupport::InstallFixtureTables(all);
}

// The order matters: the tables go in before the managers are cleared and used, and the Director
// is reset before it is asked for the instance that runs the new scene. The records are emptied
// before the observers that fill them are attached.
void BattleTest::SetUp() {
    std::vector<testsupport::FixtureTable> extra = ExtraTables();
    UseBattleFixture(extra);
    engine::Director::reset();
    director = engine::Director::getInstance();
    scene = engine::Scene::create();
    director->runWithScene(scene);
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    facts.clear();
    events.clear();
    TriggerManager::GetInstance()->SetEventObserver(
        [this](const TriggerEvent& event) { facts.push_back(event); });
    auto* dispatcher = director->getEventDispatcher();
    for (std::string_view name : {td::ACTOR_DIED, td::ACTOR_REMOVE}) {
        // The listener outlives this loop, so it captures its own string copy of the name.
        std::string text(name);
        dispatcher->addCustomEventListener(text, [this, text](engine::EventCustom& event) {
            // Stored as the event name, a space and the payload, in the order of arrival, so a
            // test can check both content and sequence.
            events.push_back(text + " " + event.getPayload());
        });
    }
}

void BattleTest::TearDown() {
    // The observer holds a pointer to this fixture while the manager lives on, so it must be
    // detached before the fixture is destroyed.
    TriggerManager::GetInstance()->SetEventObserver({});
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    // Takes back the fixed seed that setMap may have set, so it does not carry over into the next
    // test.
    battle()->SetBattleSeed(std::nullopt);
    engine::Director::reset();
}

// Starts a battle on the given mission's map; needed before anything is spawned. The ASSERT leaves
// only this function when the map fails to load, so the calling test runs on unless it checks for
// the failure itself.
void BattleTest::setMap(int missionId, uint32_t seed) {
    // A new battle replaces the old map, as the battle scene does.
    if (native::CGameTileMap* old = battle()->GetGameMap()) {
        // The old map must leave the scene first, because after SetGameMap the battle no longer
        // points to it and both maps would stay in the scene.
        old->removeFromParent();
    }
    // Set before the map, so that random draws made while the map is being set up already follow
    // the seed.
    battle()->SetBattleSeed(seed);
    ASSERT_TRUE(battle()->SetGameMap(missionId));
    scene->addChild(battle()->GetGameMap()->getPtr());
}

void BattleTest::addToMap(const std::shared_ptr<ActorBase>& actor) {
    native::CGameTileMap* map = battle()->GetGameMap();
    // The draw order falls as the height rises, so an actor lower on the screen covers one behind
    // it: on a map 500 px high, y 100 gives 400 and y 300 gives 200. The map must already be set.
    map->addChild(actor, int(map->GetPiexlSize().height - actor->getPositionY()), actor->getTag());
}

// Creates an enemy monster from its table id; null when the registry gives no actor or one of
// another class.
std::shared_ptr<Actor> BattleTest::spawnMonster(int id, engine::Vec2 point) {
    auto monster = std::dynamic_pointer_cast<Actor>(
        registry()->CreateActor(td::ActorType::Monster, id, true));
    if (!monster) {
        return nullptr;
    }
    monster->setPosition(point);
    // Position, occupied tile and final target are separate pieces of state and must agree. With
    // the target at its own point, the monster starts out with no distance to cover.
    monster->MoveOccupancy(Actor::TileKeyOf(point));
    monster->SetFinalTargetPos(point);
    addToMap(monster);
    return monster;
}

// An id missing from the soldier table gives a default record, not an error.
ActorData BattleTest::soldierRecord(int id) {
    std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
    return info ? ActorData(*info) : ActorData();
}

std::shared_ptr<Actor> BattleTest::spawnSoldier(int id, engine::Vec2 point, bool enemy) {
    return spawnRecord(soldierRecord(id), point, enemy);
}

// Takes the actor's numbers from the record that is passed in, so a test can change a value before
// the actor is created. The id comes from the record too, while side and type are the caller's
// choice.
std::shared_ptr<Actor> BattleTest::spawnRecord(const ActorData& record, engine::Vec2 point,
                                               bool enemy, td::ActorType type) {
    int id = record.id;
    auto soldier =
        std::dynamic_pointer_cast<Actor>(registry()->CreateActor(type, id, enemy, &record));
    soldier->setPosition(point);
    soldier->MoveOccupancy(Actor::TileKeyOf(point));
    soldier->SetFinalTargetPos(point);
    addToMap(soldier);
    return soldier;
}

// One frame of the game. The battle, effects, buffs and actors advance first, in that order and by
// the same dt, and the Director's loop comes last, so the scene is processed with this frame's
// state.
void BattleTest::frame(float dt) {
    battle()->Update(dt);
    EffectManager::GetInstance()->Update(dt);
    BuffManager::GetInstance()->Update(dt);
    registry()->Update(dt);
    director->mainLoop(dt);
}

void BattleTest::step(float seconds, float dt) {
    // Rounds to the nearest whole frame, so a quotient such as 29.999 gives 30 frames and not 29.
    // A time under half a frame gives none: 0.01 s at 1/30 s is 0.3 of a frame, and nothing runs.
    int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        frame(dt);
    }
}

}  // namespace battletest

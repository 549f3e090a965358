/*
 * Sets up a small battle for every trigger test and takes it down again. SetUp installs the
 * tables, starts a new scene and hooks observers that append to facts and calls, which the tests
 * then read. A test normally goes on with useTable, setMap and loadBattleTriggers in that order,
 * because loading needs both the entries and the current mission, and then advances time with pass
 * or step. The managers and links outlive a single test, so TearDown has to undo what SetUp hooked
 * into them.
 */
#include "TriggerFixture.h"

#include "app/GameControl.h"
#include "app/actor/ActorManager.h"
#include "app/net/NetLinks.h"
#include "app/trigger/TriggerLinks.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"
#include "support/FixtureTables.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <fmt/format.h>

namespace triggertest {

namespace {

// 20 x 8 open tiles. Path 1 has five points along row 3, from column 2 to column 14 (points
// three columns apart); path 2 is the single tile (5, 5).
std::string fixtureMap() {
    constexpr int width = 20, height = 8, tile = static_cast<int>(kTile);
    std::string csv;
    // Only the first cell goes without a leading comma, which gives 160 values and no empty one at
    // either end.
    for (int i = 0; i < width * height; ++i) {
        csv += i ? ",0" : "0";
    }
    // Tiles are given with row 0 at the bottom, while the map format measures y downwards, so both
    // the start and the steps are flipped. Path 1 starts at tile (2, 3): x is 2 * 32 + 16 = 80 and
    // y is (8 - 1 - 3) * 32 + 16 = 144, the middle of the tile. Its points are relative to that
    // start: "0,0 96,0 192,0 288,0 384,0".
    auto path = [&](int id, std::vector<std::pair<int, int>> tiles) {
        auto [x0, y0] = tiles.front();
        std::string points;
        for (auto [tx, ty] : tiles) {
            points += fmt::format("{},{} ", (tx - x0) * tile, (y0 - ty) * tile);
        }
        return fmt::format(R"(<object name="{}" x="{}" y="{}"><polyline points="{}"/></object>)",
                           id, x0 * tile + tile / 2, (height - 1 - y0) * tile + tile / 2, points);
    };
    return fmt::format(
        R"(<map orientation="orthogonal" width="{0}" height="{1}" tilewidth="{2}" tileheight="{2}">)"
        R"(<tileset firstgid="1" name="t" tilewidth="{2}" tileheight="{2}" columns="1"/>)"
        R"(<layer name="road" width="{0}" height="{1}"><data encoding="csv">{3}</data></layer>)"
        R"(<objectgroup name="path">{4}{5}</objectgroup></map>)",
        width, height, tile, csv,
        path(kFivePointPath, {{2, 3}, {5, 3}, {8, 3}, {11, 3}, {14, 3}}),
        path(kOnePointPath, {{5, 5}}));
}

// Writes the column names, the column types and then one mission for each type from 0 to 11, with
// ids 1100 to 1111. All of them use the same map file, so tests of different map types differ in
// the type alone.
std::string missionTable() {
    std::string table =
        "id,name,map,type,play_mode,time,resource,auto_resource,camp_num,lock_camp,oil,crystal,"
        "bullet,wave_type,camera_dot,role_move_path,hero_move_block,monster_move_block,"
        "role_move_block,monster_plan\n"
        "int,char,char,int,int,int,int,char,int,char,char,char,char,int,char,char,char,char,"
        "char,char\n";
    for (int type = 0; type <= 11; ++type) {
        table += fmt::format("{},m,Map/trigger_lane.tmx,{},0,0,0,,0,,,,,0,,0,0,0,0,0\n",
                             1100 + type, type);
    }
    return table;
}

// 5001 a plain monster; 9010 a boss; 9005 the vampire boss.
const char* const kMonsters =
    "id,name,desc,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,"
    "model,view,move_rate,atk_rate,resource,monster_type\n"
    "int,char,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int,int\n"
    "5001,m,m,100,30,0,60,1,0,0,1,1,renwu/GHboss_001,60#100,300,1,1,15,0\n"
    "9010,m,m,100,30,0,60,1,0,0,1,1,renwu/GHboss_001,60#100,300,1,1,10,1\n"
    "9005,m,m,100,30,0,60,1,0,0,1,1,renwu/GHboss_001,60#100,300,1,1,10,1\n";

// The two skills differ only in their attack distance, 50 against 200. Every fixture monster names
// skill 1, the short one.
const char* const kSkills =
    "id,name,desc,type,cd,damage_ratio,basic_damage,atk_distance,skill_name,word\n"
    "int,char,char,int,int,int,int,int,char,char\n"
    "1,a,d,0,0,100,0,50,attack,0\n"
    "2,a,d,0,0,100,0,200,attack,0\n";

void installTables() {
    // The texts are built on the first call and kept for the whole run, although each test
    // installs them again.
    static const std::string map = fixtureMap(), missions = missionTable();
    static const std::vector<testsupport::FixtureTable> tables = {
        {"Config/mission.csv", missions},
        {"Config/monster.csv", kMonsters},
        {"Config/skill.csv", kSkills},
        {"Map/trigger_lane.tmx", map},
    };
    // The initialiser of a static runs once, so the search path is not added again by every SetUp.
    // The cast to void below keeps the otherwise unread variable from causing a warning.
    static const bool once = [] {
        engine::FileUtils::getInstance().addSearchPath(
            (testsupport::binaryDir() / "res-gen").string());
        return true;
    }();
    (void)once;
    testsupport::InstallFixtureTables(tables);
}

// Turns {3, 4} into "3,4" and an empty list into an empty text, with no spaces, so that recorded
// calls can be compared as plain strings.
std::string joined(const std::vector<int>& ids) {
    std::string text;
    for (int id : ids) {
        text += (text.empty() ? "" : ",") + std::to_string(id);
    }
    return text;
}

}  // namespace

// Must stay in step with missionTable, which writes its ids from the same base of 1100.
int MissionOf(td::MapType type) {
    return 1100 + td::toInt(type);
}

void TriggerTest::SetUp() {
    installTables();
    engine::Director::reset();
    director = engine::Director::getInstance();
    scene = engine::Scene::create();
    director->runWithScene(scene);
    // Cleared here and again in TearDown, so that a scene switch noted by one test cannot reach
    // the next.
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    manager()->SetEventObserver([this](const TriggerEvent& event) { facts.push_back(event); });
    // The member is read at the moment of the call, so a test can change sceneType halfway and the
    // triggers see the new scene.
    NetLinks::Get().getRunningSceneType = [this] { return std::optional(sceneType); };

    TriggerLinks& links = TriggerLinks::Get();
    // The links do nothing but write down what was asked, in order, so a test can check both the
    // requests and their sequence.
    links.setScenePause = [this](bool pause) { calls.push_back(pause ? "pause+" : "pause-"); };
    links.enterBattle = [this](int map, int mission) {
        calls.push_back(fmt::format("enter {} {}", map, mission));
    };
    links.isGuideGroupOver = [this](int group) {
        // Looks the group up at each call, so a test can add a finished group to groupsOver at any
        // time.
        return std::find(groupsOver.begin(), groupsOver.end(), group) != groupsOver.end();
    };
    links.saveGuideGroup = [this](int group) { calls.push_back(fmt::format("save {}", group)); };
    links.startUI = [this](int id) { calls.push_back(fmt::format("ui {}", id)); };
    links.startGuideGroup = [this](const std::vector<int>& groups, int priority) {
        calls.push_back(fmt::format("guide {} @{}", joined(groups), priority));
    };
}

// The observer and the links hold a pointer to this fixture, which is destroyed after the test.
// They are removed here so that no later call can reach a dead object.
void TriggerTest::TearDown() {
    manager()->SetEventObserver({});
    NetLinks::Get().getRunningSceneType = nullptr;
    TriggerLinks::Get() = TriggerLinks{};
    SetTriggerConfig(std::nullopt);
    GameControl::ClearValueForType(td::GameControlType::SwichScene);
    engine::Director::reset();
}

void TriggerTest::useTable(const std::string& json) {
    engine::log::Capture capture;
    TriggerTable table = ReadTriggerConfig(json, "test");
    // A failed assertion returns from this helper only, not from the test that called it. The
    // refused table is then not installed, and the test runs on without it.
    ASSERT_EQ(capture.count(engine::LogLevel::Warn), 0u) << capture.lines().front().text;
    SetTriggerConfig(std::move(table));
}

void TriggerTest::setMap(int missionId) {
    // A fixed seed gives every test the same battle seed to start from.
    battle()->SetBattleSeed(7);
    // Without the assertion a refused mission would go on to use a map that may not be there.
    ASSERT_TRUE(battle()->SetGameMap(missionId));
    scene->addChild(battle()->GetGameMap()->getPtr());
}

// Needs setMap first, since the type and id come from the current mission. For mission 1103 it
// asks for the map-type triggers of type 3 and for the map-id triggers of 1103.
void TriggerTest::loadBattleTriggers() {
    const MissionInfo* map = battle()->GetGameMapInfo();
    ASSERT_TRUE(map && map->type);
    manager()->AddTriggerByType(td::TriggerType::MapType, td::toInt(*map->type));
    manager()->AddTriggerByType(td::TriggerType::MapId, map->id);
}

// The triggers go first, so what they change or schedule is in place when the Director runs the
// same frame.
void TriggerTest::pass(float dt) {
    manager()->Update(dt);
    director->mainLoop(dt);
}

void TriggerTest::step(float seconds) {
    // Adding a half before the cut rounds to the nearest whole frame: 2.6 frames become 3 and 2.4
    // become 2. A time under half a frame runs nothing.
    const int frames = static_cast<int>(seconds / GameDataManager::kFixedFrameTime + 0.5f);
    for (int i = 0; i < frames; ++i) {
        pass();
    }
}

// Needs a map set by setMap, and returns null when the actor cannot be created, so callers should
// check the result.
std::shared_ptr<Actor> TriggerTest::spawnMonster(int id, engine::Vec2 point) {
    auto monster = std::dynamic_pointer_cast<Actor>(
        ActorManager::GetInstance()->CreateActor(td::ActorType::Monster, id, true));
    if (!monster) {
        return nullptr;
    }
    monster->setPosition(point);
    native::CGameTileMap* map = battle()->GetGameMap();
    // The draw order falls as y rises, so a monster lower on the map is drawn in front. With a map
    // height of 256, a monster at y 112 gets order 144.
    map->addChild(monster, static_cast<int>(map->GetPiexlSize().height - point.y),
                  monster->getTag());
    return monster;
}

// The win flag is asked for only once the battle is over, so a running battle cannot be taken for
// a lost one.
std::string TriggerTest::outcome() const {
    if (!battle()->IsGameOver()) {
        return "";
    }
    return battle()->IsFightWin() ? "win" : "lose";
}

std::vector<TriggerEvent> TriggerTest::factsOf(td::ConditionType kind) const {
    std::vector<TriggerEvent> found;
    // Copies the matching events in the order they arrived and leaves facts untouched, so it can
    // be called again later in a test.
    std::copy_if(facts.begin(), facts.end(), std::back_inserter(found),
                 [kind](const TriggerEvent& event) { return event.eType == kind; });
    return found;
}

}  // namespace triggertest

/*
 * Supplies the maps and tables the scene tests run on and the steps that drive a scene. The maps
 * are written as text from one small lane and differ in their objects and paths; the mission rows
 * name them by file path, and ExtraTables() joins both under the paths they are looked up by.
 * SetUp registers the scenes and gives the player one soldier, and TearDown clears what outlives a
 * scene. Time passes only through frameOnce(): run() switches scenes with one frame, and the
 * battle helpers and tick() step further ones.
 */
#include "SceneFixture.h"

#include "app/utils/constants/GameConstants.h"

#include "app/GameControl.h"
#include "app/UserDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/scenes/SceneRegistry.h"
#include "app/trigger/TriggerManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/DirectorDrawing.h"
#include "native/CGameTileMap.h"
#include "support/MapText.h"

#include <algorithm>

namespace scenetest {

namespace {

using testsupport::MapGroup;
using testsupport::MapObject;
using testsupport::MapPath;

// With the default size of 0 the object is a mere point, as for a birth place or a tower.
// Properties are pairs of strings, numbers included.
MapObject object(std::string name, float x, float y, float w = 0, float h = 0,
                 std::vector<std::pair<std::string, std::string>> properties = {}) {
    return MapObject{std::move(name), x, y, w, h, std::move(properties)};
}

// 8 rows of 24 tiles, with wall in the first and last row and open ground between. At 32 per tile
// the lane is 768 wide and 256 high, and the objects' coordinates have to fit into that.
std::vector<std::string> laneRows() {
    std::vector<std::string> rows(8, std::string(24, '.'));
    rows.front() = rows.back() = std::string(24, '#');
    return rows;
}

// Path 1 runs along tile row 3 and path 2 along row 5, each from column 22 down to column 1, which
// is east to west. A unit on an inverted path therefore walks east.
std::vector<MapPath> lanePaths() {
    MapPath lower{1, {}}, upper{2, {}};
    for (int x = 22; x >= 1; --x) {
        lower.tiles.push_back({x, 3});
        upper.tiles.push_back({x, 5});
    }
    return {lower, upper};
}

// The lane with every kind of map object the scene tests look at.
const std::string& objectMap() {
    // Built at the first call and kept, so the returned reference stays valid for all tests. The
    // "ta" objects cover an `enemy` property that is absent, "1" and "0", and the two "bingying"
    // objects cover a level that is absent and one that is given.
    static const std::string map = testsupport::MapText(
        laneRows(), lanePaths(), 32,
        {MapGroup{"build",
                  {object("born", 80, 112),
                   object("dabenying", 0, 64, 64, 96),
                   object("difangdabenying", 704, 64, 64, 96, {{"deputy", "0"}}),
                   object("bingying", 160, 176, 64, 64, {{"id", "1"}}),
                   object("bingying", 240, 176, 64, 64, {{"id", "2"}, {"level", "2"}}),
                   object("ta", 300, 40, 0, 0, {{"id", "8000"}}),
                   object("ta", 340, 40, 0, 0, {{"id", "8000"}, {"enemy", "1"}}),
                   object("ta", 380, 40, 0, 0, {{"id", "8001"}, {"enemy", "0"}}),
                   object("door", 420, 200),
                   object("ziyuan", 500, 190, 32, 32, {{"dir", "1"}}),
                   object("zhanlingshiyou", 560, 190, 32, 32),
                   object("statue", 600, 190, 32, 32)}},
         MapGroup{"caidan", {object("1", 100, 220, 0, 0, {{"scalex", "2"}})}}});
    return map;
}

// The lane with only the enemy base: no birth point and no own base.
const std::string& noPlaceMap() {
    static const std::string map = testsupport::MapText(
        laneRows(), lanePaths(), 32,
        {MapGroup{"build", {object("difangdabenying", 704, 64, 64, 96)}}});
    return map;
}

// The lane with a prop whose effect has no entry.
const std::string& badPropMap() {
    // The prop's name is the id of its effect; objectMap() has one named "1" for the ordinary
    // case.
    static const std::string map = testsupport::MapText(
        laneRows(), lanePaths(), 32,
        {MapGroup{"build", {object("born", 80, 112)}},
         MapGroup{"caidan", {object("99999", 100, 220)}}});
    return map;
}

// The lane with the own base but no birth point.
const std::string& noBornMap() {
    static const std::string map = testsupport::MapText(
        laneRows(), lanePaths(), 32,
        {MapGroup{"build", {object("dabenying", 0, 64, 64, 96),
                            object("difangdabenying", 704, 64, 64, 96)}}});
    return map;
}

// The lane with two more paths: 3 through the wall of the bottom row, 4 off the map's east
// edge.
const std::string& badPathsMap() {
    // Columns run from 0 to 23 and row 0 is wall. Tile (12, 0) of path 3 is thus blocked, and
    // column 30 of path 4 does not exist.
    static const std::string map = [] {
        std::vector<MapPath> paths = lanePaths();
        paths.push_back({3, {{22, 3}, {12, 0}, {1, 3}}});
        paths.push_back({4, {{30, 3}, {1, 3}}});
        return testsupport::MapText(laneRows(), paths, 32,
                                    {MapGroup{"build", {object("born", 80, 112)}}});
    }();
    return map;
}

// Ground and the two paths only, with no object group at all; for modes that need neither bases
// nor barracks from the map.
const std::string& bareMap() {
    static const std::string map = testsupport::MapText(laneRows(), lanePaths(), 32);
    return map;
}

// The first line names the columns, the second gives their types, and fields go by position, so an
// empty field still needs its comma. Only 3011 fills the last column, star_level. In the wave
// plans ';' parts the waves and '@' the monsters of a group, each ending in its path number, such
// as 3 and 4 in 3028. Some plans are broken on purpose of the case: 3008 has '^' for a number,
// 3022 has no '#' count, and 3012 names monster 99999, which has no row. 6133 lists id:x:y
// instead.
const char* const kMissionRows =
    "id,name,map,type,play_mode,time,resource,auto_resource,camp_num,lock_camp,oil,crystal,"
    "bullet,wave_type,camera_dot,role_move_path,hero_move_block,monster_move_block,"
    "role_move_block,monster_plan,max_time,enemy_tower_hp,enemy_tower_def,collect_resource,"
    "capture_time,star_level\n"
    "int,char,char,int,int,int,int,char,int,char,char,char,char,int,char,char,char,char,char,"
    "char,int,int,int,int,int,char\n"
    "3001,m,Map/scene_lane.tmx,0,0,0,1000,,3,,30#70,20#40,,0,,0,0,0,0,"
    "5#1|3#0#5001|2&5001#2|1,0,500,5,40,2\n"
    "3002,m,Map/scene_lane.tmx,6,0,0,1000,,3,,,,,0,,0,0,0,0,"
    "2#1|3#0#5001|1&5001#1|1;2#1|3#0#5001|1&5001#1|1;2#1|3#0#5001|1&5001#1|1,0,500,5,0,0\n"
    "3003,m,Map/scene_noplace.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,0,0,500,5,0,0\n"
    "3004,m,Map/scene_lane.tmx,3,0,0,1000,,3,,,,,0,,0,0,0,0,"
    "1#1|3#0#5001|1&5001#1|1;1#1|3#0#5001|1&5001#1|1,0,500,5,0,0\n"
    "3005,m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,"
    "0#1|3#0#5001|3&5001#3|1@5002#1|1,0,500,5,0,0\n"
    "3006,m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,,60,500,5,0,0\n"
    "3007,m,Map/scene_lane.tmx,0,1,0,1000,,3,,,,,0,,0,0,0,0,,0,500,5,0,0\n"
    "3008,m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,^#1|3#0#5001|1&5001#1|1,0,500,5,0,0\n"
    "3009,m,Map/scene_bare.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,,0,500,5,0,0\n"
    "3010,m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,"
    "0#1|3#0#5001|1&5001#1|1@5002#2|2,0,500,5,0,0\n"
    "3011,m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,"
    "30#1|3#0#5001|1&5001#1|1,0,500,5,0,0,1#5|3#0|5#1\n"
    "3012,m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,"
    "10#1|3#0#5001|1*15#2|3#4#5010|1@5002|2@99999|1&5001#1|1@5002#1|2,0,500,5,0,0\n"
    "3013,m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,5#1|99#0#5001|1&5001#1|1,0,500,5,0,0\n"
    "3022,m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,5#1|3#0#5001|1&5001|1,0,500,5,0,0\n"
    "3023,m,Map/scene_lane.tmx,2,0,0,1000,,3,,,,,0,,0,0,0,0,,0,500,5,0,0\n"
    "3024,m,Map/scene_lane.tmx,0,0,0,1000,,3,1,,,,0,,0,0,0,0,,0,500,5,0,0\n"
    "3025,m,Map/scene_badprop.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,,0,500,5,0,0\n"
    "3026,m,Map/scene_lane.tmx,4,0,0,1000,,3,,,,,0,,0,0,0,0,,0,500,5,0,0\n"
    "3027,m,Map/scene_noborn.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,,0,500,5,0,0\n"
    "3028,m,Map/scene_badpaths.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,"
    "0#1|3#0#5001|1&5001#1|3@5001#1|4,0,500,5,0,0\n"
    "6130,m,Map/scene_lane.tmx,11,0,0,1000,,3,,,,,0,,0,0,0,0,0,0,500,5,0,0\n"
    "6131,m,Map/scene_lane.tmx,9,0,0,1000,,3,,,,,0,,0,0,0,0,0,0,500,5,0,0\n"
    "6132,m,Map/scene_bare.tmx,5,0,0,1000,,3,,,,,0,,0,0,0,0,0,60,500,5,0,0\n"
    "6134,m,Map/scene_bare.tmx,7,0,0,1000,,3,,,,,0,,0,0,0,0,0,60,500,5,0,0\n"
    "7010,m,Map/scene_bare.tmx,8,0,0,1000,,3,,,,,0,,0,0,0,0,0,60,500,5,0,0\n"
    "6133,m,Map/scene_bare.tmx,8,0,0,1000,,3,,,,,0,,0,0,0,0,"
    "5001:600:112;5002:650:176,60,500,5,0,0\n";

/// Rows whose plans name `count` distinct monsters (5101 and up) on the lane.
std::string monsterRow(int id, int count) {
    // For a count of 2 the plan becomes "0#1|3#0#5101|1&5101#1|1@5102#1|1". The '@' is put before
    // every entry but the first. monsters() has rows for 5101 to 5111, so a count above 11 would
    // name monsters without a row.
    std::string plan = "0#1|3#0#5101|1&";
    for (int i = 0; i < count; ++i) {
        plan += (i ? "@" : "") + std::to_string(5101 + i) + "#1|1";
    }
    // A count of 0 leaves the plan field empty and does not write the bare prefix.
    return std::to_string(id) + ",m,Map/scene_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0," +
           (count ? plan : std::string()) + ",0,500,5,0,0\n";
}

// Joins the fixed rows, two generated ones and two copies of row 3001 under other ids.
const std::string& missions() {
    static const std::string table = [] {
        // Two neighbouring missions, the second with one monster more, so that a test can look at
        // both sides of a limit.
        std::string text = std::string(kMissionRows) +
                           monsterRow(kElevenSkeletons, kMonstersForElevens) +
                           monsterRow(kElevenSkeletons + 1, kMonstersForElevens + 1);
        // The first mission again as the training map and as map 1000 (the tutorial HUD's).
        const std::size_t start = text.find("\n3001,") + 1;
        // Takes row 3001 from the comma after its id up to and including its line break. Row 3002
        // has to follow directly, because any row put between them would be copied as well. Each
        // copy then only needs a new id in front.
        const std::string rest = text.substr(text.find(',', start), text.find("\n3002,") - text.find(',', start) + 1);
        return text + std::to_string(td::TRAIN_ID) + rest + "1000" + rest;
    }();
    return table;
}

// The battle fixture's fighters, a flyer and eleven more that only fill plans (5101 ...).
const std::string& monsters() {
    static const std::string table = [] {
        std::string text =
            "id,name,desc,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,"
            "career,image,model,view,move_rate,atk_rate,resource,monster_type\n"
            "int,char,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int,int\n";
        // All monsters share the same values and differ only in id and career, so a difference
        // between two of them in a test comes from one of these.
        auto row = [&](int id, int career) {
            text += std::to_string(id) + ",m,m,100,30,0,60,1,0,0,1," + std::to_string(career) +
                    ",fixture/walker,60#100,300,1,1,15,0\n";
        };
        row(5001, 1);
        row(5002, 1);
        row(5010, 4);
        // Eleven rows, 5101 to 5111, numbered as monsterRow() counts them.
        for (int id = 5101; id <= 5111; ++id) {
            row(id, 1);
        }
        return text;
    }();
    return table;
}

// The ids 1 and 2 are those the "bingying" objects of the lane carry. Camp 1 leads to the soldiers
// 101 to 106 and camp 2 to 201 to 206; of these, kSoldiers has rows for 101, 102 and 201.
const char* const kCamps =
    "id,name,desc,career,level1_role,level2_role,level3_branch1,level3_branch2,level4_final1,"
    "level4_final2,level1_role_cd,level2_role_cd,level3_branch1_cd,level3_branch2_cd,"
    "level4_final1_cd,level4_final2_cd,image1,image2,image3,image4,image5,image6,buildCost,"
    "buildTime,levelup1,levelup2,levelup3,recyclingClass1,recyclingClass2,recyclingClass3,"
    "recyclingClass4\n"
    "int,char,char,int,int,int,int,int,int,int,int,int,int,int,int,int,char,char,char,char,"
    "char,char,int,int,int,int,int,int,int,int,int\n"
    "1,c1,d1,1,101,102,103,104,105,106,5,7,9,11,13,15,fixture/walker,fixture/walker,"
    "fixture/walker,fixture/walker,fixture/walker,fixture/walker,100,1,150,250,400,50,120,250,450\n"
    "2,c2,d2,1,201,202,203,204,205,206,5,7,9,11,13,15,fixture/walker,fixture/walker,"
    "fixture/walker,fixture/walker,fixture/walker,fixture/walker,100,1,150,250,400,50,120,250,450\n";

// Soldier 101 keeps an image under renwu/, because the arena test looks for its recoloured form
// under renwu/bianse/ and expects the stored one unchanged.
const char* const kSoldiers =
    "id,name,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,model,"
    "view,call_range,cost,arena_resource,arena_num\n"
    "int,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int,int\n"
    "101,s,120,25,0,80,1,0,0,1,1,renwu/footman_1,60#100,300,200,30,10,5\n"
    "102,s,120,25,0,80,1,0,0,1,1,renwu/archer_1,60#100,300,200,40,20,5\n"
    "201,s,90,20,0,80,1.5,0,0,2,2,fixture/walker,60#100,300,200,10,15,4\n";

// Heroes that revive in level x 2 seconds (1002 and 1003 for line-ups of more than one).
const char* const kHeroes =
    "id,name,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,"
    "normal_sound,scale,model,view,move_rate,atk_rate,block_rate,resource,quality,star_cost,"
    "unlock,head,rate,arena_resource,call_range\n"
    "int,char,char,char,char,int,int,int,int,char,int,char,int,int,char,int,int,int,int,int,"
    "int,char,char,char,int,int,int\n"
    "1001,hero1001,900#90,60#6,30#3,90,1,10,5,1,1,fixture/walker,0,1,60#100,180,1,1,10,50,5,,,"
    "UI/touxiang/hero_1000,1,5,200\n"
    "1002,hero1002,900#90,60#6,30#3,90,1,10,5,1,2,fixture/walker,0,1,60#100,180,1,1,10,50,5,,,"
    "UI/touxiang/hero_1100,1,5,200\n"
    "1003,hero1003,900#90,60#6,30#3,90,1,10,5,1,3,fixture/walker,0,1,60#100,180,1,1,10,50,5,,,"
    "UI/touxiang/hero_1200,1,5,200\n"
    // Heroes of whole hundreds, as the shipped table has them (the troop placement's list).
    "1100,hero1100,900#90,60#6,30#3,90,1,10,5,1,1,yingxiong/brenna,0,1,60#100,180,1,1,10,50,5,,,"
    "UI/touxiang/hero_1000,1,5,200\n"
    "1200,hero1200,900#90,60#6,30#3,90,1,10,5,1,1,yingxiong/corwin,0,1,60#100,180,1,1,10,50,5,,,"
    "UI/touxiang/hero_1000,1,5,200\n"
    "1300,hero1300,900#90,60#6,30#3,90,1,10,5,1,1,yingxiong/dahlia,0,1,60#100,180,1,1,10,50,5,,,"
    "UI/touxiang/hero_1000,1,5,200\n"
    "1400,hero1400,900#90,60#6,30#3,90,1,10,5,1,1,yingxiong/edric,0,1,60#100,180,1,1,10,50,5,,,"
    "UI/touxiang/hero_1000,1,5,200\n";

// The battle fixture's attacks, and hero magic for the skill slots: 4001 aimed (10 s), 4002 at
// once (8 s), 2078 the summoned tower (aimed, 20 s).
const char* const kSkills =
    "id,name,desc,type,cd,damage_ratio,basic_damage,atk_distance,skill_name,word,icon\n"
    "int,char,char,int,int,int,int,int,char,char,char\n"
    "1,a,d,0,0,100,0,50,attack,0,\n"
    "2,a,d,0,0,100,0,200,attack,0,\n"
    "4001,Meteor Rain,d,2,10,100,0,300,skill,0,UI/icon/skill/4001\n"
    "4002,War Cry,d,3,8,100,0,300,skill,0,UI/icon/skill/2055\n"
    "2078,Summoned Tower,d,2,20,100,0,300,skill,0,UI/icon/skill/2078\n";

// Both towers have the same values, so tests tell them apart by id alone. Their skill 2 is a row
// of kSkills, and their ids are the ones the lane's "ta" objects name.
const char* const kTowers =
    "id,image,skill,attack_speed,def,resource\n"
    "int,char,char,int,int,int\n"
    "8000,fixture/walker,2,1.5,20,100\n"
    "8001,fixture/walker,2,1.5,20,100\n";

}  // namespace

// Each map's path must be spelled as in the map column of kMissionRows. A new map needs an entry
// here and a mission row that names it.
std::vector<testsupport::FixtureTable> SceneTest::ExtraTables() const {
    return {
        {"Config/mission.csv", missions()},
        {"Config/monster.csv", monsters()},
        {"Config/camp.csv", kCamps},
        {"Config/role_detail.csv", kSoldiers},
        {"Config/tower.csv", kTowers},
        {"Map/scene_lane.tmx", objectMap()},
        {"Map/scene_noplace.tmx", noPlaceMap()},
        {"Map/scene_bare.tmx", bareMap()},
        {"Map/scene_badprop.tmx", badPropMap()},
        {"Map/scene_noborn.tmx", noBornMap()},
        {"Map/scene_badpaths.tmx", badPathsMap()},
        {"Config/hero.csv", kHeroes},
        {"Config/skill.csv", kSkills},
    };
}

// The base goes first, since the steps after it use the managers and the director it prepares.
void SceneTest::SetUp() {
    BattleTest::SetUp();
    engine::installDrawingServices();
    RegisterGameScenes();
    SoldierData owned;
    // The player owns soldier 101, the one the placement tests put on the map.
    owned.role_id = 101;
    UserDataManager::GetInstance()->UpdateSoldierData(owned);
    received.clear();
}

// The observer and the login value belong to no scene and would reach into the next test. The
// observer may also refer to locals of the test that has just ended, so it is dropped before the
// base takes anything down.
void SceneTest::TearDown() {
    GameSceneBase::SetFrameObserver({});
    GameControl::ClearValueForType(td::GameControlType::Login);
    BattleTest::TearDown();
}

// The frame after the request lets the director make the change, so on return the old scene has
// left and the new one is running.
void SceneTest::run(const engine::Ptr<engine::Scene>& next) {
    director->replaceScene(next);
    frameOnce();
}

// Returns after the scene's first frame, when it need not have entered yet. Tests that look at the
// entering itself use this; the others use startBattle(). The seed is set before the map and the
// scene, so both work with it.
BattleScene* SceneTest::enterBattle(int missionId, uint32_t seed) {
    battle()->SetBattleSeed(seed);
    EXPECT_TRUE(battle()->SetGameMap(missionId));
    auto scene = BattleScene::create();
    run(scene);
    return scene.get();
}

BattleScene* SceneTest::startBattle(int missionId, uint32_t seed) {
    BattleScene* scene = enterBattle(missionId, seed);
    // At most 600 frames, so a scene that never enters fails the check below instead of hanging
    // the run.
    for (int i = 0; i < 600 && !scene->IsEntered(); ++i) {
        frameOnce();
    }
    EXPECT_TRUE(scene->IsEntered());
    return scene;
}

void SceneTest::frameOnce(float dt) {
    director->mainLoop(dt);
}

// Rounds to the nearest whole number of frames: 1 s in steps of 0.3 s gives 3 frames, so 0.9 s
// pass. A time under half a step runs no frame.
void SceneTest::tick(float seconds, float dt) {
    const int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        frameOnce(dt);
    }
}

// One id per living entry of the registry, so the same monster can occur several times. Callers
// compare the whole list, and its order is the registry's.
std::vector<int> SceneTest::enemyIds() const {
    std::vector<int> ids;
    for (const auto& [tag, actor] : registry()->GetEnemyVec()) {
        if (actor->GetType() == td::ActorType::Monster) {
            ids.push_back(actor->GetID());
        }
    }
    return ids;
}

// Copies the matching facts in the order they were raised. `facts` keeps growing during a test, so
// a test that wants only the newest clears it first.
std::vector<TriggerEvent> SceneTest::factsOf(td::ConditionType type) const {
    std::vector<TriggerEvent> found;
    std::copy_if(facts.begin(), facts.end(), std::back_inserter(found),
                 [type](const TriggerEvent& fact) { return fact.eType == type; });
    return found;
}

// Collects the payloads of an event under its name, from this call on. The listener belongs to no
// scene and so goes on hearing after a change of scene. `name` is captured as a copy because the
// argument may be gone when the event comes.
void SceneTest::record(const std::string& name) {
    director->getEventDispatcher()->addCustomEventListener(
        name, [this, name](engine::EventCustom& event) {
            received[name].push_back(event.getPayload());
        });
}

}  // namespace scenetest

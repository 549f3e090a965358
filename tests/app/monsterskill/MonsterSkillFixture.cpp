/*
 * Gives the skill tests a small world of their own: tables, maps, effects and figures as text in
 * the constants, which ExtraTables hands over under the paths a game file would have. SetUp then
 * starts the battle and records battle words, and the spawn helpers put units with round, fixed
 * values on the map. A test usually sets a map, spawns, holds its units still, casts, and lets
 * tick run the frames. The texts refer to each other by id and name, and the tests' expected times
 * and amounts come from them, so a changed number here can break a test elsewhere.
 */
#include "MonsterSkillFixture.h"

#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/actor/state/StateManager.h"
#include "app/effect/EffectManager.h"
#include "app/utils/FormulaLinks.h"
#include "support/MapText.h"

#include <string>

namespace monsterskilltest {

namespace {

// In this and the other CSV tables the first line names the columns, the second gives their types,
// and data starts on the third. The map paths of 1901 and 1902 must match the keys in ExtraTables.
const char* const kMissions =
    "id,name,map,type,play_mode,time,resource,auto_resource,camp_num,lock_camp,oil,crystal,"
    "bullet,wave_type,camera_dot,role_move_path,hero_move_block,monster_move_block,"
    "role_move_block,monster_plan\n"
    "int,char,char,int,int,int,int,char,int,char,char,char,char,int,char,char,char,char,char,"
    "char\n"
    "1001,m,Map/battle_lane.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
    "1901,m,Map/yard.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n"
    "1902,m,Map/pen.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0\n";

// Path 1 of the yard runs along row 6 from the right to the left.
const std::string& yardMap() {
    // Built once, on the first call, and then shared; the reference returned stays valid for the
    // whole run. Tests count tiles from the bottom left, so the pocket with its single free tile
    // is at column 16, row 2, and the short wall fills column 8 on rows 3 to 5.
    static const std::string map = [] {
        // Top row first: the first line is tile row 8.
        std::vector<std::string> rows = {
            "####################", "....................", "....................",
            "........#...........", "........#...........", "........#......###..",
            "...............#.#..", "...............###..", "####################"};
        // The tiles are listed in walking order, from column 18 down to column 1, the same ends
        // that the binding tests give their binder's road by hand.
        testsupport::MapPath lane{1, {}};
        for (int x = 18; x >= 1; --x) {
            lane.tiles.push_back({x, 6});
        }
        return testsupport::MapText(rows, {lane});
    }();
    return map;
}

// Five rows of eight open tiles, without walls or a lane.
const std::string& penMap() {
    static const std::string map = testsupport::MapText(std::vector<std::string>(5, "........"));
    return map;
}

// 5001 and 6010 differ in HP and attack, and 6010 is the one a binding falls back on when its
// custom_data names no usable monster. Lists inside a cell are split by #, as in the four skills
// of 9005 or the 60#100 of the model.
const char* const kMonsters =
    "id,name,desc,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,"
    "model,view,move_rate,atk_rate,resource,monster_type\n"
    "int,char,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int,int\n"
    "5001,m,m,1000,100,0,0,1,0,0,1,1,fixture/brute,60#100,150,1,1,10,0\n"
    "5900,m,m,1000,100,0,0,1,0,0,1,1,fixture/brute,60#100,150,1,1,10,1\n"
    "6010,m,m,100,10,0,0,1,0,0,1,1,fixture/brute,60#100,150,1,1,10,0\n"
    "9005,m,m,1000,100,0,0,1,0,0,3110#3111#3112#1,1,fixture/brute,60#100,150,1,1,10,1\n";

// Everybody stands where a test puts it (speed 0): only the skills move units.
// The rows of the classes, with the effects, buffs and animations of this fixture.
const char* const kSkills =
    "id,name,desc,type,cd,damage_ratio,basic_damage,atk_distance,range_long,range_high,"
    "atk_effect,track_effect,hurt_effect,skill_name,word,icon,sounds,get_buff_id,buff_id,"
    "custom_data\n"
    "int,char,char,int,int,int,int,int,int,int,int,int,int,char,char,char,char,char,char,char\n"
    "1,melee,d,0,0,100,0,50,0,0,0,0,0,attack,0,,,,,\n"
    "64,melee,d,0,0,100,0,50,0,0,0,0,0,attack,0,,,,,\n"
    "3027,charge,d,1,10,100,0,300,0,0,0,0,0,run,0,,,,,\n"
    "3115,charge,d,1,10,150,0,300,0,0,0,0,0,run,0,,,,,\n"
    "3046,blink,d,1,9,100,0,200,0,0,408,0,0,,0,,,428,,\n"
    "3108,chop,d,1,10,100,0,80,150,80,402,403,0,fire_03#fire_02,0,,,,,\n"
    "3110,sweep,d,1,12,100,0,150,260,140,0,0,0,attack,1,,,,,\n"
    "3111,fury,d,1,25,100,0,150,160,120,0,0,0,qifei_01;feixing_01;zhuolu_01,0,,,,,\n"
    "3112,force,d,1,30,100,0,150,0,0,0,0,0,bianxing_02;win,0,,,,407,\n"
    "3039,fog,d,1,15,100,0,150,160,100,401,0,0,win,1,,,,;409,\n"
    "3045,firework,d,1,10,100,0,300,0,0,408,405,0,fire_02,1,,,,,\n"
    "3107,bomb,d,1,12,100,0,300,200,120,0,406,0,fire_03#win,1,,,,,\n"
    "3117,rain,d,1,14,100,0,300,0,0,0,407,0,win,1,,,,409,\n"
    "3102,twine,d,1,18,100,0,100,0,0,404,0,0,win,0,,,,406,5001#3\n"
    "3105,block,d,1,20,100,0,100,0,0,0,0,0,zhuolu_01;stand_01,0,,,442#443,,\n"
    "3036,drain,d,1,12,100,0,150,0,0,409,0,410,win,0,,,,,\n"
    "3037,drain,d,1,12,60,0,150,0,0,409,0,410,win,0,,,,,\n"
    "3119,superdrain,d,1,12,100,0,150,0,0,409,0,410,win,0,,,,,\n";

const char* const kBuffTypes =
    "id,is_good,remove_type,reject_type\nint,int,char,char\n"
    "1,1,,\n20,1,,\n21,1,,\n26,2,,\n37,0,,\n38,0,,\n40,1,,\n";

// The type column points into the buff types above, so a new type needs a row there too. The times
// carry weight in the tests: 442 and 443 have 5, as long as the block that grants them, and 428
// has 3, longer than a whole blink.
const char* const kBuffs =
    "id,type,value,custom_data,effect_id,time\nint,int,char,char,int,int\n"
    "3,1,20,,0,-1\n"
    "354,40,0,,0,-1\n"
    "355,40,0,,0,-1\n"
    "391,40,0,,0,-1\n"
    "406,37,0,,0,2\n"
    "407,38,0,,0,3\n"
    "409,26,-20,,0,5\n"
    "428,40,0,,0,3\n"
    "442,20,20,,0,5\n"
    "443,21,20,,0,5\n";

// Effects that show and stay; the two whose points the skills set carry their motion, and the
// fog watches its rectangle (the skill's damage range) for the caster's enemies for 10 s.
const char* const kEffects = R"([
  {"id": 17, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "overRemove": true, "attrs": []},
  {"id": 66, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "overRemove": true, "attrs": []},
  {"id": 164, "type": "Skeleton", "file": "fixture/flash", "scale": 1,
   "attrs": [{"type": "Move", "moveType": 0, "speed": 1000, "timeNext": -1}]},
  {"id": 187, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []},
  {"id": 401, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "overRemove": true,
   "attrs": [{"type": "Collide", "groupType": 2, "overType": 1, "value": 10, "timeNext": -1}]},
  {"id": 402, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []},
  {"id": 403, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []},
  {"id": 404, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []},
  {"id": 405, "type": "Skeleton", "file": "fixture/flash", "scale": 1,
   "attrs": [{"type": "Parabola", "fixedType": 0, "value": 0.8, "moveType": 1, "x": 0, "y": 20,
              "timeNext": -1}]},
  {"id": 406, "type": "Skeleton", "file": "fixture/flash", "scale": 1,
   "attrs": [{"type": "Parabola", "fixedType": 0, "value": 1, "moveType": 0, "timeNext": -1}]},
  {"id": 407, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []},
  {"id": 408, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []},
  {"id": 409, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []},
  {"id": 410, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []}
])";

// The unit entry and the boss's teleport flash, kept on the map so that tests can find them.
const char* const kSceneEffects = R"([
  {"id": 2003, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "overRemove": true, "attrs": []},
  {"id": 2008, "type": "Skeleton", "file": "fixture/flash", "scale": 1, "attrs": []}
])";

// A figure with the animations the rows name: shots leave at 0.2 s, the blow lands at 0.3 s.
const char* const kBrute = R"({
  "bones": [{"name": "root"}, {"name": "bone_beiji", "parent": "root", "y": 50},
            {"name": "bone_shoot", "parent": "root", "x": 20, "y": 60}],
  "attachments": [{"name": "body", "y": 50, "width": 60, "height": 100}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "animations": {
    "stand": {"duration": 1.0}, "stand_01": {"duration": 1.0}, "run": {"duration": 0.6},
    "ZMrun": {"duration": 0.6}, "BMrun": {"duration": 0.6},
    "attack": {"duration": 0.6, "events": [[0.3, "hit"]]},
    "fire_02": {"duration": 0.5, "events": [[0.2, "shoot"]]},
    "fire_03": {"duration": 0.5, "events": [[0.2, "shoot"]]},
    "win": {"duration": 0.5}, "zhuolu_01": {"duration": 0.5}, "qifei_01": {"duration": 0.5},
    "feixing_01": {"duration": 0.5}, "bianxing_02": {"duration": 0.5},
    "skill_11": {"duration": 0.3}, "skill_12": {"duration": 0.3}, "skill_13": {"duration": 0.3},
    "dead": {"duration": 0.8}
  }
})";

// Shared by the effect entries of both JSON tables; the figures of units use the brute instead.
const char* const kFlash = R"({
  "bones": [{"name": "root"}],
  "animations": {"animation": {"duration": 0.5}}
})";

}  // namespace

// The pairs are path and content. The spine paths follow from the names used in the tables:
// fixture/brute in the image column becomes spine/fixture/brute.json with an .atlas beside it.
// Both map texts are static, so they outlive the call.
std::vector<testsupport::FixtureTable> MonsterSkillTest::ExtraTables() const {
    static const std::string yard = yardMap(), pen = penMap();
    return {
        {"Config/mission.csv", kMissions},
        {"Config/monster.csv", kMonsters},
        {"Config/skill.csv", kSkills},
        {"Config/buff_type.csv", kBuffTypes},
        {"Config/buff.csv", kBuffs},
        {"Config/EffectConfig.json", kEffects},
        {"Config/EffectConfig2.json", kSceneEffects},
        {"Map/yard.tmx", yard},
        {"Map/pen.tmx", pen},
        {"spine/fixture/brute.json", kBrute},
        {"spine/fixture/brute.atlas", "{}"},
        {"spine/fixture/flash.json", kFlash},
        {"spine/fixture/flash.atlas", "{}"},
    };
}

void MonsterSkillTest::SetUp() {
    BattleTest::SetUp();
    words.clear();
    clock = 0;
    ends = 0;
    // Battle words are caught here instead of being shown; an entry reads as the kind, a blank and
    // the actor's tag. The lambda holds this, so it must not outlive the fixture, and TearDown
    // takes it out again.
    td::GetFormulaLinks().showBattleWord = [this](const std::string& kind, td::Damageable& actor) {
        words.push_back(kind + " " + std::to_string(actor.getTag()));
    };
}

void MonsterSkillTest::TearDown() {
    // Comes before the base class takes the battle down, so nothing that happens during the
    // teardown can write into words.
    td::GetFormulaLinks().showBattleWord = nullptr;
    BattleTest::TearDown();
}

// The record is made in code and not read from the monster table, so a test can choose skills,
// career, side and type freely. Units made here share id 900 and the name; the tag is what tells
// them apart.
std::shared_ptr<Actor> MonsterSkillTest::spawnUnit(engine::Vec2 point, std::vector<int> skills,
                                                   bool enemy, td::CareerType career,
                                                   td::ActorType type) {
    ActorData record;
    record.id = 900;
    record.name = "unit";
    // The values keep the arithmetic simple: no defence, no critical hits and no dodging. One
    // plain hit therefore takes exactly 100 of 1000 HP, or 150 where the career factor is one and
    // a half. Speed 0 means that a change of position comes from a skill.
    record.property = {{td::Property::HP, {1000}}, {td::Property::Atk, {100}},
                       {td::Property::Def, {0}},   {td::Property::Speed, {0}},
                       {td::Property::AtkSp, {1}}, {td::Property::Crit, {0}},
                       {td::Property::Dodge, {0}}};
    record.skill.assign(skills.begin(), skills.end());
    record.career = career;
    record.image = "fixture/brute";
    record.model = ModelSize{60, 100};
    // Units up to 150 px away are in view. The CrossChop cases are laid out for this number, with
    // opponents at 128 px.
    record.view = 150;
    record.move_rate = 1;
    record.atk_rate = 1;
    record.block_rate = 0;
    record.call_range = 0;
    return spawnRecord(record, point, enemy, type);
}

// The id must name a row of the monster table. With false the monster joins the own side, and with
// its final target on its own position it has nowhere to go.
std::shared_ptr<Actor> MonsterSkillTest::ownMonster(int id, engine::Vec2 point) {
    auto monster =
        std::dynamic_pointer_cast<Actor>(registry()->CreateActor(td::ActorType::Monster, id, false));
    monster->setPosition(point);
    monster->SetFinalTargetPos(point);
    addToMap(monster);
    return monster;
}

// Stops a unit from acting on its own, by attack or by state, so the test alone decides when a
// skill is cast. A skill started through Execute still runs: held units rush, blink and drain in
// the tests.
void MonsterSkillTest::hold(Actor& unit) {
    unit.SetCanAttack(false);
    unit.GetStateManager()->SetPause(true);
}

// The size is set by hand, and tests that place the base beside a unit work with half of it, 60 by
// 50.
std::shared_ptr<Home> MonsterSkillTest::ownBase(engine::Vec2 point) {
    auto home = std::dynamic_pointer_cast<Home>(registry()->CreateActor(td::ActorType::Home, 1));
    home->setContentSize({120, 100});
    home->setPosition(point);
    addToMap(home);
    return home;
}

// Buffs marked as removed can still be in the lists, so they are skipped. The ids come out grouped
// by buff type, in the order of the manager's container, which is why 442 of type 20 is expected
// before 443 of type 21.
std::vector<int> MonsterSkillTest::held(const ActorBase& actor) const {
    std::vector<int> ids;
    for (const auto& [type, list] : BuffManager::GetInstance()->GetBuffByTag(actor.getTag())) {
        for (const auto& buff : list) {
            if (!buff->IsRemove()) {
                ids.push_back(buff->GetID());
            }
        }
    }
    return ids;
}

// Removed effects may linger in the manager's list as well and must not be counted. The pointers
// returned do not own the effects, so use them before the next frame runs.
std::vector<EffectBase*> MonsterSkillTest::liveEffects(int id) const {
    std::vector<EffectBase*> found;
    for (const auto& effect : EffectManager::GetInstance()->GetEffects()) {
        if (effect->GetID() == id && !effect->IsRemove()) {
            found.push_back(effect.get());
        }
    }
    return found;
}

// Turns seconds into a whole number of fixed frames, rounded to the nearest. Without the 0.5 a
// quotient such as 14.9999 would be cut to 14 and a test would stop a frame early. Less than half
// a frame runs nothing, so tests that need exactly one frame call frame() themselves.
void MonsterSkillTest::tick(float seconds) {
    float dt = GameDataManager::kFixedFrameTime;
    int frames = int(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        frame(dt);
        clock += dt;
    }
}

}  // namespace monsterskilltest

#include "BuildingFixture.h"

#include "app/UserDataManager.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/trigger/TriggerLinks.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

#include <algorithm>

namespace battletest {

namespace {

// The first row names the columns and the second gives their types, so a new column needs an entry
// in both and a cell, even an empty one, in each mission row. Row 999 has camp_num 3 and lock_camp
// 3, which locks the third barracks.
const char* const kMissions =
    "id,name,map,type,play_mode,time,resource,auto_resource,camp_num,lock_camp,oil,crystal,"
    "bullet,wave_type,camera_dot,role_move_path,hero_move_block,monster_move_block,"
    "role_move_block,monster_plan,enemy_tower_hp,enemy_tower_def,capture_time\n"
    "int,char,char,int,int,int,int,char,int,char,char,char,char,int,char,char,char,char,char,"
    "char,int,int,int\n"
    "999,train,Map/battle_lane.tmx,0,0,0,1000,,3,3,,,,0,,0,0,0,0,0,400,0,0\n"
    "2001,m,Map/battle_lane.tmx,0,0,0,1000,,3,,,,,0,,0,0,0,0,0,10000,15,0\n"
    "2002,rob,Map/battle_lane.tmx,7,0,0,0,,0,,,,,0,,0,0,0,0,0,0,0,0\n"
    "2003,capture,Map/battle_lane.tmx,1,0,0,0,,0,,30#70,,,0,,0,0,0,0,0,0,0,2\n"
    "2004,collect,Map/battle_lane.tmx,4,0,0,0,,0,,40#400,,,0,,0,0,0,0,0,0,0,0\n";

// Camp types 1 and 2 train the soldiers 101 to 106; building takes 2 s.
const char* const kCamps =
    "id,name,desc,career,level1_role,level2_role,level3_branch1,level3_branch2,level4_final1,"
    "level4_final2,level1_role_cd,level2_role_cd,level3_branch1_cd,level3_branch2_cd,"
    "level4_final1_cd,level4_final2_cd,image1,image2,image3,image4,image5,image6,buildCost,"
    "buildTime,levelup1,levelup2,levelup3,recyclingClass1,recyclingClass2,recyclingClass3,"
    "recyclingClass4\n"
    "int,char,char,int,int,int,int,int,int,int,int,int,int,int,int,int,char,char,char,char,"
    "char,char,int,int,int,int,int,int,int,int,int\n"
    "1,c1,d1,1,101,102,103,104,105,106,5,7,9,11,13,15,camp/l1,camp/l2,camp/l3a,camp/l3b,"
    "camp/l4a,camp/l4b,100,2,150,250,400,50,120,250,450\n"
    "2,c2,d2,1,101,102,103,104,105,106,5,7,9,11,13,15,camp/l1,camp/l2,camp/l3a,camp/l3b,"
    "camp/l4a,camp/l4b,100,2,150,250,400,50,120,250,450\n";

// The battle fixture's soldiers with their price, and the higher ranks of the camps.
const char* const kSoldiers =
    "id,name,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,model,"
    "view,call_range,cost,res_carry\n"
    "int,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int\n"
    "101,s,120,25,0,80,1,0,0,1,1,fixture/walker,60#100,300,200,10,1\n"
    "102,s,120,25,0,80,1,0,0,1,1,fixture/walker,60#100,300,200,20,1\n"
    "103,s,120,25,0,80,1,0,0,1,1,fixture/walker,60#100,300,200,30,1\n"
    "104,s,120,25,0,80,1,0,0,1,1,fixture/walker,60#100,300,200,40,1\n"
    "105,s,120,25,0,80,1,0,0,1,1,fixture/walker,60#100,300,200,50,1\n"
    "106,s,120,25,0,80,1,0,0,1,1,fixture/walker,60#100,300,200,60,1\n"
    "201,s,90,20,0,80,1.5,0,0,2,2,fixture/walker,60#100,300,200,10,1\n";

// 8000: one ranged skill; 8001: the list "0#2"; 8002: no skill at all.
const char* const kTowers =
    "id,image,skill,attack_speed,def,resource\n"
    "int,char,char,int,int,int\n"
    "8000,fixture/tower,2,1.5,20,100.7\n"
    "8001,fixture/tower,0#2,2,30,150\n"
    "8002,fixture/tower,0,2,30,150\n";

// Base-camp levels 1 to 10 only.
const char* const kBases =
    "id,exp,vit,hp,attack,def,attack_speed,init_force,arena_resource_max,skill_cost,"
    "next_level_unlock\n"
    "int,int,int,int,int,int,int,int,int,int,char\n"
    "1,100,60,1100,40,20,1.5,200,300,1000,0\n"
    "2,100,60,1200,42,21,1.5,200,300,1000,0\n"
    "3,100,60,1300,44,22,1.5,200,300,1000,0\n"
    "4,100,60,1400,46,23,1.5,200,300,1000,0\n"
    "5,100,60,1500,48,24,1.5,200,300,1000,0\n"
    "6,100,60,1600,50,25,1.5,200,300,1000,0\n"
    "7,100,60,1700,52,26,1.5,200,300,1000,0\n"
    "8,100,60,1800,54,27,1.5,200,300,1000,0\n"
    "9,100,60,1900,56,28,1.5,200,300,1000,0\n"
    "10,100,60,2000,58,29,1.5,200,300,1000,0\n";

// A tower figure: standing, shooting (the blow lands on "hit") and its wreck.
const char* const kTowerFigure = R"({
  "bones": [{"name": "root"}, {"name": "bone_beiji", "parent": "root", "y": 60}],
  "attachments": [{"name": "body", "y": 60, "width": 60, "height": 120}],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "animations": {
    "fangyuta_01": {"duration": 1.0}, "fangyuta_02": {"duration": 0.5},
    "stand": {"duration": 1.0}, "attack": {"duration": 0.6, "events": [[0.3, "hit"]]}
  }
})";

}  // namespace

// Both callbacks hold a pointer to this scene, so the links must be cleared before the scene is
// destroyed.
void FakeScene::Install() {
    TriggerLinks::Get().setScenePause = [this](bool pause) { SetPause(pause); };
    BuildingLinks::Get().mapMove = [this](const std::vector<engine::Vec2>& points, std::function<void()> then) {
        pans.push_back(points);
        // The pan only raises the counter. Its end does not lower it again: that takes a separate
        // setScenePause(false), which the falling base sends when its fall is over.
        SetPause(true);
        // The delay runs on the director's scheduler, so the pause requested just before does not
        // hold it up.
        engine::Director::getInstance()->getScheduler()->scheduleOnce(std::move(then), panSeconds);
    };
}

void FakeScene::SetPause(bool pause) {
    // Pauses are counted so that they can overlap: a fall raises the counter to 1, a dialog to 2,
    // and the end of the fall leaves 1, so the battle stays paused. The lower bound of 0 keeps a
    // surplus resume from swallowing the next pause.
    pauses = std::max(0, pauses + (pause ? 1 : -1));
    const bool paused = pauses > 0;
    GameDataManager::GetInstance()->SetPause(paused);
    ActorManager::GetInstance()->SetPause(paused);
    BuffManager::GetInstance()->SetPause(paused);
    EffectManager::GetInstance()->SetPause(paused);
    // There may be no map yet, and the managers take the state even then.
    if (native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap()) {
        paused ? map->pause() : map->resume();
    }
}

// The path of the tower figure follows the image value fixture/tower in the tower rows, so the two
// have to change together.
std::vector<testsupport::FixtureTable> BuildingTest::ExtraTables() const {
    return {
        {"Config/mission.csv", kMissions},      {"Config/camp.csv", kCamps},
        {"Config/role_detail.csv", kSoldiers},  {"Config/tower.csv", kTowers},
        {"Config/base.csv", kBases},            {"spine/fixture/tower.json", kTowerFigure},
        {"spine/fixture/tower.atlas", "{}"},
    };
}

// The links go first because their callbacks point into fakeScene, a member of this fixture. Level
// 0 keeps a level set by one test from reaching the next.
void BuildingTest::TearDown() {
    BuildingLinks::Get() = {};
    TriggerLinks::Get().setScenePause = nullptr;
    setHomeLevel(0);
    BattleTest::TearDown();
}

// The hit points are changed in the record before the unit is created from it, so the unit starts
// with them. The other numbers stay those of the soldier's row.
std::shared_ptr<Actor> BuildingTest::spawnWith(int id, engine::Vec2 point, double hp, bool enemy) {
    ActorData record = soldierRecord(id);
    record.property[td::Property::HP].value = hp;
    return spawnRecord(record, point, enemy);
}

// Returns copies in the order of sending. The list covers the whole test unless the test clears
// facts itself.
std::vector<TriggerEvent> BuildingTest::factsOf(td::ConditionType type) const {
    std::vector<TriggerEvent> found;
    std::copy_if(facts.begin(), facts.end(), std::back_inserter(found),
                 [type](const TriggerEvent& fact) { return fact.eType == type; });
    return found;
}

std::vector<std::string> BuildingTest::eventsOf(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& event : events) {
        // The space after the name belongs to the match, so a name that merely begins another
        // event's name does not pick up that event. For the name "A", the entry "A 7" yields "7",
        // while "AB 7" is skipped.
        if (event.rfind(name + " ", 0) == 0) {
            found.push_back(event.substr(name.size() + 1));
        }
    }
    return found;
}

// Events sent before this call are not in the list, so a test calls it ahead of the action it
// watches. Calling it twice for one name would store each event twice and upset the counts.
void BuildingTest::record(const std::string& name) {
    director->getEventDispatcher()->addCustomEventListener(
        name, [this, name](engine::EventCustom& event) {
            events.push_back(name + " " + event.getPayload());
        });
}

void BuildingTest::setHomeLevel(int level) {
    UserDataManager::GetInstance()->SetBaseCampLevel(level);
}

}  // namespace battletest

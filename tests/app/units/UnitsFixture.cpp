/*
 * Feeds the unit tests small data tables and stands in for the battle scene around the units.
 * ExtraTables hands the texts below to the base fixture, and SetUp then subscribes to the HUD
 * events, which end up in hud as lines of text that hudEvents filters by name. A CHANGE_HERO event
 * is both recorded and answered: the battle selects a hero and placeCurrentHero puts it on the
 * field. Heroes outside the line-up come from spawnHero instead. Both ways set the position, claim
 * the tile and only then add the hero to the map.
 */
#include "UnitsFixture.h"

#include "app/GameControl.h"
#include "app/utils/constants/EventNames.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

namespace unittest {

namespace {

// The first line names the columns, the second gives their types, and each further line is one
// mission. Cells belong to columns by position, so an empty cell must keep its comma: in row 2004
// the empty auto_resource and lock_camp cells are what bring 300#600 under oil. The fourth cell is
// the map type and the last one the difficulty.
const char* const kMissions =
    "id,name,map,type,play_mode,time,resource,auto_resource,camp_num,lock_camp,oil,crystal,"
    "bullet,wave_type,camera_dot,role_move_path,hero_move_block,monster_move_block,"
    "role_move_block,monster_plan,difficult\n"
    "int,char,char,int,int,int,int,char,int,char,char,char,char,int,char,char,char,char,char,"
    "char,int\n"
    "2000,m,Map/battle_lane.tmx,0,0,0,0,,0,,,,,0,,0,0,0,0,0,3\n"
    "2004,m,Map/battle_lane.tmx,4,0,0,0,,0,,300#600,,,0,,0,0,0,0,0,1\n"
    "2005,m,Map/battle_lane.tmx,5,0,0,0,,0,,,,,0,,0,0,0,0,0,1\n"
    "2006,m,Map/battle_lane.tmx,6,0,0,0,,0,,,,,0,,0,0,0,0,0,2\n"
    "2007,m,Map/battle_lane.tmx,7,0,0,0,,0,,,,,0,,0,0,0,0,0,1\n"
    "2008,m,Map/battle_lane.tmx,8,0,0,0,,0,,,,,0,,0,0,0,0,0,1\n"
    "2009,m,Map/battle_lane.tmx,9,0,0,0,,0,,,,,0,,0,0,0,0,0,1\n"
    "2010,m,Map/battle_lane.tmx,10,0,0,0,,0,,,,,0,,0,0,0,0,0,1\n"
    "2011,m,Map/battle_lane.tmx,11,0,0,0,,0,,,,,0,,0,0,0,0,0,1\n";

// 1 the melee normal attack, 2 a ranged one; the hero skills of the header.
const char* const kSkills =
    "id,name,desc,type,cd,damage_ratio,basic_damage,atk_distance,skill_name,word\n"
    "int,char,char,int,int,int,int,int,char,char\n"
    "1,a,d,0,0,100,0,50,attack,0\n"
    "2,a,d,0,0,100,0,200,attack,0\n"
    "3001,m,d,2,20,200,0,300,skill,0\n"
    "3002,m,d,3,30,200,0,300,skill,0\n"
    "3003,p,d,4,10,0,0,0,0,0\n";

// 5001 melee, 5003 ranged, 5107 a gunner, 9100 a boss, 9101 a deputy boss.
const char* const kMonsters =
    "id,name,desc,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,"
    "model,view,move_rate,atk_rate,resource,monster_type\n"
    "int,char,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int,int,int\n"
    "5001,m,m,100,30,10,60,1,0,0,1,1,renwu/GHboss_001,60#100,300,1,1,15,0\n"
    "5003,m,m,80,20,10,60,1.5,0,0,2,2,renwu/GHboss_001,60#100,300,1,1,10,0\n"
    "5107,m,m,100,30,10,60,1,0,0,2,2,renwu/GHboss_001,60#100,300,1,1,10,0\n"
    "9100,m,m,1000,50,20,40,1,0,0,1,1,renwu/GHboss_001,60#100,300,1,1,100,1\n"
    "9101,m,m,500,40,20,40,1,0,0,1,1,renwu/GHboss_001,60#100,300,1,1,50,2\n";

// Carriers of capacity 5 (101 melee, 201 ranged) and 3 (102), one without capacity (103), and
// the gunners 401 (aims) and 404 (fires without aiming).
const char* const kSoldiers =
    "id,name,hp,attack,def,move_speed,attack_speed,crit_rate,dodge_rate,skill,career,image,model,"
    "view,call_range,res_carry\n"
    "int,char,int,int,int,int,int,int,int,char,int,char,char,int,int,int\n"
    "101,s,300,40,0,80,1,0,0,1,1,renwu/GHboss_001,60#100,300,200,5\n"
    "102,s,300,40,0,80,1,0,0,1,1,renwu/GHboss_001,60#100,300,200,3\n"
    "103,s,300,40,0,80,1,0,0,1,1,renwu/GHboss_001,60#100,300,200,\n"
    "201,s,200,30,0,80,1.5,0,0,2,2,renwu/GHboss_001,60#100,300,200,5\n"
    "401,s,200,30,0,80,1.5,0,0,2,2,renwu/GHboss_001,60#100,300,200,5\n"
    "404,s,200,30,0,80,1.5,0,0,2,2,renwu/GHboss_001,60#100,300,200,5\n";

// type_param 3001 ties this row to the skill kFixedMagic, so a new number for that skill has to be
// entered here as well. The id 1 counts guild skills and has nothing to do with skill 1, the melee
// attack.
const char* const kGuildSkills =
    "id,need,type,type_param,growth_rate,desc\n"
    "int,char,int,char,int,char\n"
    "1,,3,3001,10,d\n";

}  // namespace

// Pairs each resource path with the text to serve for it. The ids used in the tests, such as 5001,
// 101 or 2004, are rows of these texts.
std::vector<testsupport::FixtureTable> UnitTest::ExtraTables() const {
    return {{"Config/mission.csv", kMissions},
            {"Config/skill.csv", kSkills},
            {"Config/monster.csv", kMonsters},
            {"Config/role_detail.csv", kSoldiers},
            {"Config/league_skill.csv", kGuildSkills}};
}

void UnitTest::SetUp() {
    // The base comes first, because the director whose dispatcher is used below belongs to it.
    BattleTest::SetUp();
    // Cleared here and again in TearDown, so that a login value neither reaches a test from
    // outside nor outlives it.
    GameControl::ClearValueForType(td::GameControlType::Login);
    hud.clear();
    changeHeroResults.clear();
    auto* dispatcher = director->getEventDispatcher();
    for (std::string_view name : {td::HERO_GET_HURT, td::UPDATE_HERO, td::SHOW_ACTOR_DETAIL,
                                  td::UPDATE_BOSS_HP, td::CHANGE_HERO}) {
        // An owned copy of the name, which each listener captures by value because it runs long
        // after this loop has ended.
        std::string text(name);
        dispatcher->addCustomEventListener(text, [this, text](engine::EventCustom& event) {
            // The space is written even when the payload is empty; hudEvents relies on it to find
            // the end of the name.
            hud.push_back(text + " " + event.getPayload());
        });
    }
    // The battle scene's answer: the next hero comes on the field, or the countdown shows.
    dispatcher->addCustomEventListener(std::string(td::CHANGE_HERO), [this](engine::EventCustom&) {
        bool chosen = battle()->AutoSelectHero();
        changeHeroResults.push_back(chosen);
        if (chosen) {
            placeCurrentHero();
        }
    });
}

void UnitTest::TearDown() {
    BattleTest::TearDown();
    GameControl::ClearValueForType(td::GameControlType::Login);
}

HeroData UnitTest::heroData(int hid, int level, std::vector<int> skills) {
    HeroData hero;
    // The entry id differs from the hero id on purpose of the data: hero 1001 gets entry 10010, so
    // the two cannot be swapped unnoticed.
    hero.id = hid * 10;
    hero.hid = hid;
    hero.level = level;
    HeroInfo& info = hero.heroInfo;
    info.id = hid;
    info.name = "hero";
    info.career = td::CareerType::Saber;
    info.image = "renwu/GHboss_001";
    info.model = ModelSize{60, 100};
    info.view = 300;
    info.property = {{td::Property::HP, {1000, 0}},   {td::Property::Atk, {60, 0}},
                     {td::Property::Def, {10, 0}},    {td::Property::Speed, {100, 0}},
                     {td::Property::AtkSp, {1, 0}}};
    // Skill 1, the melee normal attack, always comes first; the given skills follow in the
    // caller's order.
    info.skill.push_back(1);
    for (int id : skills) {
        info.skill.push_back(id);
    }
    return hero;
}

Hero* UnitTest::placeCurrentHero() {
    Hero* hero = battle()->GetCurHero();
    if (!hero) {
        return nullptr;
    }
    // The switch point serves one hero only. It is cleared once read, so the next hero without a
    // new point starts at kBornPoint.
    engine::Vec2 point = battle()->GetChangeHeroPos().value_or(kBornPoint);
    battle()->SetChangeHeroPos(std::nullopt);
    hero->setPosition(point);
    hero->MoveOccupancy(Actor::TileKeyOf(point));
    addToMap(std::static_pointer_cast<ActorBase>(hero->getPtr()));
    return hero;
}

std::shared_ptr<Hero> UnitTest::spawnHero(int hid, engine::Vec2 point) {
    HeroData entry = heroData(hid, 10, {kFixedMagic});
    ActorData record(entry.heroInfo);
    auto hero = std::dynamic_pointer_cast<Hero>(
        registry()->CreateActor(td::ActorType::Hero, hid, false, &record));
    // Only a hero that was given the KEY_HERO tag is entered as the registry's current hero; one
    // with another tag is just placed on the map.
    if (hero->getTag() == ActorManager::KEY_HERO) {
        registry()->SetHero(hero);
    }
    hero->setPosition(point);
    hero->MoveOccupancy(Actor::TileKeyOf(point));
    addToMap(hero);
    return hero;
}

engine::Vec2 UnitTest::screenOf(engine::Vec2 mapPoint) const {
    return battle()->GetGameMap()->convertToWorldSpace(mapPoint);
}

std::vector<std::string> UnitTest::hudEvents(const std::string& name) const {
    std::vector<std::string> found;
    for (const std::string& event : hud) {
        // Searching backwards from position 0 tests the start of the text only, and the added
        // space keeps a name from matching a longer one that begins with it.
        if (event.rfind(name + " ", 0) == 0) {
            found.push_back(event);
        }
    }
    return found;
}

}  // namespace unittest

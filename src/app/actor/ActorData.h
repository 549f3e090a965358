// The record a unit is made from and keeps its own copy of: the columns every unit table shares
// and the ones that only some kinds read (call range, upgraded skills, monster type, carried
// resource, the life of a summoned unit).
#pragma once

#include "app/info/InfoTypes.h"

#include <map>
#include <optional>

struct ActorData : UnitInfo {
    std::optional<double> call_range;    ///< heroes and soldiers: radius of the call for help
    std::map<int, SkillInfo> skillInfo;  ///< upgraded skill records by id
    td::MonsterType monster_type = td::MonsterType::Normal;
    std::optional<double> res_carry;  ///< soldiers: resource carried per trip
    std::optional<double> life;       ///< summoned units: seconds to live
    std::optional<int> summonerTag;   ///< summoned units: who summoned them
    std::string profile;              ///< soldiers: the unit card's profile text
    std::optional<double> cost;       ///< soldiers: force paid to train one (the sale refunds part)

    ActorData() = default;
    explicit ActorData(const UnitInfo& unit) : UnitInfo(unit) {}
    explicit ActorData(const HeroInfo& hero)
        : UnitInfo(hero), call_range(hero.call_range), skillInfo(hero.skillInfo) {}
    explicit ActorData(const SoldierInfo& soldier)
        : UnitInfo(soldier),
          call_range(soldier.call_range),
          skillInfo(soldier.skillInfo),
          res_carry(soldier.res_carry),
          profile(soldier.profile),
          cost(soldier.cost) {}
    explicit ActorData(const MonsterInfo& monster)
        : UnitInfo(monster), monster_type(monster.monster_type) {}
};

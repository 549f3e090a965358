/*
 * Copies server messages into army records and assembles an opponent's whole army from them. The
 * three converters fill only the server's fields; MakeEnemyPVPData passes their results on to the
 * makers, which complete each record or return nothing. The opponent's boosts are built first,
 * because skills, heroes and soldiers are all made with them.
 */
#include "app/data/ArmyFromServer.h"
#include "app/data/FormationString.h"

#include "app/config/pvp_config.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"

#include "pb/ArenaProto.pb.h"
#include "pb/HeroProto.pb.h"

#include <cstddef>
#include <map>
#include <string_view>

HeroData HeroDataFromProto(const korvat::HeroProto& proto) {
    HeroData data;
    data.id = proto.id();
    data.hid = proto.hid();
    data.level = proto.has_level() ? proto.level() : 1;
    data.exp = proto.exp();
    data.star = proto.has_star() ? proto.star() : 1;
    data.gemstone1 = proto.gemstone1();
    data.gemstone2 = proto.gemstone2();
    data.gemstone3 = proto.gemstone3();
    data.gemstone4 = proto.gemstone4();
    data.attackSite = proto.attacksite();
    data.defSite = proto.defsite();
    // The second bound protects the fixed two-slot array: further entries are ignored, and slots
    // the message doesn't fill stay 0.
    for (int i = 0; i < proto.activeskill_size() && i < 2; ++i) {
        data.activeSkill[static_cast<std::size_t>(i)] = proto.activeskill(i);
    }
    for (int i = 0; i < proto.passiveskill_size() && i < 3; ++i) {
        data.passiveSkill[static_cast<std::size_t>(i)] = proto.passiveskill(i);
    }
    data.battle = proto.battle();
    data.plunder_battle = proto.plunder_battle();
    return data;
}

WeaponData WeaponDataFromProto(const korvat::WeaponProto& proto) {
    WeaponData weapon;
    weapon.id = proto.id();
    weapon.weaponId = proto.weaponid();
    weapon.level = proto.has_level() ? proto.level() : 1;
    weapon.exp = proto.exp();
    weapon.star = proto.has_star() ? proto.star() : 1;
    weapon.hero_id = proto.hero_id();
    return weapon;
}

SoldierData SoldierDataFromProto(const korvat::RoleProto& proto) {
    SoldierData soldier;
    soldier.role_id = proto.role_id();
    soldier.level = proto.has_level() ? proto.level() : 1;
    soldier.exp = proto.exp();
    soldier.star = proto.has_star() ? proto.star() : 1;
    // Stays empty when not sent, so a missing skill level can be told apart from a sent 0.
    if (proto.has_skill_level()) {
        soldier.skill_level = proto.skill_level();
    }
    return soldier;
}

EnemyPVPData MakeEnemyPVPData(const korvat::OtherArenaProto& opponent) {
    EnemyPVPData enemy;
    enemy.reputation = opponent.reputation();
    std::map<int, GuildSkillLevel> guildSkills;
    for (const korvat::GuildSkillProto& skill : opponent.guildskill()) {
        // Keyed by skill id, so if an id is repeated the last entry counts.
        guildSkills[skill.id()] = {skill.id(), skill.level()};
    }
    enemy.boostData = BoostData(guildSkills);
    for (const korvat::SkillProto& skill : opponent.skillproto()) {
        if (auto made =
                SkillInfoManager::GetInstance()->MakeSkillData(skill, true, &enemy.boostData)) {
            // std::move is only a cast here; the record is moved by the assignment itself, after
            // made->id has been read as the key.
            enemy.skills[made->id] = std::move(*made);
        }
    }
    const StrongInfoManager* strong = StrongInfoManager::GetInstance();
    for (const korvat::WeaponProto& proto : opponent.weapons()) {
        if (auto made = strong->MakeWeaponData(WeaponDataFromProto(proto))) {
            enemy.weapons[made->id] = std::move(*made);
        }
    }
    for (const korvat::HeroProto& proto : opponent.heros()) {
        if (auto made = strong->MakeHeroData(HeroDataFromProto(proto), enemy.boostData)) {
            // Heroes are keyed by config id, unlike weapons and skills, which use their unique id;
            // a second hero with the same hid would replace the first.
            enemy.heros[made->hid] = std::move(*made);
        }
        // Runs even when the maker returned nothing, so hero_item can hold a hid that has no entry
        // in heros.
        enemy.hero_item.push_back({proto.hid(), proto.x(), proto.y()});
    }
    for (const korvat::RoleProto& role : opponent.arenaroleproto()) {
        if (auto made = strong->MakeSoldierData(SoldierDataFromProto(role), enemy.boostData)) {
            enemy.soldiers[made->role_id] = std::move(*made);
        }
    }
    // Both must be empty for the default formation to apply: an opponent with one hero and no
    // soldier text keeps an empty soldier formation.
    const bool placedNothing = opponent.soldier_item().empty() && opponent.heros_size() == 0;
    enemy.soldier_item = FormationString::Read(placedNothing ? std::string_view(config::pvp_config)
                                                      : std::string_view(opponent.soldier_item()));
    return enemy;
}

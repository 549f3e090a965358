// Army records built from the server's messages: one hero, weapon or soldier from its message,
// and a whole
// opponent's army (arena rivals, friend duels, guild war) from the opponent's record.
#pragma once

#include "app/data/ArmyData.h"
#include "app/data/PlayerRecords.h"

namespace korvat {
class HeroProto;
class OtherArenaProto;
class RoleProto;
class WeaponProto;
}  // namespace korvat

// The server's fields of one record (levels and stars of 1 when absent); what the Make*Data
// rules add is left to them.
HeroData HeroDataFromProto(const korvat::HeroProto& proto);
WeaponData WeaponDataFromProto(const korvat::WeaponProto& proto);
SoldierData SoldierDataFromProto(const korvat::RoleProto& proto);

/// An opponent's army grown with its own guild-skill boosts. An opponent who placed nothing
/// defends with the default arena formation.
EnemyPVPData MakeEnemyPVPData(const korvat::OtherArenaProto& opponent);

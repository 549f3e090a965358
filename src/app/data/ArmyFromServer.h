// Army records built from the server's messages: one hero record from its message, and a whole
// opponent's army (arena rivals, friend duels, guild war) from the opponent's record.
#pragma once

#include "app/data/ArmyData.h"
#include "app/data/PlayerRecords.h"

namespace korvat {
class HeroProto;
class OtherArenaProto;
}  // namespace korvat

/// The server's fields of a hero; what MakeHeroData adds is left to it.
HeroData HeroDataFromProto(const korvat::HeroProto& proto);

/// An opponent's army grown with its own guild-skill boosts. An opponent who placed nothing
/// defends with the default arena formation.
EnemyPVPData MakeEnemyPVPData(const korvat::OtherArenaProto& opponent);

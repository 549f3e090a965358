// The battle fixture with the tables the unit tests need: the fixture lane in every map type
// (with difficulties), heroes' magic skills, carrier soldiers, bosses and a guild skill that
// boosts a hero skill. It records the HUD events the units send and answers CHANGE_HERO as the
// battle scene does.
#pragma once

#include "app/BattleHeroes.h"
#include "app/actor/Hero.h"

#include "support/BattleFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace unittest {

using battletest::kTile;
using battletest::tileCentre;

/// Missions on the fixture lane, one per map type; the last digits are the map type.
constexpr int kTuiTa = 2000;     ///< difficulty 3
constexpr int kZiYuan = 2004;    ///< carriers; oil goal 600
constexpr int kPVP = 2005;
constexpr int kEndless = 2006;   ///< difficulty 2
constexpr int kRob = 2007;
constexpr int kTrial = 2008;
constexpr int kCollect = 2009;
constexpr int kPVPGuild = 2010;
constexpr int kBomb = 2011;

/// Hero skills: 3001 a fixed magic of cool-down 20 s (the guild skill 1 boosts it by 10 % a
/// level), 3002 a random magic of 30 s, 3003 a passive.
constexpr int kFixedMagic = 3001;
constexpr int kRandomMagic = 3002;
constexpr int kPassive = 3003;

/// Where the battle scene puts a hero that comes on the field without a switch point.
const engine::Vec2 kBornPoint = tileCentre(4, 3);

class UnitTest : public battletest::BattleTest {
protected:
    std::vector<testsupport::FixtureTable> ExtraTables() const override;
    void SetUp() override;
    void TearDown() override;

    /// A line-up entry of hero `hid` at `level` with the normal attack and the given skills.
    static HeroData heroData(int hid, int level, std::vector<int> skills = {});
    /// Puts the current hero on the map as the battle scene does (the switch point, else the
    /// birth point); null when there is none.
    Hero* placeCurrentHero();
    /// A hero of the own side outside the line-up (arena maps), on the map.
    std::shared_ptr<Hero> spawnHero(int hid, engine::Vec2 point);
    /// The screen point of a map point.
    engine::Vec2 screenOf(engine::Vec2 mapPoint) const;
    /// The HUD events recorded as "NAME payload", oldest first, with `name` only.
    std::vector<std::string> hudEvents(const std::string& name) const;

    std::vector<std::string> hud;           ///< every HUD event the units sent
    std::vector<bool> changeHeroResults;    ///< what each CHANGE_HERO's AutoSelectHero gave
};

}  // namespace unittest

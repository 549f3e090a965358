// The battle fixture of the monster and boss skills: their skill rows, the buffs and effects
// those name, the vampire boss and the monsters they raise, a yard with a wall and a walled
// pocket, a small pen that a base's shield covers whole, and units of round numbers.
#pragma once

#include "support/BattleFixture.h"

#include "app/actor/skill/SkillManager.h"
#include "app/buff/BuffManager.h"

#include <memory>
#include <string>
#include <vector>

class Home;

namespace monsterskilltest {

using battletest::tileCentre;

constexpr int kLane = 1001;  // the battle fixture's lane (24 x 8 tiles, rock rows 0 and 7)
constexpr int kYard = 1901;  // 20 x 9 tiles: a wall at column 8, rows 3-5; a pocket at (16, 2)
constexpr int kPen = 1902;   // 8 x 5 open tiles

constexpr int kMelee = 1;
constexpr int kRaised = 6010;   // the monster a binding raises by default
constexpr int kPlain = 5001;    // a plain monster
constexpr int kBigBoss = 5900;  // a boss of no class of its own (cannot be moved or buffed)
constexpr int kVampire = 9005;

// Buffs of the fixture.
constexpr int kGuard = 391;      // invulnerable (the vampire's charge)
constexpr int kBlinkGuard = 428;
constexpr int kBind = 406;       // trapped
constexpr int kHex = 407;
constexpr int kPoison = 409;
constexpr int kReflectArcher = 442;
constexpr int kReflectCaster = 443;
constexpr int kInvulnerable = 354;

class MonsterSkillTest : public battletest::BattleTest {
protected:
    std::vector<testsupport::FixtureTable> ExtraTables() const override;
    void SetUp() override;
    void TearDown() override;

    /// A unit of round numbers (1000 HP, attack 100, defence 0, speed 0, view 150) of `career` with
    /// `skills`, on the own side or the enemy's, made as a soldier or as another `type`.
    std::shared_ptr<Actor> spawnUnit(engine::Vec2 point, std::vector<int> skills = {kMelee},
                                     bool enemy = false,
                                     td::CareerType career = td::CareerType::Saber,
                                     td::ActorType type = td::ActorType::Soldier);
    /// The unit's state machine stands still (it neither walks nor seeks nor attacks), so that
    /// a test casts for it.
    static void hold(Actor& unit);
    /// A monster of the table on the own side at `point`.
    std::shared_ptr<Actor> ownMonster(int id, engine::Vec2 point);
    /// The own base at `point` (content 120 x 100).
    std::shared_ptr<Home> ownBase(engine::Vec2 point);

    /// The skill object of `id` that `unit` holds, as `T`.
    template <typename T>
    static T* skillOf(Actor& unit, int id) {
        return dynamic_cast<T*>(unit.GetSkillManager()->GetSkill(id));
    }
    /// The ids of the buffs held by the actor and not ending, in type order.
    std::vector<int> held(const ActorBase& actor) const;
    /// The effects of `id` the manager keeps and that are not flagged for removal.
    std::vector<EffectBase*> liveEffects(int id) const;

    float clock = 0;              ///< seconds stepped by tick()
    void tick(float seconds);     ///< step() that also advances `clock`
    std::vector<std::string> words;  ///< battle words shown ("name 3")
    int ends = 0;                 ///< end callbacks counted by `end`
    std::function<void()> end = [this] { ++ends; };
};

}  // namespace monsterskilltest

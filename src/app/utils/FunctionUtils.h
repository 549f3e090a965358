// The game's shared formulas: the damage of one attack and the attacker snapshot it uses, the
// aim sector of gun units, the nearest walkable point, the growth curves and unlock rules, and
// small helpers (stamina check, item records by id, generated accessors). The balance numbers
// here are the game's; change them only with the designers.
#pragma once

#include "app/utils/FormulaLinks.h"
#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"
#include "engine/base/Value.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace td {

/// What an attack needs of its attacker, taken when the attack starts, so that the damage
/// still lands after the attacker has died or left the map.
struct ActorParams {
    double atk = 0;   ///< attack value with its buffs at the moment of the snapshot
    double hit = 0;   ///< hit rate, percent
    double crit = 0;  ///< critical-hit rate, percent
    ActorType type = ActorType::Hero;
    CareerType career = CareerType::Non;
    GroupType group = GroupType::Self;
    int id = 0;   ///< the attacker's record id
    int tag = 0;  ///< the attacker's tag on the map
    /// Factors against targets of career Saber, Archer and Caster, in this order.
    std::array<double, 3> buster{1, 1, 1};
};

/// The snapshot of `actor`, with its buster buffs multiplied in (those that reduce damage are
/// told that they worked).
ActorParams CreateActorParams(const Damageable& actor);

/// Damage of one attack (a fraction, not rounded): defence, the target's career and damage
/// buffs, the career triangle between units, then `fixed` added.
double AttackFormula(const ActorParams& params, Damageable& target, double ratio = 100,
                     double fixed = 0);

/// One attack: rolls the hit against the target's dodge (no roll when `mustHit` or sure), then
/// the critical hit (double damage), shows "miss" or "crit" over the target and applies the
/// loss. True when the attack hit; false without a snapshot or a living target.
bool HurtEnemy(const ActorParams* params, Damageable* target, double ratio = 100, double fixed = 0,
               bool mustHit = false);

/// The firing sector of a gun unit: 1 (up) to 5 (down); 3 without a target or at a main base.
int GunActorAzimuth(const Damageable& shooter, const Damageable* target);

/// The map point of the centre of the walkable tile nearest `point`, with the road types of
/// `roadTypes` (numbers, or texts of numbers) made passable for the search.
engine::Vec2 GetValidPos(TileMapView& map, const std::vector<engine::Value>& roadTypes,
                         const engine::Vec2& point);

double CalculateTowerHp(int baseLevel);
double CalculateTowerAttack(int baseLevel);
/// Experience for the next base-camp level; 9999999 when the level has no record.
double CalBaseExp(int level);
double CalHeroExp(int level);
/// floor(base + (level - 1) * rate) for HP, Def and Atk; `base` unchanged for other kinds.
double CalHeroProperty(Property kind, int level, double base, double rate);
double CalHeroHp(int level, double base, double rate);
double CalHeroDef(int level, double base, double rate);
double CalHeroAtk(int level, double base, double rate);

/// Whether a slot is open and the level that opens it (nothing for a slot that has none).
struct UnlockState {
    bool open = false;
    std::optional<int> level;
    bool operator==(const UnlockState&) const = default;
};
/// Passive slots 1..3 open at 5, 10, 20; active slots 1..2 at 1, 15.
UnlockState IsHeroSkillUnlock(int heroLevel, bool active, int index);
/// Gem slot i opens at hero level 10 * i.
UnlockState IsHeroGemUnlock(int heroLevel, int index);

double CalWeaponExp(int star, int level, int quality);
double CalWeaponProperty(int level, double base, double rate);
/// The experience a weapon gives when it feeds another: everything it took to grow, times 0.8,
/// plus 200.
double CalWeaponProvideExp(int star, int level, double current, int quality);
double CalSoldierExp(int star, int level, int quality);
/// The most of `itemId` a robbery can take from a player of `level`.
double GetMaxRob(int itemId, int level);

/// Shows a stamina cost: the text and its colour.
using CostLabel = std::function<void(const std::string& text, const engine::Color3B& color)>;
/// True when the player's stamina covers the mission's cost; a given label shows "x" and the
/// cost, white when enough, red when not.
bool CheckStamina(int missionId, const CostLabel& label = {});

/// A weapon, gem or item record, or nothing.
using AwardInfo = std::variant<std::monostate, std::shared_ptr<const WeaponInfo>,
                               std::shared_ptr<const GemInfo>, std::shared_ptr<const ItemInfo>>;
/// The record of any award id: weapons below 20000, gems above 80000, items in between (both
/// ends included).
AwardInfo GetItemInfo(int id);

}  // namespace td

/// Adds a field with a default and its two accessors Get<Name> and Set<Name> to a class (the
/// activity data's "ViewVideoAdTime" and kin). Leaves the class body in public access.
#define TD_ADD_PROPERTY(Type, Name, Default) \
private:                                     \
    Type m_##Name = Default;                 \
                                             \
public:                                      \
    const Type& Get##Name() const {          \
        return m_##Name;                     \
    }                                        \
    void Set##Name(Type value) {             \
        m_##Name = std::move(value);         \
    }

// The red-point questions of the main menu, the strengthen menu and the hero, unit and weapon
// dialogs: whether a base skill, a hero or a soldier could be raised now, or a better weapon,
// gem or skill lies idle. They read the player model only and change nothing.
#pragma once

#include "app/utils/constants/BattleEnums.h"

#include <cstdint>
#include <optional>

namespace redpoint {

/// 1 the mission skill, 2 the arena skill, none: both (both, not either).
bool IsBaseCanUpgrade(std::optional<int> type = {});
/// A base skill at `level` can rise now: HintsBaseSkill and CanPayBaseSkill.
bool CanRaiseBaseSkill(int level);
/// A next level exists and the base camp stands above `level`.
bool HintsBaseSkill(int level);
/// The gold on hand pays the step from `level` (the price of that level's own row).
bool CanPayBaseSkill(int level);
/// The given hero (false when not held) or any hero.
bool IsHeroCanUpgrade(std::optional<std::int64_t> heroId = {});
/// The given soldier (false when not held) or any soldier.
bool IsSoldierCanUpgrade(std::optional<int> soldierId = {});
bool CanEquipNewWeapon(std::optional<std::int64_t> heroId = {},
                       std::optional<td::WeaponType> weaponType = {});
/// Slot 1..4 or all; odd slots take Weapon gems, even slots Armor gems.
bool CanEquipNewGem(std::int64_t heroId, std::optional<int> slot = {});
/// true active slots, false passive, none both.
bool CanEquipNewSkill(std::optional<std::int64_t> heroId = {}, std::optional<bool> bActive = {});

}  // namespace redpoint

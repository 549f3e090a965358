// What the shared formulas need of their neighbours (actors, buffs, the floating combat word,
// the map, the info managers and the player model), as small interfaces, and the one place
// where the formulas find them. Each owner registers itself when it is created (managers are
// never destroyed, so the pointers stay valid); tests register fakes.
#pragma once

#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Records of the info managers (weapon and gem table, item table).
struct WeaponInfo;
struct GemInfo;
struct ItemInfo;

namespace td {

/// What a hit-point change did: whether the actor died (or already was dead) and the change
/// that was applied after its buffs.
struct HpChange {
    bool died = false;
    double delta = 0;
    bool alreadyDead = false;  ///< the actor was dead before: no new kill

    /// The one reading of a kill: this change brought the actor down.
    bool IsNewDeath() const { return died && !alreadyDead; }
};

/// An actor that can take damage: units and the buildings, as the formulas see them.
class Damageable {
public:
    virtual ~Damageable() = default;

    virtual double GetAttackValue() const = 0;  ///< with its attack buffs, never below 0
    virtual double GetHitRate() const = 0;      ///< percent
    virtual double GetCritRate() const = 0;     ///< percent
    /// Dodge percent against an attacker of `attacker` career, with its dodge buffs.
    virtual double GetDodgeRate(CareerType attacker) const = 0;
    virtual double GetDefense() const = 0;  ///< with its defence buffs
    virtual ActorType GetType() const = 0;
    virtual CareerType GetCareerType() const = 0;
    virtual GroupType GetGroupType() const = 0;
    virtual int GetDataId() const = 0;  ///< the `id` of its record
    virtual int getTag() const = 0;     ///< unique on the map
    virtual bool IsDead() const = 0;
    /// Applies a hit-point change through its buffs.
    virtual HpChange ChangeHp(double change, bool indirect, Damageable* attacker) = 0;
    /// Tells an attacker that it killed the actor with `tag`.
    virtual void OnKillEnemy(int tag) = 0;
    /// A bone's position in the actor's own coordinates.
    virtual engine::Vec2 FindBonePos(const std::string& bone) const = 0;
    virtual engine::Size GetContentSize() const = 0;
    virtual engine::Vec2 getPosition() const = 0;  ///< on the map
};

/// The actor registry of a battle.
class ActorLookup {
public:
    virtual ~ActorLookup() = default;
    /// The registered enemy or own actor with `tag`, or null.
    virtual Damageable* FindActorByTag(int tag) const = 0;
};

/// One buff on an actor.
class BuffEffect {
public:
    virtual ~BuffEffect() = default;
    virtual double GetValue() const = 0;  ///< signed; percent for rate and factor types
    virtual void OnWork() = 0;            ///< the buff has just taken effect
};

/// An actor's buffs by type, each list in the order the buffs were added.
using BuffsByType = std::map<BuffType, std::vector<BuffEffect*>>;

/// The buff registry of a battle.
class BuffLookup {
public:
    virtual ~BuffLookup() = default;
    virtual BuffsByType GetBuffByTag(int tag) const = 0;  ///< empty when it has none
};

/// The battle's tile map, in tile points and map points.
class TileMapView {
public:
    virtual ~TileMapView() = default;
    virtual engine::Vec2 GetTilePosFromPixelPos(const engine::Vec2& point) const = 0;
    virtual engine::Vec2 GetPixelPosFromTilePos(const engine::Vec2& tile) const = 0;
    virtual void AddPassableRoadType(int roadType) = 0;
    virtual void RemovePassableRoadType(int roadType) = 0;
    /// The nearest walkable tile to `tile`.
    virtual engine::Vec2 FindValidPos(const engine::Vec2& tile) const = 0;
};

/// The per-battle state.
class BattleStateLookup {
public:
    virtual ~BattleStateLookup() = default;
    /// True when the road type is open to every unit of the battle.
    virtual bool IsAllPassBlock(int roadType) const = 0;
};

/// Static records of the info managers. Weapon and gem records are copies.
class StrongInfoLookup {
public:
    virtual ~StrongInfoLookup() = default;
    virtual std::shared_ptr<const WeaponInfo> GetWeaponInfo(int id) const = 0;
    virtual std::shared_ptr<const GemInfo> GetGemInfo(int id) const = 0;
};
class ItemInfoLookup {
public:
    virtual ~ItemInfoLookup() = default;
    virtual std::shared_ptr<const ItemInfo> GetItemInfo(int id) const = 0;
};
class BaseInfoLookup {
public:
    virtual ~BaseInfoLookup() = default;
    /// The `exp` of the base-camp record of `level`; nothing when there is no such record.
    virtual std::optional<double> GetBaseExp(int level) const = 0;
};
class MissionInfoLookup {
public:
    virtual ~MissionInfoLookup() = default;
    /// The stamina cost `vit` of the mission; nothing when the record or the field is missing.
    virtual std::optional<double> GetMissionVit(int missionId) const = 0;
};
class PlayerLookup {
public:
    virtual ~PlayerLookup() = default;
    virtual double GetStamina() const = 0;
    virtual double GetServerTime() const = 0;  ///< whole server seconds
};

/// The neighbours in force. Null members mean "not created yet": the formulas then act as if
/// the service had nothing (no buffs, no actor, no record).
struct FormulaLinks {
    ActorLookup* actors = nullptr;          ///< ActorManager
    BuffLookup* buffs = nullptr;            ///< BuffManager
    BattleStateLookup* battle = nullptr;    ///< GameDataManager
    StrongInfoLookup* strong = nullptr;     ///< StrongInfoManager
    ItemInfoLookup* items = nullptr;        ///< ItemInfoManager
    BaseInfoLookup* bases = nullptr;        ///< BaseInfoManager
    MissionInfoLookup* missions = nullptr;  ///< MissionInfoManager
    PlayerLookup* player = nullptr;         ///< UserDataManager
    /// Shows the floating combat word of `kind` ("miss", "crit") over `actor`.
    std::function<void(const std::string& kind, Damageable& actor)> showBattleWord;
};

/// The one set of links the formulas use.
FormulaLinks& GetFormulaLinks();

}  // namespace td

// Watches a rectangle centred on the effect every 0.5 s and hands the living actors found in it
// (of the owner's side, its opponents, or both) to the effect's skill, even when none are:
// until a number of sightings, for a time, or for the effect's whole life.
#pragma once

#include "app/effect/AttributeBase.h"
#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"

#include <optional>
#include <vector>

class ActorBase;

class CollideAttribute : public AttributeBase {
public:
    enum class GroupType { All = 0, Self = 1, Enemy = 2 };
    enum class OverType { Count = 0, Time = 1, Forever = 2 };
    static constexpr double CHECK_TIME_GAP = 0.5;

    CollideAttribute(EffectBase* effect, double timeNext, std::optional<double> groupType,
                     std::optional<double> overType, std::optional<double> value,
                     std::optional<double> width, std::optional<double> height);
    void Active() override;
    void Update(float dt) override;

    /// Records the actor when it stands in `rect`; true when that sighting reached the count.
    bool CollideCheck(const engine::Rect& rect, ActorBase& actor);
    /// Hands the found actors to the skill's collision hook and forgets them.
    void DoCollide();

    int GetSightings() const { return m_count; }

protected:
    /// Scans one side; false when the count was reached in it.
    bool Scan(bool enemySide, const engine::Rect& rect);

    std::optional<GroupType> m_groupType;
    std::optional<OverType> m_overType;
    double m_value;
    std::optional<double> m_width;
    std::optional<double> m_height;
    int m_count = 0;
    double m_elapsed = 0;
    double m_checkTimer = 0;
    std::vector<ActorBase*> m_found;  ///< during one check only
    std::optional<td::GroupType> m_ownerSide;
};

// One side's actors bucketed by map cell for the enemy searches of one registry pass, so that a
// search reads the cells its view reaches, and the side's few buildings, instead of the whole
// side: the searches of a crowd then grow with the crowd, not with its square. Entries hold
// raw pointers: a user checks each against the side's list (by tag) before touching it. The
// index is filled again every pass: its cells and its table of where each tag stands keep their
// memory from pass to pass, so a refill allocates nothing once the battle has run a while.
#pragma once

#include "engine/base/Types.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class ActorBase;

class EnemyIndex {
public:
    static constexpr float kCell = 128;
    /// How far an actor may have gone unseen since it was bucketed (a node action's step).
    static constexpr float kSlack = 64;

    void Clear();
    /// Buckets a fighting unit by where it stands now; any other kind joins the buildings.
    void Put(int tag, ActorBase* actor);
    /// Buckets a unit again after it moved; nothing for one it does not hold.
    void Moved(int tag, ActorBase* actor);

    /// Calls `visit(tag, actor)` for every unit bucketed in the cells within `radius` (and the
    /// slack) of `point`; true, so a caller can tell a search made through the index.
    template <typename Visit>
    bool ForEachUnitNear(engine::Vec2 point, double radius, Visit&& visit) const;
    /// The side's other actors (towers, bases, gates of no unit kind) in tag order.
    const std::map<int, ActorBase*>& Buildings() const { return m_buildings; }

    /// The kinds bucketed by cell: those an enemy search takes as units.
    static bool IsUnit(const ActorBase* actor);

private:
    using Cell = std::vector<std::pair<int, ActorBase*>>;
    static std::int64_t keyOf(int x, int y) {
        return static_cast<std::int64_t>((std::uint64_t(std::uint32_t(x)) << 32) |
                                         std::uint64_t(std::uint32_t(y)));
    }
    static int cellOf(float coordinate);

    /// Where a tag stands: its cell, if bucketed in the fill numbered `fill`.
    struct Place {
        std::uint32_t fill = 0;
        std::int64_t key = 0;
    };
    Place* placeOf(int tag);

    std::unordered_map<std::int64_t, Cell> m_cells;  ///< empty cells stay, for the next fill
    std::size_t m_iHeldCells = 0;                     ///< cells holding a unit
    std::uint32_t m_iFill = 1;                        ///< number of the current fill
    std::vector<Place> m_places;                      ///< by tag
    std::unordered_map<int, Place> m_otherPlaces;     ///< of negative tags
    std::map<int, ActorBase*> m_buildings;
};

template <typename Visit>
bool EnemyIndex::ForEachUnitNear(engine::Vec2 point, double radius, Visit&& visit) const {
    const float reach = static_cast<float>(radius) + kSlack;
    const int x0 = cellOf(point.x - reach), x1 = cellOf(point.x + reach);
    const int y0 = cellOf(point.y - reach), y1 = cellOf(point.y + reach);
    if (double(x1 - x0 + 1) * double(y1 - y0 + 1) > double(m_iHeldCells)) {
        // A reach wider than the crowd (the view of an arena unit): the held cells in it.
        for (const auto& [key, cell] : m_cells) {
            const int x = static_cast<int>(key >> 32);
            const int y = static_cast<int>(static_cast<std::int32_t>(key & 0xffffffff));
            if (x >= x0 && x <= x1 && y >= y0 && y <= y1) {
                for (const auto& [tag, actor] : cell) {
                    visit(tag, actor);
                }
            }
        }
        return true;
    }
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            const auto found = m_cells.find(keyOf(x, y));
            if (found == m_cells.end()) {
                continue;
            }
            for (const auto& [tag, actor] : found->second) {
                visit(tag, actor);
            }
        }
    }
    return true;
}

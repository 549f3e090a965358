/*
 * Sorts actors into square cells and records the cell of each unit's tag, so that Moved can find
 * the old entry without a search over all cells. A pass calls Clear, then Put for each actor, then
 * Moved as units move.
 */
#include "app/actor/EnemyIndex.h"

#include "app/actor/ActorBase.h"

#include <algorithm>
#include <cmath>

void EnemyIndex::Clear() {
    for (auto& [key, cell] : m_cells) {
        cell.clear();
    }
    m_iHeldCells = 0;
    ++m_iFill;  // every place of the last fill is out of date at once
    m_otherPlaces.clear();
    m_buildings.clear();
}

bool EnemyIndex::IsUnit(const ActorBase* actor) {
    switch (actor->GetType()) {
        case td::ActorType::Hero:
        case td::ActorType::Monster:
        case td::ActorType::Door:
        case td::ActorType::SummonUnit:
        case td::ActorType::Soldier:
            return true;
        default:
            return false;
    }
}

int EnemyIndex::cellOf(float coordinate) {
    // Rounding down keeps cells equal in size across zero: -1 falls in cell -1 and 1 in cell 0,
    // where plain truncation would put both in 0.
    return static_cast<int>(std::floor(coordinate / kCell));
}

EnemyIndex::Place* EnemyIndex::placeOf(int tag) {
    if (tag < 0) {
        return &m_otherPlaces[tag];
    }
    if (std::size_t(tag) >= m_places.size()) {
        // At least doubling the table keeps growth rare as tags rise. It may move the places, so a
        // pointer from an earlier call must not be kept.
        m_places.resize(std::max(std::size_t(tag) + 1, m_places.size() * 2));
    }
    return &m_places[std::size_t(tag)];
}

void EnemyIndex::Put(int tag, ActorBase* actor) {
    if (!IsUnit(actor)) {
        m_buildings[tag] = actor;
        return;
    }
    const engine::Vec2& at = actor->getPosition();
    const std::int64_t key = keyOf(cellOf(at.x), cellOf(at.y));
    Cell& cell = m_cells[key];
    // Counts the cell when its first unit arrives, so this must come before the insertion.
    m_iHeldCells += cell.empty();
    cell.emplace_back(tag, actor);
    Place* place = placeOf(tag);
    place->fill = m_iFill;
    place->key = key;
}

void EnemyIndex::Moved(int tag, ActorBase* actor) {
    Place* held = nullptr;
    if (tag >= 0) {
        // A place from an earlier fill has another number and counts as not held.
        if (std::size_t(tag) < m_places.size() && m_places[std::size_t(tag)].fill == m_iFill) {
            held = &m_places[std::size_t(tag)];
        }
    } else if (const auto found = m_otherPlaces.find(tag); found != m_otherPlaces.end()) {
        held = &found->second;
    }
    if (!held) {
        return;
    }
    const engine::Vec2& at = actor->getPosition();
    const std::int64_t key = keyOf(cellOf(at.x), cellOf(at.y));
    if (key == held->key) {
        return;
    }
    Cell& old = m_cells[held->key];
    const auto stays = std::remove_if(old.begin(), old.end(),
                                      [tag](const auto& entry) { return entry.first == tag; });
    // Only a real removal may lower the count; a cell that was already empty would otherwise be
    // subtracted twice.
    if (stays != old.end()) {
        old.erase(stays, old.end());
        m_iHeldCells -= old.empty();
    }
    Cell& cell = m_cells[key];
    m_iHeldCells += cell.empty();
    cell.emplace_back(tag, actor);
    held->key = key;
}

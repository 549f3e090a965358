#include "app/actor/EnemyIndex.h"

#include "app/actor/ActorBase.h"

#include <algorithm>
#include <cmath>

void EnemyIndex::Clear() {
    m_cells.clear();
    m_cellOfTag.clear();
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
    return static_cast<int>(std::floor(coordinate / kCell));
}

void EnemyIndex::Put(int tag, ActorBase* actor) {
    if (!IsUnit(actor)) {
        m_buildings[tag] = actor;
        return;
    }
    const engine::Vec2& at = actor->getPosition();
    const std::int64_t key = keyOf(cellOf(at.x), cellOf(at.y));
    m_cells[key].emplace_back(tag, actor);
    m_cellOfTag[tag] = key;
}

void EnemyIndex::Moved(int tag, ActorBase* actor) {
    const auto held = m_cellOfTag.find(tag);
    if (held == m_cellOfTag.end()) {
        return;
    }
    const engine::Vec2& at = actor->getPosition();
    const std::int64_t key = keyOf(cellOf(at.x), cellOf(at.y));
    if (key == held->second) {
        return;
    }
    Cell& old = m_cells[held->second];
    old.erase(std::remove_if(old.begin(), old.end(),
                             [tag](const auto& entry) { return entry.first == tag; }),
              old.end());
    if (old.empty()) {
        m_cells.erase(held->second);
    }
    m_cells[key].emplace_back(tag, actor);
    held->second = key;
}

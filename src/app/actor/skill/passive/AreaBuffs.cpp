/*
 * Keeps a map from actor tag to the buffs given, and updates it from each report of who is inside
 * the area. Leavers are handled before newcomers, and an existing entry is what stops a second
 * grant.
 */
#include "app/actor/skill/passive/AreaBuffs.h"

#include "app/actor/ActorBase.h"

#include <algorithm>

void AreaBuffs::ClearLeavers(const std::vector<ActorBase*>& actors) {
    for (auto it = m_vTerrainBuffs.begin(); it != m_vTerrainBuffs.end();) {
        int tag = it->first;
        bool inside = std::any_of(actors.begin(), actors.end(), [tag](ActorBase* actor) {
            return actor && actor->getTag() == tag;
        });
        if (inside) {
            ++it;
            continue;
        }
        // The entry is moved out and erased before its buffs end, so anything their ending sets
        // off finds the map already consistent.
        skillsteps::HeldBuffs buffs = std::move(it->second);
        it = m_vTerrainBuffs.erase(it);
        buffs.EndAll();
    }
}

void AreaBuffs::Report(const std::vector<ActorBase*>& actors, const td::IdList& ids) {
    ClearLeavers(actors);
    for (ActorBase* actor : actors) {
        if (!actor || actor->IsDead() || !actor->IsCanBuffed() ||
            m_vTerrainBuffs.count(actor->getTag())) {
            continue;
        }
        skillsteps::HeldBuffs given;
        given.Add(actor, ids);
        // An actor that received nothing gets no entry and is tried again at the next report.
        if (!given.Empty()) {
            m_vTerrainBuffs[actor->getTag()] = std::move(given);
        }
    }
}

void AreaBuffs::Clear() {
    // Emptied first for the same reason; the explicit clear is needed because a moved-from map has
    // no guaranteed content.
    auto given = std::move(m_vTerrainBuffs);
    m_vTerrainBuffs.clear();
    for (auto& [tag, buffs] : given) {
        buffs.EndAll();
    }
}

std::vector<int> AreaBuffs::GetTags() const {
    std::vector<int> tags;
    for (const auto& [tag, buffs] : m_vTerrainBuffs) {
        tags.push_back(tag);
    }
    return tags;
}

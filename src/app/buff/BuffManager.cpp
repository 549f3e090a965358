#include "app/buff/BuffManager.h"

#include "app/actor/ActorBase.h"

BuffManager::BuffManager() {
    td::GetFormulaLinks().buffs = &m_lookup;
}

void BuffManager::ClearValue() {
    m_Buffs.clear();
    m_bPause = false;
}

std::shared_ptr<BuffBase> BuffManager::AddBuff(ActorBase*, int, std::function<void()>,
                                               std::optional<int>, bool) {
    // The buff classes come with the buff system; until then every buff is refused.
    return nullptr;
}

void BuffManager::RemoveActorBuff(ActorBase* actor, int id) {
    if (!actor) {
        return;
    }
    auto found = m_Buffs.find(actor->getTag());
    if (found == m_Buffs.end()) {
        return;
    }
    for (auto& [type, list] : found->second) {
        for (auto& buff : list) {
            if (buff->GetId() == id) {
                buff->SetRemove();
            }
        }
    }
}

void BuffManager::RemoveBuffByTag(int tag) {
    auto found = m_Buffs.find(tag);
    if (found == m_Buffs.end()) {
        return;
    }
    for (auto& [type, list] : found->second) {
        for (auto& buff : list) {
            buff->SetRemove();
        }
    }
}

const BuffManager::BuffsOfActor& BuffManager::GetBuffByTag(int tag) const {
    static const BuffsOfActor kNone;
    auto found = m_Buffs.find(tag);
    return found == m_Buffs.end() ? kNone : found->second;
}

bool BuffManager::CheckCanAdd(int, td::BuffType, ActorBase*) {
    return true;
}

void BuffManager::Update(float dt) {
    if (m_bPause) {
        return;
    }
    // Marked buffs leave first; the others count their time (and may mark themselves for the
    // next pass).
    for (auto actorIt = m_Buffs.begin(); actorIt != m_Buffs.end();) {
        for (auto typeIt = actorIt->second.begin(); typeIt != actorIt->second.end();) {
            BuffList& list = typeIt->second;
            BuffList leaving;
            std::erase_if(list, [&](const std::shared_ptr<BuffBase>& buff) {
                if (buff->IsRemove()) {
                    leaving.push_back(buff);
                    return true;
                }
                return false;
            });
            for (auto& buff : leaving) {
                buff->OnExit();
            }
            typeIt = list.empty() ? actorIt->second.erase(typeIt) : std::next(typeIt);
        }
        actorIt = actorIt->second.empty() ? m_Buffs.erase(actorIt) : std::next(actorIt);
    }
    for (auto& [tag, types] : m_Buffs) {
        for (auto& [type, list] : types) {
            for (auto& buff : BuffList(list)) {
                buff->Update(dt);
            }
        }
    }
}

td::BuffsByType BuffManager::Lookup::GetBuffByTag(int tag) const {
    td::BuffsByType result;
    for (const auto& [type, list] : m_owner.GetBuffByTag(tag)) {
        auto& out = result[type];
        for (const auto& buff : list) {
            out.push_back(buff.get());
        }
    }
    return result;
}

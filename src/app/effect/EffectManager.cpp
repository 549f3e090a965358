#include "app/effect/EffectManager.h"

#include <algorithm>

void EffectManager::ClearValue() {
    ClearAllEffect();
    m_bPause = false;
}

engine::Ptr<EffectBase> EffectManager::CreateEffect(int, ActorBase*, ActorBase*, engine::Vec2) {
    // The effect tables are read by the effect kinds; until they stand, no row is known.
    return nullptr;
}

EffectBase* EffectManager::GetEffectById(int id) const {
    for (const auto& effect : m_vEffects) {
        if (effect->GetID() == id) {
            return effect.get();
        }
    }
    return nullptr;
}

void EffectManager::RemoveEffect(EffectBase* effect) {
    if (effect) {
        effect->SetRemove();
    }
}

void EffectManager::RemoveEffectForID(int id) {
    for (const auto& effect : m_vEffects) {
        if (effect->GetID() == id) {
            effect->SetRemove();
        }
    }
}

void EffectManager::Update(float dt) {
    if (m_bPause) {
        return;
    }
    std::vector<engine::Ptr<EffectBase>> kept;
    kept.reserve(m_vEffects.size());
    for (auto& effect : m_vEffects) {
        if (effect->IsRemove()) {
            effect->removeFromParent();
        } else {
            kept.push_back(effect);
        }
    }
    m_vEffects.swap(kept);
    for (const auto& effect : std::vector<engine::Ptr<EffectBase>>(m_vEffects)) {
        if (!effect->IsRemove()) {
            effect->Update(dt);
        }
    }
}

void EffectManager::ClearAllEffect() {
    m_vEffects.clear();
}

/*
 * Gives feedback for a buff that took effect; while its effect is playing, further calls show only
 * the word.
 */
#include "app/buff/ReflectBuff.h"

#include "app/actor/ActorBase.h"
#include "app/effect/EffectManager.h"

void ReflectBuff::OnWork() {
    ActorBase* actor = GetActor();
    if (!actor) {
        return;
    }
    if (m_iEffectId != 0 && !m_bIsPlaying) {
        if (auto effect = EffectManager::GetInstance()->CreateEffect(m_iEffectId)) {
            m_bIsPlaying = true;
            effect->AddToActor(actor);
            // The effect can outlast the buff, so its end callback holds a weak pointer and does
            // nothing once the buff is gone.
            std::weak_ptr<BuffBase> self = weak_from_this();
            effect->SetEndCallback([self] {
                if (auto buff = self.lock()) {
                    static_cast<ReflectBuff&>(*buff).m_bIsPlaying = false;
                }
            });
        }
    }
    const char* word = nullptr;
    switch (m_eType) {
        case td::BuffType::ReflectCaster:
        case td::BuffType::ReflectArcher:
        case td::BuffType::ReflectSaber:
        case td::BuffType::Rebound:
            word = "ref";
            break;
        default:
            // A value of -30 shows "block"; 30 shows no word.
            if (GetValue() < 0) {
                word = "block";  // a damage-taken buff that lowers the damage
            }
            break;
    }
    const auto& show = td::GetFormulaLinks().showBattleWord;
    // The display link may be unset, and calling an empty std::function would throw.
    if (word && show) {
        show(word, *actor);
    }
}

#include "app/buff/BuffBase.h"

#include "app/actor/ActorBase.h"

BuffBase::BuffBase(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc)
    : m_pActor(actor),
      m_iTag(actor ? actor->getTag() : 0),
      m_iId(info.id),
      m_eType(static_cast<td::BuffType>(info.type.value_or(0))),
      m_vValue(info.value),
      m_iEffectId(info.effect_id.value_or(0)),
      m_fTime(info.time.value_or(-1)),
      m_CallBackFunc(std::move(callBackFunc)) {}

void BuffBase::OnEnter() {
    if (m_pActor && m_iEffectId != 0) {
        m_pActor->AddBuffEffect(m_iEffectId);
    }
}

void BuffBase::OnExit() {
    if (m_pActor && m_iEffectId != 0) {
        m_pActor->RemoveBuffEffect(m_iEffectId);
    }
    if (m_CallBackFunc) {
        m_CallBackFunc();
    }
}

void BuffBase::Update(float dt) {
    m_fStartTime += dt;
    if (IsAutoRemove() && m_fStartTime >= m_fTime) {
        SetRemove();
    }
}

std::optional<double> BuffBase::GetValue(int index) const {
    if (index < 1 || index > int(m_vValue.size())) {
        return std::nullopt;
    }
    return m_vValue[index - 1];
}

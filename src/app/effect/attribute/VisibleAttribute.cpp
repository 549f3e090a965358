/*
 * Applies m_visible once on activation, to each member instead of the group effect itself, and
 * ends within the same call.
 */
#include "app/effect/attribute/VisibleAttribute.h"

#include "app/effect/EffectBase.h"

VisibleAttribute::VisibleAttribute(EffectBase* effect, double timeNext, bool visible)
    : AttributeBase(td::AttributeType::Visible, effect, timeNext), m_visible(visible) {}

void VisibleAttribute::Active() {
    AttributeBase::Active();
    if (m_pEffect->GetType() == td::EffectType::Group) {
        for (const EffectMember& member : m_pEffect->GetMembers()) {
            member.effect->setVisible(m_visible);
        }
    } else {
        m_pEffect->setVisible(m_visible);
    }
    SetOver();
}

// Sets both flags itself and does not go through the base SetOver.
void VisibleAttribute::SetOver() {
    m_bExecuteNextAttribute = true;
    m_bOver = true;
}

/*
 * Keeps one attribute's started, over and release flags; Active, Update and SetOver each cover one
 * kind of timeNext, and Reset prepares a new run.
 */
#include "app/effect/AttributeBase.h"

AttributeBase::AttributeBase(td::AttributeType type, EffectBase* effect, double timeNext)
    : m_eType(type), m_pEffect(effect), m_fNextAttributeTime(timeNext) {}

void AttributeBase::Active() {
    m_bActive = true;
    if (m_fNextAttributeTime == 0) {
        m_bExecuteNextAttribute = true;
    }
}

void AttributeBase::Update(float dt) {
    // Stops counting once the time is reached. With timeNext 0.5 and steps of 0.2 the release
    // comes on the third step, at 0.6.
    if (!m_bActive || m_fNextAttributeTime <= 0 ||
        m_fNextAttributeStartTime >= m_fNextAttributeTime) {
        return;
    }
    m_fNextAttributeStartTime += dt;
    if (m_fNextAttributeStartTime >= m_fNextAttributeTime) {
        m_bExecuteNextAttribute = true;
    }
}

void AttributeBase::SetOver() {
    if (m_fNextAttributeTime == -1) {
        m_bExecuteNextAttribute = true;
    }
    m_bOver = true;
}

void AttributeBase::Reset() {
    m_bOver = false;
    m_bActive = false;
    m_fNextAttributeStartTime = 0;
}

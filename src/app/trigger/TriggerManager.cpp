#include "app/trigger/TriggerManager.h"

TriggerManager::TriggerManager() {
    Init();
}

void TriggerManager::Init() {
    m_bPause = false;
}

void TriggerManager::SendEvent(const TriggerEvent& event) {
    if (m_observer) {
        m_observer(event);
    }
}

void TriggerManager::Update(float) {}

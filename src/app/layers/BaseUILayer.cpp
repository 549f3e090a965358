/*
 * Keeps a layer's listeners and layout root through the helpers declared beside BaseDlg, adding no
 * mask.
 */
#include "app/layers/BaseUILayer.h"

#include "app/GuideManager.h"
#include "app/UserDataManager.h"
#include "engine/ui/LayoutLoader.h"

BaseUILayer::BaseUILayer() : m_udMng(UserDataManager::GetInstance()) {}

void BaseUILayer::onExit() {
    m_vCustomListeners.removeAll(this);
    engine::Layer::onExit();
}

void BaseUILayer::AddCustomEvent(const std::string& name,
                                 std::function<void(engine::EventCustom&)> func) {
    m_vCustomListeners.add(name, std::move(func));
}

void BaseUILayer::LoadUI(const std::string& file) {
    // A failed load still gives a widget, so addChild never receives null.
    m_uiRoot = LoadScreenLayout(file);
    addChild(m_uiRoot, BaseDlg::kRootZ);
}

void BaseUILayer::CheckGuide() {
    // m_uiId stays empty unless a subclass sets it.
    GuideManager::H_GuideUI(m_uiId, this);
}

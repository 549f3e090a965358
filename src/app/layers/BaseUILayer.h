// The non-modal counterpart of BaseDlg for full-screen layers that stay over a running battle
// (the battle HUD, the troop placement): no mask, so touches its own widgets do not take reach
// the battle map beneath it.
#pragma once

#include "app/layers/BaseDlg.h"

class UserDataManager;

class BaseUILayer : public engine::Layer {
public:
    BaseUILayer();

    /// Removes every listener of AddCustomEvent and every listener bound to the layer.
    void onExit() override;
    void AddCustomEvent(const std::string& name, std::function<void(engine::EventCustom&)> func);
    /// Loads the layout as m_uiRoot at z 1, sized to the screen (no top bar, no scaling).
    void LoadUI(const std::string& file);
    /// Offers the layer to the running guide step.
    void CheckGuide();

    std::optional<td::UIModule> GetUIId() const { return m_uiId; }
    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }

protected:
    std::optional<td::UIModule> m_uiId;
    UserDataManager* m_udMng = nullptr;
    float m_scale = 1;
    WindowListeners m_vCustomListeners;
    engine::Ptr<engine::Node> m_uiRoot;
};

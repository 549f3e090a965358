// The module router (reached through g_MC()): the interface switches that the common button
// handler and the toasts obey (toasts on, UI input on, the one node name that alone may react),
// the time of the last UI operation, and the opening of dialog modules by id.
#pragma once

#include "app/GameControl.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/core/Node.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class ModuleControl : public GameControlSingleton<ModuleControl, td::GameControlType::SwichScene> {
public:
    using ModuleFactory = std::function<engine::Ptr<engine::Node>()>;

    /// Toasts on, input on, no single enabled name, no module open, last operation now.
    void ClearValue() override;

    bool GetShowAlert() const { return m_bShowAlert; }
    void SetShowAlert(bool show) { m_bShowAlert = show; }
    bool GetEnableUI() const { return m_bEnableUI; }
    void SetEnableUI(bool enable) { m_bEnableUI = enable; }
    /// The name of the one node that alone may react to button taps; empty: no restriction.
    const std::string& GetOnlyEnableName() const { return m_sOnlyEnableName; }
    void SetOnlyEnableName(const std::string& name) { m_sOnlyEnableName = name; }

    /// Stores the server time as the time of the last UI operation.
    void UpdateOpTime();
    double GetOpTime() const { return m_dOpTime; }

    /// Records the operation time and shows the module's dialog (popView) unless it is open
    /// already; a module without a registered dialog is logged and not opened. The dialog, or
    /// null.
    engine::Node* OpenModule(td::UIModule id);
    /// The open modules, the latest first.
    const std::vector<td::UIModule>& GetOpenModules() const { return m_openModules; }
    /// Registers how the dialog of module `id` is built (each dialog registers itself once).
    void RegisterModule(td::UIModule id, ModuleFactory factory);

private:
    friend class GameControlSingleton<ModuleControl, td::GameControlType::SwichScene>;
    ModuleControl();

    bool m_bShowAlert = true;
    bool m_bEnableUI = true;
    std::string m_sOnlyEnableName;
    double m_dOpTime = 0;
    std::vector<td::UIModule> m_openModules;
    std::map<td::UIModule, ModuleFactory> m_factories;  ///< survives resets
};

/// The global module router.
ModuleControl& g_MC();

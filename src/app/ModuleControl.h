// The module router (reached through g_MC()): the one place through which the main-menu
// features (modules) open. Given a module id it refuses one the player has not unlocked yet,
// builds the dialog of the id's row, shows it and records the id on the list of open modules,
// newest first; the back key closes the newest. Beside this it holds what the whole interface
// shares: the input gates of the guide, the toast switch, refresh marks, the time of the last
// operation, the chapter and difficulties last shown and the lock states of five game modes.
#pragma once

#include "app/GameControl.h"
#include "app/layers/BaseDlg.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/base/Value.h"
#include "engine/core/Node.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

class ModuleControl : public GameControlSingleton<ModuleControl, td::GameControlType::SwichScene> {
public:
    /// Builds the dialog of a module from the router's data and entry selection.
    using ModuleFactory = std::function<engine::Ptr<BaseDlg>(const engine::Value& data,
                                                             const std::vector<int>& subIndex)>;

    /// The toast of a feature whose dialog is not built yet.
    static constexpr const char* kNotAvailable = "This feature is not available yet";

    /// One row of the module table: the id and the dialog class it opens (empty: the id opens
    /// nothing).
    struct ModuleRow {
        td::UIModule id;
        std::string_view dialogClass;
    };
    static const std::vector<ModuleRow>& GetModuleTable();
    /// The row of `id`, or null for an id that opens nothing.
    static const ModuleRow* FindModuleRow(td::UIModule id);

    /// InitData: no module open, Mail marked for refresh, toasts and input on, no single
    /// enabled name, the operation time now. Mode states, chapter and difficulties stay.
    void ClearValue() override;
    void InitData();

    /// Records Unlocked or Lock for PVP, Endless, Collect, Trial and Rob as they are now.
    void InitModeState();
    /// Unlocking when the recorded state is Lock and the mode is unlocked now; else the record.
    std::optional<td::LockState> GetModeState(td::UIModule mode) const;
    void UpdateModeState(td::UIModule mode, td::LockState lockState);

    bool GetShowAlert() const { return m_bShowAlert; }
    void SetShowAlert(bool show) { m_bShowAlert = show; }
    bool GetEnableUI() const { return m_bEnableUI; }
    void SetEnableUI(bool enable) { m_bEnableUI = enable; }
    /// The name of the one node that alone may react to button taps; empty: no restriction.
    const std::string& GetOnlyEnableName() const { return m_onlyEnableName; }
    void SetOnlyEnableName(const std::string& name) { m_onlyEnableName = name; }

    /// The unlock rule of the open table: the base-camp level (and no level-up of that level
    /// waiting for its presentation, unless `bNotGuide`) and the won mission of the id's row.
    bool IsModuleUnlock(td::UIModule id, bool bNotGuide = false) const;

    /// Puts the id at the front of the open modules (a dialog that opens another itself).
    void AddShowingModule(td::UIModule id);
    /// Opens a module: unless it is open already or locked (a toast says which condition),
    /// builds the dialog of its row with (data, entry selection), hands it the guide node path,
    /// shows it without entry animation and records the id. The dialog, or null.
    BaseDlg* OpenModule(td::UIModule id, const engine::Value& data = {},
                        std::optional<std::vector<int>> vSubIndex = {},
                        std::optional<GuideNodePath> vGuideNode = {});
    /// CLOSE_MODULE with the newest open module; with none open, the phone's exit dialog.
    void CloseTopModule();
    /// Records the operation time and removes every occurrence of the id (none: nothing);
    /// when no module is then open, sends ON_All_DLG_CLOSE.
    void CloseModule(std::optional<td::UIModule> id);
    bool IsAllModuleClose();
    bool IsModuleShowing(std::optional<td::UIModule> id);
    /// The open modules, newest first. A dialog that left the screen without closing has left
    /// the list too.
    std::vector<td::UIModule> GetShowingModules();

    void SetModuleUpdate(td::UIModule id, bool bUpdate) { m_vUpdateModule[id] = bUpdate; }
    bool IsModuleUpdate(td::UIModule id) const;

    /// Stores the server time as the time of the last UI operation.
    void UpdateOpTime();
    double GetOpTime() const { return m_lastOpTime; }

    void SetRecentOpenChapter(int diff, int chapter);
    std::pair<std::optional<int>, std::optional<int>> GetRecentOpenChapter() const {
        return {m_curDiff, m_curChapter};
    }
    void SetRecentTrialDiff(int diff) { m_curTrialDiff = diff; }
    std::optional<int> GetRecentTrialDiff() const { return m_curTrialDiff; }

    /// Registers how the dialog of a module is built; each dialog registers itself once. An id
    /// whose row opens nothing (or opens the guild scene) takes no factory.
    void RegisterModule(td::UIModule id, ModuleFactory factory);

private:
    friend class GameControlSingleton<ModuleControl, td::GameControlType::SwichScene>;
    ModuleControl();

    enum class Lock { None, BaseLevel, Mission };
    Lock lockOf(td::UIModule id, bool bNotGuide) const;
    /// Shows the toast of the failed condition of the id's open row.
    void alertLocked(td::UIModule id, Lock lock) const;
    bool checkMissionDetail(const engine::Value& data) const;
    /// Drops the entries of dialogs that left the screen without closing.
    void pruneShowing();

    struct ShowingModule {
        td::UIModule id;
        engine::WeakPtr<engine::Node> dialog;  ///< the dialog OpenModule showed
        bool hasDialog = false;                ///< false: pushed by AddShowingModule
    };
    std::vector<ShowingModule> m_vShowingModule;
    std::map<td::UIModule, bool> m_vUpdateModule;
    bool m_bShowAlert = true;
    bool m_bEnableUI = true;
    std::string m_onlyEnableName;
    double m_lastOpTime = 0;
    // These live as long as the process.
    std::map<td::UIModule, td::LockState> m_vModeState;
    std::optional<int> m_curDiff;
    std::optional<int> m_curChapter;
    std::optional<int> m_curTrialDiff;
    std::map<td::UIModule, ModuleFactory> m_factories;
    std::set<td::UIModule> m_reportedMissing;  ///< modules whose missing dialog was logged
};

/// The global module router.
ModuleControl& g_MC();

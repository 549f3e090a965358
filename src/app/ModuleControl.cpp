#include "app/ModuleControl.h"

#include "app/utils/FormulaLinks.h"
#include "app/utils/UIUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"

#include <algorithm>
#include <cmath>

namespace {
/// The player model's server time; the local clock until the player model exists.
double serverTime() {
    if (td::PlayerLookup* player = td::GetFormulaLinks().player) {
        return player->GetServerTime();
    }
    return std::floor(engine::WallClock::get().now());
}
}  // namespace

ModuleControl::ModuleControl() {
    ClearValue();
}

void ModuleControl::ClearValue() {
    m_bShowAlert = true;
    m_bEnableUI = true;
    m_sOnlyEnableName.clear();
    m_openModules.clear();
    m_dOpTime = serverTime();
}

void ModuleControl::UpdateOpTime() {
    m_dOpTime = serverTime();
}

engine::Node* ModuleControl::OpenModule(td::UIModule id) {
    UpdateOpTime();
    if (std::find(m_openModules.begin(), m_openModules.end(), id) != m_openModules.end()) {
        return nullptr;
    }
    auto factory = m_factories.find(id);
    if (factory == m_factories.end() || !factory->second) {
        engine::log::warn("module {}: no dialog registered; not opened", td::toInt(id));
        return nullptr;
    }
    engine::Ptr<engine::Node> dialog = factory->second();
    if (!dialog) {
        return nullptr;
    }
    td::popView(dialog, true);
    m_openModules.insert(m_openModules.begin(), id);
    return dialog.get();
}

void ModuleControl::RegisterModule(td::UIModule id, ModuleFactory factory) {
    m_factories[id] = std::move(factory);
}

ModuleControl& g_MC() {
    return *ModuleControl::GetInstance();
}

/*
 * Ties three module ids to the functions that build their dialogs, so the router can open each by
 * its id.
 */
#include "app/layers/MainMenuUI/BaseCampModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/BaseCampUpgradeDlg.h"
#include "app/layers/MainMenuUI/BaseSkillDlg.h"
#include "app/layers/MainMenuUI/TujianDlg.h"

void RegisterBaseCampModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::BaseCamp, modules::Plain<BaseCampUpgradeDlg>());
    // Open data that is not a number gives 1; a fraction is cut off, so 2.7 becomes 2.
    router.RegisterModule(
        td::UIModule::BaseSkill,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return BaseSkillDlg::create(data.isNumber() ? static_cast<int>(data.asNumber()) : 1);
        });
    router.RegisterModule(td::UIModule::Pokedex, modules::Plain<TujianDlg>());
}

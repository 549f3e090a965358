/*
 * Registers two soldier dialogs with the router: the camp as Plain, the level-up through FromData.
 */
#include "app/layers/MainMenuUI/SoldierModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/UnitDlg.h"
#include "app/layers/MainMenuUI/UpgradeDlg.h"

void RegisterSoldierModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Camp, modules::Plain<UnitDlg>());
    router.RegisterModule(td::UIModule::UpgradeHeroOrSoldier, modules::FromData<UpgradeDlg>());
}

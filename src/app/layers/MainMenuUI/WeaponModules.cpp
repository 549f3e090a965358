/*
 * Ties two dialog classes to their module ids, so the router can build either dialog from module
 * data without its callers including the dialog headers.
 */
#include "app/layers/MainMenuUI/WeaponModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/WeaponDecomposeDlg.h"
#include "app/layers/MainMenuUI/WeaponDlg.h"

void RegisterWeaponModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::WeaponUpgrade, modules::FromData<WeaponDlg>());
    router.RegisterModule(td::UIModule::WeaponDecompose, modules::FromData<WeaponDecomposeDlg>());
}

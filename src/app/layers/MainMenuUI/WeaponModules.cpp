#include "app/layers/MainMenuUI/WeaponModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/WeaponDecomposeDlg.h"
#include "app/layers/MainMenuUI/WeaponDlg.h"

void RegisterWeaponModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(
        td::UIModule::WeaponUpgrade,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return WeaponDlg::create(data);
        });
    router.RegisterModule(
        td::UIModule::WeaponDecompose,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return WeaponDecomposeDlg::create(data);
        });
}

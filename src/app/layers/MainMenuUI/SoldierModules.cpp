#include "app/layers/MainMenuUI/SoldierModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/UnitDlg.h"
#include "app/layers/MainMenuUI/UpgradeDlg.h"

void RegisterSoldierModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(
        td::UIModule::Camp,
        [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return UnitDlg::create();
        });
    router.RegisterModule(
        td::UIModule::UpgradeHeroOrSoldier,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return UpgradeDlg::create(data);
        });
}

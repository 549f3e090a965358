#include "app/layers/MainMenuUI/BaseCampModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/BaseCampUpgradeDlg.h"
#include "app/layers/MainMenuUI/BaseSkillDlg.h"
#include "app/layers/MainMenuUI/TujianDlg.h"

void RegisterBaseCampModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::BaseCamp,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return BaseCampUpgradeDlg::create();
                          });
    router.RegisterModule(
        td::UIModule::BaseSkill,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return BaseSkillDlg::create(data.isNumber() ? static_cast<int>(data.asNumber()) : 1);
        });
    router.RegisterModule(td::UIModule::Pokedex,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return TujianDlg::create();
                          });
}

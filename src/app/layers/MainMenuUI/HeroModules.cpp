#include "app/layers/MainMenuUI/HeroModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/GemDlg.h"
#include "app/layers/MainMenuUI/HeroEquipSkillDlg.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/layers/MainMenuUI/StrengthenLayer.h"

void RegisterHeroModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(
        td::UIModule::Strengthen,
        [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return StrengthenLayer::create();
        });
    router.RegisterModule(
        td::UIModule::Hero,
        [](const engine::Value&, const std::vector<int>& subIndex) -> engine::Ptr<BaseDlg> {
            return HeroInfoNewDlg::create(subIndex);
        });
    router.RegisterModule(
        td::UIModule::HeroSkill,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return HeroEquipSkillDlg::create(data);
        });
    router.RegisterModule(
        td::UIModule::Gem,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return GemDlg::create(data);
        });
}

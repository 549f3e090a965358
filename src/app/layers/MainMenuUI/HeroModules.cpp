/*
 * Binds four module ids to the factories that build their dialogs; nothing is opened here.
 */
#include "app/layers/MainMenuUI/HeroModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/GemDlg.h"
#include "app/layers/MainMenuUI/HeroEquipSkillDlg.h"
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"
#include "app/layers/MainMenuUI/StrengthenLayer.h"

void RegisterHeroModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Strengthen, modules::Plain<StrengthenLayer>());
    router.RegisterModule(td::UIModule::Hero, modules::FromSubIndex<HeroInfoNewDlg>());
    // The hub's pages open these two with a data table: skillData for HeroSkill, heroId and slotId
    // for Gem.
    router.RegisterModule(td::UIModule::HeroSkill, modules::FromData<HeroEquipSkillDlg>());
    router.RegisterModule(td::UIModule::Gem, modules::FromData<GemDlg>());
}

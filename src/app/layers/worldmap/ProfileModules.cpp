/*
 * Ties four module ids to factories for their dialogs, so callers such as the player card's
 * buttons can open the settings or the achievements by id alone, without including those dialog
 * classes.
 */
#include "app/layers/worldmap/ProfileModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/AchievementDlg.h"
#include "app/layers/NameDlg.h"
#include "app/layers/worldmap/PlayerInfoDlg.h"
#include "app/layers/worldmap/SettingDlg.h"

void RegisterProfileModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::PlayerInfo, modules::Plain<PlayerInfoDlg>());
    router.RegisterModule(td::UIModule::Name, modules::Plain<NameDlg>());
    router.RegisterModule(td::UIModule::System, modules::Plain<SettingDlg>());
    router.RegisterModule(td::UIModule::Achievement, modules::Plain<AchievementDlg>());
}

/*
 * Makes the router open RankDlg, ArenaDlg and RobDlg for the Rank, PVP and Rob modules and
 * installs the be-robbed presenter, all in one call to RegisterRankModules.
 */
#include "app/layers/MainMenuUI/RankModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/ArenaDlg.h"
#include "app/layers/MainMenuUI/BeRobedReportDlg.h"
#include "app/layers/MainMenuUI/RankDlg.h"
#include "app/layers/MainMenuUI/RobDlg.h"

void RegisterRankModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Rank, modules::Plain<RankDlg>());
    router.RegisterModule(td::UIModule::PVP, modules::Plain<ArenaDlg>());
    router.RegisterModule(td::UIModule::Rob, modules::Plain<RobDlg>());
    InstallBeRobedPresenter();
}

/*
 * Registers one dialog factory for each campaign and side-mode screen with the module router,
 * keyed by its module id. The mission detail has a factory of its own because it needs the mission
 * id from the opening data; the other entries go through modules::Plain and name just their dialog
 * class.
 */
#include "app/layers/MainMenuUI/CampaignModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/BombDlg.h"
#include "app/layers/MainMenuUI/CollectDlg.h"
#include "app/layers/MainMenuUI/DungeonLayer.h"
#include "app/layers/MainMenuUI/EndlessDlg.h"
#include "app/layers/MainMenuUI/MissionChooseLayer.h"
#include "app/layers/MainMenuUI/MissionLayer.h"
#include "app/layers/MainMenuUI/PlayLayer.h"
#include "app/layers/MainMenuUI/TrialDlg.h"

void RegisterCampaignModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Mission, modules::Plain<MissionChooseLayer>());
    // The mission id is the data; the router has refused a locked one already.
    router.RegisterModule(
        td::UIModule::MissionDetail,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            // Data that is not a number yields a null dialog, so MissionLayer is never created
            // without a mission id.
            return data.isNumber() ? MissionLayer::create(static_cast<int>(data.asInt())) : nullptr;
        });
    router.RegisterModule(td::UIModule::Playground, modules::Plain<PlayLayer>());
    router.RegisterModule(td::UIModule::Dungeon, modules::Plain<DungeonLayer>());
    router.RegisterModule(td::UIModule::Endless, modules::Plain<EndlessDlg>());
    router.RegisterModule(td::UIModule::Bombard, modules::Plain<BombDlg>());
    router.RegisterModule(td::UIModule::Collect, modules::Plain<CollectDlg>());
    router.RegisterModule(td::UIModule::Trial, modules::Plain<TrialDlg>());
}

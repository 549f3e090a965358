/*
 * Ties five module ids to factories for their dialogs, so that these are opened by id through the
 * router; Pack is built without data, the other four from the data given at opening.
 */
#include "app/layers/MainMenuUI/ItemModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/BackpackDlg.h"
#include "app/layers/MainMenuUI/ItemComposeDlg.h"
#include "app/layers/MainMenuUI/ItemDecomposeDlg.h"
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/layers/MainMenuUI/ItemSellDlg.h"
#include "app/layers/MainMenuUI/ItemSourceDlg.h"
#include "app/widgets/TouchIcon.h"

void RegisterItemModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Pack, modules::Plain<BackpackDlg>());
    router.RegisterModule(td::UIModule::ItemDetail, modules::FromData<ItemDetailDlg>());
    router.RegisterModule(td::UIModule::Compose, modules::FromData<ItemComposeDlg>());
    router.RegisterModule(td::UIModule::Decompose, modules::FromData<ItemDecomposeDlg>());
    router.RegisterModule(td::UIModule::ItemSell, modules::FromData<ItemSellDlg>());
    // ItemSourceDlg has no module id, so its factory is stored in TouchIcon instead; assigning
    // again replaces the earlier one.
    TouchIcon::ItemSourceFactory() = [](int itemId) -> engine::Ptr<BaseDlg> {
        return ItemSourceDlg::create(itemId);
    };
}

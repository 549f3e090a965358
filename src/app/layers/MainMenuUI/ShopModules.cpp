/*
 * Fills the router returned by g_MC() with the shop-side dialogs, one registration per module id.
 * The entries differ in the modules:: helper that wraps the dialog class: Plain, FromData,
 * FromSubIndex, or FromDataAndSubIndex for the store.
 */
#include "app/layers/MainMenuUI/ShopModules.h"

#include "app/ModuleControl.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/MainMenuUI/DrawCardDlg.h"
#include "app/layers/MainMenuUI/FirstChargeDlg.h"
#include "app/layers/MainMenuUI/GoldBuyDlg.h"
#include "app/layers/MainMenuUI/SoldierRewardBagDlg.h"
#include "app/layers/MainMenuUI/StoreDlg.h"
#include "app/layers/MainMenuUI/SupplyDlg.h"
#include "app/layers/MainMenuUI/TopupDlg.h"
#include "app/layers/MainMenuUI/VIPDlg.h"

void RegisterShopModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Supply, modules::Plain<SupplyDlg>());
    router.RegisterModule(td::UIModule::Store, modules::FromDataAndSubIndex<StoreDlg>());
    router.RegisterModule(td::UIModule::Topup, modules::FromSubIndex<TopupDlg>());
    router.RegisterModule(td::UIModule::VIP, modules::FromData<VIPDlg>());
    router.RegisterModule(td::UIModule::FirstCharge, modules::Plain<FirstChargeDlg>());
    router.RegisterModule(td::UIModule::DrawCard, modules::Plain<DrawCardDlg>());
    // Gold and stamina share one dialog class, so the same kind of entry is registered under both
    // ids.
    for (td::UIModule kind : {td::UIModule::BuyGold, td::UIModule::BuyStamina}) {
        router.RegisterModule(kind, modules::FromData<GoldBuyDlg>());
    }
    router.RegisterModule(td::UIModule::SoldierGift, modules::Plain<SoldierRewardBagDlg>());
}

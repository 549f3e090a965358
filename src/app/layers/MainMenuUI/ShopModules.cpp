#include "app/layers/MainMenuUI/ShopModules.h"

#include "app/ModuleControl.h"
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
    router.RegisterModule(td::UIModule::Supply,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return SupplyDlg::create();
                          });
    router.RegisterModule(
        td::UIModule::Store,
        [](const engine::Value& data, const std::vector<int>& subIndex) -> engine::Ptr<BaseDlg> {
            return StoreDlg::create(data, subIndex);
        });
    router.RegisterModule(
        td::UIModule::Topup,
        [](const engine::Value&, const std::vector<int>& subIndex) -> engine::Ptr<BaseDlg> {
            return TopupDlg::create(subIndex);
        });
    router.RegisterModule(td::UIModule::VIP,
                          [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return VIPDlg::create(data);
                          });
    router.RegisterModule(td::UIModule::FirstCharge,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return FirstChargeDlg::create();
                          });
    router.RegisterModule(td::UIModule::DrawCard,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return DrawCardDlg::create();
                          });
    for (td::UIModule kind : {td::UIModule::BuyGold, td::UIModule::BuyStamina}) {
        router.RegisterModule(
            kind, [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                return GoldBuyDlg::create(data);
            });
    }
    router.RegisterModule(td::UIModule::SoldierGift,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return SoldierRewardBagDlg::create();
                          });
}

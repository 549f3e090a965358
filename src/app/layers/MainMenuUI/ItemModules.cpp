#include "app/layers/MainMenuUI/ItemModules.h"

#include "app/ModuleControl.h"
#include "app/layers/MainMenuUI/BackpackDlg.h"
#include "app/layers/MainMenuUI/ItemComposeDlg.h"
#include "app/layers/MainMenuUI/ItemDecomposeDlg.h"
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/layers/MainMenuUI/ItemSellDlg.h"
#include "app/layers/MainMenuUI/ItemSourceDlg.h"
#include "app/widgets/TouchIcon.h"

void RegisterItemModules() {
    ModuleControl& router = g_MC();
    router.RegisterModule(td::UIModule::Pack,
                          [](const engine::Value&, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
                              return BackpackDlg::create();
                          });
    router.RegisterModule(
        td::UIModule::ItemDetail,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return ItemDetailDlg::create(data);
        });
    router.RegisterModule(
        td::UIModule::Compose,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return ItemComposeDlg::create(data);
        });
    router.RegisterModule(
        td::UIModule::Decompose,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return ItemDecomposeDlg::create(data);
        });
    router.RegisterModule(
        td::UIModule::ItemSell,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            return ItemSellDlg::create(data);
        });
    TouchIcon::ItemSourceFactory() = [](int itemId) -> engine::Ptr<BaseDlg> {
        return ItemSourceDlg::create(itemId);
    };
}

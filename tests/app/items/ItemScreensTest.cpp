// Every item screen drawn headless to build/.../item-screens/NAME.png, for a look: the backpack
// on its misc, equipment and gem tabs, the item detail of a book from the bag and of a gem from
// a shop, the compose, break-down and sell dialogs, and the where-to-get dialog.
#include "app/layers/MainMenuUI/BackpackDlg.h"
#include "app/layers/MainMenuUI/ItemSourceDlg.h"
#include "app/widgets/TabButton.h"
#include "engine/nodes/LayerColor.h"

#include "ItemFixture.h"

namespace itemtest {
namespace {

class ItemScreensTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        setItems({{20003, 4}, {20006, 2}, {20009, 12}, {20110, 5}, {20123, 3}, {30000, 1},
                  {22001, 2}, {21001, 7}, {21002, 3}});
        pushItems({{20004, 1}});  // new
        setWeapons({{11, 1001, 10, 0, 2, 0}, {12, 1101, 3, 0, 1, 0}});
        setGems({{1, 80001, 0}, {2, 80001, 0}, {3, 80001, 0}, {4, 80001, 0}, {5, 80001, 0},
                 {6, 80001, 0}, {7, 80001, 0}, {8, 80003, 0}});
    }
};

std::function<void(engine::Scene&)> opener(td::UIModule id, engine::Value data = {}) {
    return [id, data](engine::Scene&) { g_MC().OpenModule(id, data); };
}

std::function<void(engine::Scene&)> packOn(int tab) {
    return [tab](engine::Scene&) {
        auto* pack = dynamic_cast<BackpackDlg*>(g_MC().OpenModule(td::UIModule::Pack));
        if (pack && tab != 1) {
            pack->scheduleOnce([pack, tab] { pack->GetTabs()->changeCount(tab); }, 1.5f, "tab");
        }
    };
}

TEST_F(ItemScreensTest, EveryItemScreenDrawsToPng) {
    auto backdrop = [](engine::Scene& scene) {
        scene.addChild(engine::LayerColor::create({40, 60, 90, 255}), -100);
    };
    const std::vector<Screen> screens{
        {"backpack-misc", packOn(1), 2.f},
        {"backpack-equipment", packOn(3), 2.5f},
        {"backpack-gems", packOn(5), 2.5f},
        {"detail-book", opener(td::UIModule::ItemDetail, itemData(22001)), 0.5f},
        {"detail-chest", opener(td::UIModule::ItemDetail, itemData(30000)), 0.5f},
        {"detail-gem-shop", opener(td::UIModule::ItemDetail, itemData(80001, 2)), 0.5f},
        {"compose", opener(td::UIModule::Compose, itemData(80001)), 0.5f},
        {"break-down", opener(td::UIModule::Decompose, itemData(20110)), 0.5f},
        {"sell", opener(td::UIModule::ItemSell, itemData(20009)), 0.5f},
        {"sources",
         [](engine::Scene&) { td::popView(ItemSourceDlg::create(21001), false); }, 0.5f},
    };
    drawScreens("item-screens", screens, backdrop);
}

}  // namespace
}  // namespace itemtest

// Every equipment screen drawn headless to build/.../weapon-screens/NAME.png, for a look: the
// dialog on each page (description of a worn piece, the read-only view, the slot page with a
// candidate chosen, the feeding page with food chosen, the star-up page), the break-down dialog
// and the feeding show halfway through.
#include "app/layers/MainMenuUI/WeaponDecomposeDlg.h"
#include "app/layers/MainMenuUI/WeaponUpgradeEffect.h"
#include "engine/nodes/LayerColor.h"

#include "WeaponFixture.h"

namespace weapontest {
namespace {

class WeaponScreensTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        setWeapons({{11, 1001, 3, 120, 1, 1},
                     {12, 1101, 1, 0, 1, 1},
                     {15, 1001, 4, 0, 1},
                     {16, 1001, 5, 0, 2},
                     {17, 1002, 2},
                     {18, 1101, 3, 0, 1}});
        setHero(11, 12);
        setItems({{20009, 6}, {20007, 7}});
    }
};

/// Opens the module with `data`, then runs `then` on the dialog once it has opened.
std::function<void(engine::Scene&)> openThen(engine::Value data,
                                             std::function<void(WeaponDlg&)> then = {}) {
    return [data, then](engine::Scene&) {
        auto* dialog =
            dynamic_cast<WeaponDlg*>(g_MC().OpenModule(td::UIModule::WeaponUpgrade, data));
        if (dialog && then) {
            dialog->scheduleOnce([dialog, then] { then(*dialog); }, 1.6f, "pick");
        }
    };
}

TEST_F(WeaponScreensTest, EveryEquipmentScreenDrawsToPng) {
    auto backdrop = [](engine::Scene& scene) {
        scene.addChild(engine::LayerColor::create({40, 60, 90, 255}), -100);
    };
    const std::vector<Screen> screens{
        {"info-worn", openThen(slotData(11)), 2.f},
        {"info-read-only", openThen(pieceData(1002, true)), 2.f},
        {"slot-candidate",
         openThen(slotData(11), [](WeaponDlg& d) {
             d.GetButton("Button_replace")->setVisible(false);  // as its tap does
             d.ShowWeapons();
             d.OnWeaponClicked(1, 2);
         }),
         2.5f},
        {"slot-empty", openThen(slotData(0, td::WeaponType::Armor)), 2.f},
        {"feeding",
         openThen(slotData(11), [](WeaponDlg& d) {
             d.ShowUpgrade();
             d.UpdateMaterial(0, 1);
             d.UpdateMaterial(0, 1);
             d.UpdateMaterial(2, 1);
         }),
         2.5f},
        {"star-up-low-level", openThen(pieceData(15), [](WeaponDlg& d) { d.ShowEvolve(); }), 2.5f},
        {"star-up-ready", openThen(pieceData(16), [](WeaponDlg& d) { d.ShowEvolve(); }), 2.5f},
        {"break-down",
         [](engine::Scene&) {
             engine::Value data = engine::Value::table();
             data.set("id", 18);
             g_MC().OpenModule(td::UIModule::WeaponDecompose, data);
         },
         0.5f},
        {"feeding-show",
         [this](engine::Scene&) {
             WeaponUpgradeConfig config;
             config.weaponData = *model->GetWeaponData(11);
             config.materials = {{20009, 3}};
             config.weapons = {*model->GetWeaponData(15)};
             td::popView(WeaponUpgradeEffect::create(std::move(config), {}), false);
         },
         1.4f},
    };
    drawScreens("weapon-screens", screens, backdrop);
}

}  // namespace
}  // namespace weapontest

// Every soldier screen drawn headless to build/.../soldier-screens/NAME.png, for a look: the
// camps on an owned soldier, on a locked one and on a top soldier with its skill button, the
// level-up for a soldier and for a hero, the star-up, the skill, the unlock and its showcase,
// and the older hero level-up.
#include "app/layers/MainMenuUI/HeroUpgradeDlg.h"
#include "app/layers/MainMenuUI/UnitEvoDlg.h"
#include "app/layers/MainMenuUI/UnitSkillDlg.h"
#include "app/layers/MainMenuUI/UnitUnlockDlg.h"
#include "engine/nodes/LayerColor.h"

#include "SoldierFixture.h"

namespace soldiertest {
namespace {

class SoldierScreensTest : public SoldierTest {
protected:
    void SetUp() override {
        SoldierTest::SetUp();
        setSoldiers({roleProto(101, 10, 1, 0), roleProto(102, 6, 1, 40),
                     roleProto(105, 33, 4, 0, 3), roleProto(301, 5)});
        setHeroes({herotest::heroProto(1, 1000, 5)});
        setItems(
            {{kSoldierExpItem, 12}, {kBigSoldierExpItem, 3}, {20008, 4}, {21001, 2}, {20006, 4}});
    }
};

TEST_F(SoldierScreensTest, EverySoldierScreenDrawsToPng) {
    auto backdrop = [](engine::Scene& scene) {
        scene.addChild(engine::LayerColor::create({40, 60, 90, 255}), -100);
    };
    auto camps = [](std::vector<int> entry) {
        return [entry](engine::Scene&) { g_MC().OpenModule(td::UIModule::Camp, {}, entry); };
    };
    auto upgrade = [](int type, int id) {
        return [type, id](engine::Scene&) {
            engine::Value data = engine::Value::table();
            data.set("type", type);
            data.set("id", id);
            g_MC().OpenModule(td::UIModule::UpgradeHeroOrSoldier, data);
        };
    };
    const std::vector<Screen> screens{
        {"camps-owned", camps({1, 2}), 2.f},
        {"camps-locked", camps({3, 2}), 2.f},
        {"camps-top-soldier", camps({1, 5}), 2.f},
        {"level-up-soldier", upgrade(3, 102), 0.5f},
        {"level-up-hero", upgrade(1, 1), 0.5f},
        {"star-up", [](engine::Scene&) { td::popView(UnitEvoDlg::create(101), false); }, 0.6f},
        {"skill", [](engine::Scene&) { td::popView(UnitSkillDlg::create(105), false); }, 1.2f},
        {"unlock",
         [](engine::Scene&) {
             td::popView(UnitUnlockDlg::create(302, {200, 60}), false);
         },
         0.6f},
        {"older-hero-level-up",
         [this](engine::Scene&) {
             auto dialog = HeroUpgradeDlg::create();
             dialog->SetData(*model->GetHeroData(1));
             td::popView(dialog, false);
         },
         0.5f},
        {"showcase", [](engine::Scene&) { td::popView(UnitUnlockedDlg::create(302), true); }, 1.5f},
    };
    drawScreens("soldier-screens", screens, backdrop);
}

}  // namespace
}  // namespace soldiertest

// Every window of the dialog framework opened headless over a backdrop and drawn to
// build/.../dialog-screens/NAME.png, for a look.
#include "DialogFixture.h"

#include "app/layers/CommonEvoDlg.h"
#include "app/layers/InterludeLayer.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/RuleInfoDlg.h"
#include "app/layers/WaitingDlg.h"
#include "app/scenes/GuildScene.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/DirectorDrawing.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <functional>

namespace {

using dialogtest::DialogTest;

struct Screen {
    const char* name;
    std::function<void()> open;
    float seconds;  ///< run before the picture
};

TEST_F(DialogTest, EveryWindowDrawsToPng) {
    engine::installDrawingServices();
    model->SetBaseCampLevel(2);
    model->PublicGain(td::WealthType::STAMINA, 35 - model->GetStamina());
    model->PublicGain(td::WealthType::GOLD, 12500 - model->GetGold());
    model->PublicGain(td::WealthType::DIAMOND, 340 - model->GetDiamond());
    InformationManager& info = *InformationManager::GetInstance();
    const std::vector<Screen> screens{
        {"message-box",
         [] {
             MessageBoxParams params;
             params.title = "Leave the battle?";
             params.content = "Your troops go home and the stamina of this fight is spent.";
             params.size = {454, 300};
             params.buttons = {{"Leave", nullptr}, {"Stay", nullptr}};
             params.noPromptCallFunc = [](MessageBoxDlg&) {};
             MessageBoxDlg::create(params)->Show();
         },
         0.1f},
        {"message-box-three-buttons",
         [] {
             MessageBoxParams params;
             params.content = "Choose how to pay for the refresh.";
             params.buttons = {{"Gold", nullptr}, {"Diamonds", nullptr}, {"Cancel", nullptr}};
             MessageBoxDlg::create(params)->Show();
         },
         0.1f},
        {"waiting", [] { td::popView(WaitingDlg::create(), false); }, 0.5f},
        {"rules",
         [] {
             td::popView(RuleInfoDlg::create({"Endless", "Waves come without end.#Every fifth wave "
                                                         "brings a boss.#Your best wave is ranked."}),
                         false);
         },
         0.1f},
        {"interlude",
         [&] {
             scene->addChild(InterludeLayer::createWithStory(
                                 "The enemy has crossed the river.#Hold the bridge until dawn.", {}),
                             td::toInt(td::ZORDER::Info));
         },
         3.f},
        {"info-items", [&] { info.ShowInfoDlg({td::ShowInfo::Item, {{20000, 3}, {1001, 1}, {80001, 2}}, 0}); }, 1.f},
        {"info-skill", [&] { info.ShowInfoDlg({td::ShowInfo::Skill, {{1, 1}}, 0}); }, 1.f},
        {"info-honour", [&] { info.ShowInfoDlg({td::ShowInfo::Honor, {}, 2}); }, 1.f},
        {"level-up", [&] { info.ShowLevelUp(); }, 1.f},
        {"evolution",
         [] {
             HeroData hero;
             hero.quality = 5;
             hero.star = 3;
             hero.heroInfo.head = "UI/icon/head/1000";
             td::popView(CommonEvoDlg::create({hero, std::nullopt}), false);
         },
         1.8f},
        {"achievement", [&] { info.addAchievementText(1); }, 1.f},
        {"top-bar",
         [] {
             auto dialog = engine::make<BaseDlg>(255, true);
             dialog->LoadUI("RuleInfo", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
             dialog->SetTitle("Rules");
             dialog->AddCloseTip();
             td::popView(dialog, false);
         },
         2.f},
        {"guild-stand-in",
         [] { engine::Director::getInstance()->replaceScene(GuildScene::create()); }, 0.1f},
    };
    const std::filesystem::path folder = testsupport::binaryDir() / "dialog-screens";
    std::filesystem::create_directories(folder);
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        InformationManager::GetInstance()->Reset();
        auto fresh = engine::Scene::create();
        engine::Director::getInstance()->replaceScene(fresh);
        run(1.f / 60);
        scene = fresh.get();
        // A backdrop of stripes, so that the masks show.
        for (int i = 0; i < 8; ++i) {
            auto stripe = engine::LayerColor::create(
                i % 2 ? engine::Color4B{46, 92, 140, 255} : engine::Color4B{180, 120, 60, 255},
                142, 640);
            stripe->setPosition(142.f * static_cast<float>(i), 0);
            scene->addChild(stripe, -100);
        }
        screen.open();
        run(screen.seconds);
        const std::filesystem::path png = folder / (std::string(screen.name) + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
    }
}

}  // namespace

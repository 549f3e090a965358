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

namespace {

using dialogtest::DialogTest;

TEST_F(DialogTest, EveryWindowDrawsToPng) {
    model->SetBaseCampLevel(2);
    // `PublicGain` takes a difference, not a new amount, so the current value is subtracted from
    // the wanted one. With 500 gold in hand the next line would ask for 12000. The pictures thus
    // show the same amounts whatever the model starts with.
    model->PublicGain(td::WealthType::STAMINA, 35 - model->GetStamina());
    model->PublicGain(td::WealthType::GOLD, 12500 - model->GetGold());
    model->PublicGain(td::WealthType::DIAMOND, 340 - model->GetDiamond());
    // The rows below that use `info` capture this reference, so it has to be declared before the
    // list and stay in scope until `drawScreens` has run them.
    InformationManager& info = *InformationManager::GetInstance();
    // Each row holds the picture's name, a function that opens the window, and the time it may
    // play before it is drawn: 0.1 for a still message box, 3 for the interlude. The last row
    // opens no window but replaces the whole scene.
    const std::vector<Screen> screens{
        {"message-box",
         [](engine::Scene&) {
             // The box with its optional parts filled in: title, size and `noPromptCallFunc`. The
             // callbacks do nothing, since no button is tapped here.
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
         [](engine::Scene&) {
             // Title, size and `noPromptCallFunc` are left unset, so this picture shows the
             // defaults, with three buttons to fit in.
             MessageBoxParams params;
             params.content = "Choose how to pay for the refresh.";
             params.buttons = {{"Gold", nullptr}, {"Diamonds", nullptr}, {"Cancel", nullptr}};
             MessageBoxDlg::create(params)->Show();
         },
         0.1f},
        {"waiting", [](engine::Scene&) { td::popView(WaitingDlg::create(), false); }, 0.5f},
        {"rules",
         [](engine::Scene&) {
             td::popView(RuleInfoDlg::create({"Endless", "Waves come without end.#Every fifth wave "
                                                         "brings a boss.#Your best wave is ranked."}),
                         false);
         },
         0.1f},
        {"interlude",
         [](engine::Scene& scene) {
             // The interlude is added to the scene by hand with the Info order, not through
             // `popView`, which is why this row uses its scene argument.
             scene.addChild(InterludeLayer::createWithStory(
                                 "The enemy has crossed the river.#Hold the bridge until dawn.", {}),
                             td::toInt(td::ZORDER::Info));
         },
         3.f},
        {"info-items", [&](engine::Scene&) { info.ShowInfoDlg({td::ShowInfo::Item, {{20000, 3}, {1001, 1}, {80001, 2}}, 0}); }, 1.f},
        {"info-skill", [&](engine::Scene&) { info.ShowInfoDlg({td::ShowInfo::Skill, {{1, 1}}, 0}); }, 1.f},
        {"info-honour", [&](engine::Scene&) { info.ShowInfoDlg({td::ShowInfo::Honor, {}, 2}); }, 1.f},
        {"level-up", [&](engine::Scene&) { info.ShowLevelUp(); }, 1.f},
        {"evolution",
         [](engine::Scene&) {
             // Only the fields set here differ from a default hero. The second hero of the pair is
             // left empty.
             HeroData hero;
             hero.quality = 5;
             hero.star = 3;
             hero.heroInfo.head = "UI/icon/head/1000";
             td::popView(CommonEvoDlg::create({hero, std::nullopt}), false);
         },
         1.8f},
        {"achievement", [&](engine::Scene&) { info.addAchievementText(1); }, 1.f},
        {"top-bar",
         [](engine::Scene&) {
             auto dialog = engine::make<BaseDlg>(255, true);
             dialog->LoadUI("RuleInfo", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
             dialog->SetTitle("Rules");
             dialog->AddCloseTip();
             td::popView(dialog, false);
         },
         2.f},
        {"guild-stand-in",
         [](engine::Scene&) { engine::Director::getInstance()->replaceScene(GuildScene::create()); },
         0.1f},
    };
    // A backdrop of stripes, so that the masks show.
    drawScreens("dialog-screens", screens, [](engine::Scene& scene) {
        // Eight stripes of 142 cover a width of 1136: the last starts at 7 * 142 = 994. The order
        // of -100 keeps them below every window that is added with a higher one.
        for (int i = 0; i < 8; ++i) {
            auto stripe = engine::LayerColor::create(
                i % 2 ? engine::Color4B{46, 92, 140, 255} : engine::Color4B{180, 120, 60, 255},
                142, 640);
            stripe->setPosition(142.f * static_cast<float>(i), 0);
            scene.addChild(stripe, -100);
        }
    });
}

}  // namespace

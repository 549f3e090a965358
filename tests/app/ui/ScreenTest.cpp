// A headless screen of the toolkit's pieces (a skinned button with its title, labels, a toast
// and item icons with stars), drawn to ui-toolkit-screen.png in the build folder for a look.
#include "app/utils/IconUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/ui/Button.h"

#include "UiFixture.h"
#include "support/TestSupport.h"

#include <filesystem>

namespace {

using uitest::UiTest;

// Nothing compares the picture with a stored one. The test fails when a piece cannot be built or
// the file cannot be written, and the look itself has to be judged by eye.
TEST_F(UiTest, ToolkitScreenDrawsToPng) {
    engine::installDrawingServices();
    // Covers the whole design area and sits at order -10, behind everything that is added later.
    scene->addChild(engine::LayerColor::create(engine::Color4B{30, 44, 66, 255}, 1136, 640), -10);

    auto title = td::CreateLabel("UI toolkit", td::YELLOW, 36, td::OL_BROWN, 2);
    title->setPosition(568, 590);
    scene->addChild(title);
    td::LabelParams params;
    params.str = "Labels wrap in their box and keep their alignment.";
    params.color = td::LIGHT_BLUE;
    params.dimen = engine::Size{300, 80};
    params.align = engine::TextHAlignment::Center;
    auto wrapped = td::CreateLabel2(params);
    wrapped->setPosition(200, 420);
    scene->addChild(wrapped);

    auto button = td::CreateBtn(td::BtnType::YellowLong);
    button->setName("Button_start_2");
    button->setPosition(568, 200);
    td::BtnSetTitle(button.get(), "Start", 24, td::WHITE);
    scene->addChild(button);
    td::ShowRP(button.get(), true);
    auto greyed = td::CreateBtn(td::BtnType::BlueShort);
    greyed->setName("Button_later_5");
    greyed->setPosition(568, 100);
    // Switched off before its title is set, so the picture also shows a title that is added to a
    // disabled button.
    td::EnableButton(greyed.get(), false);
    td::BtnSetTitle(greyed.get(), "Later");
    scene->addChild(greyed);

    auto item = td::CreateItemIcon(20000, true);
    item->setPosition(850, 400);
    scene->addChild(item);
    // The file name is one that should not exist, so the picture shows how a star icon looks
    // without its item image, with four of five stars lit.
    auto weapon = td::IconWithStar("UI/icon/item/missing.png", 4, 5);
    weapon->setPosition(980, 400);
    scene->addChild(weapon);

    td::alert("Reward claimed");
    td::alert("Not enough gold", true);
    // Gives the two toasts some frames to appear before the frame is saved.
    step(0.3f);

    std::filesystem::path png = testsupport::binaryDir() / "ui-toolkit-screen.png";
    ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
    // The size check catches a nearly empty file. The assertion above comes first because
    // file_size throws when the file does not exist.
    EXPECT_GT(std::filesystem::file_size(png), 1000u);
}

}  // namespace

// Draws the home screen to build/.../home-screens/: after the forced tutorial with cities in
// each state, red points, the collection bar's numbers and the income tooltip; during the
// forced tutorial; and a counter-attack's message box.
#include "app/widgets/IncomeButton.h"
#include "engine/render/DirectorDrawing.h"

#include "HomeFixture.h"

#include <filesystem>

namespace {

using hometest::HomeTest;

class HomeScreensTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        engine::installDrawingServices();
        folder = testsupport::binaryDir() / "home-screens";
        std::filesystem::create_directories(folder);
    }
    void draw(const std::string& name) {
        const std::filesystem::path png = folder / (name + ".png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
    }
    std::filesystem::path folder;
};

TEST_F(HomeScreensTest, TheHomeScreenIsDrawn) {
    giveCities({city(1000), city(1001), city(1002), city(1003), city(1011),
                city(2002, "1,2,3", 10, 1, td::OccupState::Occupieding),
                city(1005, "1,2,3", 10, 1, td::OccupState::Occupieded)});
    registerModule(td::UIModule::Activity);
    enter(std::nullopt, 2);
    g_MC().CloseTopModule();
    run(0.5f);
    notice(td::HBType::Backpack, "", {});
    notice(td::HBType::Mail, "", {});
    notice(td::HBType::BeRobed, "Rook,20001,120,1#3&2#5", {});
    run(1);
    draw("home");

    ProfitBar* bar = home->GetProfitBar(1);
    ASSERT_NE(bar, nullptr);
    touchNode(*bar);
    touchNode(*home->GetIncomeButton());
    run(1);
    draw("home-bar-and-tooltip");

    notice(td::HBType::Occupying, "", {"1003"});
    run(1);
    draw("home-counter-attack");
}

TEST_F(HomeScreensTest, TheHomeScreenDuringTheForcedTutorialIsDrawn) {
    testsupport::SetForcedTutorialOver(false);
    enter(std::nullopt, 2);
    draw("home-tutorial");
}

}  // namespace

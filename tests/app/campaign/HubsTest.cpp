// The play hub and the dungeon hub reached as a player reaches them: their buttons, the tints of
// locked modes, the day texts, and the guide event of every tap.
#include "app/config/dungeon_config.h"
#include "app/layers/MainMenuUI/DungeonLayer.h"
#include "app/layers/MainMenuUI/MissionChooseLayer.h"
#include "app/layers/MainMenuUI/PlayLayer.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"

#include "CampaignFixture.h"

namespace {

using campaigntest::CampaignTest;

class HubsTest : public CampaignTest {
protected:
    std::size_t guideEvents(td::UIModule id) const {
        std::size_t n = 0;
        for (const auto& [name, payload] : dialogEvents.raised) {
            n += name == td::GUIDE_FINISHED && payload == std::to_string(td::toInt(id));
        }
        return n;
    }
};

TEST_F(HubsTest, ThePlayHubTintsLockedModesAndStillRoutesTheirTaps) {
    campaigntest::PlayerSetup setup;
    setup.camp = 3;  // the arena needs 5, the dungeon hub a won Ironwell
    joinAs(setup);
    giveCities({});
    PlayLayer* hub = open<PlayLayer>(td::UIModule::Playground);
    ASSERT_NE(hub, nullptr);
    run(0.1f);
    EXPECT_EQ(nodeOf(*hub, "Button_arena")->getColor(), td::BTN_PRESSED_COLOR);
    EXPECT_EQ(nodeOf(*hub, "Button_dungeon")->getColor(), td::BTN_PRESSED_COLOR);
    EXPECT_EQ(nodeOf(*hub, "Button_mission")->getColor(), td::WHITE);
    EXPECT_NE(nodeOf(*hub, "Button_mission")->getChildByName("RedPoint"), nullptr);

    touchNode(*nodeOf(*hub, "Button_dungeon"));
    EXPECT_EQ(guideEvents(td::UIModule::Playground), 1u);
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::Dungeon));
    EXPECT_FALSE(lastToast().empty());  // the router's refusal

    touchNode(*nodeOf(*hub, "Button_mission"));
    EXPECT_EQ(guideEvents(td::UIModule::Playground), 2u);
    EXPECT_EQ(nodeOf(*hub, "Button_mission")->getChildByName("RedPoint"), nullptr);
    EXPECT_EQ(g_MC().GetShowingModules(),
              (std::vector<td::UIModule>{td::UIModule::Mission, td::UIModule::Playground}));
    EXPECT_EQ(childrenOf<MissionChooseLayer>().size(), 1u);
}

TEST_F(HubsTest, TheDungeonHubShowsEveryModeOpenOnEveryDay) {
    campaigntest::PlayerSetup setup;
    setup.camp = 10;
    joinAs(setup);
    giveCities({city(1003)});
    DungeonLayer* hub = open<DungeonLayer>(td::UIModule::Dungeon);
    ASSERT_NE(hub, nullptr);
    const char* days[] = {"Monday,Saturday", "Tuesday,Saturday", "Wednesday,Saturday",
                          "Thursday,Sunday", "Friday,Sunday"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(DungeonLayer::GetDateStr(config::dungeon_config[std::size_t(i)].open), days[i]);
        EXPECT_TRUE(hub->CheckOpen(config::dungeon_config[std::size_t(i)].open));
        auto* picture = dynamic_cast<engine::Sprite*>(
            nodeOf(*hub, "Panel_bg")->getChildByName("Image_picture" + std::to_string(i + 1)));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTexture()->name().find("#grey"), std::string::npos);  // in colour
    }
    // The hub's weekday is the server day in local time: the test clock's 1970-01-01, a Thursday.
    EXPECT_EQ(hub->GetWeekday(), 4);

    touchNode(*nodeOf(*hub, "Button_2"));  // the trial tower opens at base level 10
    EXPECT_EQ(guideEvents(td::UIModule::Dungeon), 1u);
    ASSERT_TRUE(g_MC().IsModuleShowing(td::UIModule::Trial));
    g_MC().CloseTopModule();
    EXPECT_EQ(g_MC().GetShowingModules(), std::vector<td::UIModule>{td::UIModule::Dungeon});
    // A locked mode (the bombardment needs base level 14): the router's toast, and the tap
    // still reports to the guide.
    touchNode(*nodeOf(*hub, "Button_5"));
    EXPECT_EQ(guideEvents(td::UIModule::Dungeon), 2u);
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::Bombard));
    EXPECT_EQ(lastToast(), td::FormatText(g_LM().getBy("tipmsg10001"), {"14"}));
}

TEST_F(HubsTest, EveryModeOfTheDungeonHubOpensFromItsButton) {
    joinAs({});  // base level 30
    giveCities({city(1003)});
    DungeonLayer* hub = open<DungeonLayer>(td::UIModule::Dungeon);
    ASSERT_NE(hub, nullptr);
    const std::pair<int, td::UIModule> modes[] = {{2, td::UIModule::Trial},
                                                  {3, td::UIModule::Endless},
                                                  {4, td::UIModule::Collect},
                                                  {5, td::UIModule::Bombard}};
    for (const auto& [button, module] : modes) {
        SCOPED_TRACE(button);
        touchNode(*nodeOf(*hub, "Button_" + std::to_string(button)));
        EXPECT_EQ(g_MC().GetShowingModules(),
                  (std::vector<td::UIModule>{module, td::UIModule::Dungeon}));
        g_MC().CloseTopModule();
        answerAll();  // the entry's first request, if it sent one
    }
}

}  // namespace

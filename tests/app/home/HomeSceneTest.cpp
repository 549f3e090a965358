// The home scene itself: what it shows from the player, the top row by its conditions, every
// button opening its module, the entry (with and without a module to reopen, no input before
// it has finished), the forced tutorial's limits, the map's taps and drags, and the coins.
#include "app/ActivityDataManager.h"
#include "app/GuideManager.h"
#include "app/utils/RandomUtils.h"
#include "app/widgets/IncomeButton.h"
#include "app/widgets/RollNumberLabel.h"
#include "engine/text/Label.h"

#include "HomeFixture.h"

namespace {

using hometest::HomeTest;
using td::UIModule;

/// Always the lowest choice: coin ticks of 2 and the first pending marker.
class LowestRandom : public td::RandomSource {
public:
    int Next(int lo, int) override { return lo; }
};

// Keeps the order of the entries, so one comparison covers both which buttons the row holds and
// where each stands.
std::vector<UIModule> modulesOf(const std::vector<MainMenuScene::TopBtnConfig>& list) {
    std::vector<UIModule> modules;
    for (const auto& entry : list) {
        modules.push_back(entry.module);
    }
    return modules;
}

// The expected values are those the fixture's default player is joined with: Tess, level 30, 80
// stamina, 1200 gold. Power and maximum stamina are read from the model, so the test does not
// repeat their formulas.
TEST_F(HomeTest, ThePlayerCardShowsThePlayersValues) {
    enter();
    EXPECT_EQ(home->GetNameLabel()->getString(), "Tess");
    EXPECT_EQ(home->GetLevelLabel()->getString(), "LV.30");
    EXPECT_EQ(home->GetPowerLabel()->getString(),
              "Power:" + std::to_string(model->GetTotalPower()));
    EXPECT_EQ(home->GetStaminaLabel()->getString(),
              "80/" + std::to_string(model->GetMaxStamina()));
    EXPECT_EQ(home->GetGoldLabel()->getString(), "1200");

    // Gold rolls towards the new value; the stamina label changes at once.
    model->PublicGain(td::WealthType::GOLD, 300);
    model->PublicGain(td::WealthType::STAMINA, 5);
    td::dispatchEvent(td::USERWEALTH_CHANGED);
    EXPECT_EQ(home->GetStaminaLabel()->getString(),
              "85/" + std::to_string(model->GetMaxStamina()));
    // One frame after the event the roll from 1200 must still be under way; a label that jumped
    // straight to 1500 would fail here. A further second is enough for it to arrive.
    run(1.f / 60);
    EXPECT_NE(home->GetGoldLabel()->getString(), "1500");
    run(1);
    EXPECT_EQ(home->GetGoldLabel()->getString(), "1500");
}

TEST_F(HomeTest, TheTopRowListsItsButtonsByTheirConditionsFromTheRight) {
    struct Case {
        int signDay;
        const char* charges;
        std::vector<UIModule> shown;
    };
    // A sign-in count of 3 brings the sign-in button and 7 leaves it out. The first charge button
    // goes only with "2": both an empty string and "1" keep it.
    const Case cases[] = {
        {7, "2", {UIModule::Mail, UIModule::Activity}},
        {3, "", {UIModule::Mail, UIModule::Activity, UIModule::NewSignIn, UIModule::FirstCharge}},
        {7, "1", {UIModule::Mail, UIModule::Activity, UIModule::FirstCharge}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signDay);
        // Joins anew for each row, so the conditions are worked out from a fresh login and not
        // from the previous row's player.
        joinWith([&](korvat::UserDetail& detail) {
            detail.set_sign_day(c.signDay);
            detail.set_money_type(c.charges);
        });
        enter();
        // A video advert ready on this machine's bridge comes last, opening the gift page.
        std::vector<UIModule> shown = c.shown;
        // Stops the test if no advert is ready, since the expected list below counts on its
        // button.
        ASSERT_TRUE(ActivityDataManager::GetInstance()->CanShowVideoAd());
        shown.push_back(UIModule::VideoAd);
        EXPECT_EQ(modulesOf(home->GetTopBtnsConfig()), shown);
        EXPECT_EQ(home->GetTopBtnsConfig().back().data, engine::Value(4));
        // The sizes must agree before the loop, because `at` throws for a module that has no
        // button.
        ASSERT_EQ(home->GetTopBtns().size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            engine::ui::Button* top = home->GetTopBtns().at(shown[i]);
            // The first button stands at 1070 and each further one 105 to its left: 965, 860, 755.
            EXPECT_FLOAT_EQ(top->getPositionX(), 1175.f - 105.f * static_cast<float>(i + 1));
            EXPECT_FLOAT_EQ(top->getPositionY(), 520.f);
        }
    }
    // The first charge's button moves at once into the place of the sign-in's when that goes.
    joinWith([](korvat::UserDetail& detail) {
        // With these values the row is mail, activity, sign-in, first charge, advert, so the
        // charge button starts in fourth place at 755.
        detail.set_sign_day(3);
        detail.set_money_type("");
    });
    enter(std::nullopt, 1);
    engine::ui::Button* charge = home->GetTopBtns().at(UIModule::FirstCharge);
    EXPECT_FLOAT_EQ(charge->getScaleX(), 1.f);
    // Four signed days take the count from 3 to 7, where the sign-in button no longer belongs in
    // the row.
    model->UpdateSignInDay(false);
    model->UpdateSignInDay(false);
    model->UpdateSignInDay(false);
    model->UpdateSignInDay(false);
    td::dispatchEvent(td::TOTAL_CHARGE_CHANGE);
    EXPECT_EQ(home->GetTopBtns().count(UIModule::NewSignIn), 0u);
    // The same pointer shows that the button was kept and moved, not built again.
    EXPECT_EQ(home->GetTopBtns().at(UIModule::FirstCharge), charge);
    // 860 is the third place. No frame runs between the event and this check, so a move spread
    // over time would fail.
    EXPECT_FLOAT_EQ(charge->getPositionX(), 1175.f - 315.f);
    EXPECT_FLOAT_EQ(charge->getScaleX(), 1.f);
}

TEST_F(HomeTest, EveryButtonOpensItsModule) {
    const std::pair<const char*, UIModule> buttons[] = {
        {"Button_strength", UIModule::BuyStamina}, {"Button_gold", UIModule::BuyGold},
        {"Button_diamond", UIModule::Topup},       {"Button_head", UIModule::PlayerInfo},
        {"Button_1", UIModule::Strengthen},        {"Button_2", UIModule::Pack},
        {"Button_3", UIModule::Supply},            {"Button_4", UIModule::Task},
        {"Button_5", UIModule::Friend},            {"Button_battle", UIModule::Playground},
    };
    for (const auto& [name, module] : buttons) {
        registerModule(module);
    }
    registerModule(UIModule::Mail);
    registerModule(UIModule::Activity);
    giveCities({city(1001)});  // the codex opens once city 1001 is won
    registerModule(UIModule::Pokedex);
    enter();
    g_MC().CloseTopModule();  // the activity dialog of the first visit
    run(0.5f);
    for (const auto& [name, module] : buttons) {
        SCOPED_TRACE(name);
        dialogEvents.raised.clear();
        touchNode(*button(name));
        EXPECT_EQ(built[module], 1);
        EXPECT_TRUE(g_MC().IsModuleShowing(module));
        // Closing and running some frames lets each dialog leave before the next button is
        // touched.
        g_MC().CloseTopModule();
        run(0.5f);
    }
    touchNode(*button("Button_6"));
    EXPECT_EQ(built[UIModule::Pokedex], 1);
    g_MC().CloseTopModule();
    touchNode(*home->GetTopBtns().at(UIModule::Mail));
    EXPECT_EQ(built[UIModule::Mail], 1);
}

TEST_F(HomeTest, BottomButtonsTellTheGuideBeforeOpening) {
    registerModule(UIModule::Task);
    enter();
    g_MC().CloseTopModule();
    // Drops what entering and closing raised, so that the first event recorded below comes from
    // the touch.
    dialogEvents.raised.clear();
    touchNode(*button("Button_4"));
    ASSERT_FALSE(dialogEvents.raised.empty());
    // The report carries the number of the main menu, where the button sits, and not that of the
    // task module it opens.
    EXPECT_EQ(dialogEvents.raised.front(),
              (std::pair<std::string, std::string>{std::string(td::GUIDE_FINISHED),
                                                   std::to_string(td::toInt(UIModule::MainMenu))}));
}

TEST_F(HomeTest, AModuleNotBuiltAnswersWithTheRoutersNotice) {
    enter();
    g_MC().CloseTopModule();
    touchNode(*button("Button_2"));
    EXPECT_EQ(lastToast(), ModuleControl::kNotAvailable);
    EXPECT_TRUE(g_MC().IsAllModuleClose());
}

TEST_F(HomeTest, ALockedLookButtonStillAsksTheRouterWhichRefusesIt) {
    registerModule(UIModule::Pokedex);
    enter();
    g_MC().CloseTopModule();
    engine::ui::Button* codex = button("Button_6");
    EXPECT_EQ(codex->getNormalFile(), "UI/mainmenu_new/6-3.png");
    ASSERT_EQ(home->GetLockedBtns().count(UIModule::Pokedex), 1u);
    touchNode(*codex);
    EXPECT_EQ(built[UIModule::Pokedex], 0);
    // The refusal names the mission through its localized text; only that part is looked for, so
    // the rest of the wording may change.
    EXPECT_NE(lastToast().find(g_LM().getBy("mis1001n")), std::string::npos) << lastToast();
    // The strengthen button's look follows the base camp, which this player has open.
    EXPECT_EQ(button("Button_1")->getNormalFile(), "UI/mainmenu_new/1-1.png");
}

TEST_F(HomeTest, NoInputIsTakenBeforeTheEntryHasFinished) {
    registerModule(UIModule::Playground);
    engine::Ptr<MainMenuScene> fresh = MainMenuScene::create();
    engine::Director::getInstance()->replaceScene(fresh);
    // `button()` looks nodes up through `home`, so it has to point at the new scene before the
    // first touch.
    home = fresh.get();
    scene = home;
    run(1.f / 60);
    EXPECT_FALSE(home->DidEnter());
    EXPECT_TRUE(home->HasForgroundMask());
    g_MC().CloseTopModule();
    touchNode(*button("Button_battle"));
    EXPECT_EQ(built[UIModule::Playground], 0);
    // The entry ends somewhere between the first frame and about 0.12 s; the same touch that was
    // ignored before then opens the module.
    run(0.1f);
    EXPECT_TRUE(home->DidEnter());
    EXPECT_FALSE(home->HasForgroundMask());
    touchNode(*button("Button_battle"));
    EXPECT_EQ(built[UIModule::Playground], 1);
}

TEST_F(HomeTest, AModuleToReopenOpensAtOnceAndSkipsTheGreeting) {
    registerModule(UIModule::Activity);
    registerModule(UIModule::Mission);
    // A single frame is enough here, whereas an entry without a module is still unfinished after
    // one.
    enter(UIModule::Mission, 1.f / 60);
    EXPECT_TRUE(home->DidEnter());
    EXPECT_EQ(built[UIModule::Mission], 1);
    EXPECT_EQ(built[UIModule::Activity], 0);
    // The flag stays unset, so this entry has not used up the login's greeting.
    EXPECT_FALSE(model->HadEnteredMainMenu());
}

TEST_F(HomeTest, TheForcedTutorialHidesTheTopRowAndIgnoresAModuleToReopen) {
    registerModule(UIModule::Mission);
    // Has to follow the join in SetUp, which marks the tutorial as over; another `joinWith` would
    // undo this line.
    testsupport::SetForcedTutorialOver(false);
    enter(UIModule::Mission);
    EXPECT_TRUE(home->GetTopBtns().empty());
    EXPECT_EQ(built[UIModule::Mission], 0);
    // A drag is not told apart from a tap yet.
    engine::Node* map = home->FindUINode("Panel_bg");
    const engine::Vec2 at = map->convertToWorldSpace({100, 300});
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    // The touch is sent in its separate phases because the moving flag is only of interest between
    // the move and the end.
    input->dispatchTouchBegan(1, at);
    input->dispatchTouchMoved(1, at + engine::Vec2(40, 0));
    EXPECT_FALSE(home->IsPanelBgMoving());
    input->dispatchTouchEnded(1, at + engine::Vec2(40, 0));

    // The scene is not entered again: the same drag now counts, so the limit is looked up during
    // the touch.
    testsupport::SetForcedTutorialOver(true);
    input->dispatchTouchBegan(1, at);
    input->dispatchTouchMoved(1, at + engine::Vec2(40, 0));
    EXPECT_TRUE(home->IsPanelBgMoving());
    input->dispatchTouchEnded(1, at + engine::Vec2(40, 0));
    EXPECT_FALSE(home->IsPanelBgMoving());
    // Its end makes the top row.
    td::dispatchEvent(td::FORCE_GUIDE_OVER);
    EXPECT_FALSE(home->GetTopBtns().empty());
}

TEST_F(HomeTest, CoinsFlyFromEveryCityOncePerRound) {
    LowestRandom lowest;
    // Set before entering, so that draws made while the scene starts are fixed too.
    td::SetRandomSource(&lowest);
    giveCities({city(1000), city(1001), city(1002)});
    enter(std::nullopt, 0.2f);
    // The counts below rest on one marker for each of the three cities.
    ASSERT_EQ(home->GetMissionItems().size(), 3u);
    // Ticks every 5 s; the first coin on the third tick, then every second tick.
    run(14.8f);
    EXPECT_EQ(home->GetCoinsLaunched(), 0);
    // About 15.4 s have passed since entry, just beyond the third tick; the next two runs end just
    // beyond the fifth and the seventh.
    run(0.4f);
    EXPECT_EQ(home->GetCoinsLaunched(), 1);
    run(10);
    EXPECT_EQ(home->GetCoinsLaunched(), 2);
    EXPECT_EQ(home->GetPendingCoinCount(), 1u);
    run(10);
    EXPECT_EQ(home->GetCoinsLaunched(), 3);
    // The third coin empties the round, and the pending list is filled again with all three cities
    // at once.
    EXPECT_EQ(home->GetPendingCoinCount(), 3u);  // the next round
    // `lowest` is a local of this test, so the pointer to it is taken back before it goes.
    td::SetRandomSource(nullptr);
}

TEST_F(HomeTest, APlayerWithoutCitiesHasAnEmptyMapAndNoCoins) {
    // Thirty seconds reach well past the third tick, when a player with cities would have launched
    // a coin.
    enter(std::nullopt, 30);
    EXPECT_TRUE(home->GetMissionItems().empty());
    EXPECT_EQ(home->GetCoinsLaunched(), 0);
    std::string badge;
    // Finds the badge by type among the button's children. Without a label the string stays empty
    // and the comparison below fails.
    for (const auto& child : home->GetIncomeButton()->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            badge = label->getString();
        }
    }
    EXPECT_EQ(badge, g_LM().getBy("a00017") + ":0/32");
}

}  // namespace

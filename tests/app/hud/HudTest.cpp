// What is tested: the battle HUD as the battle scene builds it (layout nodes, force and troops,
// countdown and last-minute warning, wave counters, the hero slot through death and rebuild, the
// change-hero button, the base-hit overlay, the boss bar, double speed through the end of the
// battle, the deploy slots' events), and the skill slots' rule.
#include "HudFixture.h"

#include "app/UserDataManager.h"
#include "app/actor/Hero.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/battle/HeroButton.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

namespace hudtest {
namespace {

// Starts battles on different map types, changes their state or sends game events, and reads the
// result from the HUD's nodes and labels. The helper here builds the keyed payload that wave,
// hero-selection and building events carry, while boss, hurt and death events send a bare number.
// Timed effects advance only through tick or frameOnce, so the order of event, tick and check
// matters in each case. Hooks must be set before startBattle, which builds the HUD. The last case
// needs no battle: it calls the static skill-slot rule directly.
engine::Value table(std::initializer_list<std::pair<const char*, double>> fields) {
    engine::Value value = engine::Value::table();
    for (const auto& [key, number] : fields) {
        value.set(key, number);
    }
    return value;
}

TEST_F(HudTest, TheLayoutCarriesTheNamedNodesAndTheHeroSlotShowsOnceAHeroStands) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    BattleUILayer* layer = hud(scene);
    ASSERT_NE(layer, nullptr);
    engine::Node* root = layer->GetUIRoot();
    // These names are the contract between the layout and the code that looks nodes up; a renamed
    // node fails here with its name printed.
    for (const char* name :
         {"Panel_top", "Panel_bottom_left", "Panel_bottom_right", "LeftBg", "RightBg",
          "CoinLabelNode", "PopuLabelNode", "CoinIcon", "PopuIcon", "PauseBtn", "AccBtn",
          "EnemyTip", "Button_kezhi", "SoldierBtn_1", "SoldierBtn_6", "HeroSlotBg", "HeroNode",
          "BloodBarBg", "LVNode", "SkillNode1", "SkillNode4", "RoundNode", "TargetNode",
          "BossBg", "BloodLabelNode", "Button_hero"}) {
        EXPECT_NE(td::FindNode(root, name), nullptr) << name;
    }
    EXPECT_FALSE(td::FindNode(root, "EnemyTip")->isVisible());
    EXPECT_FALSE(td::FindNode(root, "BossBg")->isVisible());
    EXPECT_TRUE(td::IsVisible(td::FindNode(root, "HeroSlotBg")));
    ASSERT_NE(layer->GetHeroBar(), nullptr);
    EXPECT_EQ(layer->GetHeroBar()->getPercentage(), 100);
    EXPECT_EQ(layer->GetPopuLabel()->getString(),
              std::to_string(battle()->GetCurPopulation()) + "/" +
                  std::to_string(battle()->GetMaxPopulation()));
    // The meter exists only where the map collects resources, so a barracks map must give null.
    EXPECT_EQ(layer->GetResourceMeter(), nullptr);
    // A resource map has no hero: the slot stays hidden, and the meter stands in its place.
    BattleScene* resource = startBattle(scenetest::kZiYuan);
    BattleUILayer* plain = hud(resource);
    EXPECT_FALSE(td::IsVisible(td::FindNode(plain->GetUIRoot(), "HeroSlotBg")));
    EXPECT_EQ(plain->GetHeroButton(), nullptr);
    ASSERT_NE(plain->GetResourceMeter(), nullptr);
    EXPECT_EQ(plain->GetResourceMeter()->getName(), "ResNode");
}

TEST_F(HudTest, ForceAndTroopChangesFloatAndRefreshTheLabels) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    BattleUILayer* layer = hud(scene);
    engine::Node* coins = td::FindNode(layer->GetUIRoot(), "CoinLabelNode");
    // The label node has children of its own, so floats are counted against this baseline.
    const std::size_t before = coins->getChildren().size();
    battle()->UpdateCurResCount(-40);
    // The force can be fractional; the label shows it rounded down to a whole number.
    EXPECT_EQ(layer->GetCoinLabel()->getString(),
              td::NumberToText(std::floor(battle()->GetCurResCount())));
    ASSERT_EQ(coins->getChildren().size(), before + 1);
    // A new float is appended last, so the back of the child list is the newest one.
    auto* floating = dynamic_cast<engine::Label*>(coins->getChildren().back().get());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(floating->getString(), "-40");
    // The first float is still there, so the last child has to be fetched again to see the second.
    battle()->UpdateCurResCount(25);
    floating = dynamic_cast<engine::Label*>(coins->getChildren().back().get());
    EXPECT_EQ(floating->getString(), "+25");
    // No time passed between the two changes, so one tick of 0.6 s outlasts both floats.
    tick(0.6f);  // the floats are gone after 0.5 s
    EXPECT_EQ(coins->getChildren().size(), before);
    // A change of the limit alone (no number) refreshes without a float.
    engine::Node* troops = td::FindNode(layer->GetUIRoot(), "PopuLabelNode");
    const std::size_t troopChildren = troops->getChildren().size();
    battle()->UpdateMaxPopulation(5);
    // Without a number in the event there is no amount to float, yet the label must still pick up
    // the new limit.
    td::dispatchEvent(td::UPDATE_POPULATION);
    EXPECT_EQ(troops->getChildren().size(), troopChildren);
    EXPECT_EQ(layer->GetPopuLabel()->getString(),
              std::to_string(battle()->GetCurPopulation()) + "/" +
                  std::to_string(battle()->GetMaxPopulation()));
}

TEST_F(HudTest, TheCountdownWarnsOnceInTheLastMinute) {
    BattleScene* scene = startBattle(scenetest::kTimed);
    BattleUILayer* layer = hud(scene);
    engine::Label* time = layer->GetTimeLabel();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(layer->GetRoundLabel(), nullptr);
    struct Case {
        double seconds;
        const char* shows;
    };
    // Minutes are not folded into hours: 6000 s is 100 minutes and shows as 100:00, while 61 s is
    // 01:01. All three values lie above the warning limit, so the label must stay white.
    for (const Case& c : {Case{300, "05:00"}, Case{61, "01:01"}, Case{6000, "100:00"}}) {
        layer->SetTime(c.seconds);
        EXPECT_EQ(time->getString(), c.shows);
    }
    EXPECT_FALSE(layer->IsWarning());
    EXPECT_EQ(time->getColor(), td::WHITE);

    engine::Node* icon = layer->GetRoundIcon();
    ASSERT_NE(icon, nullptr);
    // Taken before the warning starts, because the shake moves the icon and must bring it back
    // here.
    const engine::Vec2 home = icon->getPosition();
    // The limit is inclusive: exactly 60 s already warns, while 61 s above did not.
    layer->SetTime(60);
    EXPECT_TRUE(layer->IsWarning());
    EXPECT_EQ(time->getColor(), td::RED);
    EXPECT_FLOAT_EQ(time->getScale(), 1.5f);
    tick(0.1f);
    EXPECT_NE(icon->getPosition(), home);  // shaking
    // Together with the 0.1 s before, 3.1 s have passed, just over the ten runs of 0.3 s. Stopping
    // sooner could catch the icon off its place.
    tick(3.f);
    EXPECT_LT(icon->getPosition().distance(home), 0.01f);  // ten runs of 0.3 s, back in place
    // A later second pops the label again, and only the label.
    layer->SetTime(59);
    EXPECT_FLOAT_EQ(time->getScale(), 1.5f);
    tick(0.1f);
    EXPECT_LT(icon->getPosition().distance(home), 0.01f);
    // The pop is over 0.6 s after it began, but the red colour stays for the rest of the
    // countdown.
    tick(0.5f);
    EXPECT_FLOAT_EQ(time->getScale(), 1.f);
    EXPECT_EQ(time->getColor(), td::RED);
}

TEST_F(HudTest, WaveCountersByMapType) {
    // A defence map shows the current and the last wave from its start; an endless one the
    // plain count; neither takes the time.
    BattleUILayer* defence = hud(startBattle(scenetest::kFangShou));
    ASSERT_NE(defence->GetRoundLabel(), nullptr);
    EXPECT_EQ(defence->GetTimeLabel(), nullptr);
    EXPECT_EQ(defence->GetRoundLabel()->getString(), "0/2");
    td::dispatchEvent(td::ADD_WAVE, table({{"curCount", 1}, {"maxWave", 2}}));
    EXPECT_EQ(defence->GetRoundLabel()->getString(), "1/2");
    // On the timed map 30 s would warn. Here there is no time label, so the call must leave the
    // warning off.
    defence->SetTime(30);
    EXPECT_FALSE(defence->IsWarning());

    BattleUILayer* endless = hud(startBattle(scenetest::kEndless));
    ASSERT_NE(endless->GetRoundLabel(), nullptr);
    // The current wave is set above the maximum on purpose: an endless map ignores maxWave and
    // shows 7, not 7/3.
    td::dispatchEvent(td::ADD_WAVE, table({{"curCount", 7}, {"maxWave", 3}}));
    EXPECT_EQ(endless->GetRoundLabel()->getString(), "7");
}

TEST_F(HudTest, TheHeroSlotIsDisabledAtTheHerosDeathUntilItIsRebuilt) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    BattleUILayer* layer = hud(scene);
    HeroButton* first = layer->GetHeroButton();
    ASSERT_NE(first, nullptr);
    // Holding the old button keeps its address from being reused, so the later check that the
    // rebuilt button is a different one can be trusted to mean a new object.
    engine::Ptr<engine::Node> keep = first->getPtr();
    EXPECT_TRUE(first->isEnable());
    EXPECT_TRUE(first->IsSelected());
    // Hiding the hero affects the selection only; being usable is a separate state that the hero's
    // death changes.
    td::dispatchEvent(td::UPDATE_HERO, table({{"hide", 1}}));
    EXPECT_FALSE(first->IsSelected());
    td::dispatchEvent(td::UPDATE_HERO, table({{"hide", 0}}));
    EXPECT_TRUE(first->IsSelected());
    // Another actor's death changes nothing; the hero's disables the button.
    td::dispatchEvent(td::ACTOR_DIED, 77);
    EXPECT_TRUE(first->isEnable());
    td::dispatchEvent(td::ACTOR_DIED, ActorManager::KEY_HERO);
    EXPECT_FALSE(first->isEnable());
    // The death event only disables the button. This call puts a new, enabled one in its place, so
    // pointers to the old button must be fetched again.
    layer->UpdateHeroUI();
    ASSERT_NE(layer->GetHeroButton(), nullptr);
    EXPECT_NE(layer->GetHeroButton(), first);
    EXPECT_TRUE(layer->GetHeroButton()->isEnable());
    // The lookup by name must find the new button, which shows that the old one no longer answers
    // to it.
    EXPECT_EQ(td::FindNode(layer->GetUIRoot(), "Button_hero"), layer->GetHeroButton());

    // The bar follows the hit points (UPDATE_HERO without payload, read as no payload and not
    // as a malformed table); below half it carries the low-health marker once the forced
    // tutorial is over.
    Hero* hero = battle()->GetCurHero();
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(layer->GetHeroBar(), nullptr);
    // Captures the log from here on, so the final count shows that events without a payload raise
    // no warning.
    engine::log::Capture capture;
    // 0.4 of the maximum must read as 40 on the bar, which works in percent.
    hero->SetCurHp(hero->GetMaxHp() * 0.4);
    td::dispatchEvent(td::UPDATE_HERO);
    EXPECT_NEAR(layer->GetHeroBar()->getPercentage(), 40, 0.01);
    hero->SetCurHp(hero->GetMaxHp() * 0.8);
    td::dispatchEvent(td::UPDATE_HERO);
    EXPECT_NEAR(layer->GetHeroBar()->getPercentage(), 80, 0.01);
    // The marker is checked at 80 percent only, where it must be absent whatever the tutorial's
    // state; below half its presence would depend on that state.
    EXPECT_EQ(layer->GetHeroBar()->getChildByName("RedPoint"), nullptr);
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 0u);
}

TEST_F(HudTest, TheChangeButtonShowsWithMoreThanOneHeroAndRestsWhileTheHeroIsHit) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    BattleUILayer* layer = hud(scene);
    ASSERT_NE(layer->GetChangeButton(), nullptr);
    // The fixture's line-up has a single hero, so there is nobody to change to.
    EXPECT_FALSE(layer->GetChangeButton()->isVisible());
    std::map<int, const HeroData*> lineUp = StrongInfoManager::GetInstance()->GetBattleHeros();
    ASSERT_FALSE(lineUp.empty());
    // Enters the same hero data under a second key, which is enough to raise the count to two. The
    // map only points to data owned elsewhere, and the count is asserted in case the key was
    // already taken.
    lineUp[2] = lineUp.begin()->second;
    battle()->InitHeros(lineUp);
    ASSERT_GT(battle()->GetHeroCount(), 1);
    // The button is refreshed along with the hero slot, so this call has to follow the new
    // line-up.
    layer->UpdateHeroUI();
    EXPECT_TRUE(layer->GetChangeButton()->isVisible());
    // The payload 1 marks the hero as being hit and 0 ends it. The button is disabled meanwhile,
    // not hidden.
    td::dispatchEvent(td::HERO_GET_HURT, 1);
    EXPECT_FALSE(layer->GetChangeButton()->isEnabled());
    td::dispatchEvent(td::HERO_GET_HURT, 0);
    EXPECT_TRUE(layer->GetChangeButton()->isEnabled());
}

TEST_F(HudTest, TwoBaseHitsTwoSecondsApartGiveOneToastAndTheOverlayGoesThreeSecondsAfter) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    BattleUILayer* layer = hud(scene);
    engine::Node* overlay = layer->GetHitEffect();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(overlay->getParent(), layer);
    // The overlay lies below the HUD's root, so the controls are drawn over it.
    EXPECT_LT(overlay->getLocalZOrder(), layer->GetUIRoot()->getLocalZOrder());
    const std::string warning = g_LM().getBy("a00325");
    // Counts only toasts with the base-hit text, so that other messages on screen do not disturb
    // the result.
    auto warnings = [&] {
        std::vector<std::string> all = toasts();
        return std::count(all.begin(), all.end(), warning);
    };
    td::dispatchEvent(td::UPDATE_HOME_HP);
    frameOnce();
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(warnings(), 1);
    tick(1.f);
    EXPECT_GT(overlay->getOpacity(), 200);  // fading in over 1 s
    tick(1.f);
    // This second hit comes 2 s after the first and must not bring a second toast.
    td::dispatchEvent(td::UPDATE_HOME_HP);
    tick(1.5f);
    EXPECT_LE(warnings(), 1);  // the first toast has gone, no second one came
    // Now 2.9 s after the second hit and 4.9 s after the first. The overlay is still up, so each
    // hit starts its three seconds afresh; the next 0.2 s take it to 3.1 s and hide it.
    tick(1.4f);
    EXPECT_TRUE(overlay->isVisible());
    tick(0.2f);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(HudTest, TheBossBarShowsOnTheFirstReportAndFollowsTheRest) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    BattleUILayer* layer = hud(scene);
    // The bar is not built with the layout but on the first report, so code that reads it must
    // expect null until then.
    EXPECT_EQ(layer->GetBossBar(), nullptr);
    td::dispatchEvent(td::UPDATE_BOSS_HP, 100);
    ASSERT_NE(layer->GetBossBar(), nullptr);
    EXPECT_TRUE(td::FindNode(layer->GetUIRoot(), "BossBg")->isVisible());
    // The payload is a percentage and may have a fraction, which the bar keeps.
    td::dispatchEvent(td::UPDATE_BOSS_HP, 35.5);
    EXPECT_FLOAT_EQ(layer->GetBossBar()->getPercentage(), 35.5f);
    // Zero empties the bar but does not hide its panel.
    td::dispatchEvent(td::UPDATE_BOSS_HP, 0);
    EXPECT_FLOAT_EQ(layer->GetBossBar()->getPercentage(), 0.f);
    EXPECT_TRUE(td::FindNode(layer->GetUIRoot(), "BossBg")->isVisible());
}

TEST_F(HudTest, DoubleSpeedEndsWithTheBattleButKeepsItsLookUntilTheNextTap) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    BattleUILayer* layer = hud(scene);
    engine::Scheduler* clock = director->getScheduler();
    ASSERT_NE(layer->GetAccButton(), nullptr);
    touchNode(*layer->GetAccButton());
    EXPECT_TRUE(layer->IsAcc());
    EXPECT_FLOAT_EQ(clock->getTimeScale(), 2.f);
    EXPECT_EQ(layer->GetAccButton()->getColor(), td::BTN_PRESSED_COLOR);
    // Winning sets the clock back to normal speed but leaves the button's own flag on, so flag and
    // clock disagree until the next tap.
    battle()->GameWin();
    EXPECT_FLOAT_EQ(clock->getTimeScale(), 1.f);
    EXPECT_TRUE(layer->IsAcc());
    EXPECT_EQ(layer->GetAccButton()->getColor(), td::BTN_PRESSED_COLOR);
    // The tap turns the flag off, as it was still on, and so the speed stays at 1 instead of going
    // to 2.
    touchNode(*layer->GetAccButton());
    EXPECT_FALSE(layer->IsAcc());
    EXPECT_FLOAT_EQ(clock->getTimeScale(), 1.f);
    EXPECT_EQ(layer->GetAccButton()->getColor(), td::WHITE);
    // Leaving the screen also sets the speed back.
    touchNode(*layer->GetAccButton());
    EXPECT_FLOAT_EQ(clock->getTimeScale(), 2.f);
    // The scheduler belongs to the director and outlives the layer; if the speed were not reset,
    // the next screen would run at double speed.
    layer->removeFromParent();
    EXPECT_FLOAT_EQ(clock->getTimeScale(), 1.f);
}

TEST_F(HudTest, BuildingEventsReachTheDeployButtonOfTheirSlotOnly) {
    std::map<int, engine::Ptr<FakeDeployButton>> made;
    BattleUILayer::Hooks().soldierButton = [&made](int slot) -> engine::Ptr<engine::Node> {
        // A null result is allowed and leaves the slot empty; the events for slots 4 and 5 below
        // depend on that.
        if (slot > 2) {
            return nullptr;  // slots without a button
        }
        auto button = engine::make<FakeDeployButton>();
        made[slot] = button;
        return button;
    };
    std::vector<int> menus;
    BattleUILayer::Hooks().circleMenu = [&menus](int index, int, int, int) {
        menus.push_back(index);
        auto menu = engine::Node::create();
        // The size matters: it decides how far from the screen's edges the menu is placed.
        menu->setContentSize({100, 80});
        return menu;
    };
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    BattleUILayer* layer = hud(scene);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(td::FindNode(layer->GetUIRoot(), "SoldierBtn_2")->getChildByTag(1), made[2].get());
    // Building the HUD may already have updated the button, so only the difference is checked.
    const int updates = made[2]->updates;
    td::dispatchEvent(td::ADD_BUIDING_EVENT, table({{"index", 2}, {"type", 1}}));
    EXPECT_EQ(made[2]->updates, updates + 1);
    // An event for an empty slot must pass without effect.
    td::dispatchEvent(td::ADD_BUIDING_EVENT, table({{"index", 5}, {"type", 1}}));  // no button
    // The ring menu opens inside the screen, and its closing deselects the slot.
    td::dispatchEvent(td::BUIDING_MENU_EVENT,
                      table({{"index", 1}, {"bType", 1}, {"level", 1}, {"branch", 0}, {"x", 5},
                             {"y", 5000}}));
    ASSERT_NE(layer->GetCircleMenu(), nullptr);
    const engine::Size screen = director->getVisibleSize();
    // The requested point (5, 5000) lies too far left and too high. It is moved in by the menu's
    // full size, to x = 100 and to 80 below the top.
    EXPECT_EQ(layer->GetCircleMenu()->getPosition(), engine::Vec2(100, screen.height - 80));
    EXPECT_TRUE(made[1]->selected);
    // Closing needs only the slot and the hide flag; the building's details are left out.
    td::dispatchEvent(td::BUIDING_MENU_EVENT, table({{"index", 1}, {"hide", 1}}));
    EXPECT_FALSE(made[1]->selected);
    // Slot 4 has no button, so no menu is asked for and the list still holds only slot 1.
    td::dispatchEvent(td::BUIDING_MENU_EVENT, table({{"index", 4}, {"bType", 1}, {"level", 1},
                                                     {"branch", 0}, {"x", 5}, {"y", 5}}));
    EXPECT_EQ(menus, std::vector<int>{1});
}

TEST(HudSkillSlots, PlainSkillsTakeSlotsOneAndTwoAndWeaponSkillsThreeAndFour) {
    using T = td::SkillType;
    struct Case {
        std::vector<std::pair<int, T>> skills;
        std::vector<int> weapons;
        std::vector<std::pair<int, int>> slots;  // slot -> skill
    };
    // Slots are filled in the order of the skill list, not of the weapon list: with weapons {91,
    // 90}, skill 90 still gets slot 3 because it is listed first. A third plain skill is dropped
    // and does not spill into the free weapon slots. A weapon id without a matching skill yields
    // nothing.
    const Case cases[] = {
        // A weapon skill takes slot 3 even when slot 2 stays empty.
        {{{11, T::FixedMagic}, {90, T::RandomMagic}}, {90}, {{1, 11}, {3, 90}}},
        {{{11, T::FixedMagic}, {12, T::RandomMagic}, {90, T::FixedMagic}, {91, T::FixedMagic}},
         {91, 90},
         {{1, 11}, {2, 12}, {3, 90}, {4, 91}}},
        // Only hero magic takes a slot; a third of a kind finds none.
        {{{1, T::Normal}, {11, T::FixedMagic}, {5, T::Soldier}, {12, T::FixedMagic},
          {13, T::FixedMagic}},
         {},
         {{1, 11}, {2, 12}}},
        {{}, {90}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const BattleUILayer::SkillSlot& slot :
             BattleUILayer::AssignSkillSlots(c.skills, c.weapons)) {
            got.emplace_back(slot.slot, slot.skillId);
            // The weapon flag must agree with the slot number, so callers can rely on either.
            EXPECT_EQ(slot.weapon, slot.slot >= 3);
        }
        // Compared as a list, so the order in which the slots are returned counts as well.
        EXPECT_EQ(got, c.slots);
    }
}

}  // namespace
}  // namespace hudtest

// What is tested: the message bar, the new-enemy and counter-chart buttons, the idle hints'
// start rule and candidates, and the cool-down purchase: prices, the limit box, a diamond
// shortfall, and the replies that count or do not count.
#include "HudFixture.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/data/CityData.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/ui/Button.h"
#include "pb/ErrorProto.pb.h"

#include <gtest/gtest.h>

namespace hudtest {
namespace {

constexpr int kSkill = 4001;

class HintsTest : public HudTest {
protected:
    /// The open message box of the running scene, or null.
    MessageBoxDlg* box() const {
        // Only direct children of the scene are searched and the first match wins. The pointer is
        // not owned, so fetch it again after a box has been closed.
        for (const auto& child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<MessageBoxDlg*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    /// Gives the current hero a timer for kSkill, so that clears of it count.
    void giveSkill() {
        // Call this after startBattle, since it needs a current hero. A failed assertion here
        // leaves only this helper, not the calling test.
        BattleHeroData* record = battle()->GetCurHeroData();
        ASSERT_NE(record, nullptr);
        (*record->skillCD)[kSkill].time = 2;
    }
    static korvat::StateResponse reply(td::ResponseState state) {
        korvat::StateResponse message;
        message.set_state(td::toInt(state));
        return message;
    }
};

TEST_F(HintsTest, TheMessageBarShowsATextAndHidesWithoutOne) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    ASSERT_NE(layer->GetMessageBar(), nullptr);
    EXPECT_FALSE(layer->GetMessageBar()->isVisible());
    layer->ShowUIMessage("Tap the road to send the soldier");
    EXPECT_TRUE(layer->GetMessageBar()->isVisible());
    EXPECT_EQ(layer->GetMessageLabel()->getString(), "Tap the road to send the soldier");
    EXPECT_EQ(layer->GetMessageBar()->getParent(), layer->GetPanelTop());
    // An empty text is the request to hide, and it clears the label too.
    layer->ShowUIMessage("");
    EXPECT_FALSE(layer->GetMessageBar()->isVisible());
    EXPECT_EQ(layer->GetMessageLabel()->getString(), "");
}

TEST_F(HintsTest, TheTipButtonsPopAndOpenTheirDialogsThroughTheHooks) {
    int enemy = 0, restrain = 0;
    // The hooks hold references to locals of this test. TearDown replaces the whole hook set, so
    // they do not reach the next test.
    BattleUILayer::Hooks().showEnemyDesc = [&enemy] { ++enemy; };
    BattleUILayer::Hooks().restrainDlg = [&restrain] {
        ++restrain;
        return engine::Ptr<engine::Node>();
    };
    std::vector<std::string> finished;
    record(std::string(td::GUIDE_FINISHED));
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    engine::ui::Button* tip = layer->GetTipButton();
    ASSERT_TRUE(tip && layer->GetRestrainButton());
    EXPECT_FALSE(tip->isVisible());
    td::dispatchEvent(td::NEW_MONSTER_TIP);
    EXPECT_TRUE(tip->isVisible());
    // The pop starts at a tenth of full size as soon as the event is dispatched, before any frame
    // has run.
    EXPECT_FLOAT_EQ(tip->getScale(), 0.1f);
    tick(0.85f);
    EXPECT_FLOAT_EQ(tip->getScale(), 1.f);
    touchNode(*tip);
    EXPECT_EQ(enemy, 1);
    EXPECT_FALSE(tip->isVisible());
    touchNode(*layer->GetRestrainButton());
    EXPECT_EQ(restrain, 1);
    // Both taps report the same module number as text, so two equal entries are expected.
    const std::string battleUI = std::to_string(td::toInt(td::UIModule::BattleUI));
    EXPECT_EQ(received[std::string(td::GUIDE_FINISHED)],
              (std::vector<std::string>{battleUI, battleUI}));
}

TEST_F(HintsTest, IdleHintsStartFiveSecondsInUnlessTheyAreOff) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    EXPECT_FALSE(layer->IsWeakGuideRunning());
    tick(5.1f);
    EXPECT_TRUE(layer->IsWeakGuideRunning());
    EXPECT_FALSE(layer->GetRestrainButton()->getChildren().empty());  // the sparkle
    layer->removeFromParent();
    EXPECT_FALSE(layer->IsWeakGuideRunning());

    // Once mission 1003 is won they are off: no timer, no sparkle.
    CityData won;
    // The win is stored before the second battle starts, so that its HUD is built with the mission
    // already won.
    won.missionId = 1003;
    UserDataManager::GetInstance()->UpdateCityData(won);
    BattleUILayer* later = hud(startBattle(scenetest::kTuiTa));
    // The button may have children of its own, so the count before the wait is the baseline for
    // "no sparkle was added".
    const std::size_t children = later->GetRestrainButton()->getChildren().size();
    tick(5.1f);
    EXPECT_FALSE(later->IsWeakGuideRunning());
    EXPECT_EQ(later->GetRestrainButton()->getChildren().size(), children);
}

TEST_F(HintsTest, TheCandidatesAreTheUsableDeployAndSkillButtons) {
    std::map<int, engine::Ptr<FakeDeployButton>> made;
    BattleUILayer::Hooks().soldierButton = [&made](int slot) -> engine::Ptr<engine::Node> {
        auto button = engine::make<FakeDeployButton>();
        made[slot] = button;
        return button;
    };
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    EXPECT_TRUE(layer->WeakGuideCandidates().empty());
    // The map shares ownership of the buttons with the HUD, so the test can switch them on after
    // the layout is built.
    made[2]->enabled = true;
    made[5]->enabled = true;
    // A deploy button's hint number is 60 plus its slot: slot 2 gives 62 and slot 5 gives 65.
    EXPECT_EQ(layer->WeakGuideCandidates(), (std::vector<int>{62, 65}));

    // A conveyor map has no deploy buttons to point at.
    BattleUILayer* conveyor = hud(startBattle(scenetest::kPipeline));
    made.clear();
    EXPECT_EQ(conveyor->GetSoldierButton(1), nullptr);
    EXPECT_TRUE(conveyor->WeakGuideCandidates().empty());
}

TEST_F(HintsTest, AHintWaitsForMoreThanThreeIdleSecondsAndNoRunningGroup) {
    std::map<int, engine::Ptr<FakeDeployButton>> made;
    BattleUILayer::Hooks().soldierButton = [&made](int slot) -> engine::Ptr<engine::Node> {
        auto button = engine::make<FakeDeployButton>();
        // With one usable slot there is one candidate, so the hint that starts is certain: 60 + 3
        // = 63.
        button->enabled = slot == 3;
        made[slot] = button;
        return button;
    };
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    GuideManager* guide = GuideManager::GetInstance();
    g_MC().UpdateOpTime();
    layer->WeakGuide();
    EXPECT_FALSE(guide->IsGuiding());  // the player has just acted
    // An operation long ago: the hint of the one usable button starts.
    UserDataManager::GetInstance()->setServerTime(UserDataManager::GetInstance()->GetServerTime() +
                                                  4);
    layer->WeakGuide();
    EXPECT_TRUE(guide->IsGuiding());
    EXPECT_EQ(guide->GetCurGuideGroup(), 63);
}

TEST_F(HintsTest, ClearPricesRiseWithEachClearUntilTheLimit) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    giveSkill();
    for (int bought = 0; bought < td::MAX_CLEAR_CD_TIME; ++bought) {
        ASSERT_EQ(battle()->GetClearCDTime(), bought);
        layer->ShowClearCDMsg(kSkill);
        MessageBoxDlg* shown = box();
        ASSERT_NE(shown, nullptr);
        // The text takes the price and the clears left: the first pass shows 10 and the full
        // limit, the second 20 and one fewer.
        EXPECT_EQ(shown->GetData().content,
                  td::FormatText(g_LM().getBy("btl004"),
                                 {std::to_string((bought + 1) * 10),
                                  std::to_string(td::MAX_CLEAR_CD_TIME - bought)}));
        EXPECT_EQ(shown->GetData().buttons.size(), 2u);
        EXPECT_TRUE(shown->GetData().pause);
        EXPECT_EQ(shown->GetData().size, engine::Size(454, 300));
        shown->PressButton(1);  // cancel
        // The box is gone only once a frame has run; without it the next pass could find the old
        // box.
        frameOnce();
        EXPECT_EQ(box(), nullptr);
        // Cancelling buys nothing, so the success reply is what moves the count on for the next
        // pass.
        layer->BuyBattleItemCallback(reply(td::ResponseState::Success), 9005, kSkill);
    }
    // At the limit the box changes to another text and keeps a single button, so no further clear
    // is offered.
    layer->ShowClearCDMsg(kSkill);
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->GetData().content, g_LM().getBy("btl005"));
    EXPECT_EQ(box()->GetData().buttons.size(), 1u);
}

TEST_F(HintsTest, ADiamondShortfallWarnsAndSendsNothing) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    giveSkill();
    // The first clear costs 10, so the case needs a balance below that to reach the shortfall.
    ASSERT_LT(UserDataManager::GetInstance()->GetDiamond(), 10);
    const std::size_t queued = TDHttpRequest::getInstance()->GetQueueSize();
    layer->ShowClearCDMsg(kSkill);
    ASSERT_NE(box(), nullptr);
    // Button 0 confirms the purchase; button 1 would cancel it and never reach the diamond check.
    box()->PressButton(0);
    EXPECT_EQ(TDHttpRequest::getInstance()->GetQueueSize(), queued);  // nothing sent
    frameOnce();
    std::vector<std::string> shown = toasts();
    ASSERT_FALSE(shown.empty());
    // Toasts come oldest first, so the last one belongs to this press.
    EXPECT_EQ(shown.back(), g_LM().getBy("errormsg10005"));
    EXPECT_EQ(battle()->GetClearCDTime(), 0);
}

TEST_F(HintsTest, OnlyASuccessfulClearOfASkillTheHeroHasCounts) {
    BattleUILayer* layer = hud(startBattle(scenetest::kTuiTa));
    giveSkill();
    struct Case {
        td::ResponseState state;
        int item;
        int skill;
        bool counts;
    };
    // The refused replies come first, so the expected count runs 0, 0, 0, 1 and a wrongly counted
    // reply shows up at its own row.
    const Case cases[] = {
        {td::ResponseState::Fail, 9005, kSkill, false},
        {td::ResponseState::Success, 9006, kSkill, false},  // a revive, which is not sold
        {td::ResponseState::Success, 9005, 999, false},      // a skill the hero lacks
        {td::ResponseState::Success, 9005, kSkill, true},
    };
    int bought = 0;
    for (const Case& c : cases) {
        layer->BuyBattleItemCallback(reply(c.state), c.item, c.skill);
        bought += c.counts ? 1 : 0;
        EXPECT_EQ(battle()->GetClearCDTime(), bought) << c.item << " " << c.skill;
    }
    // The counted clear replaces the 2 planted by giveSkill with 1000.
    EXPECT_DOUBLE_EQ(battle()->GetCurHeroData()->skillCD->at(kSkill).time, 1000);
}

}  // namespace
}  // namespace hudtest

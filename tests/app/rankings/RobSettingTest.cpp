// The defence line-up: the strip of owned heroes then the others greyed, the slot touches (a
// chosen hero takes the slot, a touch without one empties it), no hero in two slots, the saved
// order becoming the slots of the next opening, an empty save, an outside touch closing unsaved,
// and the marks kept when the hero list arrives again.
#include "app/layers/MainMenuUI/RobDlg.h"
#include "app/layers/MainMenuUI/RobSettingDlg.h"
#include "app/utils/LayoutUtils.h"
#include "engine/ui/ListView.h"

#include "RankingsFixture.h"

namespace {

using td::RequestID;

class RobSettingTest : public rankingstest::RankingsTest {
protected:
    void SetUp() override {
        RankingsTest::SetUp();
        joinAsSelf();
        giveCities({city(1003)});  // the robbery opens after this city
        // Owned: 1000, 1100 and 1300; the table also has 1200, 1400 and 1500.
        giveHeroes({{1, 1000, 5}, {2, 1100, 3}, {3, 1300, 2}});
    }
    /// From the robbery's entry by its settings button.
    RobSettingDlg* openFromRob() {
        auto* rob = open<RobDlg>(td::UIModule::Rob);
        EXPECT_NE(rob, nullptr);
        if (!rob) {
            return nullptr;
        }
        answerAll();
        touchNode(*nodeOf(*rob, "Button_set"));
        run(0.1f);
        auto found = childrenOf<RobSettingDlg>();
        return found.empty() ? nullptr : found.front();
    }
    void tapStrip(RobSettingDlg& dialog, int hid) {
        const int position = dialog.PositionOf(hid);
        ASSERT_GT(position, 0) << hid;
        touchNode(*dialog.GetList()->getItem(static_cast<std::size_t>(position - 1)));
    }
    void tapSlot(RobSettingDlg& dialog, int slot) {
        touchNode(*td::FindNode(dialog.GetUIRoot(), "Panel_hero" + std::to_string(slot)));
    }
    std::vector<int> sentHeroes() {
        for (const campaigntest::Posted& message : posted()) {
            if (message.id == RequestID::BattleHero_req) {
                korvat::BattleHeroRequest request;
                request.ParseFromString(message.body);
                EXPECT_EQ(request.type(), 2);
                return {request.heroids().begin(), request.heroids().end()};
            }
        }
        ADD_FAILURE() << "no line-up sent";
        return {};
    }
    void answerSaved(bool ok = true) {
        korvat::StateResponse reply;
        reply.set_state(td::toInt(ok ? td::ResponseState::Success : td::ResponseState::Fail));
        answer({{RequestID::BattleHero_req, &reply}});
        run(1.f);
    }
    int plunder(int hid) const {
        for (const auto& [id, hero] : model->GetHeroData()) {
            if (hero.hid == hid) {
                return hero.plunder_battle;
            }
        }
        return -1;
    }
};

TEST_F(RobSettingTest, TheStripShowsOwnedHeroesFirstAndLockedOnesAfter) {
    RobSettingDlg* dialog = openFromRob();
    ASSERT_NE(dialog, nullptr);
    const auto& heroes = dialog->GetHeroes();
    ASSERT_EQ(heroes.size(), 6u);
    for (std::size_t i = 0; i < heroes.size(); ++i) {
        EXPECT_EQ(heroes[i].isUnlock, i < 3) << i;
    }
    tapStrip(*dialog, 1200);  // locked: not chosen
    EXPECT_EQ(dialog->GetCurrIndex(), 0);
    tapStrip(*dialog, 1100);
    EXPECT_EQ(dialog->GetCurrIndex(), dialog->PositionOf(1100));
}

TEST_F(RobSettingTest, SlotTouchesPlaceReplaceAndEmpty) {
    RobSettingDlg* dialog = openFromRob();
    ASSERT_NE(dialog, nullptr);
    using Slots = std::array<int, 3>;
    struct Step {
        int chooseHid;  ///< 0: no choice before the touch
        int slot;
        Slots after;
    };
    const Step steps[] = {
        {0, 1, {0, 0, 0}},        // an empty slot without a choice: nothing
        {1000, 1, {1000, 0, 0}},  // placed
        {1000, 2, {1000, 0, 0}},  // standing in a slot: cannot be chosen again
        {1100, 1, {1100, 0, 0}},  // replaces the hero there
        {1000, 3, {1100, 0, 1000}},  // the replaced hero is usable again
        {0, 1, {0, 0, 1000}},     // a touch without a choice empties the slot
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.slot);
        if (step.chooseHid) {
            tapStrip(*dialog, step.chooseHid);
        }
        tapSlot(*dialog, step.slot);
        EXPECT_EQ(dialog->GetBattleHeroIds(), step.after);
        EXPECT_EQ(dialog->GetCurrIndex(), 0);
    }
    EXPECT_TRUE(dialog->IsMarked(dialog->PositionOf(1000)));
    EXPECT_FALSE(dialog->IsMarked(dialog->PositionOf(1100)));
}

TEST_F(RobSettingTest, TheSavedOrderBecomesTheSlotsOfTheNextOpening) {
    RobSettingDlg* dialog = openFromRob();
    ASSERT_NE(dialog, nullptr);
    tapStrip(*dialog, 1300);
    tapSlot(*dialog, 2);
    tapStrip(*dialog, 1000);
    tapSlot(*dialog, 3);
    touchNode(*nodeOf(*dialog, "Button_yes_2"));
    EXPECT_EQ(sentHeroes(), (std::vector<int>{1300, 1000}));
    answerSaved(false);  // refused: nothing stored, the dialog stays
    EXPECT_EQ(plunder(1300), 0);
    ASSERT_EQ(childrenOf<RobSettingDlg>().size(), 1u);
    run(1.f);
    touchNode(*nodeOf(*dialog, "Button_yes_2"));
    EXPECT_EQ(sentHeroes(), (std::vector<int>{1300, 1000}));
    answerSaved();
    EXPECT_EQ(plunder(1300), 1);
    EXPECT_EQ(plunder(1000), 2);
    EXPECT_EQ(plunder(1100), 0);
    EXPECT_TRUE(childrenOf<RobSettingDlg>().empty());

    auto again = RobSettingDlg::create();
    EXPECT_EQ(again->GetBattleHeroIds(), (std::array<int, 3>{1300, 1000, 0}));
}

TEST_F(RobSettingTest, AnEmptySaveSendsNoHeroesAndAnOutsideTouchClosesUnsaved) {
    RobSettingDlg* dialog = openFromRob();
    ASSERT_NE(dialog, nullptr);
    tapStrip(*dialog, 1000);
    tapSlot(*dialog, 1);
    touch({3, 3});
    run(0.5f);
    EXPECT_TRUE(childrenOf<RobSettingDlg>().empty());
    EXPECT_EQ(countPosted(RequestID::BattleHero_req), 0u);
    EXPECT_EQ(plunder(1000), 0);

    auto fresh = RobSettingDlg::create();
    td::popView(fresh, false);
    touchNode(*nodeOf(*fresh, "Button_yes_2"));
    EXPECT_TRUE(sentHeroes().empty());
    answerSaved();
    for (int hid : {1000, 1100, 1300}) {
        EXPECT_EQ(plunder(hid), 0) << hid;
    }
}

TEST_F(RobSettingTest, TheHeroesInSlotsKeepTheirMarksWhenTheHeroListArrivesAgain) {
    RobSettingDlg* dialog = openFromRob();
    ASSERT_NE(dialog, nullptr);
    tapStrip(*dialog, 1100);
    tapSlot(*dialog, 1);
    tapStrip(*dialog, 1300);  // chosen, not placed
    answerAll();
    giveHeroes({{1, 1000, 5}, {2, 1100, 3}, {3, 1300, 2}, {4, 1200, 1}});
    EXPECT_EQ(dialog->GetHeroes().size(), 6u);
    EXPECT_TRUE(dialog->GetHeroes()[3].isUnlock);
    EXPECT_EQ(dialog->GetBattleHeroIds(), (std::array<int, 3>{1100, 0, 0}));
    EXPECT_TRUE(dialog->IsMarked(dialog->PositionOf(1100)));
    EXPECT_EQ(dialog->GetCurrIndex(), 0);
    tapStrip(*dialog, 1100);  // still standing in slot 1
    EXPECT_EQ(dialog->GetCurrIndex(), 0);
    tapSlot(*dialog, 1);      // removable
    EXPECT_EQ(dialog->GetBattleHeroIds(), (std::array<int, 3>{0, 0, 0}));
}

}  // namespace

// What is tested: the equipment dialog's three ways of opening (first page, buttons shown and
// enabled, the read-only view of a definition, an id the tables do not know), the experience bar
// up to the cap, the buttons of each page, touches swallowed while it opens and the outside tap
// after; the slot page reached from the hero hub's slot: its rows by candidate count, which
// pieces are candidates, putting on and taking off applied to the player model, one request until
// its reply, a refusal changing nothing, and taking off only after the forced tutorial.
#include "app/utils/FunctionUtils.h"

#include "WeaponFixture.h"

#include <cmath>

namespace weapontest {
namespace {

using Op = WeaponDlg::OpType;

/// Hero 1 wears piece 11 (a sword of its career); 12 is an idle armour of its career, 13 an idle
/// rifle of another career without a break-down row, 14 an idle sword at its top star.
class ModesTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // Fields run id, definition, level, exp, star, hero. Piece 11 is level 3 at star 1 and
        // names hero 1 as its wearer; setHero(11) then fills the hero's side of the same link, so
        // both records agree.
        setWeapons({{11, 1001, 3, 0, 1, 1}, {12, 1101}, {13, 1002}, {14, 1001, 15, 0, 3}});
        setHero(11);
    }
};

TEST_F(ModesTest, TheOpeningDataDecidesTheFirstPageAndTheButtons) {
    // Each pair holds shown and enabled. For the replace and back buttons the second half counts
    // only when the first is true, so {false, true} there just means hidden.
    struct Case {
        const char* name;
        engine::Value data;
        Op page;
        std::pair<bool, bool> replace, upgrade, evo, confirm, back;
        const char* replaceTitle;
    };
    const std::pair<bool, bool> on{true, true}, off{false, false}, grey{true, false};
    const std::vector<Case> cases{
        {"worn slot", slotData(11), Op::Info, on, on, on, {false, true}, {false, true}, "a00235"},
        {"empty slot", slotData(0, td::WeaponType::Armor), Op::Replace, off, off, off, grey, grey,
         nullptr},
        {"owned piece", pieceData(12), Op::Info, on, on, on, {false, true}, {false, true},
         "a00006"},
        {"no break-down row", pieceData(13), Op::Info, {false, true}, on, on, {false, true},
         {false, true}, nullptr},
        {"top star", pieceData(14), Op::Info, on, on, grey, {false, true}, {false, true},
         "a00006"},
        {"read-only", pieceData(1001, true), Op::Info, off, off, off, off, off, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(c.data), nullptr);
        EXPECT_EQ(dialog->GetOpType(), c.page);
        EXPECT_EQ(stateOf("Button_replace").first, c.replace.first);
        // The enabled flag of a hidden button is left unchecked, since the player can't reach it.
        if (c.replace.first) {
            EXPECT_EQ(stateOf("Button_replace").second, c.replace.second);
        }
        if (c.replaceTitle) {
            EXPECT_EQ(herotest::HeroTest::titleOf(button("Button_replace")),
                      g_LM().getBy(c.replaceTitle));
        }
        EXPECT_EQ(stateOf("Button_upgrade_1").first, c.upgrade.first);
        // The evolve button is stricter than the others: when hidden it must also be disabled, so
        // the whole pair is compared.
        EXPECT_EQ(stateOf("Button_evo_1"), (c.evo.first ? c.evo : std::pair{false, false}));
        EXPECT_EQ(stateOf("Button_yes_4").first, c.confirm.first);
        EXPECT_EQ(stateOf("Button_back").first, c.back.first);
        if (c.back.first) {
            EXPECT_EQ(stateOf("Button_back").second, c.back.second);
        }
        // The dialog is closed and given time to leave before the next row opens its own.
        dialog->close();
        run(0.1f);
    }
}

TEST_F(ModesTest, TheReadOnlyViewShowsTheFirstStarOfTheDefinitionOnly) {
    // 1001 is a definition id, not an owned piece, so the dialog has a definition to show but no
    // player record: GetData is null while GetInfo is set. With no record there is no experience,
    // hence no bar.
    open(pieceData(1001, true));
    EXPECT_TRUE(dialog->IsInfoOnly());
    EXPECT_EQ(dialog->GetData(), nullptr);
    ASSERT_TRUE(dialog->GetInfo());
    EXPECT_EQ(textOf("Text_name"), dialog->GetInfo()->name);
    EXPECT_EQ(propTexts(), (std::vector<std::string>{"ATK:40", "Crit:2%"}));
    EXPECT_FALSE(visible("Image_expBg"));
    dialog->close();
    run(0.1f);

    // An owned piece's unique id in a read-only view is read as a definition id: 11 is none, so
    // the view is empty, says so, and offers nothing.
    open(pieceData(11, true));
    EXPECT_EQ(dialog->GetData(), nullptr);
    EXPECT_FALSE(dialog->GetInfo());
    EXPECT_EQ(textOf("Text_desc"), g_LM().getBy("wp00413"));
    for (const char* name :
         {"Button_replace", "Button_upgrade_1", "Button_evo_1", "Button_yes_4", "Button_back"}) {
        EXPECT_FALSE(stateOf(name).first) << name;
    }
    touch({4, 4});
    run(0.2f);
    // The closing may already have finished by now, so a dialog that has left the scene counts as
    // closed too.
    EXPECT_TRUE(dialog->IsClosing() || !dialog->getParent());
}

TEST_F(WeaponTest, TheExperienceBarShowsTheLevelAndItsNeedUpToTheCap) {
    // The cap depends on the star: level 5 at star 1, level 10 at star 2. Below it the bar is exp
    // over need, so 120 of 350 gives about 34.3 percent. At the cap the bar is full although exp
    // is 0, with the need on both sides, as in 800/800.
    struct Case {
        int star, level, exp;
        const char* levelText;
        const char* barText;
        float percent;
        bool max;
    };
    const Case cases[] = {
        {1, 1, 120, "1", "120/350", 100.f * 120 / 350, false},
        {1, 4, 0, "4", "0/800", 0, false},
        {1, 5, 0, " Max", "800/800", 100, true},
        {2, 3, 100, "3", "100/900", 100.f / 9, false},
        {2, 10, 0, " Max", "1750/1750", 100, true},
    };
    std::int64_t uid = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barText);
        // Each row uses a new unique id, from 21 up, so no row opens the piece of the row before.
        setWeapons({{++uid, 1001, c.level, c.exp, c.star}});
        open(pieceData(uid));
        EXPECT_EQ(textOf("Text_level"), c.levelText);
        EXPECT_EQ(dialog->GetExpLabel()->getString(), c.barText);
        EXPECT_NEAR(dialog->GetExpBar()->getPercent(), c.percent, 0.01);
        EXPECT_EQ(dialog->IsMax(), c.max);
        dialog->close();
        run(0.1f);
    }
}

TEST_F(ModesTest, TouchesWhileItOpensDoNothingAndAnOutsideTapThenCloses) {
    watchTouchesBelow();
    // The router is called directly because open() waits 1.6 seconds, by which time the opening
    // would be over and the early touches would prove nothing.
    auto* opened = dynamic_cast<WeaponDlg*>(g_MC().OpenModule(td::UIModule::WeaponUpgrade, pieceData(12)));
    ASSERT_NE(opened, nullptr);
    // The shared pointer keeps the dialog alive for the checks made after it has left the scene.
    dialog = std::static_pointer_cast<WeaponDlg>(opened->getPtr());
    run(0.3f);
    touch({4, 4});
    touchNode(*button("Button_upgrade_1"));
    // About 0.8 seconds in, the dialog is still opening: the outside tap hasn't closed it, and
    // nothing beneath has received a touch. The upgrade tap must not take effect later either, so
    // the page is still Info once the opening ends.
    run(0.5f);
    EXPECT_FALSE(dialog->IsClosing());
    EXPECT_FALSE(dialog->IsActionOver());
    EXPECT_EQ(below, 0);
    run(1.f);
    ASSERT_TRUE(dialog->IsActionOver());
    EXPECT_EQ(dialog->GetOpType(), Op::Info);
    touchNode(*find(*dialog, "Text_desc"));  // inside: stays
    run(0.2f);
    EXPECT_FALSE(dialog->IsClosing());
    // Events raised during the opening are dropped, so the last one checked below comes from the
    // outside tap.
    dialogEvents.raised.clear();
    touch({4, 4});
    // Closing follows the tap after a short delay: not yet after 0.05 seconds, but begun by 0.15.
    run(0.05f);
    EXPECT_FALSE(dialog->IsClosing());
    run(0.1f);
    EXPECT_TRUE(dialog->IsClosing() || !dialog->getParent());
    EXPECT_EQ(below, 0);
    ASSERT_FALSE(dialogEvents.raised.empty());
    EXPECT_EQ(dialogEvents.raised.back().first, td::GUIDE_CONTINUE);
    EXPECT_EQ(guideReports(td::UIModule::WeaponUpgrade), 1u);
}

TEST_F(ModesTest, EachPageShowsItsOwnButtons) {
    open(slotData(11));
    const std::pair<bool, bool> on{true, true};
    // Returns the shown half of the state, so EXPECT_FALSE on it means the button is hidden.
    auto hiddenish = [](std::pair<bool, bool> state) { return state.first; };
    tap("Button_replace");
    EXPECT_EQ(dialog->GetOpType(), Op::Replace);
    EXPECT_FALSE(hiddenish(stateOf("Button_replace")));
    EXPECT_FALSE(hiddenish(stateOf("Button_upgrade_1")));
    EXPECT_FALSE(hiddenish(stateOf("Button_evo_1")));
    EXPECT_TRUE(hiddenish(stateOf("Button_yes_4")));
    EXPECT_EQ(stateOf("Button_back"), on);
    tap("Button_back");
    EXPECT_EQ(dialog->GetOpType(), Op::Info);
    EXPECT_EQ(stateOf("Button_replace"), on);
    EXPECT_FALSE(stateOf("Button_yes_4").first);

    for (const char* page : {"Button_upgrade_1", "Button_evo_1"}) {
        SCOPED_TRACE(page);
        tap(page);
        // "Button_" is seven characters long, so index 7 is the first letter of the page's own
        // name: 'u' for upgrade, 'e' for evo.
        EXPECT_EQ(dialog->GetOpType(), page[7] == 'u' ? Op::Upgrade : Op::Evol);
        for (const char* name : {"Button_replace", "Button_upgrade_1", "Button_evo_1"}) {
            EXPECT_FALSE(hiddenish(stateOf(name))) << name;
        }
        EXPECT_TRUE(hiddenish(stateOf("Button_yes_4")));
        EXPECT_EQ(herotest::HeroTest::titleOf(button("Button_yes_4")), g_LM().getBy("a00009"));
        EXPECT_EQ(stateOf("Button_back"), on);
        // Back returns to the Info page, which the next round needs: the page buttons are hidden
        // on the upgrade and evolve pages and could not be tapped from there.
        tap("Button_back");
        EXPECT_EQ(stateOf("Button_upgrade_1"), on);
    }
}

// ---- the slot page ----------------------------------------------------------------------------

class SlotTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // Counts the HERO_WEAPON_UPGRADE events, by which the tests see that a confirmed change is
        // announced once and a refused one not at all.
        auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            std::string(td::HERO_WEAPON_UPGRADE), [this](engine::EventCustom&) { ++redraws; });
        listeners.push_back(listener);
    }
    // The callback captures this fixture, so it has to leave the dispatcher before the fixture is
    // destroyed; otherwise a later event would write through a dangling pointer.
    void TearDown() override {
        for (auto& listener : listeners) {
            engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
        }
        WeaponTest::TearDown();
    }
    /// The hero hub on its equipment page, then its weapon slot.
    void openFromHub() {
        HeroInfoNewDlg* hub = openHub(std::vector<int>{1});
        ASSERT_NE(hub, nullptr);
        touchNode(*find(*hub, "Button_weapon"));
        run(1.6f);
        // Here the hub opens the dialog, not open(), so the fixture's pointer has to be filled
        // from the running scene.
        for (WeaponDlg* found : childrenOf<WeaponDlg>()) {
            dialog = std::static_pointer_cast<WeaponDlg>(found->getPtr());
        }
        ASSERT_NE(dialog, nullptr);
    }
    int redraws = 0;
    std::vector<engine::Ptr<engine::EventListenerCustom>> listeners;
};

TEST_F(SlotTest, RowsFollowTheCandidatesOfTheHerosCareerAndSlot) {
    // Never candidates: a rifle of another career, an armour, a sword another hero wears.
    const std::vector<Piece> never{{90, 1002}, {91, 1101}, {92, 1001, 1, 0, 1, 2}};
    // A row holds three cells and the first cell of the list is not a candidate, so rows are
    // (count + 1) / 3 rounded up: 2 candidates fill one row, 3 need a second, and 6 make seven
    // cells in three rows.
    for (const auto& [count, rows] : std::vector<std::pair<int, std::size_t>>{
             {0, 1}, {2, 1}, {3, 2}, {5, 2}, {6, 3}}) {
        SCOPED_TRACE(count);
        // Each count begins with a new login and join, after which the feeding guide's end, the
        // pieces and the hero are delivered again.
        GameControl::ClearValueForType(td::GameControlType::Login);
        korvat::UserDetail detail;
        detail.set_camp(20);
        join(1000000, detail);
        setFeedGuideDone(true);
        std::vector<Piece> pieces = never;
        for (int i = 0; i < count; ++i) {
            pieces.push_back({100 + i, 1001});
        }
        setWeapons(pieces);
        setHero(0);
        open(slotData(0));
        ASSERT_EQ(dialog->GetOpType(), Op::Replace);
        EXPECT_EQ(dialog->GetCandidates().size(), static_cast<std::size_t>(count));
        EXPECT_EQ(dialog->GetList()->getItems().size(), rows);
        EXPECT_EQ(herotest::HeroTest::titleOf(button("Button_yes_4")), g_LM().getBy("a00096"));
        // The slot is empty and no candidate is chosen yet, so there is nothing to take off or put
        // on and the button stays disabled.
        EXPECT_FALSE(stateOf("Button_yes_4").second);
        EXPECT_FALSE(stateOf("Button_back").second);
        EXPECT_FALSE(visible("Panel_level"));
        dialog->close();
        run(0.1f);
    }
}

TEST_F(SlotTest, ACandidateForAnEmptySlotShowsEachPropertyAsAGain) {
    setWeapons({{15, 1001, 1}});
    setHero(0);
    open(slotData(0));
    // Column 1 is the list's first cell, so the first candidate sits in column 2. Choosing it
    // changes the confirm title from a00096 to a00086.
    tapCell(1, 2);
    ASSERT_TRUE(dialog->GetRepData());
    EXPECT_EQ(dialog->GetRepData()->id, 15);
    EXPECT_EQ(herotest::HeroTest::titleOf(button("Button_yes_4")), g_LM().getBy("a00086"));
    EXPECT_TRUE(stateOf("Button_yes_4").second);
    EXPECT_TRUE(visible("Panel_level"));
    // An empty slot counts as zero, so the gain equals the full value: 40 attack and 2 percent
    // crit.
    EXPECT_EQ(propTexts(), (std::vector<std::string>{"ATK:40^up(40)", "Crit:2%^up(2%)"}));
    // With a single candidate the third cell is empty; tapping it clears the choice and disables
    // the confirm button again.
    tapCell(1, 3);  // an empty cell
    EXPECT_FALSE(dialog->GetRepData());
    EXPECT_FALSE(stateOf("Button_yes_4").second);
}

TEST_F(SlotTest, PuttingOnAndTakingOffChangeTheModelsOwnRecords) {
    setWeapons({{11, 1001, 1, 0, 1, 1}, {15, 1001, 2}});
    setHero(11);
    openFromHub();
    ASSERT_EQ(dialog->GetOpType(), Op::Info);
    tap("Button_replace");
    // The worn piece 11 is not listed among its own replacements.
    ASSERT_EQ(dialog->GetCandidates(), (std::vector<std::int64_t>{15}));
    tapCell(1, 2);
    // The gain is measured against the worn piece: 46 at level 2 less 40 at level 1 is 6. Crit is
    // equal on both, and a difference of zero is still shown with the up arrow.
    EXPECT_EQ(propTexts(), (std::vector<std::string>{"ATK:46^up(6)", "Crit:2%^up(0%)"}));
    EXPECT_FALSE(stateOf("Button_upgrade_1").second);
    tap("Button_yes_4", 1.f);
    // The first request is still unanswered, so this second tap must post nothing.
    tap("Button_yes_4", 1.f);  // one request until its reply
    ASSERT_EQ(posted(RequestID::EquipWeapon_req).size(), 1u);
    auto request = posted(RequestID::EquipWeapon_req)[0].as<korvat::EquipWeaponRequest>();
    EXPECT_EQ(request.heroid(), 1);
    EXPECT_EQ(request.weaponid(), 15);
    EXPECT_EQ(request.state(), 1);
    answerState(RequestID::EquipWeapon_req, td::ResponseState::Success);
    // One confirmed change touches three records: the hero's slot, the new piece's wearer and the
    // old piece's wearer. If the old piece kept its hero_id, it would not come back as a candidate
    // below.
    EXPECT_EQ(model->GetHeroData(1)->attackSite, 15);
    EXPECT_EQ(model->GetWeaponData(15)->hero_id, 1);
    EXPECT_EQ(model->GetWeaponData(11)->hero_id, 0);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(dialog->GetData()->id, 15);
    EXPECT_EQ(dialog->GetCandidates(), (std::vector<std::int64_t>{11}));
    EXPECT_FALSE(dialog->GetRepData());  // cell 0 is selected again
    EXPECT_EQ(herotest::HeroTest::titleOf(button("Button_yes_4")), g_LM().getBy("a00096"));

    // A refused take-off changes nothing; a confirmed one empties the slot.
    tap("Button_yes_4", 1.f);
    // The first posted request is now the take-off: the same hero slot, but state 0 where putting
    // on sent 1.
    request = posted(RequestID::EquipWeapon_req)[0].as<korvat::EquipWeaponRequest>();
    EXPECT_EQ(request.weaponid(), 15);
    EXPECT_EQ(request.state(), 0);
    answerState(RequestID::EquipWeapon_req, td::ResponseState::Fail);
    EXPECT_EQ(model->GetHeroData(1)->attackSite, 15);
    EXPECT_EQ(redraws, 1);
    // A refusal ends the wait as well, so the same button can send the request again.
    tap("Button_yes_4", 1.f);
    answerState(RequestID::EquipWeapon_req, td::ResponseState::Success);
    EXPECT_EQ(model->GetHeroData(1)->attackSite, 0);
    EXPECT_EQ(model->GetWeaponData(15)->hero_id, 0);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(dialog->GetData(), nullptr);
    // Both swords are idle now and therefore both candidates, while the empty slot leaves nothing
    // to take off until one is chosen.
    EXPECT_EQ(dialog->GetCandidates().size(), 2u);
    EXPECT_FALSE(stateOf("Button_yes_4").second);
    EXPECT_FALSE(stateOf("Button_back").second);
    EXPECT_FALSE(visible("Panel_level"));
}

TEST_F(SlotTest, TakingOffWaitsForTheEndOfTheForcedTutorial) {
    setWeapons({{11, 1001, 1, 0, 1, 1}});
    setHero(11);
    // Set before the dialog opens, so its buttons are built with the tutorial still running.
    testsupport::SetForcedTutorialOver(false);
    open(slotData(11));
    tap("Button_replace");
    EXPECT_EQ(herotest::HeroTest::titleOf(button("Button_yes_4")), g_LM().getBy("a00096"));
    // Piece 11 is worn and the title is the take-off one, so only the unfinished tutorial keeps
    // the button disabled; with the tutorial over, the same state lets the request through.
    EXPECT_FALSE(stateOf("Button_yes_4").second);
    EXPECT_EQ(button("Button_replace")->getChildByName("RedPoint"), nullptr);
}

}  // namespace
}  // namespace weapontest

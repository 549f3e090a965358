// What is tested: the hero unlock (the cost row, the refusal of the last short entry with the
// finger on the short item, an item update making confirm work, no outside close while the
// unlock is under way, the confirmed unlock's flight and reloads); the star-up (its check in
// order, the cost row's places, the confirmed reply raising the star and handing over to the
// popup, a refused one changing nothing); the skill ring (its holes by star, quality and filled
// holes, one fill per hole until its reply, a refused fill redrawn at once, the evolution, the
// bubble without a book, the closed slot); the gem sockets (the first view, socketing and taking
// out applied from the request, the comparison rows); the purchase dialog by source and funds.
#include "app/UserDataManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/MainMenuUI/GemDlg.h"
#include "app/layers/MainMenuUI/HeroBuyDlg.h"
#include "app/layers/MainMenuUI/HeroEquipSkillDlg.h"
#include "app/layers/MainMenuUI/HeroEvoDlg.h"
#include "app/layers/MainMenuUI/HeroUnlockDlg.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/utils/EventUtils.h"
#include "app/widgets/CostRow.h"
#include "app/widgets/TouchIcon.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"

#include "HeroFixture.h"
#include "pb/MallProto.pb.h"

namespace herotest {
namespace {

using Code = td::ErrorCode;

// Reads the text from the errormsg table under the code's number, so the toast checks compare
// error codes and survive a change of wording.
std::string errorText(Code code) {
    return g_LM().getMode("errormsg", static_cast<double>(td::toInt(code)));
}

class GrowthTest : public HeroTest {
protected:
    /// A touch far outside every dialog's panel.
    void touchOutside() {
        // The short run that follows gives a close started by this touch time to show before the
        // test reads the dialog's state.
        touch({4, 4});
        run(0.2f);
    }
    template <typename Dialog>
    bool onScreen(const engine::Ptr<Dialog>& dialog) const {
        // Both halves are needed: a dialog that is playing its closing still has a parent, so the
        // parent alone would count it as open.
        return dialog->getParent() != nullptr && !dialog->IsClosing();
    }
    std::vector<MessageBoxDlg*> messageBoxes() const { return childrenOf<MessageBoxDlg>(); }
};

// ---- unlock ---------------------------------------------------------------------------------

class UnlockTest : public GrowthTest {
protected:
    void open(int hid) {
        // create() gives null for an unknown hero, and popView() must not get that. A failed
        // ASSERT leaves only this helper, not the test that called it.
        dialog = HeroUnlockDlg::create(hid, {100, 400});
        ASSERT_NE(dialog, nullptr);
        td::popView(dialog, true);
        run(0.7f);
    }
    void confirm() {
        touchNode(*find(*dialog, "Button_confirm"));
        run(1.f);  // the long press effect ends
    }
    // The reference keeps the dialog alive after it has left the scene, so a test can still read
    // getParent() and the closing state.
    engine::Ptr<HeroUnlockDlg> dialog;
};

TEST_F(UnlockTest, AShortMaterialIsReportedAndPointedAtUntilItArrives) {
    // Ten cards against a cost of 30 make the one entry of the row short, so confirm stops in the
    // dialog: toast and red point, but no post.
    setItems({{60002, 10}});
    open(1200);  // unlock: 30 cards 60002
    EXPECT_EQ(dialog->GetCostRow()->GetLabel(0)->getString(), "10/30");
    confirm();
    EXPECT_EQ(lastToast(), errorText(Code::MATERIAL_NOT_ENOUGH));
    ASSERT_NE(dialog->GetLackIcon(), nullptr);
    EXPECT_NE(dialog->GetLackIcon()->getChildByName("RedPoint"), nullptr);
    EXPECT_TRUE(posted(RequestID::UnlockHero).empty());

    // The counts are signed changes, not totals: 10 + 20 = 30 just covers the cost. The label
    // turns white in the open dialog, without a reopening.
    pushItems({{60002, 20}});
    EXPECT_EQ(dialog->GetCostRow()->GetLabel(0)->getTextColor(), engine::Color4B(td::WHITE));
    confirm();
    confirm();  // a request is out: nothing more goes
    ASSERT_EQ(posted(RequestID::UnlockHero).size(), 1u);
    EXPECT_EQ(posted(RequestID::UnlockHero)[0].as<korvat::UnlockHeroRequest>().hid(), 1200);
    // While the unlock request has no reply, a touch outside must not close the dialog, or the
    // reply would find nobody to show the result.
    touchOutside();
    EXPECT_TRUE(onScreen(dialog));

    answerState(RequestID::UnlockHero, td::ResponseState::Fail);
    EXPECT_TRUE(onScreen(dialog));  // a refusal changes nothing ...
    touchOutside();
    EXPECT_FALSE(onScreen(dialog));  // ... and the dialog may close again
}

TEST_F(UnlockTest, AHeroWithoutCostUnlocksAtOnceAndFliesToItsPlace) {
    open(1000);  // no unlock cost; the player owns no hero
    confirm();
    ASSERT_EQ(posted(RequestID::UnlockHero).size(), 1u);
    // Drops the events raised while opening and confirming, so that the guide count at the end
    // covers just what follows the reply.
    dialogEvents.raised.clear();
    answerState(RequestID::UnlockHero, td::ResponseState::Success);
    EXPECT_TRUE(dialog->IsUnlocking());
    EXPECT_NE(dialog->GetForgroundMask(), nullptr);
    touchOutside();
    EXPECT_TRUE(onScreen(dialog));
    // The hero list is not reloaded with the reply itself. The request goes after kCloseTime, once
    // the unlock has been shown, together with the one for the skill library.
    EXPECT_TRUE(posted(RequestID::GetHeros_req).empty());
    run(HeroUnlockDlg::kCloseTime);
    EXPECT_EQ(posted(RequestID::GetHeros_req).size(), 1u);
    EXPECT_EQ(posted(RequestID::GetSkillLib).size(), 1u);
    run(0.4f);  // the shrink
    // After the shrink the dialog is out of the scene; only the test's own reference lets this
    // line still ask it for its parent.
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(guideReports(td::UIModule::HeroUnlock), 1u);
}

TEST_F(UnlockTest, AHeroTheTableDoesNotKnowOpensNothing) {
    EXPECT_EQ(HeroUnlockDlg::create(999, {}), nullptr);
}

// ---- star-up --------------------------------------------------------------------------------

class StarUpTest : public GrowthTest {
protected:
    void open(std::int64_t uid) {
        dialog = HeroEvoDlg::create(uid);
        td::popView(dialog, false);
        run(0.1f);
    }
    void press() {
        touchNode(*dialog->GetButton());
        run(0.1f);
    }
    engine::Ptr<HeroEvoDlg> dialog;
};

TEST_F(StarUpTest, TheCheckGoesCapFirstThenLevelThenTheFirstShortCost) {
    // The 25 pieces held cover the 20 needed in each case below, so gold is the only cost that can
    // fall short.
    setItems({{20003, 25}});  // star 2 costs 2000 gold and 20 of 20003; the player has 5000 gold
    struct Case {
        const char* name;
        int level, star;
        int gold;
        Code code;
    };
    // A star asks for level star * 10. At star 2 that is 20, so level 19 gives LEVEL_LOW while 20
    // goes on to the costs. At star 5 level 50 meets the level rule, so LEVEL_MAX can come from
    // the star alone.
    const Case cases[] = {
        {"ready", 20, 2, 5000, Code::SUCCESS},
        {"below the cap", 19, 2, 5000, Code::LEVEL_LOW},
        {"at the highest star", 50, 5, 5000, Code::LEVEL_MAX},
        {"gold short", 20, 2, 1000, Code::GOLD_NOT_ENOUGH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same unique id is loaded anew for each case, and before open(), so that the new
        // dialog starts from this case's level, star and gold.
        setHeroes({heroProto(1, 1000, c.level, c.star)});
        setGold(c.gold);
        open(1);
        EXPECT_EQ(dialog->CheckCanEvo().second, c.code);
        EXPECT_EQ(dialog->IsTitleBright(), c.code == Code::SUCCESS);
        press();
        // Posts count as sent while they are unanswered. The "ready" case leaves one behind on
        // purpose, which the end of the loop has to clear.
        const bool sent = !posted(RequestID::EvoHero_req).empty();
        EXPECT_EQ(sent, c.code == Code::SUCCESS);
        if (sent) {
            EXPECT_EQ(posted(RequestID::EvoHero_req)[0].as<korvat::EvoHeroRequest>().id(), 1);
            // The disabled button keeps a second press from sending the star-up twice.
            EXPECT_FALSE(dialog->GetButton()->isEnabled());
        } else if (c.code == Code::GOLD_NOT_ENOUGH) {
            // Short gold is answered with a box instead of a toast, so this branch checks no
            // toast. Gold is the first cost, and its label shows the price alone, red when the
            // wallet holds less: 1000 against 2000.
            EXPECT_EQ(messageBoxes().size(), 1u);  // the offer of the gold exchange
            EXPECT_EQ(dialog->GetCostRow()->GetLabel(0)->getString(), "X2000");
            EXPECT_EQ(dialog->GetCostRow()->GetLabel(0)->getTextColor(), engine::Color4B(td::RED));
        } else {
            EXPECT_EQ(lastToast(), errorText(c.code));
        }
        // The level text is judged by the level alone: 19 < 20 is red, while 20 < 20 and 50 < 50
        // are false and stay white, even where the star-up is refused for another reason.
        const bool below = c.level < c.star * 10;
        EXPECT_EQ(find<engine::ui::Text>(*dialog, "Text_needLevel")->getTextColor(),
                  engine::Color4B(below ? td::RED : td::WHITE));
        // The cases share one scene, so each cleans up after itself. A box left behind would be
        // counted in the next case, and the unanswered post of "ready" would make later refusals
        // look as if they had been sent. messageBoxes() returns a copy, so removing boxes does not
        // disturb the loop.
        dialog->close();
        for (MessageBoxDlg* box : messageBoxes()) {
            box->removeFromParent();
        }
        http->pending.clear();
    }
}

TEST_F(StarUpTest, SeveralCostsStandInStepsAcrossThePanel) {
    setHeroes({heroProto(1, 1000, 20, 2)});
    open(1);
    CostRow* row = dialog->GetCostRow();
    const float width = row->getContentSize().width;
    // The positions are compared as shares of the row's width, so they hold for any panel size.
    // The second icon stands 0.32 of the width after the first.
    EXPECT_NEAR(row->GetIcon(0)->getPositionX() / width, 0.2f, 0.001f);
    EXPECT_NEAR(row->GetIcon(1)->getPositionX() / width, 0.52f, 0.001f);
}

TEST_F(StarUpTest, AConfirmedStarUpRaisesTheStarAndHandsOverToThePopup) {
    setItems({{20003, 25}});
    setHeroes({heroProto(1, 1000, 20, 2)});
    open(1);
    press();
    touchOutside();
    EXPECT_TRUE(onScreen(dialog));  // no close while the request is out
    // The counter starts before the reply and is read at the very end, so the event is caught
    // whenever it is raised, and raising it twice would fail the test.
    int evolved = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::HERO_EVO), [&](engine::EventCustom&) { ++evolved; });
    answerState(RequestID::EvoHero_req, td::ResponseState::Success);
    // The reply carries a state and no hero data, so the step from star 2 to 3 is made by the
    // client on Success. The level must stay as it was.
    EXPECT_EQ(model->GetHeroData(1)->star, 3);
    EXPECT_EQ(model->GetHeroData(1)->level, 20);
    EXPECT_TRUE(dialog->IsAnimating());
    // A touch during the animation must not cut it short: the popup comes after it, and has to
    // show the raised star.
    touchOutside();
    run(2.f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    ASSERT_EQ(childrenOf<CommonEvoDlg>().size(), 1u);
    EXPECT_EQ(childrenOf<CommonEvoDlg>()[0]->GetStar(), 3);
    // The extra seconds let the popup run its course before the event is counted.
    run(4.f);
    EXPECT_EQ(evolved, 1);
}

TEST_F(StarUpTest, ARefusedStarUpChangesNothing) {
    setItems({{20003, 25}});
    setHeroes({heroProto(1, 1000, 20, 2)});
    open(1);
    press();
    answerState(RequestID::EvoHero_req, td::ResponseState::Fail);
    EXPECT_EQ(model->GetHeroData(1)->star, 2);
    // After a refusal the button stays disabled, but the dialog is free to close again, so the
    // player is not stuck in it.
    EXPECT_FALSE(dialog->GetButton()->isEnabled());
    touchOutside();
    EXPECT_FALSE(onScreen(dialog));
}

// ---- skill ring -----------------------------------------------------------------------------

TEST_F(HeroTest, TheRingFollowsStarQualityAndFilledHoles) {
    // Skill 2055: quality 3, star 1 takes 2 books 22002, star 2 takes 5.
    struct Case {
        const char* name;
        korvat::SkillProto proto;
        int star, holes, filled;
    };
    // The items string reads item#count, so "22002#3" fills three of star 2's five holes. Star 3
    // has no further step to fill, so its ring shows the step from star 2 with 5 of 5.
    const Case cases[] = {
        {"star 1, empty", skillProto(1, 2055, 1), 1, 2, 0},
        {"star 2, three in", skillProto(1, 2055, 2, "22002#3"), 2, 5, 3},
        {"highest star: the last step full", skillProto(1, 2055, 3), 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto skill = SkillInfoManager::GetInstance()->MakeSkillData(c.proto, false, nullptr);
        ASSERT_TRUE(skill);
        // RingOf() and HoleOffset() are static, so the ring's figures can be checked without
        // opening the dialog.
        auto ring = HeroEquipSkillDlg::RingOf(*skill);
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->star, c.star);
        EXPECT_EQ(ring->holes, c.holes);
        EXPECT_EQ(ring->book, 22002);
        EXPECT_EQ(ring->filled, c.filled);
    }
    // Holes are numbered from 1, clockwise from twelve o'clock, with y pointing up. With four
    // holes each step is 90 degrees at radius 128: hole 1 at (0, 128), hole 2 at (128, 0). A
    // single hole stands at the top.
    const std::pair<int, int> clock[] = {{0, 128}, {128, 0}, {0, -128}, {-128, 0}};
    for (int hole = 1; hole <= 4; ++hole) {
        const engine::Vec2 at = HeroEquipSkillDlg::HoleOffset(hole, 4);
        EXPECT_NEAR(at.x, clock[hole - 1].first, 0.01f) << hole;
        EXPECT_NEAR(at.y, clock[hole - 1].second, 0.01f) << hole;
    }
    EXPECT_NEAR(HeroEquipSkillDlg::HoleOffset(1, 1).y, 128, 0.01f);
}

class SkillTest : public GrowthTest {
protected:
    void open(std::int64_t uid, int skillId, bool unlock = true, int unlockLevel = 1) {
        // The module takes its skill as a table nested under "skillData". The defaults describe an
        // open slot; a closed one passes unlock = false and the hero level that opens it.
        engine::Value entry = engine::Value::table();
        entry.set("skillUid", uid);
        entry.set("skillId", skillId);
        entry.set("unlock", unlock);
        entry.set("unlockLevel", unlockLevel);
        engine::Value data = engine::Value::table();
        data.set("skillData", entry);
        dialog = dynamic_cast<HeroEquipSkillDlg*>(g_MC().OpenModule(td::UIModule::HeroSkill, data));
        ASSERT_NE(dialog, nullptr);
        keep = dialog->getPtr();  // the test looks at it after it has closed
        run(3.f);                 // the entry animation
    }
    /// Taps the tappable hole, then the bubble it opens.
    void fillFromTheBubble() {
        // Without this check a full ring or a fill still waiting for its reply would have the next
        // line dereference null.
        ASSERT_NE(dialog->GetTappableHole(), nullptr);
        touchNode(*dialog->GetTappableHole());
        auto bubbles = childrenOf<PickItemUI>();
        ASSERT_EQ(bubbles.size(), 1u);
        touchNode(*bubbles[0]->GetBubble());
        run(2.f);  // the bubble goes; the fill's first part plays, then the request goes
    }
    int filledOf(std::int64_t uid) const {
        // at() throws for a skill the library does not hold, so a wrong id ends the test instead
        // of passing as 0. A skill without a stored count reads as 0 filled holes.
        return model->GetSkillLib().at(uid).curNeed.value_or(0);
    }

    // Plain pointer for the dialog's own methods; it stays valid after a close because keep holds
    // a reference to the same object.
    HeroEquipSkillDlg* dialog = nullptr;
    engine::Ptr<engine::Node> keep;
};

TEST_F(SkillTest, OneBookPerHoleUntilItsReplyAndTheReplyFillsTheRing) {
    setSkills({skillProto(34, 2055, 1)});
    // Three books for two holes: the stock would allow more, so a request for exactly one book
    // shows that a tap fills a single hole.
    setItems({{22002, 3}});
    open(34, 2055);
    ASSERT_TRUE(dialog->HasRing());
    EXPECT_TRUE(dialog->IsEntryDone());
    fillFromTheBubble();
    ASSERT_EQ(posted(RequestID::UpHeroSkill).size(), 1u);
    auto request = posted(RequestID::UpHeroSkill)[0].as<korvat::UpHeroSkillRequest>();
    EXPECT_EQ(request.id(), 34);
    ASSERT_EQ(request.itemproto_size(), 1);
    EXPECT_EQ(request.itemproto(0).item_id(), 22002);
    EXPECT_EQ(request.itemproto(0).item_num(), 1);
    EXPECT_TRUE(dialog->IsFilling());
    EXPECT_EQ(dialog->GetTappableHole(), nullptr);  // no second fill before the reply
    // Raises the fill event by hand, past the missing tappable hole. The dialog must ignore it
    // while a request is out, or a second book would be spent.
    td::dispatchEvent(td::HERO_SKILL_HOLE);
    run(2.f);
    EXPECT_EQ(posted(RequestID::UpHeroSkill).size(), 1u);
    touchOutside();
    EXPECT_FALSE(dialog->IsClosing());

    answerState(RequestID::UpHeroSkill, td::ResponseState::Success);
    // The reply holds just a state, so the count of 1 is written by the client from what it had
    // asked for.
    EXPECT_EQ(filledOf(34), 1);
    ASSERT_NE(dialog->GetTappableHole(), nullptr);  // hole 2, at six o'clock
    EXPECT_NEAR(dialog->GetTappableHole()->getPositionY(),
                dialog->GetRing()->getContentSize().height / 2 - HeroEquipSkillDlg::kHoleRadius,
                0.01f);
    // One of two holes is filled, which is not enough to evolve.
    EXPECT_EQ(dialog->CheckCanEvo().second, Code::SKILL_STATE_LOW);
}

TEST_F(SkillTest, ARefusedFillRedrawsTheRingAtOnce) {
    setSkills({skillProto(34, 2055, 1)});
    setItems({{22002, 3}});
    open(34, 2055);
    fillFromTheBubble();
    ASSERT_EQ(dialog->GetTappableHole(), nullptr);
    answerState(RequestID::UpHeroSkill, td::ResponseState::Fail);
    EXPECT_FALSE(dialog->IsFilling());
    EXPECT_EQ(filledOf(34), 0);
    // Nothing was stored, so the first empty hole is tappable again and the player can retry
    // without reopening the dialog.
    ASSERT_NE(dialog->GetTappableHole(), nullptr);  // hole 1 again, at twelve o'clock
    EXPECT_NEAR(dialog->GetTappableHole()->getPositionY(),
                dialog->GetRing()->getContentSize().height / 2 + HeroEquipSkillDlg::kHoleRadius,
                0.01f);
}

TEST_F(SkillTest, EvolvingNeedsEveryHoleAndRaisesTheStar) {
    // "22002#2" fills both holes of star 1, so skill 34 can evolve straight away. Skill 35 stands
    // at the highest star for the second half.
    setSkills({skillProto(34, 2055, 1, "22002#2"), skillProto(35, 2055, 3)});
    open(34, 2055);
    EXPECT_EQ(dialog->GetTappableHole(), nullptr);  // full
    touchNode(*find(*dialog, "Button_evo_3"));
    run(0.1f);
    ASSERT_EQ(posted(RequestID::EvoHeroSkill).size(), 1u);
    int updates = 0;
    engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::HERO_SKILL_UPDATE), [&](engine::EventCustom&) { ++updates; });
    answerState(RequestID::EvoHeroSkill, td::ResponseState::Success);
    // On Success the client raises the star and empties the holes together; a count of 2 left over
    // would show two of star 2's five holes as filled.
    EXPECT_EQ(model->GetSkillLib().at(34).star, 2);
    EXPECT_EQ(filledOf(34), 0);
    EXPECT_EQ(childrenOf<CommonEvoDlg>().size(), 1u);
    run(5.f);
    // The listener was added before the reply, so the 1 covers the whole stretch up to the end of
    // the popup.
    EXPECT_EQ(updates, 1);
    ASSERT_NE(dialog->GetTappableHole(), nullptr);  // the new star's first hole

    dialog->close();
    run(0.2f);
    open(35, 2055);  // the highest star
    touchNode(*find(*dialog, "Button_evo_3"));
    run(0.1f);
    EXPECT_EQ(lastToast(), errorText(Code::STAR_MAX));
    // posted() lists unanswered messages. The first evolution has been answered, so anything found
    // here would come from the skill at the highest star.
    EXPECT_TRUE(posted(RequestID::EvoHeroSkill).empty());
}

TEST_F(SkillTest, WithoutTheBookTheBubbleShowsWhereItComesFrom) {
    setSkills({skillProto(34, 2055, 1)});
    open(34, 2055);
    touchNode(*dialog->GetTappableHole());
    ASSERT_EQ(childrenOf<PickItemUI>().size(), 1u);
    // The tap on the bubble sends nothing because no book 22002 is held; the bubble stays, so what
    // it shows can still be read.
    touchNode(*childrenOf<PickItemUI>()[0]->GetBubble());
    run(0.2f);
    EXPECT_EQ(lastToast(), errorText(Code::MATERIAL_NOT_ENOUGH));
    EXPECT_EQ(childrenOf<PickItemUI>().size(), 1u);
    EXPECT_TRUE(posted(RequestID::UpHeroSkill).empty());
    touchOutside();  // removes the bubble alone
    EXPECT_TRUE(childrenOf<PickItemUI>().empty());
    EXPECT_FALSE(dialog->IsClosing());
}

TEST_F(SkillTest, AClosedSlotShowsItsLevelAndClosesOnATapBesideItsLeftHalf) {
    // A closed slot has no skill of its own yet, hence the unique id 0. The skill id is enough for
    // the description, and 15 is the level in the lock line.
    open(0, 4019, false, 15);
    EXPECT_FALSE(dialog->HasRing());
    ASSERT_NE(dialog->GetLockLine(), nullptr);
    EXPECT_EQ(static_cast<engine::Label*>(dialog->GetLockLine())->getString(),
              "Hero level 15 needed");
    ASSERT_NE(dialog->GetDescription(), nullptr);
    // Starts the count afresh, so that the close must raise both guide events, each exactly once.
    dialogEvents.raised.clear();
    touchOutside();
    EXPECT_TRUE(dialog->IsClosing());
    EXPECT_EQ(dialogEvents.count(td::GUIDE_CONTINUE), 1u);
    EXPECT_EQ(guideReports(td::UIModule::HeroSkill), 1u);
}

// ---- gems -----------------------------------------------------------------------------------

class GemTest : public GrowthTest {
protected:
    void SetUp() override {
        // The base set-up joins the player, so it has to come before the hero is loaded. Hero 1
        // wears gem 21 in socket 1; each test must load a gem 21 with wearer 1 so that both sides
        // agree.
        GrowthTest::SetUp();
        korvat::HeroProto hero = heroProto(1, 1000, 40);
        hero.set_gemstone1(21);
        setHeroes({hero});
    }
    void open(int slot) {
        engine::Value data = engine::Value::table();
        // heroId is the hero's unique id, not the table id 1000.
        data.set("heroId", 1);
        data.set("slotId", slot);
        dialog = dynamic_cast<GemDlg*>(g_MC().OpenModule(td::UIModule::Gem, data));
        ASSERT_NE(dialog, nullptr);
        keep = dialog->getPtr();
        run(1.2f);
    }
    std::int64_t socket(int slot) const {
        // Sockets are numbered from 1 but stored from index 0, so socket 1 is gems[0]. A value of
        // 0 means empty.
        return model->GetHeroData(1)->gems[static_cast<std::size_t>(slot - 1)];
    }
    GemDlg* dialog = nullptr;
    engine::Ptr<engine::Node> keep;
};

TEST_F(GemTest, AnEmptySocketOpensOnTheListAndAFullOneOnTheGem) {
    setGems({{21, 80002, 1}});  // no idle armour gems
    open(2);
    EXPECT_TRUE(dialog->IsListView());
    // The list has an item even with no gem to offer. Confirm is disabled, since there is nothing
    // to put in and nothing to take out.
    EXPECT_EQ(dialog->GetList()->getItems().size(), 1u);
    EXPECT_EQ(titleOf(dialog->GetConfirm()), g_LM().getBy("a00096"));
    EXPECT_FALSE(dialog->GetConfirm()->isEnabled());
    EXPECT_FALSE(dialog->GetBack()->isEnabled());
    dialog->close();
    run(0.1f);

    open(1);
    EXPECT_FALSE(dialog->IsListView());
    EXPECT_EQ(dialog->GetRows().size(), 2u);  // 80002: attack and crit
}

TEST_F(GemTest, SocketingAKindSendsOneGemAndTheReplyIsAppliedAsSent) {
    setGems({{21, 80002, 1}, {22, 80001, 0}, {23, 80001, 0}});
    open(1);
    touchNode(*dialog->GetReplace());
    run(1.f);
    ASSERT_TRUE(dialog->IsListView());
    // Gems 22 and 23 are of the same kind, 80001, so the list offers them once. Gem 21 is worn and
    // is not offered.
    ASSERT_EQ(dialog->GetKinds().size(), 1u);
    dialog->OnGemClicked(1, 2);
    EXPECT_EQ(dialog->GetCandidate(), 80001);
    EXPECT_EQ(titleOf(dialog->GetConfirm()), g_LM().getBy("a00086"));
    // The comparison: attack 30 against 10, crit 0 against 3.
    std::vector<std::string> values;
    // Flattens each row into one string, with an image written as ^ and two characters of its file
    // name, so the order of texts and images is compared along with the values.
    for (const auto& [name, value] : dialog->GetRows()) {
        std::string shown;
        for (const auto& element : static_cast<engine::ui::RichText*>(value.get())->getElements()) {
            shown += element.kind == engine::ui::RichElement::Kind::Image
                         ? "^" + element.file.substr(10, 2)
                         : element.text;
        }
        values.push_back(shown);
    }
    // The brackets hold new minus old: 30 - 10 = 20 for attack, 0 - 3 = -3% for crit. The image
    // differs between a gain and a loss.
    EXPECT_EQ(values, (std::vector<std::string>{"30^sh(20)", "0%^xi(-3%)"}));

    touchNode(*dialog->GetConfirm());
    run(0.1f);
    ASSERT_EQ(posted(RequestID::EquipGem).size(), 1u);
    auto request = posted(RequestID::EquipGem)[0].as<korvat::EquipGemRequest>();
    EXPECT_EQ(request.hero_id(), 1);
    // Type 1 puts a gem in; taking out is sent as type 0. The index is the socket's number,
    // counted from 1.
    EXPECT_EQ(request.type(), 1);
    EXPECT_EQ(request.index(), 1);
    dialog->OnGemClicked(1, 1);  // a new selection does not change what is applied
    touchOutside();
    EXPECT_FALSE(dialog->IsClosing());
    answerState(RequestID::EquipGem, td::ResponseState::Success);
    // The request names one gem of the kind, 22 or 23. The test leaves the choice open and checks
    // against the id that was sent.
    EXPECT_EQ(socket(1), request.id());
    // The gem that was replaced loses its wearer in the same step; otherwise it would belong to
    // the hero without being in a socket and could not be offered again.
    EXPECT_EQ(model->GetGemData(21)->hero_id, 0);
    EXPECT_EQ(model->GetGemData(request.id())->hero_id, 1);
    EXPECT_EQ(model->GetIdleGems(td::WeaponType::Weapon).size(), 2u);  // 80001 and 80002
    EXPECT_EQ(dialog->GetList()->getItems().size(), 1u);
}

TEST_F(GemTest, TakingOutEmptiesTheSocketAndARefusalChangesNothing) {
    setGems({{21, 80002, 1}});
    open(1);
    touchNode(*dialog->GetReplace());
    run(1.f);
    touchNode(*dialog->GetConfirm());  // cell 0 is selected: take out
    run(0.1f);
    ASSERT_EQ(posted(RequestID::EquipGem).size(), 1u);
    auto request = posted(RequestID::EquipGem)[0].as<korvat::EquipGemRequest>();
    EXPECT_EQ(request.type(), 0);
    // Taking out names the worn gem by its unique id, 21, and not by its kind.
    EXPECT_EQ(request.id(), 21);
    answerState(RequestID::EquipGem, td::ResponseState::Fail);
    EXPECT_EQ(socket(1), 21);
    // After the refusal the selection and the button still stand, so the same press sends the
    // request again.
    touchNode(*dialog->GetConfirm());
    run(0.1f);
    answerState(RequestID::EquipGem, td::ResponseState::Success);
    EXPECT_EQ(socket(1), 0);
    EXPECT_EQ(model->GetGemData(21)->hero_id, 0);
    EXPECT_FALSE(dialog->GetConfirm()->isEnabled());
}

// ---- purchase -------------------------------------------------------------------------------

class BuyTest : public GrowthTest {
protected:
    void open(int hid) {
        dialog = HeroBuyDlg::create(hid);
        td::popView(dialog, false);
        run(0.1f);
    }
    void buy() {
        touchNode(*dialog->GetBuyButton());
        run(0.1f);
    }
    engine::Ptr<HeroBuyDlg> dialog;
};

TEST_F(BuyTest, TheSourceAndTheFundsDecideTheButton) {
    struct Case {
        const char* name;
        int hid;
        int gold;
        bool canBuy;
        std::string refusal;  ///< the toast; empty: a shortage box
    };
    // Hero 1300 alone has a price here; the others are refused by where they come from, whatever
    // the gold.
    const Case cases[] = {
        {"a first top-up reward", 1100, 5000, false, "First top-up reward"},
        {"a VIP reward", 1200, 5000, false, "VIP level reward"},
        {"no offer at all", 1000, 5000, false, "Not on sale"},
        {"gold short of the price", 1300, 5000, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setGold(c.gold);
        open(c.hid);
        EXPECT_EQ(dialog->CanBuy(), c.canBuy);
        // A refused purchase changes the button's picture but leaves it touchable, so that buy()
        // can still explain why.
        EXPECT_EQ(dialog->GetBuyButton()->getNormalFile(), "UI/button/huise_duan_button.png");
        buy();
        EXPECT_TRUE(posted(RequestID::MallBuy).empty());
        if (c.refusal.empty()) {
            EXPECT_EQ(messageBoxes().size(), 1u);
        } else {
            EXPECT_EQ(lastToast(), c.refusal);
        }
        // The price is shown for the hero that is on sale even when the gold does not cover it.
        EXPECT_EQ(find(*dialog, "Text_price")->isVisible(), c.hid == 1300);
        dialog->close();
        for (MessageBoxDlg* box : messageBoxes()) {
            box->removeFromParent();
        }
    }
}

TEST_F(BuyTest, ABoughtHeroIsRevealedAndTheHeroesReloaded) {
    setGold(250000);
    open(1300);
    EXPECT_TRUE(dialog->CanBuy());
    buy();
    ASSERT_EQ(posted(RequestID::MallBuy).size(), 1u);
    auto request = posted(RequestID::MallBuy)[0].as<korvat::MallBuyRequest>();
    // The request carries the id of the mall's offer, 202, not the hero id 1300.
    EXPECT_EQ(request.id(), 202);
    EXPECT_EQ(request.num(), 1);
    answerState(RequestID::MallBuy, td::ResponseState::Fail);
    EXPECT_EQ(lastToast(), g_LM().getBy("a00323"));
    EXPECT_TRUE(onScreen(dialog));

    // The refused purchase has left the dialog open and ready, so a second press must send a new
    // request.
    buy();
    answerState(RequestID::MallBuy, td::ResponseState::Success);
    EXPECT_TRUE(dialog->IsRevealing());
    touchOutside();
    EXPECT_TRUE(onScreen(dialog));
    run(0.1f);
    // Both reloads go out while the reveal is still playing, unlike the unlock, which holds them
    // back until its own close.
    EXPECT_EQ(posted(RequestID::GetHeros_req).size(), 1u);
    EXPECT_EQ(posted(RequestID::GetSkillLib).size(), 1u);
    // About 1.5 s have passed since the reply (0.2 + 0.1 + 1.2), and the reveal is over. The
    // dialog stays a little longer and then closes by itself, without a touch.
    run(1.2f);
    EXPECT_FALSE(dialog->IsRevealing());
    EXPECT_TRUE(onScreen(dialog));
    run(1.f);
    EXPECT_FALSE(onScreen(dialog));
}

}  // namespace
}  // namespace herotest

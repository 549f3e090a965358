// What is tested: the hero hub. The list (owned heroes first, then a level-1 stand-in for every
// other hero of the table) and its entry (no input for 2.35 s, the first tab from the opening
// call); the line-up (taking out renumbers, joining appends, a fourth is refused) and its
// request on close (only when changed, config ids in order, type 1); the reload on a fresh hero
// list; the detail panel (button states, the locked hero, the passive additions without
// compounding, a level-up over two levels wrapping the bar, the stars after an evolution); the
// pages (slot unlock levels, the closed gem socket's toast, the skill entry handed on, the tab
// red points, which slot taps report to the guide).
#include "app/UserDataManager.h"
#include "app/info/BuffInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/EventUtils.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/ui/ListView.h"
#include "native/SkeletonUnit.h"

#include "HeroFixture.h"
#include "pb/WeaponProto.pb.h"
#include "support/TestSupport.h"

#include <cmath>

namespace herotest {
namespace {

using engine::ui::Button;

// Each test puts heroes in the model, opens the hub into `hub`, taps nodes by name and lets time
// pass with run(). It then checks three places that should agree: the model's line-up positions,
// the nodes on screen and the requests posted. The line-up request goes out on closing, so tests
// that check it call back() or deliver a new hero list first.
class HubTest : public HeroTest {
protected:
    /// Four owned heroes: A, B, C in the line-up at 1, 2, 3, and D out of it.
    void ownFour() {
        // The arguments are uid, config id, level, star and line-up position. Left out, the star
        // counts as 1 and the position as 0, which means out of the line-up. Uids 1 to 4 fall on
        // list entries 0 to 3, so the tests can select a hero by index.
        setHeroes({heroProto(1, 1000, 25, 3, 1), heroProto(2, 1100, 12, 2, 2),
                   heroProto(3, 1200, 6, 1, 3), heroProto(4, 1300, 3)});
    }
    int battleOf(std::int64_t uid) const { return model->GetHeroData(uid)->battle; }
    Button* button(const char* name) const { return find<Button>(*hub, name); }
    void tap(const char* name) {
        // A failed ASSERT here ends this helper but not the calling test, so the missing node's
        // name is logged to explain the failures that follow.
        ASSERT_NE(find(*hub, name), nullptr) << name;
        touchNode(*find(*hub, name));
        run(1.f);  // the line-up button ignores taps until its press effect has ended
    }
    /// Closes the hub with the top bar's back button.
    void back() {
        touchNode(*find(*hub, "Button_back"));
        run(0.2f);
    }
    // Returns the config ids of the last line-up request, since assign() replaces those of an
    // earlier one. An empty result can mean no request or a request without heroes, so a test that
    // must tell them apart also counts the messages.
    std::vector<int> lineUpSent() const {
        std::vector<int> ids;
        for (const Posted& message : posted(RequestID::BattleHero_req)) {
            auto request = message.as<korvat::BattleHeroRequest>();
            EXPECT_EQ(request.type(), 1);
            ids.assign(request.heroids().begin(), request.heroids().end());
        }
        return ids;
    }

    // Set by each test when it opens the hub. back() closes the dialog but leaves this pointer as
    // it was, so open a new hub before using it again.
    HeroInfoNewDlg* hub = nullptr;
};

TEST_F(HubTest, OwnedHeroesComeFirstThenAStandInForEveryOtherHero) {
    // Uid 7 is given first, yet uid 3 must lead the list. The table's other four heroes follow by
    // ascending config id with uid 0; 1000 and 1300 are skipped there because they are owned.
    setHeroes({heroProto(7, 1300, 8, 2), heroProto(3, 1000, 12)});
    hub = openHub();
    ASSERT_NE(hub, nullptr);
    std::vector<std::pair<std::int64_t, int>> list;
    for (const auto& entry : hub->GetHeroEntries()) {
        list.emplace_back(entry.uid, entry.hid);
    }
    const std::vector<std::pair<std::int64_t, int>> expected{{3, 1000}, {7, 1300}, {0, 1100},
                                                             {0, 1200}, {0, 1400}, {0, 1500}};
    EXPECT_EQ(list, expected);
    // Entry 2 is the first hero the player does not own, 1100. Its record carries id 0, the mark
    // that other tests here use for a locked hero.
    const HeroData* standIn = hub->HeroAt(2);
    EXPECT_EQ(standIn->id, 0);
    EXPECT_EQ(standIn->level, 1);
    EXPECT_EQ(standIn->star, 1);
    EXPECT_EQ(standIn->quality, 5);
    EXPECT_TRUE(standIn->passiveSkill == (std::array<std::int64_t, 3>{}));
    EXPECT_EQ(hub->GetCurHeroIndex(), 0u);  // the first owned hero is selected on entry
    EXPECT_EQ(textOf(*hub, "Text_name"), "Aldric");
}

TEST_F(HubTest, NoInputUntilTheEntryEnds) {
    setHeroes({heroProto(4, 1300, 3)});
    // Opened directly through the module control, so the test counts the entry time itself from
    // zero.
    hub = dynamic_cast<HeroInfoNewDlg*>(g_MC().OpenModule(td::UIModule::Hero));
    run(1.f);
    ASSERT_EQ(hub->GetCurHeroIndex(), 0u);
    // The taps at 1.0 s and 2.0 s both fall inside the 2.35 s entry. The checks run at 2.2 s: no
    // hero has joined and the first tab is still current. Another 0.2 s brings the clock to 2.4 s,
    // where the same tap puts the hero in position 1.
    touchNode(*find(*hub, "Button_fight"));
    touchNode(*find(*hub, "Tab_skill"));
    run(1.f);
    touchNode(*find(*hub, "Button_fight"));
    run(0.2f);
    EXPECT_FALSE(hub->IsReady());
    EXPECT_EQ(battleOf(4), 0);
    EXPECT_EQ(hub->GetCurrTabIndex(), 1);
    run(0.2f);  // 2.4 s: ready
    ASSERT_TRUE(hub->IsReady());
    touchNode(*find(*hub, "Button_fight"));
    EXPECT_EQ(battleOf(4), 1);
}

TEST_F(HubTest, TheOpeningCallChoosesTheFirstTab) {
    ownFour();
    // No sub index opens the first tab; a sub index of 2 or 3 opens that tab. The pair type is
    // spelled out because nested braces give auto nothing to deduce from.
    const std::pair<std::optional<std::vector<int>>, int> cases[] = {
        {std::nullopt, 1}, {std::vector<int>{2}, 2}, {std::vector<int>{3}, 3}};
    for (const auto& [subIndex, tab] : cases) {
        SCOPED_TRACE(tab);
        // Events of the previous round are dropped so that the count of 1 below belongs to this
        // opening alone.
        dialogEvents.raised.clear();
        hub = openHub(subIndex);
        EXPECT_EQ(hub->GetCurrTabIndex(), tab);
        for (int page = 1; page <= 3; ++page) {
            const char* names[] = {"Panel_item", "Panel_skill", "Panel_gem"};
            EXPECT_EQ(find(*hub, names[page - 1])->isVisible(), page == tab);
        }
        EXPECT_EQ(guideReports(td::UIModule::Hero), 1u);  // the first choice reports too
        back();
        http->pending.clear();
    }
}

TEST_F(HubTest, TakingOutRenumbersJoiningAppendsAndAFourthIsRefused) {
    ownFour();
    hub = openHub();
    // Entry 0 is selected on entry, so the button acts on A. With A out, B moves from 2 to 1 and C
    // from 3 to 2; the second tap puts A behind them at 3. The skin shows what the next tap would
    // do: join while the hero is out, leave while it is in.
    tap("Button_fight");  // A (position 1) out
    EXPECT_EQ(battleOf(1), 0);
    EXPECT_EQ(battleOf(2), 1);
    EXPECT_EQ(battleOf(3), 2);
    EXPECT_EQ(button("Button_fight")->getNormalFile(), HeroInfoNewDlg::kJoinSkin);
    tap("Button_fight");  // A back, at the end
    EXPECT_EQ(battleOf(1), 3);
    EXPECT_EQ(button("Button_fight")->getNormalFile(), HeroInfoNewDlg::kLeaveSkin);
    EXPECT_EQ(hub->GetFigure()->getCurrentAnimation(), "skill_01");

    // A, B and C fill all three places again, so D's tap must change nothing but show the toast:
    // its position stays 0 and its badge hidden.
    hub->SetHeroItemSelect(3);  // D
    tap("Button_fight");
    EXPECT_EQ(lastToast(), g_LM().getBy("a00344"));
    EXPECT_EQ(battleOf(4), 0);
    engine::Node* badge = hub->GetHeroList()->getItem(3)->getChildByName("badge");
    EXPECT_FALSE(badge->isVisible());
    // A's row is still the first in the list although its badge now reads 3. Joining changes the
    // number and leaves the rows where they are.
    engine::Node* first = hub->GetHeroList()->getItem(0)->getChildByName("badge");
    EXPECT_EQ(static_cast<engine::Label*>(first->getChildByName("number"))->getString(), "3");

    back();
    run(0.1f);
    // The ids follow the line-up positions, not the list rows: B at 1, C at 2, A at 3.
    EXPECT_EQ(lineUpSent(), (std::vector<int>{1100, 1200, 1000}));
}

TEST_F(HubTest, TheLineUpGoesToTheServerOnlyWhenItChanged) {
    ownFour();
    struct Case {
        const char* name;
        std::vector<std::size_t> taps;  ///< list entries whose line-up button is tapped, in order
        // No value means that no request may be sent; an empty vector means that one request
        // without ids must be sent. "Everyone out" needs the second, as emptying the line-up is a
        // change too.
        std::optional<std::vector<int>> sent;
    };
    // C leaves from the end and returns to 3, so the order is the same as at the opening and
    // nothing is sent. A leaves from the front and returns at 3, which makes the order B, C, A.
    // What counts is the final order, not the number of taps.
    const Case cases[] = {
        {"the last out and back", {2, 2}, std::nullopt},
        {"the first out and back", {0, 0}, std::vector<int>{1100, 1200, 1000}},
        {"everyone out", {0, 1, 2}, std::vector<int>{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last round's taps changed the positions in the model, so the starting line-up is put
        // back before the hub opens.
        ownFour();
        hub = openHub();
        for (std::size_t index : c.taps) {
            hub->SetHeroItemSelect(index);
            tap("Button_fight");
        }
        back();
        run(0.1f);
        EXPECT_EQ(posted(RequestID::BattleHero_req).size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(lineUpSent(), *c.sent);
        }
        // Requests of this round must not be counted in the next one.
        http->pending.clear();
    }
}

TEST_F(HubTest, AFreshHeroListClosesTheHubAndOpensANewOne) {
    ownFour();
    hub = openHub(std::vector<int>{3});
    tap("Button_fight");  // A out
    // The new list again has A at position 1, but the request must carry the change made before it
    // arrived: B and C without A.
    setHeroes({heroProto(1, 1000, 25, 3, 1), heroProto(2, 1100, 12, 2, 2),
               heroProto(3, 1200, 6, 1, 3), heroProto(4, 1300, 3), heroProto(5, 1400, 1)});
    run(0.1f);
    EXPECT_EQ(lineUpSent(), (std::vector<int>{1100, 1200}));
    // The old hub may still be in the scene while it closes, so dialogs that are closing are left
    // out before counting.
    std::vector<HeroInfoNewDlg*> open;
    for (HeroInfoNewDlg* dialog : childrenOf<HeroInfoNewDlg>()) {
        if (!dialog->IsClosing()) {
            open.push_back(dialog);
        }
    }
    ASSERT_EQ(open.size(), 1u);
    EXPECT_NE(open.front(), hub);
    run(2.5f);
    // The first hub was opened on tab 3; its replacement starts on tab 1, so the sub index is not
    // carried over. Its list has five owned heroes and one other, and the new uid 5 follows the
    // four older ones at index 4.
    EXPECT_EQ(open.front()->GetCurrTabIndex(), 1);
    EXPECT_EQ(open.front()->GetHeroEntries().size(), 6u);
    EXPECT_EQ(open.front()->GetHeroEntries()[4].uid, 5);
}

// ButtonState works from the hero record alone, so no dialog is opened. Id 0 means locked and
// decides the title whatever the level.
TEST(HeroButtonState, FollowsLevelStarQualityAndOwnership) {
    struct Case {
        const char* name;
        std::int64_t id;
        int level, star, quality;
        const char* title;
        bool upEnabled, evoEnabled;
    };
    // The level cap in these cases is 10 per star: level 5 of 10 can still rise, 10 of 10 and 30
    // of 30 cannot. The star-up button is disabled for the locked hero, but stays enabled at the
    // highest star, where the other button's title changes instead.
    const Case cases[] = {
        {"locked", 0, 1, 1, 5, "a00256", true, false},
        {"below the cap", 1, 5, 1, 3, "a00025", true, true},
        {"at the cap of 1 star", 1, 10, 1, 3, "a00025", false, true},
        {"at the highest star and cap", 1, 30, 3, 3, "a00255", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeroData hero;
        hero.id = c.id;
        hero.level = c.level;
        hero.star = c.star;
        hero.quality = c.quality;
        const HeroButtonState state = HeroInfoNewDlg::ButtonState(hero);
        EXPECT_STREQ(state.upTitle, c.title);
        EXPECT_EQ(state.upEnabled, c.upEnabled);
        EXPECT_EQ(state.evoEnabled, c.evoEnabled);
    }
}

TEST_F(HubTest, ALockedHeroShowsItsLevelOneRecordGreyed) {
    setHeroes({heroProto(1, 1000, 12)});
    hub = openHub();
    hub->SetHeroItemSelect(1);  // hero 1100, not owned
    EXPECT_EQ(textOf(*hub, "Text_level"), "LV.1");
    EXPECT_EQ(textOf(*hub, "Text_exp"), "0/100");
    // The level button takes the unlock title and stays enabled, because for a hero not owned it
    // leads to the unlock dialog. Actions that need an owned hero are disabled.
    EXPECT_EQ(titleOf(button("Button_up_3")), g_LM().getBy("a00256"));
    EXPECT_TRUE(button("Button_up_3")->isEnabled());
    for (const char* name : {"Button_evo_1", "Button_fight", "Button_weapon", "Button_armor"}) {
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    }
    EXPECT_EQ(hub->GetFigure()->getColor(), td::BTN_PRESSED_COLOR);
    EXPECT_NE(textOf(*hub, "Text_power").find(": "), std::string::npos);
}

TEST_F(HubTest, ALevelUpOverTwoLevelsRunsTheBarTwiceThenToTheNewFraction) {
    setHeroes({heroProto(1, 1000, 3)});
    hub = openHub();
    // 750 points use up 250 for level 3 and 450 for level 4, leaving 50 towards the 700 of level
    // 5. The model jumps to level 5 at once; the event then makes the hub play the way there.
    model->UpdateHeroLevelOrStar(1, 250 + 450 + 50);  // levels 3 and 4, then 50 of 700
    ASSERT_EQ(model->GetHeroData(1)->level, 5);
    td::dispatchEvent(td::HERO_UPGRADE);
    std::vector<std::string> levels{textOf(*hub, "Text_level")};
    int full = 0;
    float last = hub->GetExpBar()->getPercentage();
    // Steps of 1/60 s over 4 s, fine enough to catch each level text and each wrap. The bar rises
    // steadily, so a fall of more than 50 points between two frames is counted as a wrap; two
    // levels gained give two of them.
    for (int i = 0; i < 240; ++i) {
        run(1.f / 60);
        if (levels.back() != textOf(*hub, "Text_level")) {
            levels.push_back(textOf(*hub, "Text_level"));
        }
        const float now = hub->GetExpBar()->getPercentage();
        full += now + 50 < last;  // a wrap back to the bar's start
        last = now;
    }
    EXPECT_EQ(levels, (std::vector<std::string>{"LV.3", "LV.4", "LV.5"}));
    EXPECT_EQ(full, 2);
    EXPECT_EQ(textOf(*hub, "Text_exp"), "50/700");
    // 50 of 700 is about 7.14 percent.
    EXPECT_NEAR(hub->GetExpBar()->getPercentage(), 50.f / 7, 0.5f);
}

TEST_F(HubTest, AnEvolutionShowsOneMoreStar) {
    setHeroes({heroProto(1, 1000, 10)});
    hub = openHub();
    EXPECT_EQ(hub->GetFilledStars().size(), 1u);
    // Without an amount of experience the call raises the star instead. Level 10 is the cap of a
    // one-star hero, so the hero is ready for it.
    model->UpdateHeroLevelOrStar(1, std::nullopt);
    td::dispatchEvent(td::HERO_EVO);
    run(1.f);
    EXPECT_EQ(hub->GetFilledStars().size(), 2u);
    EXPECT_TRUE(hub->GetFilledStars().back()->isVisible());
}

/// Puts a skill table and a buff table of its own first on the search path while it lives.
class PassiveTables {
public:
    // The old search paths are kept before the folder is added at the front, and both files are
    // written before the reload reads them. Skill type 5 is passive and type 1 active; several
    // buff ids are joined with #.
    PassiveTables() : m_paths(engine::FileUtils::getInstance().getSearchPaths()) {
        m_dir.write("Config/skill.csv",
                    "id,name,desc,type,cd,get_buff_id\n"
                    "int,char,char,int,int,char\n"
                    "9901,,,5,0,9901\n"
                    "9902,,,5,0,9902#9903\n"
                    "9903,,,5,0,9904\n"
                    "9904,,,1,0,9901\n");
        m_dir.write("Config/buff.csv",
                    "id,type,value,custom_data,effect_id,time\n"
                    "int,int,char,char,int,int\n"
                    "9901,8,20,,0,-1\n"
                    "9902,1,10,,0,-1\n"
                    "9903,1,-20,,0,-1\n"
                    "9904,8,300,,0,-1\n");
        engine::FileUtils::getInstance().addSearchPath(m_dir.path().string(), true);
        reload();
    }
    // The managers are shared by the whole test program, so the paths are put back first and the
    // tables read again; otherwise later tests would go on with these rows. The folder itself goes
    // after this body, when the members are destroyed.
    ~PassiveTables() {
        engine::FileUtils::getInstance().setSearchPaths(m_paths);
        reload();
    }

private:
    static void reload() {
        SkillInfoManager::GetInstance()->Init();
        BuffInfoManager::GetInstance()->Init();
    }
    testsupport::TempDir m_dir;
    std::vector<std::string> m_paths;
};

TEST_F(HeroTest, PassiveAdditionsAreSharesOfTheFinalValues) {
    // Must live until the last case is done, since its destructor brings the usual tables back.
    PassiveTables tables;
    HeroInfo finalInfo;
    finalInfo.property = {{td::Property::HP, {512.3, 0}}, {td::Property::Atk, {100, 0}},
                          {td::Property::Def, {50, 0}},   {td::Property::AtkSp, {1.5, 0}},
                          {td::Property::Crit, {15, 0}},  {td::Property::Dodge, {5, 0}}};
    struct Case {
        const char* name;
        td::IdList skills;
        double atk;
        int rate;
    };
    // The rate is attacks per minute: 60 / 1.5 s = 40, and with an interval 20 % shorter 60 / 1.2
    // s = 50. Attack buffs of 10 and -20 are expected to count as 10 + 20, so 100 becomes 130;
    // compounding would give 132. A share of 300 % makes the interval 1.5 - 4.5 = -3 s, shown as
    // rate 0.
    const Case cases[] = {
        {"no skills", {}, 100, 40},
        {"attack interval 20 % shorter", {9901}, 100, 50},
        {"two attack buffs add up", {9902}, 130, 40},
        {"an active skill adds nothing", {9904}, 100, 40},
        {"an interval pushed below 0 shows no rate", {9903}, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        finalInfo.skill = c.skills;
        const HeroShownStats stats = HeroInfoNewDlg::ShownStats(
            finalInfo, HeroInfoNewDlg::CalculateSkillAddition(finalInfo));
        EXPECT_DOUBLE_EQ(stats.atk, c.atk);
        EXPECT_EQ(stats.attackRate, c.rate);
        EXPECT_DOUBLE_EQ(stats.hp, 512.3);  // shown rounded up: 513
        EXPECT_DOUBLE_EQ(stats.crit, 15);
    }
}

TEST_F(HubTest, SlotsOpenAtTheirHeroLevels) {
    struct Case {
        int level;
        std::vector<bool> skills;  ///< passive 1-3, active 1-2
        std::vector<bool> gems;
    };
    // Levels 19 and 14 lie just below an opening level: the third passive and second gem socket
    // open at 20, the second active at 15. At 9 the second passive and the first socket are closed
    // as well.
    const Case cases[] = {
        {19, {true, true, false, true, true}, {true, false, false, false}},
        {14, {true, true, false, true, false}, {true, false, false, false}},
        {9, {true, false, false, true, false}, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        setHeroes({heroProto(1, 1000, c.level)});
        hub = openHub(std::vector<int>{3});
        std::vector<bool> skills;
        for (const HeroSkillSlot& slot : hub->GetSkillSlots()) {
            skills.push_back(slot.unlock);
        }
        EXPECT_EQ(skills, c.skills);
        std::vector<bool> gems;
        for (const HeroGemSlot& slot : hub->GetGemSlots()) {
            gems.push_back(slot.unlock);
        }
        EXPECT_EQ(gems, c.gems);
        EXPECT_EQ(hub->GetSkillSlots()[2].unlockLevel, 20);
        EXPECT_EQ(hub->GetSkillSlots()[4].unlockLevel, 15);
        // The hero's slots hold no skills: the open ones are drawn open and empty.
        for (std::size_t slot = 1; slot <= 5; ++slot) {
            // Buttons count from 1 and the slots from 0, passives before actives. The lock node
            // must exist exactly when the slot is closed.
            engine::Node* button = find(*hub, "Button_skill" + std::to_string(slot));
            auto* icon = dynamic_cast<engine::Sprite*>(button->getChildByName("slotIcon"));
            const bool open = c.skills[slot - 1];
            EXPECT_EQ(button->getChildByName("slotLock") == nullptr, open) << slot;
            if (open) {
                ASSERT_NE(icon, nullptr);
                EXPECT_NE(icon->getTexture()->name().find("jia_icon"), std::string::npos) << slot;
            }
        }
        back();
        http->pending.clear();
    }
    // A closed socket answers with the level that opens it.
    setHeroes({heroProto(1, 1000, 9)});
    // Registered so that a wrongly opened gem dialog would be counted; the 0 below then shows that
    // the tap ended at the toast.
    registerModule(td::UIModule::Gem);
    hub = openHub(std::vector<int>{3});
    touchNode(*find(*hub, "Button_gem2"));
    EXPECT_EQ(lastToast(), "Hero level 20 needed");
    EXPECT_EQ(built[td::UIModule::Gem], 0);
}

TEST_F(HubTest, ASkillTapReportsToTheGuideAndHandsTheSlotOn) {
    setHeroes({heroProto(1, 1000, 12)});
    registerModule(td::UIModule::HeroSkill);
    hub = openHub(std::vector<int>{2});  // the slots of the other pages are hidden: no taps
    hub->SetHeroItemSelect(1);           // a hero to unlock: its slots are closed
    dialogEvents.raised.clear();
    touchNode(*find(*hub, "Button_skill1"));
    EXPECT_EQ(guideReports(td::UIModule::Hero), 1u);
    ASSERT_EQ(built[td::UIModule::HeroSkill], 1);
    auto* opened = childrenOf<dialogtest::ModuleDlg>().back();
    const engine::Value& entry = opened->data.get("skillData");
    // The fallbacks differ from the expected values on purpose: -1 against 0 here and true against
    // false below, so a missing key fails instead of passing as the right answer.
    EXPECT_EQ(entry.get("skillUid").asInt(-1), 0);
    EXPECT_EQ(entry.get("skillId").asInt(), hub->HeroAt(1)->heroInfo.basic_skill[0].value_or(-1));
    EXPECT_FALSE(entry.get("unlock").asBool(true));
    EXPECT_EQ(entry.get("unlockLevel").asInt(), 5);
}

TEST_F(HubTest, ABetterIdleWeaponMarksTheEquipmentTabOnlyWhileAnotherTabIsCurrent) {
    setHeroes({heroProto(1, 1000, 12)});
    korvat::GetWeaponsResponse weapons;
    korvat::WeaponProto* sword = weapons.add_weaponproto();
    sword->set_id(11);
    // The hero wears no weapon, so this idle one counts as better. No armour is delivered, which
    // is why the armour slot stays unmarked.
    sword->set_weaponid(1001);  // a weapon of hero 1000's career, worn by nobody
    sword->set_level(1);
    sword->set_star(1);
    deliver(RequestID::GetWeapons_req, weapons);
    registerModule(td::UIModule::WeaponUpgrade);
    // Tab 2 comes first and ends early with continue; the slot taps need the equipment page, which
    // is the current one in the round for tab 1.
    for (int tab : {2, 1}) {
        SCOPED_TRACE(tab);
        hub = openHub(std::vector<int>{tab});
        EXPECT_EQ(find(*hub, "Tab_item")->getChildByName("RedPoint") != nullptr, tab != 1);
        EXPECT_NE(find(*hub, "Button_weapon")->getChildByName("RedPoint"), nullptr);
        EXPECT_EQ(find(*hub, "Button_armor")->getChildByName("RedPoint"), nullptr);
        if (tab == 2) {
            touchNode(*find(*hub, "Tab_item"));  // choosing the tab takes its red point away
            EXPECT_EQ(find(*hub, "Tab_item")->getChildByName("RedPoint"), nullptr);
            back();
            continue;
        }
        // The weapon slot reports to the guide before it opens; the armour slot does not.
        dialogEvents.raised.clear();
        touchNode(*find(*hub, "Button_armor"));
        EXPECT_EQ(guideReports(td::UIModule::Hero), 0u);
        ASSERT_EQ(built[td::UIModule::WeaponUpgrade], 1);
        auto* armour = childrenOf<dialogtest::ModuleDlg>().back();
        EXPECT_EQ(armour->data.get("type").asInt(), td::toInt(td::WeaponType::Armor));
        armour->close();
        touchNode(*find(*hub, "Button_weapon"));
        EXPECT_EQ(guideReports(td::UIModule::Hero), 1u);
        // The count includes the armour dialog opened before. The hero is handed on by uid 1, not
        // config id 1000, and weapon id 0 says that nothing is worn.
        ASSERT_EQ(built[td::UIModule::WeaponUpgrade], 2);
        auto* weapon = childrenOf<dialogtest::ModuleDlg>().back();
        EXPECT_EQ(weapon->data.get("heroId").asInt(), 1);
        EXPECT_EQ(weapon->data.get("type").asInt(), td::toInt(td::WeaponType::Weapon));
        EXPECT_EQ(weapon->data.get("weaponId").asInt(-1), 0);
    }
}

}  // namespace
}  // namespace herotest

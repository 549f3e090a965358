// The hero on the field: regeneration after 5 s unhurt, steering by taps, focus, death and
// switching, by map type.
#include "UnitsFixture.h"

#include "app/utils/EventUtils.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/event/EventDispatcher.h"
#include "native/CGameTileMap.h"

namespace unittest {
namespace {

// Puts one hero on the field in the way the map calls for, so the same checks can run on every map
// type.
class HeroTest : public UnitTest {
protected:
    /// The line-up's hero on the field (a hero of the own side on the arena maps).
    Hero* heroOnField(int mission) {
        setMap(mission);
        // Arena maps get a directly spawned hero and no line-up record; elsewhere the hero comes
        // from a record, which is what carries the revive time. The plain pointer returned does
        // not keep the hero alive.
        if (battle()->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Rob})) {
            return spawnHero(1001, kBornPoint).get();
        }
        HeroData hero = heroData(1001, 10, {kFixedMagic});
        battle()->InitHeros({{1, &hero}});
        return placeCurrentHero();
    }
    // Builds the expected payload text with the same function as the HUD log, so the tests do not
    // depend on its format.
    static std::string tableText(const char* key, int value) {
        engine::Value payload = engine::Value::table();
        payload.set(key, value);
        return td::PayloadText(payload);
    }
};

// Hits 4 s apart never leave the 5 unhurt seconds that regeneration needs, so five hits of 10 take
// 1000 HP down to 950. Each hit reports 1 to the HUD, and the start of recovery reports 0.
TEST_F(HeroTest, AHeroHitEveryFourSecondsNeverRegenerates) {
    Hero* hero = heroOnField(kTuiTa);
    frame();
    for (int i = 0; i < 5; ++i) {
        step(4);
        hero->ChangeHp(-10, false, nullptr);
    }
    EXPECT_FALSE(hero->IsRecovering());
    EXPECT_EQ(hero->GetCurHp(), 950);
    EXPECT_EQ(hudEvents("HERO_GET_HURT"), std::vector<std::string>(5, "HERO_GET_HURT 1"));

    float quiet = 0;
    // Measures the unhurt time from the last hit; the 6 s limit ends the loop if recovery never
    // starts.
    while (!hero->IsRecovering() && quiet < 6) {
        frame();
        quiet += GameDataManager::kFixedFrameTime;
    }
    EXPECT_NEAR(quiet, Hero::CheckRecoverCD, 0.02);
    EXPECT_EQ(hudEvents("HERO_GET_HURT").back(), "HERO_GET_HURT 0");
    // 0.2 s at 100 HP a second adds 20, giving about 970; the tolerance of 1 allows for frame
    // rounding.
    step(0.2f);  // 10 % of the maximum a second
    EXPECT_NEAR(hero->GetCurHp(), 950 + 1000 * 0.1 * 0.2, 1);
    // Another second would add 100 but only about 30 are missing, so this checks that HP stops at
    // the maximum.
    step(1);
    EXPECT_EQ(hero->GetCurHp(), 1000);
    // Drops the events of the recovery itself, so whatever is logged next was sent at full HP.
    hud.clear();
    step(1);
    EXPECT_TRUE(hudEvents("UPDATE_HERO").empty()) << "a hero at full HP changed";
}

// The hit at 4.5 s costs no HP but restarts the 5 s. One second later, 5.5 s from the start, the
// hero is still not recovering; 5.1 s after the hit it is, even with full HP.
TEST_F(HeroTest, AnAbsorbedHitStillResetsTheUnhurtTimer) {
    Hero* hero = heroOnField(kTuiTa);
    frame();
    hero->SetHurtless(true);
    step(4.5f);
    hero->ChangeHp(-10, false, nullptr);
    EXPECT_EQ(hero->GetCurHp(), 1000);
    EXPECT_EQ(hudEvents("HERO_GET_HURT").back(), "HERO_GET_HURT 1");
    step(1);
    EXPECT_FALSE(hero->IsRecovering());
    step(4.1f);
    EXPECT_TRUE(hero->IsRecovering());
}

// Takes a new hero on each map through focus, map tap, a light hit and death, and compares every
// step with the table. The death comes last because the earlier steps need a living hero.
TEST_F(HeroTest, WhatTheMapTypeGivesTheHero) {
    struct Case {
        int mission;
        bool regenerates;
        bool steered;    // a map tap moves it (else it only releases the focus)
        bool revives;    // its death starts the line-up's revive time, with the warning toast
        bool wipeFact;   // its death reports its side wiped out
        bool heroPanel;  // the focus selects the HUD hero button (else the unit detail panel)
    };
    const Case cases[] = {
        {kTuiTa, true, true, true, false, true},    {kBomb, true, true, true, true, true},
        {kRob, true, false, false, false, false},   {kPVP, false, false, false, true, false},
        {kPVPGuild, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mission);
        hud.clear();
        Hero* hero = heroOnField(c.mission);
        frame();

        // Focusing turns on active move on all these maps; what differs is which panel the HUD is
        // told to show.
        battle()->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(hero->getPtr()));
        EXPECT_TRUE(hero->GetActiveMove());
        std::string focus = c.heroPanel
                                ? "UPDATE_HERO " + tableText("hide", 0)
                                : "SHOW_ACTOR_DETAIL " + tableText("tag", hero->getTag());
        EXPECT_EQ(hud.back(), focus);

        const engine::Vec2 target = tileCentre(10, 3);
        // Where the hero is steered the tap becomes a move and the focus stays; elsewhere the same
        // tap only drops the focus.
        hero->DoFocus(screenOf(target));
        if (c.steered) {
            EXPECT_EQ(hero->GetCurStateType(), td::StateType::Move);
            EXPECT_LT((hero->GetFinalTargetPos() - target).length(), 0.01f);
            EXPECT_TRUE(hero->GetActiveMove()) << "the hero keeps the focus for the next tap";
        } else {
            EXPECT_NE(hero->GetCurStateType(), td::StateType::Move);
            EXPECT_EQ(battle()->GetFocusNode(), nullptr);
            EXPECT_FALSE(hero->GetActiveMove());
        }

        // The hit makes room for healing, and 5.5 s leaves half a second of regeneration after the
        // 5 s wait.
        hero->ChangeHp(-100, false, nullptr);
        double hurt = hero->GetCurHp();
        step(5.5f);
        EXPECT_EQ(hero->GetCurHp() > hurt, c.regenerates) << hero->GetCurHp();

        // Earlier facts are dropped so that a wipe-out found below can only come from this death.
        facts.clear();
        hero->ChangeHp(-5000, false, nullptr);
        ASSERT_TRUE(hero->IsDead());
        const BattleHeroData* record = battle()->GetCurHeroData();
        // The record may be null on maps without a line-up, which counts as no revive. The time is
        // read before any frame runs, so it is still the full 20 s.
        EXPECT_EQ(record && record->rebornTime == 20, c.revives);
        EXPECT_EQ(scene->getChildByTag(td::toInt(td::ZORDER::Info)) != nullptr, c.revives);
        auto wipe = std::find_if(facts.begin(), facts.end(), [](const TriggerEvent& fact) {
            return fact.eType == td::ConditionType::AllSideDead;
        });
        EXPECT_EQ(wipe != facts.end(), c.wipeFact);
        if (wipe != facts.end()) {
            // The default of true makes a fact without the flag fail here.
            EXPECT_FALSE(wipe->Get("isEnemy").asBool(true));
        }
        hero->SetCurSkill(kFixedMagic, true);  // a dead hero casts nothing
        EXPECT_NE(hero->GetCurSkillId(), kFixedMagic);
    }
}

// The skill becomes the current one on both maps, but only the steered hero enters the Magic
// state; the arena hero casts it from Attack.
TEST_F(HeroTest, AMagicSkillFromTheHudPutsTheHeroInTheMagicStateOnlyWhereItIsSteered) {
    for (auto [mission, state] : {std::pair{kTuiTa, td::StateType::Magic},
                                  std::pair{kPVP, td::StateType::Attack}}) {
        Hero* hero = heroOnField(mission);
        frame();
        hero->SetCurSkill(kFixedMagic, true);
        EXPECT_EQ(hero->GetCurSkillId(), kFixedMagic);
        EXPECT_EQ(hero->GetCurStateType(), state) << mission;
    }
}

// The first tap on the body takes the focus and the second gives it back. The hero's position is
// at its feet, so a point 20 above hits the body and one 10 below misses.
TEST_F(HeroTest, TappingTheHeroTogglesTheFocusWhileActorsAreTouchable) {
    Hero* hero = heroOnField(kTuiTa);
    frame();
    engine::EventDispatcher& input = *director->getEventDispatcher();
    auto tap = [&](engine::Vec2 mapPoint) {
        input.dispatchTouchBegan(1, screenOf(mapPoint));
        input.dispatchTouchEnded(1, screenOf(mapPoint));
    };
    const engine::Vec2 body = hero->getPosition() + engine::Vec2(0, 20);
    // The cast to the base type makes both sides FocusNode pointers, so the same object compares
    // equal.
    auto focused = [&] { return battle()->GetFocusNode().get() == static_cast<FocusNode*>(hero); };

    tap(hero->getPosition() + engine::Vec2(0, -10));  // below its feet
    EXPECT_FALSE(focused());
    tap(body);
    EXPECT_TRUE(focused());
    tap(body);
    EXPECT_FALSE(focused());
    // The focus was just released, so this tap would take it again if touching were still allowed.
    battle()->SetActorCanTouch(false);
    tap(body);
    EXPECT_FALSE(focused());
}

// A tap on a blocked tile is not ignored: the target moves from (10, 0) to the walkable tile
// beside it, (10, 1), and the hero walks there.
TEST_F(HeroTest, ATapOnRockSendsTheHeroToTheNearestWalkableTile) {
    Hero* hero = heroOnField(kTuiTa);
    frame();
    battle()->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(hero->getPtr()));
    native::CGameTileMap* map = battle()->GetGameMap();
    const engine::Vec2 rock = tileCentre(10, 0);
    // Checks the precondition on the map itself; on a walkable tile the test would say nothing
    // about the redirection.
    ASSERT_FALSE(map->IsWalkable(map->GetTilePosFromPixelPos(rock)));
    hero->DoFocus(screenOf(rock));
    EXPECT_LT((hero->GetFinalTargetPos() - tileCentre(10, 1)).length(), 0.01f);
    step(6);
    EXPECT_LT((hero->getPosition() - tileCentre(10, 1)).length(), 0.01f);
}

// Removing the hero triggers the choice of the next one, so the wanted index and position must be
// set beforehand. The second removal call must have no effect: one event and one result.
TEST_F(HeroTest, ASwitchedOutHeroLeavesTheFieldOnceAndTheNextStandsWhereItStood) {
    setMap(kTuiTa);
    HeroData first = heroData(1001, 10), second = heroData(1002, 10);
    battle()->InitHeros({{1, &first}, {2, &second}});
    Hero* hero = placeCurrentHero();
    // Moves the hero to a tile of its own choosing, so the successor's position can be told from
    // the usual starting point.
    hero->setPosition(tileCentre(7, 4));
    frame();

    // The HUD's change-hero action.
    battle()->SetChangeHeroIndex(2);
    battle()->SetChangeHeroPos(hero->getPosition());
    hero->SetRemove(true);
    hero->SetRemove(true);
    EXPECT_EQ(hudEvents("CHANGE_HERO").size(), 1u);
    ASSERT_EQ(changeHeroResults, std::vector<bool>{true});
    Hero* next = battle()->GetCurHero();
    EXPECT_EQ(next->GetID(), 1002);
    EXPECT_EQ(next->getPosition(), tileCentre(7, 4));
    EXPECT_EQ(battle()->GetHeros().front().rebornTime, 0);  // switched out alive
}

}  // namespace
}  // namespace unittest

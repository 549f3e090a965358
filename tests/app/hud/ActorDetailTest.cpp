// What is tested: the unit card as the HUD shows it on a unit's focus (values, attack speed,
// profile lines, placement inside the screen), who may be sold by map type, side and kind, the
// refund and what a sale does (force, troops, ACTOR_DIED, the card gone), a charmed soldier's
// grey button, and the card going with its unit or never showing for an unknown tag.
#include "HudFixture.h"

#include "app/layers/battle/ActorDetailDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace hudtest {
namespace {

// Checks the unit card from its appearance to its removal, and the sale made from it. Most tests
// start a battle, spawn a unit and select it; the focus change makes the HUD show the card, which
// card then fetches. The selling table and the pure calculations skip the HUD and use the card
// class directly. Effects of a sale are read from the battle's force and population and from the
// fixture's recorded events and facts. Changes to a unit reach an open card with the next tick, so
// tests tick before reading its labels or button.
class ActorDetailTest : public HudTest {
protected:
    /// The card the HUD holds, if it is on the screen.
    ActorDetailDlg* card(BattleScene* scene) {
        // Holding a card is not enough: one without a parent is off the screen and counts as none.
        auto* shown = dynamic_cast<ActorDetailDlg*>(hud(scene)->GetActorDetail());
        return shown && shown->getParent() ? shown : nullptr;
    }
    /// The unit takes the focus, as a tap on it gives it.
    void select(const std::shared_ptr<Actor>& unit) { battle()->SetFocusNode(unit); }

    // Matches the whole recorded text, so a death is counted with its tag, as in "ACTOR_DIED 12".
    int count(const std::string& event) const {
        return int(std::count(events.begin(), events.end(), event));
    }
};

TEST_F(ActorDetailTest, TheFocusShowsTheUnitsValuesAndLosingItTakesTheCardAway) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    ActorData record = soldierRecord(201);  // attacks every 1.5 s
    record.name = "Pikeman";
    record.profile = "Holds the line#Slow to anger#never shown";
    std::shared_ptr<Actor> soldier = spawnRecord(record, {300, 112});
    select(soldier);
    ActorDetailDlg* shown = card(scene);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetTag(), soldier->getTag());
    EXPECT_EQ(shown->GetNameLabel()->getString(), "Pikeman");
    // The # separates lines; the first two are kept and the third is dropped.
    EXPECT_EQ(shown->GetProfileLabel()->getString(), "Holds the line\nSlow to anger");
    // 60 seconds divided by the interval of 1.5 gives 40 attacks a minute.
    EXPECT_EQ(shown->GetSpeedLabel()->getString(), "40");
    EXPECT_EQ(shown->GetHpLabel()->getString(), "90");
    EXPECT_NE(shown->GetCareerIcon(), nullptr);
    EXPECT_FLOAT_EQ(shown->getScale(), td::GetAutoScale());
    EXPECT_EQ(shown->getContentSize(),
              (engine::Size{ActorDetailDlg::DlgWidth, ActorDetailDlg::DlgHeight}));

    // Kept current every frame, cut towards zero.
    soldier->SetCurHp(41.7);
    // The label is refreshed by the frame, not by SetCurHp itself.
    tick(0.1f);
    EXPECT_EQ(shown->GetHpLabel()->getString(), "41");

    battle()->SetFocusNode(nullptr);
    EXPECT_EQ(card(scene), nullptr);
}

TEST_F(ActorDetailTest, ProfileAndAttackSpeedRules) {
    struct Profile {
        const char* text;
        const char* shows;
    };
    // A trailing # still starts a second, empty line, so "first#" keeps its line break, while a
    // text without # gets none.
    for (const Profile& c : {Profile{"one#two#three", "one\ntwo"}, Profile{"whole text", "whole text"},
                             Profile{"", ""}, Profile{"first#", "first\n"}}) {
        EXPECT_EQ(ActorDetailDlg::ProfileText(c.text), c.shows) << c.text;
    }
    EXPECT_EQ(ActorDetailDlg::AttacksPerMinute(1.5), 40);
    EXPECT_EQ(ActorDetailDlg::AttacksPerMinute(0.7), 85);  // 85.7 cut towards zero
    // An interval of 0 (attack-speed buffs of 100 % or more) has no number: no division by 0.
    EXPECT_EQ(ActorDetailDlg::AttacksPerMinute(0), std::nullopt);

    BattleScene* scene = startBattle(scenetest::kTuiTa);
    ActorData record = soldierRecord(101);
    // The interval is cleared both in the field and in the property; the assertion on
    // GetAttackSpeed below makes sure the unit really reports 0 before the label is judged.
    record.attack_speed = 0;
    record.property[td::Property::AtkSp].value = 0;
    std::shared_ptr<Actor> soldier = spawnRecord(record, {300, 112});
    select(soldier);
    ASSERT_NE(card(scene), nullptr);
    ASSERT_EQ(soldier->GetAttackSpeed(), 0);
    EXPECT_EQ(card(scene)->GetSpeedLabel()->getString(), "--");
}

TEST_F(ActorDetailTest, TheCardStaysInsideTheScreenAndDoesNotFollowTheUnit) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    std::shared_ptr<Actor> soldier = spawnSoldier(101, {40, 112});
    select(soldier);
    ActorDetailDlg* shown = card(scene);
    ASSERT_NE(shown, nullptr);
    const engine::Size screen = director->getVisibleSize();
    const engine::Vec2 unitOnScreen =
        soldier->getParent()->convertToWorldSpace(soldier->getPosition());
    // Guards the setup: the unit has to stand left of 400, or the card would not need to be pushed
    // inwards and the next check would prove nothing.
    ASSERT_LT(unitOnScreen.x, 400);
    const engine::Vec2 centre = shown->GetScreenPos();
    EXPECT_FLOAT_EQ(centre.x, 400);
    // The card's centre sits 100 scaled points above the unit, held at least 230 from the lower
    // and upper edges. On a screen 640 high that would allow 230 to 410.
    EXPECT_FLOAT_EQ(centre.y, std::clamp(unitOnScreen.y + 100 * td::GetAutoScale(), 230.f,
                                         screen.height - 230));
    // The card's position is relative to its parent, so it is converted before being compared with
    // the screen position.
    const engine::Vec2 drawn = shown->getParent()->convertToWorldSpace(shown->getPosition());
    EXPECT_NEAR(drawn.x, centre.x, 0.01);
    EXPECT_NEAR(drawn.y, centre.y, 0.01);
    // The unit moves far to the right, yet the card must stay where it was placed.
    soldier->setPosition(600, 112);
    tick(0.1f);
    EXPECT_EQ(shown->getParent()->convertToWorldSpace(shown->getPosition()), drawn);
}

TEST_F(ActorDetailTest, OnlyOwnSoldiersOutsideTheArmyModesCanBeSold) {
    struct Case {
        int mission;
        bool enemy;
        td::ActorType type;
        bool sellable;
    };
    // A sale needs all three: the own side, the type Soldier and a map outside the army modes.
    // Each refused row breaks one of them, except the monster, which breaks both side and type.
    const Case cases[] = {
        {scenetest::kTuiTa, false, td::ActorType::Soldier, true},
        {scenetest::kEndless, false, td::ActorType::Soldier, true},
        {scenetest::kBomb, false, td::ActorType::Soldier, true},
        {scenetest::kTuiTa, true, td::ActorType::Soldier, false},
        {scenetest::kTuiTa, false, td::ActorType::SummonUnit, false},
        {scenetest::kTuiTa, true, td::ActorType::Monster, false},
        {scenetest::kRob, false, td::ActorType::Soldier, false},
        {scenetest::kArena, false, td::ActorType::Soldier, false},
        {scenetest::kTrial, false, td::ActorType::Soldier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mission << (c.enemy ? " enemy " : " own ")
                                        << td::toInt(c.type));
        setMap(c.mission);
        // Monsters have their own spawn helper, which takes no side; the other kinds pass side and
        // type on from the row.
        std::shared_ptr<Actor> unit = c.type == td::ActorType::Monster
                                          ? spawnMonster(5001, {300, 112})
                                          : spawnRecord(soldierRecord(101), {300, 112}, c.enemy, c.type);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(ActorDetailDlg::CanSell(*unit), c.sellable);
        auto shown = ActorDetailDlg::create();
        // The card is filled by tag without a HUD or a focus, so the row tests the card's own
        // rule.
        ASSERT_TRUE(shown->SetData(unit->getTag()));
        EXPECT_EQ(shown->GetSellButton()->isVisible(), c.sellable);
        EXPECT_EQ(shown->IsSellInUse(), c.sellable);
    }
}

TEST_F(ActorDetailTest, TheRefundIsHalfTheCostScaledByTheHealthToThePowerOfOneAndAHalf) {
    struct Case {
        double cost, hp, maxHp, refund;
    };
    // The refund is cost / 2 * (hp / maxHp) ^ 1.5, rounded up. For 100 at 25 of 100 that is 50 *
    // 0.125 = 6.25, so 7; for 35 at full health it is 17.5, so 18. A maximum of 0 gives 0 instead
    // of a division by it.
    for (const Case& c : {Case{100, 100, 100, 50}, Case{100, 50, 100, 18}, Case{100, 25, 100, 7},
                          Case{35, 10, 10, 18}, Case{60, 40, 80, 11}, Case{60, 0, 80, 0},
                          Case{60, 10, 0, 0}}) {
        EXPECT_EQ(ActorDetailDlg::SellRefund(c.cost, c.hp, c.maxHp), c.refund)
            << c.cost << " " << c.hp << "/" << c.maxHp;
    }
}

TEST_F(ActorDetailTest, ASaleRefundsFreesTheTroopPlaceReportsTheDeathAndTakesTheCardAway) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    ActorData record = soldierRecord(101);
    record.cost = 60;
    record.hp = 80;
    record.property[td::Property::HP].value = 80;
    std::shared_ptr<Actor> soldier = spawnRecord(record, {300, 112});
    battle()->UpdateCurPopulation(1);
    soldier->SetCurHp(40);
    // The refund depends on this maximum: half health at cost 60 gives 30 * 0.354 = 10.6, rounded
    // up to the 11 expected below.
    ASSERT_DOUBLE_EQ(soldier->GetMaxHp(), 80);
    // Both baselines are read after the population update, so the differences below come from the
    // sale.
    const double force = battle()->GetCurResCount();
    const int troops = battle()->GetCurPopulation();
    select(soldier);
    ActorDetailDlg* shown = card(scene);
    ASSERT_NE(shown, nullptr);
    // The sale makes the HUD let go of the card. This reference keeps it alive for the button
    // check and the second OnSell, which would otherwise go through a dangling pointer.
    const engine::Ptr<engine::Node> kept = shown->getPtr();  // looked at after it has gone
    const int tag = soldier->getTag();

    touchNode(*shown->GetSellButton());
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), force + 11);
    EXPECT_EQ(battle()->GetCurPopulation(), troops - 1);
    EXPECT_TRUE(soldier->IsDead());
    EXPECT_EQ(count("ACTOR_DIED " + std::to_string(tag)), 1);
    // The HUD's card is gone although the test still holds the object.
    EXPECT_EQ(card(scene), nullptr);
    EXPECT_FALSE(shown->GetSellButton()->isVisible());
    // A second release on the gone card's button sells nothing more.
    shown->OnSell();
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), force + 11);
    EXPECT_EQ(count("ACTOR_DIED " + std::to_string(tag)), 1);
}

TEST_F(ActorDetailTest, SellingTheLastOwnUnitReportsTheWipeOut) {
    BattleScene* scene = startBattle(scenetest::kZiYuan);  // no hero: the soldier is all there is
    std::shared_ptr<Actor> soldier = spawnSoldier(101, {300, 112});
    // Drops the facts of the start and the spawn, so a wipe-out found below was reported after
    // this point.
    facts.clear();
    select(soldier);
    ActorDetailDlg* shown = card(scene);
    ASSERT_NE(shown, nullptr);
    shown->OnSell();
    const bool wipedOut = std::any_of(facts.begin(), facts.end(), [](const TriggerEvent& fact) {
        return fact.eType == td::ConditionType::AllSideDead;
    });
    EXPECT_TRUE(wipedOut);
}

TEST_F(ActorDetailTest, AUnitThatDiedInTheSameFrameIsNotSold) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    std::shared_ptr<Actor> soldier = spawnSoldier(101, {300, 112});
    select(soldier);
    ActorDetailDlg* shown = card(scene);
    ASSERT_NE(shown, nullptr);
    const double force = battle()->GetCurResCount();
    // No tick follows, so the card is still up with a dead unit behind it, and OnSell has to check
    // the health itself.
    soldier->SetCurHp(0);
    shown->OnSell();
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), force);
    // The sale must not report a death for a unit it did not sell.
    EXPECT_EQ(count("ACTOR_DIED " + std::to_string(soldier->getTag())), 0);
}

TEST_F(ActorDetailTest, ACharmedSoldiersButtonIsGreyUntilTheCharmEnds) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    std::shared_ptr<Actor> soldier = spawnSoldier(101, {300, 112});
    select(soldier);
    ActorDetailDlg* shown = card(scene);
    ASSERT_NE(shown, nullptr);
    soldier->SetIsCharmed(true);
    // The card looks at the charm once a frame, so the button turns grey with this tick.
    tick(0.05f);
    engine::ui::Button* sell = shown->GetSellButton();
    // Charm disables the button but does not hide it, unlike a unit that cannot be sold at all.
    EXPECT_TRUE(sell->isVisible());
    EXPECT_FALSE(sell->isEnabled());
    EXPECT_EQ(sell->getColor(), td::BTN_PRESSED_COLOR);
    const double force = battle()->GetCurResCount();
    // Calls the sale directly, past the disabled button, to show that the sale itself refuses a
    // charmed unit.
    shown->OnSell();
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), force);
    EXPECT_FALSE(soldier->IsDead());

    soldier->SetIsCharmed(false);  // its real side stayed its own: sellable again
    tick(0.05f);
    EXPECT_TRUE(sell->isEnabled());
    EXPECT_EQ(sell->getColor(), td::WHITE);
}

TEST_F(ActorDetailTest, AnEnemyShowsNoSellButtonAndTheCardGoesWithItsUnit) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    std::shared_ptr<Actor> monster = spawnMonster(5001, {400, 112});
    select(monster);
    ActorDetailDlg* shown = card(scene);
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->GetSellButton()->isVisible());
    EXPECT_EQ(shown->GetAttackLabel()->getString(), "30");
    // The local pointer keeps the monster alive, so the card must react to the removal from the
    // registry and not to the object's destruction.
    registry()->RemoveActor(monster.get());
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(shown->GetActor(), nullptr);
    // The HUD takes the next unit's card as usual.
    std::shared_ptr<Actor> soldier = spawnSoldier(101, {300, 112});
    // A card taken away with its unit must not block the next one.
    select(soldier);
    ASSERT_NE(card(scene), nullptr);
    EXPECT_EQ(card(scene)->GetTag(), soldier->getTag());
}

TEST_F(ActorDetailTest, ATagWithoutAUnitGivesNoCard) {
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    engine::Value payload = engine::Value::table();
    payload.set("tag", 987654);
    // Sends the event directly, since the focus can be given only to a unit that exists.
    td::dispatchEvent(td::SHOW_ACTOR_DETAIL, payload);
    EXPECT_EQ(hud(scene)->GetActorDetail(), nullptr);
    // A payload that is no table carries no tag and must be ignored just like an unknown one.
    td::dispatchEvent(td::SHOW_ACTOR_DETAIL, "not a table");
    EXPECT_EQ(hud(scene)->GetActorDetail(), nullptr);
}

}  // namespace
}  // namespace hudtest

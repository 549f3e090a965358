// The barracks ring menu and the upgrade picker, through real touches in a running battle on
// the scene tests' lane: barracks 1 stands at level 1 (soldier 101, owned), spot 2 is empty;
// the camp table has types 1 and 2 (build 100, raises 150 / 250 / 400, refunds 50 / 120 / 250 /
// 450), type 2's soldier 201 is not owned, and types 3 to 6 have no row.
#include "HudFixture.h"

#include "app/actor/ActorManager.h"
#include "app/actor/Camp.h"
#include "app/layers/battle/CircleMenu.h"
#include "app/layers/battle/SoldierButton.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TableLiteral.h"
#include "app/utils/constants/EventNames.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>

namespace {

using hudtest::HudTest;

// Numbers go in as doubles, whole ones included, so 2 is stored as 2.0; the handler of the menu
// event has to accept an index or a level in that form.
engine::Value table(std::initializer_list<std::pair<const char*, double>> fields) {
    engine::Value value = engine::Value::table();
    for (const auto& [key, number] : fields) {
        value.set(key, number);
    }
    return value;
}

// Puts the soldier into the player data singleton with nothing but its role id filled in.
// Ownership is not tied to one battle, so it holds for every battle the test starts afterwards.
void own(int soldierId) {
    SoldierData owned;
    owned.role_id = soldierId;
    UserDataManager::GetInstance()->UpdateSoldierData(owned);
}

class CampMenuTest : public HudTest {
protected:
    /// The battle running, force `force`, CAMP_UPDATE_EVENT recorded.
    void begin(double force, int mission = scenetest::kTuiTa) {
        BattleScene* scene = startBattle(mission);
        tick(1.5f);
        layer = hud(scene);
        // Set after the 1.5 s of play, so whatever the battle did to the force in that time is
        // overwritten and a test starts from the exact amount.
        setForce(force);
        // The sale test calls begin() once for each level; the flag keeps both events registered a
        // single time, so the payload counts do not depend on how many battles were started.
        if (!recording) {
            record(std::string(td::CAMP_UPDATE_EVENT));
            record(std::string(td::BUIDING_MENU_EVENT));
            recording = true;
        }
    }
    // UpdateCurResCount takes a difference, so the wanted amount is turned into one: with 99 held,
    // setForce(100) passes +1.
    void setForce(double force) { battle()->UpdateCurResCount(force - battle()->GetCurResCount()); }
    Camp* camp(int slot) const { return ActorManager::GetInstance()->FindCamp(slot); }
    /// Taps the barracks on the map; returns the ring it opened (after its opening when `wait`).
    CircleMenu* openRing(int slot, bool wait = true) {
        // The spot is unlocked first so that the tap opens its menu. The touch goes to the middle
        // of the spot's content, worked out in the parent's space and then turned into a screen
        // point, so it still hits after the map has moved.
        Camp* spot = camp(slot);
        spot->Lock(false);
        const engine::Size size = spot->getContentSize();
        touch(spot->getParent()->convertToWorldSpace(spot->getPosition() +
                                                     engine::Vec2{size.width / 2, size.height / 2}));
        auto* ring = dynamic_cast<CircleMenu*>(layer->GetCircleMenu());
        // The function returns a value, so a fatal assertion cannot be used here: a missing ring
        // is reported and null is returned, which callers must check before they dereference it.
        EXPECT_NE(ring, nullptr);
        if (ring && wait) {
            tick(0.6f);
        }
        return ring;
    }
    // A missing entry fails the test but only returns from this helper, so the caller's next lines
    // still run.
    void tapEntry(CircleMenu& ring, int btnType) {
        engine::Node* button = ring.GetEntryButton(btnType);
        ASSERT_NE(button, nullptr);
        touchNode(*button);
    }
    // Parses every CAMP_UPDATE_EVENT payload recorded since the last clear, in the order of
    // arrival. An unreadable payload becomes an empty value instead of being dropped, so it still
    // counts in size().
    std::vector<engine::Value> orders() {
        std::vector<engine::Value> list;
        for (const std::string& payload : received[std::string(td::CAMP_UPDATE_EVENT)]) {
            list.push_back(td::toTable(payload).value_or(engine::Value()));
        }
        return list;
    }
    // The opening of a ring travels under the same event name with other keys, so only payloads
    // that carry "hide" are counted.
    std::size_t hides() {
        std::size_t n = 0;
        for (const std::string& payload : received[std::string(td::BUIDING_MENU_EVENT)]) {
            n += td::toTable(payload).value_or(engine::Value()).has("hide") ? 1 : 0;
        }
        return n;
    }
    // Searches only the direct children of the running scene and gives null once the picker has
    // left it, which is how the tests see that it closed.
    CampUpgradeLayer* picker() const {
        for (const auto& child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<CampUpgradeLayer*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // Belongs to the battle begun last; begin() replaces it, and pointers taken from the earlier
    // battle's layer must not be used after that.
    BattleUILayer* layer = nullptr;
    bool recording = false;
};

TEST_F(CampMenuTest, AnEmptySpotMarksFirstAndBuildsOnTheSecondTapOfTheMarkedEntry) {
    begin(100);  // exactly the build cost
    CircleMenu* ring = openRing(2);
    ASSERT_NE(ring, nullptr);
    // The deploy button of the same slot shows the selection while its ring is open; it is checked
    // again after the confirm, when it must be gone.
    auto* button = dynamic_cast<SoldierButton*>(layer->GetSoldierButton(2));
    EXPECT_TRUE(button->IsSelected());
    // Six types in type order, locked ones included; only type 1 can be chosen.
    const std::vector<CircleMenuEntry> entries = ring->GetConfig();
    ASSERT_EQ(entries.size(), 6u);
    for (int t = 1; t <= 6; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(entries[std::size_t(t - 1)].btnType, t);
        EXPECT_EQ(entries[std::size_t(t - 1)].lock, t != 1);
        EXPECT_EQ(ring->IsEntryEnabled(t), t == 1);
    }
    EXPECT_DOUBLE_EQ(entries[0].cost, 100);

    tapEntry(*ring, 1);  // marks, shows the card, spends nothing
    EXPECT_EQ(ring->GetMarked(), 1);
    ASSERT_NE(ring->GetTipCard(), nullptr);
    EXPECT_EQ(ring->GetTipCard()->GetSoldierId(), 101);
    EXPECT_TRUE(orders().empty());
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), 100);
    tapEntry(*ring, 2);  // locked: an outside tap after the opening, which closes for free
    EXPECT_TRUE(ring->IsClosing());
    EXPECT_TRUE(orders().empty());

    // Outlasts the 0.3 s closing of the first ring, so that the next tap on the spot opens a new
    // one.
    tick(0.4f);
    ring = openRing(2);
    tapEntry(*ring, 1);
    tapEntry(*ring, 1);  // confirms
    tapEntry(*ring, 1);  // the closing ring takes no more
    // Three taps give one order: the first marks, the second pays 100 of 100, and the third
    // neither orders nor pays again.
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0].get("index").asInt(), 2);
    EXPECT_EQ(orders()[0].get("build").asInt(), 1);
    EXPECT_EQ(orders()[0].get("bType").asInt(), 1);
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), 0);
    // One for the ring closed by the tap on the locked entry, one for the ring closed by the
    // confirm.
    EXPECT_EQ(hides(), 2u);
    EXPECT_FALSE(button->IsSelected());
    tick(0.4f);
    EXPECT_EQ(ring->getParent(), nullptr);  // gone after its 0.3 s closing
    tick(1.2f);
    EXPECT_EQ(camp(2)->GetLevel(), 1);
    EXPECT_TRUE(button->IsEnabled());
}

TEST_F(CampMenuTest, AShortfallToastsAndKeepsTheMark) {
    // One short of the build cost of 100. Marking is free and works anyway; the price is checked
    // at the second tap, which leaves the ring open.
    begin(99);
    CircleMenu* ring = openRing(2);
    tapEntry(*ring, 1);
    tapEntry(*ring, 1);
    EXPECT_TRUE(orders().empty());
    EXPECT_FALSE(ring->IsClosing());
    EXPECT_EQ(ring->GetMarked(), 1);
    ASSERT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().back(), g_LM().getBy("a00174"));
    setForce(100);  // income meanwhile: the next confirm uses the force of its moment
    tapEntry(*ring, 1);
    EXPECT_EQ(orders().size(), 1u);
}

TEST_F(CampMenuTest, ASaleGoesThroughAtOnceAndRefundsByLevel) {
    const std::pair<int, double> refunds[] = {{1, 50}, {2, 120}, {3, 250}, {4, 450}};
    for (const auto& [level, refund] : refunds) {
        SCOPED_TRACE(level);
        begin(0);
        // Levels 3 and 4 exist only within a branch, so they are set with branch 1, the lower ones
        // with 0.
        camp(1)->SetLevel(level, level >= 3 ? 1 : 0);
        // Read after the level is set and before the sale, so the difference checked below comes
        // from the sale alone.
        const int limit = battle()->GetMaxPopulation();
        CircleMenu* ring = openRing(1);
        ASSERT_NE(ring, nullptr);
        ASSERT_EQ(ring->GetConfig().size(), 1u);
        EXPECT_EQ(ring->GetConfig()[0].btnType, CircleMenu::SELL);
        // A refund is a negative cost: at level 2 GetCost gives -120, and the sale takes the force
        // from 0 to 120.
        EXPECT_DOUBLE_EQ(ring->GetCost(0, true), -refund);
        tapEntry(*ring, CircleMenu::SELL);
        ASSERT_EQ(orders().size(), 1u);
        EXPECT_EQ(orders()[0].get("sell").asInt(), 1);
        EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), refund);
        EXPECT_EQ(camp(1)->GetLevel(), 0);
        EXPECT_EQ(battle()->GetMaxPopulation(), limit - Camp::Population);
        // Orders pile up across the passes; without this the second level would find two of them
        // and fail the size check.
        received.clear();
    }
}

TEST_F(CampMenuTest, LockedForbiddenAndUnreadableTypesStayDisabled) {
    struct Case {
        const char* what;
        int mission;
        int ownAlso;  // soldier owned besides 101 (0: none)
        std::vector<bool> locked;  // types 1 to 6
    };
    const Case cases[] = {
        {"type 2's soldier not owned; 3 to 6 without a row", scenetest::kTuiTa, 0,
         {false, true, true, true, true, true}},
        {"the mission forbids type 1 although its soldier is owned", scenetest::kLockedCamp, 0,
         {true, true, true, true, true, true}},
        {"owning 201 unlocks type 2", scenetest::kTuiTa, 201, {false, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Ownership stays for the cases that follow, so the one that owns 201 has to be the last:
        // placed first, it would unlock type 2 for the others too.
        if (c.ownAlso) {
            own(c.ownAlso);
        }
        startBattle(c.mission);
        // Made directly, without a touch or a parent, since only the entries are read. The
        // arguments are the slot, the type (-1 for an empty spot), the level and the branch.
        const std::vector<CircleMenuEntry> entries = CircleMenu::create(2, -1, 0, 0)->GetConfig();
        ASSERT_EQ(entries.size(), 6u);
        for (std::size_t t = 0; t < 6; ++t) {
            EXPECT_EQ(entries[t].lock, c.locked[t]) << "type " << t + 1;
        }
    }
    // A camp row without the refund of the barracks' level shows the sale locked; one without
    // the price of the next level shows the picker's option locked.
    BattleScene* scene = startBattle(scenetest::kTuiTa);
    EXPECT_FALSE(CircleMenu::create(1, 1, 1, 0)->GetConfig()[0].lock);
    // The refunds cover levels 1 to 4, so level 7 stands for a level without one.
    EXPECT_TRUE(CircleMenu::create(1, 1, 7, 0)->GetConfig()[0].lock);
    // With 102 owned the option starts unlocked, so the lock seen at the end can come only from
    // the price taken out of the record.
    own(102);
    Camp* barracks = camp(1);
    CampInfo record = *barracks->GetData();
    auto* button = dynamic_cast<SoldierButton*>(hud(scene)->GetSoldierButton(1));
    button->UpdateSelf();
    ASSERT_EQ(button->GetConfig().size(), 1u);
    EXPECT_FALSE(button->GetConfig()[0].lock);
    record.levelup1.reset();
    barracks->SetData(record);
    // Read without another UpdateSelf(): the configuration must follow the barracks' present
    // record.
    EXPECT_TRUE(button->GetConfig()[0].lock);
}

TEST_F(CampMenuTest, OutsideTapsAreSwallowedWhileOpeningAndCloseForFreeAfter) {
    begin(500);
    CircleMenu* ring = openRing(2, false);
    ASSERT_NE(ring, nullptr);
    // A touch that reached the deploy button would move the focus to it, so an unchanged holder
    // proves that the ring kept the touch to itself.
    const std::shared_ptr<FocusNode> holder = battle()->GetFocusNode();
    auto* deploy = dynamic_cast<SoldierButton*>(layer->GetSoldierButton(1));
    touchNode(*deploy);  // during the opening: swallowed, the button beneath takes nothing
    tapEntry(*ring, 1);  // still spinning: no choice yet
    EXPECT_FALSE(ring->IsClosing());
    EXPECT_EQ(ring->GetMarked(), 0);
    EXPECT_EQ(battle()->GetFocusNode(), holder);
    tick(0.6f);
    ASSERT_TRUE(ring->AcceptsOutside());
    touchNode(*deploy);  // after it: closes, spending nothing; the button still takes nothing
    EXPECT_TRUE(ring->IsClosing());
    EXPECT_EQ(battle()->GetFocusNode(), holder);
    EXPECT_TRUE(orders().empty());
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), 500);
    EXPECT_EQ(hides(), 1u);
}

TEST_F(CampMenuTest, EntriesGoClockwiseFromTheBottomAndTheRingStaysOnScreen) {
    begin(0);
    const engine::Size screen = director->getVisibleSize();
    // Sent by hand to place the ring at the lower right corner, 3 in from the right edge and 2 up,
    // where it would hang off the screen if it were not pushed back inside.
    td::dispatchEvent(td::BUIDING_MENU_EVENT,
                      table({{"index", 2}, {"bType", -1}, {"level", 0}, {"branch", 0},
                             {"x", screen.width - 3}, {"y", 2}}));
    auto* ring = dynamic_cast<CircleMenu*>(layer->GetCircleMenu());
    ASSERT_NE(ring, nullptr);
    tick(0.6f);
    const engine::Size size = ring->GetContentSize();
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(ring->getPosition(), engine::Vec2(screen.width - size.width, size.height));
    const engine::Vec2 centre = ring->convertToWorldSpace({0, 0});
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        engine::Node* button = ring->GetEntryButton(i);
        const engine::Size box = button->getContentSize();
        // The vector from the ring's origin to the button's middle. Passing x before y to atan2
        // below measures from the upward axis, clockwise; adding 360 before the remainder turns
        // -120 into 240.
        const engine::Vec2 at = button->convertToWorldSpace({box.width / 2, box.height / 2}) - centre;
        // Degrees clockwise from the top, as seen on screen with y up.
        const double angle = std::fmod(
            std::atan2(double(at.x), double(at.y)) * 180 / std::numbers::pi + 360, 360);
        // Entry 1 is at 180, the bottom; entry 2 at 240, the lower left; entry 4 at 360, which the
        // remainder makes 0, the top; entry 6 at 120, the lower right.
        EXPECT_NEAR(angle, std::fmod(180 + (i - 1) * 60, 360), 0.5);
    }
    // Its card opens towards the screen's middle: the ring stands in the right half.
    tapEntry(*ring, 1);
    ASSERT_NE(ring->GetTipCard(), nullptr);
    EXPECT_LT(ring->GetTipCard()->convertToWorldSpace({0, 0}).x, centre.x);
}

TEST_F(CampMenuTest, ThePickerOffersOneOrTwoRowsAndRaisesWithTheChosenBranch) {
    // Exactly the price of going from level 2 to 3, so the force ends at 0 and the level 3 picker
    // then falls short.
    begin(250);
    Camp* barracks = camp(1);
    // A copy is changed and handed back through SetData, giving level 3 two branches: the first
    // with a soldier not owned, the second with 201, which is owned just below.
    CampInfo record = *barracks->GetData();
    record.level3_branch1 = 104;  // never owned
    record.level3_branch2 = 201;
    record.level4_final2 = 201;
    barracks->SetData(record);
    own(201);
    barracks->SetLevel(2);
    auto* button = dynamic_cast<SoldierButton*>(layer->GetSoldierButton(1));
    button->UpdateSelf();
    ASSERT_TRUE(button->GetUpButton()->isVisible());
    touchNode(*button->GetUpButton());
    CampUpgradeLayer* layer2 = picker();
    ASSERT_NE(layer2, nullptr);
    ASSERT_EQ(layer2->GetOptions().size(), 2u);
    tick(0.5f);
    engine::ui::Button* first = layer2->GetButton(1);
    engine::ui::Button* second = layer2->GetButton(2);
    EXPECT_EQ(first->getName(), "btn_1");
    EXPECT_EQ(second->getName(), "btn_2");
    EXPECT_FALSE(first->isEnabled());  // its branch soldier is locked
    EXPECT_TRUE(second->isEnabled());
    // One row above the deploy button's centre, centred on it.
    const float s = td::GetAutoScale();
    const engine::Vec2 at = button->convertToWorldSpace({SoldierButton::kSize / 2,
                                                         SoldierButton::kSize / 2});
    // Two options stand 80 scaled units apart, 40 to each side of the deploy button's centre; a
    // single option, checked further down, stands right above it.
    EXPECT_NEAR(first->getPositionX(), at.x - 40 * s, 0.01);
    EXPECT_NEAR(second->getPositionX(), at.x + 40 * s, 0.01);
    EXPECT_NEAR(second->getPositionY(), at.y + 110 * s, 0.01);

    touchNode(*second);
    EXPECT_EQ(layer2->GetMarked(), 2);
    ASSERT_NE(layer2->GetTipCard(), nullptr);
    EXPECT_EQ(layer2->GetTipCard()->GetSoldierId(), 201);
    EXPECT_TRUE(orders().empty());
    touchNode(*second);
    ASSERT_EQ(orders().size(), 1u);
    EXPECT_EQ(orders()[0].get("upgrade").asInt(), 1);
    EXPECT_EQ(orders()[0].get("branch").asInt(), 2);
    // Unlike the ring, the picker is gone at once, with no closing time to wait for.
    EXPECT_EQ(picker(), nullptr);
    EXPECT_DOUBLE_EQ(battle()->GetCurResCount(), 0);
    EXPECT_EQ(barracks->GetLevel(), 3);
    EXPECT_EQ(barracks->GetBranch(), 2);

    // Level 3: one option, no branch; short of force it toasts, an outside tap then closes.
    button->UpdateSelf();
    touchNode(*button->GetUpButton());
    CampUpgradeLayer* third = picker();
    ASSERT_NE(third, nullptr);
    ASSERT_EQ(third->GetOptions().size(), 1u);
    tick(0.5f);
    EXPECT_NEAR(third->GetButton(1)->getPositionX(), at.x, 0.01);
    touchNode(*third->GetButton(1));
    touchNode(*third->GetButton(1));
    EXPECT_EQ(toasts().back(), g_LM().getBy("a00174"));
    EXPECT_EQ(picker(), third);
    touch({5, 5});
    EXPECT_EQ(picker(), nullptr);
    setForce(400);
    touchNode(*button->GetUpButton());
    tick(0.5f);
    touchNode(*picker()->GetButton(1));
    touchNode(*picker()->GetButton(1));
    ASSERT_EQ(orders().size(), 2u);
    // The order leaves the branch out, so the barracks must keep branch 2 by itself; level4_final2
    // then gives soldier 201.
    EXPECT_FALSE(orders()[1].has("branch"));
    EXPECT_EQ(barracks->GetLevel(), 4);
    EXPECT_EQ(barracks->GetSoldierId(), 201);  // the branch chosen at level 3 holds
}

TEST_F(CampMenuTest, TheRingAndThePickerAreDrawnWithTheirCards) {
    const std::filesystem::path folder = testsupport::binaryDir() / "hud-screens";
    std::filesystem::create_directories(folder);
    // The check is only that a picture of more than 2000 bytes was written; what it shows has to
    // be judged by eye.
    auto save = [&folder](const char* name) {
        const std::filesystem::path png = folder / name;
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
    };
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
    begin(500);
    CircleMenu* ring = openRing(2);
    tapEntry(*ring, 1);
    tick(0.6f);
    save("ring_empty_slot.png");
    tapEntry(*ring, 1);
    // Long enough for the ring to close and the barracks on spot 2 to be built.
    tick(1.5f);
    ring = openRing(1);
    save("ring_built_slot.png");
    touch({5, 5});
    tick(0.5f);
    // The next level's soldier has to be owned before UpdateSelf(), so that the raise arrow and an
    // enabled option are there to touch.
    own(102);
    auto* button = dynamic_cast<SoldierButton*>(layer->GetSoldierButton(1));
    button->UpdateSelf();
    touchNode(*button->GetUpButton());
    tick(0.5f);
    ASSERT_NE(picker(), nullptr);
    touchNode(*picker()->GetButton(1));
    tick(0.6f);
    save("upgrade_picker.png");
}

}  // namespace

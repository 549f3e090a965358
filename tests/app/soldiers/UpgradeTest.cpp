// What is tested: the level-up dialog's preview by the hero and soldier curves, its entries
// (sorted by experience, the first chosen at opening, a switch resetting the quantity), the
// hold-to-step quantity (one step a tick, bounded by the held count, the cap and zero, a
// release before the next tick changing nothing, a release anywhere stopping it), what confirm
// sends, and the replies: success updates the record, tells the opener and closes; a refusal
// changes nothing and a second confirm while the first is out sends nothing.
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/ListView.h"

#include "SoldierFixture.h"

namespace soldiertest {
namespace {

class UpgradeTest : public SoldierTest {
protected:
    UpgradeDlg* open(int type, std::int64_t id) {
        engine::Value data = engine::Value::table();
        data.set("type", type);
        data.set("id", id);
        auto* dialog =
            dynamic_cast<UpgradeDlg*>(g_MC().OpenModule(td::UIModule::UpgradeHeroOrSoldier, data));
        run(0.2f);
        return dialog;
    }
    /// Holds the button down (a touch that begins on it) for `seconds`, then lifts the finger
    /// at `liftAt`.
    void hold(engine::Node& button, float seconds, std::optional<engine::Vec2> liftAt = {}) {
        const engine::Size& size = button.getContentSize();
        const engine::Vec2 at = button.convertToWorldSpace({size.width / 2, size.height / 2});
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        input->dispatchTouchBegan(1, at);
        run(seconds);
        if (liftAt) {
            input->dispatchTouchMoved(1, *liftAt);
        }
        input->dispatchTouchEnded(1, liftAt.value_or(at));
    }
};

TEST_F(UpgradeTest, ThePreviewFollowsTheHeroAndSoldierCurvesUpToTheCap) {
    using Target = UpgradeDlg::Target;
    struct Case {
        const char* name;
        Target target;
        int exp, quantity;
        int level;
        bool max;
    };
    const Target soldier{1, 30, 1, 3, false};  // needs 60, 150, 240
    const Target hero{9, 0, 1, 0, true};       // needs 2200 at level 9
    const Case cases[] = {
        {"soldier, one unit", soldier, 100, 1, 2, false},
        {"soldier, two units", soldier, 100, 2, 3, false},
        {"soldier, three units fall short of level 4", soldier, 100, 3, 3, false},
        {"hero, two units", hero, 1000, 2, 9, false},
        {"hero, three units reach the cap", hero, 1000, 3, 10, true},
        {"already at the cap", Target{20, 0, 2, 3, false}, 100, 5, 20, true},
        {"a soldier's need grows with its quality", Target{2, 0, 1, 1, false}, 90, 1, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [level, max] = UpgradeDlg::CalNextLevel(c.target, c.exp, c.quantity);
        EXPECT_EQ(level, c.level);
        EXPECT_EQ(max, c.max);
    }
}

TEST_F(UpgradeTest, TheEntriesAreSortedAndASwitchResetsTheQuantity) {
    setSoldiers({roleProto(101, 1)});
    setItems({{kSoldierExpItem, 2}, {kBigSoldierExpItem, 4}});
    UpgradeDlg* dialog = open(UpgradeDlg::kSoldierType, 101);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetExpItems().size(), 2u);
    EXPECT_EQ(dialog->GetExpItems()[0].itemId, kSoldierExpItem);  // 60 before 150
    EXPECT_EQ(dialog->GetChoseIndex(), 0u);
    EXPECT_EQ(dialog->GetQuantity(), 1);
    EXPECT_EQ(textOf(*dialog, "Text_exp_data"), "60");
    dialog->GetStepper().SetDirection(1);
    run(0.25f);
    dialog->GetStepper().SetDirection(0);
    EXPECT_EQ(dialog->GetQuantity(), 2);
    touchNode(*dialog->GetList()->getItem(1));
    EXPECT_EQ(dialog->GetChoseIndex(), 1u);
    EXPECT_EQ(dialog->GetQuantity(), 1);
    EXPECT_EQ(textOf(*dialog, "Text_exp_data"), "150");
    EXPECT_EQ(textOf(*dialog, "Text_after_lvl"), "2");
    // An entry the player holds none of.
    setItems({});
    dialog->close();
    run(0.2f);
    dialog = open(UpgradeDlg::kSoldierType, 101);
    EXPECT_EQ(dialog->GetQuantity(), 0);
    hold(*find(*dialog, "Button_add"), 0.5f);
    EXPECT_EQ(dialog->GetQuantity(), 0);
    dialogEvents.raised.clear();
    touchNode(*find(*dialog, "Button_confirm"));
    run(0.2f);
    EXPECT_EQ(guideReports(td::UIModule::UpgradeHeroOrSoldier), 1u);
    EXPECT_TRUE(posted(RequestID::UpSoldiers).empty());
}

TEST_F(UpgradeTest, HoldingStepsOncePerTickWithinTheHeldCountAndZero) {
    setSoldiers({roleProto(101, 1)});
    setItems({{kSoldierExpItem, 3}});
    UpgradeDlg* dialog = open(UpgradeDlg::kSoldierType, 101);
    engine::Node& add = *find(*dialog, "Button_add");
    engine::Node& minus = *find(*dialog, "Button_minus");
    ASSERT_EQ(dialog->GetQuantity(), 1);
    // A press released before the next tick changes nothing.
    run(0.05f);
    hold(add, 0.f);
    run(0.3f);
    EXPECT_EQ(dialog->GetQuantity(), 1);
    hold(add, 0.1f);  // one tick
    EXPECT_EQ(dialog->GetQuantity(), 2);
    hold(add, 1.f);  // stops at the three held
    EXPECT_EQ(dialog->GetQuantity(), 3);
    // Lifting the finger away from the button stops the stepping too.
    hold(minus, 0.1f, engine::Vec2{5, 5});
    const int after = dialog->GetQuantity();
    run(0.5f);
    EXPECT_EQ(dialog->GetQuantity(), after);
    hold(minus, 1.f);
    EXPECT_EQ(dialog->GetQuantity(), 0);
    EXPECT_EQ(textOf(*dialog, "Text_quantity_num"), "0");
}

TEST_F(UpgradeTest, AHeroStopsAtTheCapAndItsRequestAddsTheExperience) {
    setHeroes({herotest::heroProto(1, 1000, 9)});  // star 1: cap 10, 2200 to go
    setItems({{20008, 30}});                       // 100 each
    UpgradeDlg* dialog = open(UpgradeDlg::kHeroType, 1);
    const engine::Ptr<engine::Node> keep = dialog->getPtr();  // looked at after it closes
    dialog->GetStepper().SetDirection(1);
    run(3.5f);
    dialog->GetStepper().SetDirection(0);
    EXPECT_EQ(dialog->GetQuantity(), 22);
    EXPECT_TRUE(dialog->IsMax());
    EXPECT_EQ(textOf(*dialog, "Text_after_lvl"), g_LM().getBy("so00007"));
    bool upgraded = false;
    auto listener = engine::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        std::string(td::HERO_UPGRADE), [&](engine::EventCustom&) { upgraded = true; });
    touchNode(*find(*dialog, "Button_confirm"));
    touchNode(*find(*dialog, "Button_confirm"));
    run(1.f);
    touchNode(*find(*dialog, "Button_confirm"));
    run(1.f);
    ASSERT_EQ(posted(RequestID::UpgradeHero_req).size(), 1u) << "one request until its reply";
    const auto sent = posted(RequestID::UpgradeHero_req)[0].as<korvat::UpgradeHeroRequest>();
    EXPECT_EQ(sent.id(), 1);
    EXPECT_EQ(sent.item_num(), 22);
    answerState(RequestID::UpgradeHero_req, td::ResponseState::Fail);
    EXPECT_FALSE(upgraded);
    EXPECT_EQ(model->GetHeroData(1)->level, 9);
    EXPECT_FALSE(dialog->IsClosing());
    touchNode(*find(*dialog, "Button_confirm"));
    run(0.2f);
    answerState(RequestID::UpgradeHero_req, td::ResponseState::Success);
    EXPECT_TRUE(upgraded);
    EXPECT_EQ(model->GetHeroData(1)->level, 10);
    EXPECT_TRUE(dialog->IsClosing());
    engine::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(UpgradeTest, AtTheCapBothLevelsShowMaxAndNothingIsSent) {
    setSoldiers({roleProto(101, 10)});
    setItems({{kSoldierExpItem, 5}});
    UpgradeDlg* dialog = open(UpgradeDlg::kSoldierType, 101);
    const engine::Ptr<engine::Node> keep = dialog->getPtr();  // looked at after it closes
    EXPECT_EQ(textOf(*dialog, "Text_curr_lvl"), g_LM().getBy("so00007"));
    EXPECT_EQ(textOf(*dialog, "Text_after_lvl"), g_LM().getBy("so00007"));
    EXPECT_EQ(dialog->GetQuantity(), 0);
    dialog->GetStepper().SetDirection(1);
    run(0.5f);
    EXPECT_EQ(dialog->GetQuantity(), 0);
    // Item counts stay as read at opening.
    pushItems({{kSoldierExpItem, 5}});
    EXPECT_EQ(dialog->GetExpItems()[0].num, 5);
    touchNode(*find(*dialog, "Button_confirm"));
    run(0.2f);
    EXPECT_TRUE(posted(RequestID::UpSoldiers).empty());
    // A touch outside the panel closes it 0.1 s later.
    touch({3, 3});
    run(0.15f);
    EXPECT_TRUE(dialog->IsClosing());
}

}  // namespace
}  // namespace soldiertest

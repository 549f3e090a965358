// What is tested: the hit-point bar's states and timing, its pictures by side and its placement
// on units, towers, gates and bases; the floating word's kinds, offsets and life; the mission
// target panel's show rule, row timing, touches and removal; the resource meter's slots and
// counts.
#include "HudFixture.h"

#include "app/actor/Door.h"
#include "app/actor/FangYuTa.h"
#include "app/actor/Home.h"
#include "app/data/CityData.h"
#include "app/layers/battle/BattleTargetUI.h"
#include "app/layers/battle/BattleWord.h"
#include "app/layers/battle/BloodBar.h"
#include "app/layers/battle/ResourceMeter.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "native/CGameTileMap.h"

#include <gtest/gtest.h>

namespace hudtest {
namespace {

using Bar = BloodBar::BarType;

// Looks at direct children only and gives the first match in child order, or null. A bar hung on a
// nested node is not found, so a base is searched through its skeleton and not through the Home
// itself. The scene tree keeps owning the bar; the pointer is good only while it stays attached.
BloodBar* barOf(engine::Node& owner) {
    for (const auto& child : owner.getChildren()) {
        if (auto* bar = dynamic_cast<BloodBar*>(child.get())) {
            return bar;
        }
    }
    return nullptr;
}

class MapWidgetsTest : public HudTest {
protected:
    /// A bar on the running scene.
    BloodBar* freshBar(Bar type = Bar::Actor, td::GroupType side = td::GroupType::Enemy) {
        // The scene's child list keeps the bar alive once this local pointer goes, so a battle
        // must have been started before the call to give a running scene.
        auto bar = BloodBar::create(type, side);
        director->getRunningScene()->addChild(bar);
        return bar.get();
    }
};

// Follows one bar through show, hold and fade. The hold counts from the last change of value: 60
// is set, 4 s pass, 60 is set again, and at 4.9 s the bar is still up while at 5.1 s it is down.
// Had the repeated 60 restarted the clock, the bar would still be up at that second check.
TEST_F(MapWidgetsTest, TheBarShowsWhileTheValueChangesAndFadesFiveSecondsAfterTheLast) {
    startBattle(scenetest::kTuiTa);
    BloodBar* bar = freshBar();
    EXPECT_FALSE(bar->IsBarVisible());
    EXPECT_EQ(bar->getOpacity(), 0);
    // Frame and fill have their own opacities and are checked apart, because a kill by the first
    // hit shows the one without the other.
    EXPECT_EQ(bar->GetFill()->getOpacity(), 0);
    bar->SetPercentage(100);  // full health: nothing to show
    tick(0.2f);
    EXPECT_EQ(bar->getOpacity(), 0);

    bar->SetPercentage(80);
    // The flag turns at once with the value, while the opacity needs the next 0.15 s to reach 255.
    EXPECT_TRUE(bar->IsBarVisible());
    tick(0.15f);
    EXPECT_EQ(bar->getOpacity(), 255);
    EXPECT_EQ(bar->GetFill()->getOpacity(), 255);
    EXPECT_FLOAT_EQ(bar->GetFill()->getPercentage(), 80);
    // Hits a second apart keep it up; the same value does not restart the 5 s.
    tick(1.f);
    bar->SetPercentage(60);
    tick(4.f);
    bar->SetPercentage(60);
    tick(0.9f);
    EXPECT_TRUE(bar->IsBarVisible());
    tick(0.2f);
    // The flag drops when the fade begins, so the opacity is read only after another 0.15 s.
    EXPECT_FALSE(bar->IsBarVisible());
    tick(0.15f);
    EXPECT_EQ(bar->getOpacity(), 0);
    EXPECT_EQ(bar->GetFill()->getOpacity(), 0);

    // Shown and killed: gone at once.
    bar->SetPercentage(30);
    tick(0.15f);
    // Zero skips the five-second hold: the flag is down before any time passes, and the fade is
    // over within 0.15 s.
    bar->SetPercentage(0);
    EXPECT_FALSE(bar->IsBarVisible());
    tick(0.15f);
    EXPECT_EQ(bar->getOpacity(), 0);
    EXPECT_EQ(bar->GetFill()->getOpacity(), 0);
}

// The bar was never up here, unlike in a kill after earlier hits. The frame alone rises above 200
// by 0.1 s and is back at 0 by 0.22 s, the fill stays at 0 throughout, and the flag never reports
// the bar as visible.
TEST_F(MapWidgetsTest, AKillByTheFirstHitFlashesOnlyTheEmptyFrame) {
    startBattle(scenetest::kTuiTa);
    BloodBar* bar = freshBar();
    bar->SetPercentage(0);
    EXPECT_FALSE(bar->IsBarVisible());
    tick(0.1f);
    EXPECT_GT(bar->getOpacity(), 200);
    EXPECT_EQ(bar->GetFill()->getOpacity(), 0);
    tick(0.12f);
    EXPECT_EQ(bar->getOpacity(), 0);
    EXPECT_FALSE(bar->IsBarVisible());
}

TEST_F(MapWidgetsTest, TheFillTellsTheSideAndTheTypeSetsPicturesAndScale) {
    startBattle(scenetest::kTuiTa);
    struct Case {
        Bar type;
        td::GroupType side;
        const char* fill;
        float scale;
    };
    // Side picks the fill for units and bases, and neutral units share the enemy picture. Type
    // picks the scale, where only the tower's differs from 1.
    const Case cases[] = {
        {Bar::Actor, td::GroupType::Self, "#UI/battle/xiaobingxuetiao.png", 1},
        {Bar::Actor, td::GroupType::Enemy, "#UI/battle/difangxuetiao.png", 1},
        {Bar::Actor, td::GroupType::Neutrality, "#UI/battle/difangxuetiao.png", 1},
        {Bar::Tower, td::GroupType::Self, "#UI/battle/xiaobingxuetiao.png", 1.5f},
        {Bar::Home, td::GroupType::Self, "#UI/battle/jidixuetiaotiao2.png", 1},
        {Bar::Home, td::GroupType::Enemy, "#UI/battle/jidixuetiaotiao.png", 1},
        {Bar::Boss, td::GroupType::Enemy, "#UI/battle/bossxuetiao.png", 1},
    };
    for (const Case& c : cases) {
        BloodBar* bar = freshBar(c.type, c.side);
        EXPECT_EQ(bar->GetFillFile(), c.fill) << int(c.type) << " " << int(c.side);
        EXPECT_FLOAT_EQ(bar->getScale(), c.scale);
        const engine::Size size = bar->getContentSize();
        // The fill's place is a fraction of the frame's content size. A frame of 100 by 20 would
        // put it at (50, 11), or at (70, 10) for a boss.
        const engine::Vec2 at = c.type == Bar::Boss ? engine::Vec2{0.7f, 0.5f}
                                                    : engine::Vec2{0.5f, 0.55f};
        EXPECT_EQ(bar->GetFill()->getPosition(),
                  engine::Vec2(size.width * at.x, size.height * at.y));
    }
}

// Checks the bars on real actors in a running battle: where each hangs, which type and picture it
// has, and that a loss of hit points reaches it as a percentage.
TEST_F(MapWidgetsTest, UnitsTowersGatesAndBasesCarryTheirBars) {
    startBattle(scenetest::kTuiTa);
    std::shared_ptr<Actor> monster = spawnMonster(5001, {battletest::kTile * 10, 96});
    frameOnce();
    BloodBar* unitBar = barOf(*monster);
    ASSERT_NE(unitBar, nullptr);
    EXPECT_EQ(unitBar->GetBarType(), Bar::Actor);
    EXPECT_EQ(unitBar->GetFillFile(), "#UI/battle/difangxuetiao.png");
    // The position is in the unit's own coordinates: no sideways shift, and up by the full content
    // height.
    EXPECT_EQ(unitBar->getPosition(), engine::Vec2(0, monster->GetContentSize().height));
    EXPECT_EQ(unitBar->getLocalZOrder(), 10);
    // Losing a quarter of the maximum leaves 75 %. No attacker is passed; the bar follows the hit
    // points alone.
    monster->ChangeHp(-monster->GetMaxHp() / 4, false, nullptr);
    EXPECT_TRUE(unitBar->IsBarVisible());
    EXPECT_NEAR(unitBar->GetPercentage(), 75, 0.01);

    std::vector<float> towerScales;
    for (const auto& [tag, actor] : registry()->GetEnemyVec()) {
        if (auto* tower = dynamic_cast<FangYuTa*>(actor.get())) {
            // Each enemy tower must carry a bar as a direct child, and a small hit must raise it.
            // The tower has to survive the hit, since a bar at zero reports itself as not visible.
            BloodBar* bar = barOf(*tower);
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->GetBarType(), Bar::Tower);
            // The bar inherits its owner's scale, so the size that counts is the product of both.
            // The absolute value allows for a tower mirrored by a negative horizontal scale.
            towerScales.push_back(bar->getScale() * std::abs(tower->getScaleX()));
            tower->ChangeHp(-10, false, nullptr);
            EXPECT_TRUE(bar->IsBarVisible());
        }
    }
    // Without this guard a map with no enemy tower would pass the loop untested, and front() on an
    // empty vector is undefined.
    ASSERT_FALSE(towerScales.empty());
    EXPECT_FLOAT_EQ(towerScales.front(), 1.5f);
    // A gate's bar is not enlarged.
    auto gate = engine::make<Door>();
    battle()->GetGameMap()->addChild(gate);
    BloodBar* gateBar = barOf(*gate);
    ASSERT_NE(gateBar, nullptr);
    // The gate shares the tower's bar type yet ends at a product of 1 where the tower has 1.5, so
    // the type alone does not settle the size on the map.
    EXPECT_EQ(gateBar->GetBarType(), Bar::Tower);
    EXPECT_FLOAT_EQ(gateBar->getScale() * std::abs(gate->getScaleX()), 1.f);
    Home* own = registry()->FindHome(false);
    ASSERT_TRUE(own && own->GetSkeleton());
    // A base's bar is a child of its skeleton, which is why the skeleton was asserted first and is
    // searched here.
    BloodBar* homeBar = barOf(*own->GetSkeleton());
    ASSERT_NE(homeBar, nullptr);
    EXPECT_EQ(homeBar->GetFillFile(), "#UI/battle/jidixuetiaotiao2.png");
    EXPECT_EQ(homeBar->getLocalZOrder(), 10);
    // The bar sits higher than 70 % of the base's height, which is also the height at which a word
    // over a base appears.
    EXPECT_GT(homeBar->getPosition().y, 0.7f * own->GetContentSize().height);
    own->ChangeHp(-own->GetMaxHp() / 2, false, nullptr);
    EXPECT_NEAR(homeBar->GetPercentage(), 50, 0.01);
}

// Units centre the drawn number on their scaled width, while a base counts it from its origin and
// takes 70 % of its height.
TEST_F(MapWidgetsTest, WordOffsetsSpreadAcrossTheActorsWidthAtItsTop) {
    struct Case {
        engine::Size size;
        engine::Vec2 scale;
        bool home;
        int drawn;  // what the random draw gives
        engine::Vec2 offset;
    };
    // For a unit x is the draw minus half the scaled width: 1 - 30 = -29 and 60 - 30 = 30. Scaled
    // by 2 and 0.5, a size of 60 by 100 becomes 120 by 50, so a draw of 120 gives 120 - 60 = 60 at
    // height 50. For a base the draw itself is x, and 150 * 0.7 = 105 is y. With no width x stays
    // 0, whatever the draw would give.
    const Case cases[] = {
        {{0, 80}, {1, 1}, false, 7, {0, 80}},           // no width: straight above
        {{60, 100}, {1, 1}, false, 1, {-29, 100}},      // leftmost
        {{60, 100}, {1, 1}, false, 60, {30, 100}},      // rightmost
        {{60, 100}, {2, 0.5f}, false, 120, {60, 50}},   // scaled
        {{200, 150}, {1, 1}, true, 50, {50, 105}},      // a base: from its origin, 70 %
        {{0, 150}, {1, 1}, true, 9, {0, 105}},
    };
    for (const Case& c : cases) {
        int lo = -1, hi = -1;
        const engine::Vec2 got =
            BattleWord::Offset(c.size, c.scale, c.home, [&](int a, int b) {
                lo = a;
                hi = b;
                return c.drawn;
            });
        EXPECT_EQ(got, c.offset) << c.size.width << " " << c.home;
        // The range runs from 1 to the scaled width, both ends included, for example 1 to 120 for
        // a width of 60 at scale 2. Without a width there is no such range, so the bounds are left
        // unchecked.
        if (c.size.width > 0) {
            EXPECT_EQ(lo, 1);
            EXPECT_EQ(hi, int(c.size.width * c.scale.x));
        }
    }
}

// Words are added to the actor's parent, not to the actor, so they are looked for among the map's
// children.
TEST_F(MapWidgetsTest, WordsPopOverTheActorAndGoAfterAlmostHalfASecond) {
    startBattle(scenetest::kTuiTa);
    std::shared_ptr<Actor> monster = spawnMonster(5001, {battletest::kTile * 10, 96});
    engine::Node* map = monster->getParent();
    ASSERT_NE(map, nullptr);
    // Scans the map afresh on each call, because words remove themselves. Pointers from an earlier
    // scan must not be used once the words' life has run out.
    auto wordsOnMap = [&] {
        std::vector<BattleWord*> words;
        for (const auto& child : map->getChildren()) {
            if (auto* word = dynamic_cast<BattleWord*>(child.get())) {
                words.push_back(word);
            }
        }
        return words;
    };
    // The three texts cover the three kinds: a number becomes an enlarged label with a plus sign,
    // a known key becomes a picture, and other text is shown as a plain label. The map keeps them
    // in the order they were asked for, which the indices below rely on.
    ShowBattleWord("25", *monster);  // a handed-in load
    ShowBattleWord("crit", *monster);
    ShowBattleWord("Fireball", *monster);
    std::vector<BattleWord*> words = wordsOnMap();
    ASSERT_EQ(words.size(), 3u);
    auto* amount = dynamic_cast<engine::Label*>(words[0]->GetContent());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->getString(), "+25");
    EXPECT_FLOAT_EQ(amount->getScale(), 1.5f);
    EXPECT_NE(dynamic_cast<engine::Sprite*>(words[1]->GetContent()), nullptr);
    auto* name = dynamic_cast<engine::Label*>(words[2]->GetContent());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Fireball");
    for (BattleWord* word : words) {
        EXPECT_EQ(word->getLocalZOrder(), td::toInt(td::InMapZOrder::UI));
        // The tilt is random, so only its range is checked. The x position is random too and is
        // left out; y is fixed at the actor's scaled top, in the map's coordinates.
        EXPECT_GE(word->GetContent()->getRotation(), -19.f);
        EXPECT_LE(word->GetContent()->getRotation(), 20.f);
        EXPECT_NEAR(word->getPosition().y,
                    monster->getPosition().y +
                        monster->GetContentSize().height * monster->getScaleY(),
                    0.01);
    }
    // All three are still there at 0.4 s and gone at 0.5 s, which brackets their life.
    tick(0.4f);
    EXPECT_EQ(wordsOnMap().size(), 3u);
    tick(0.1f);
    EXPECT_TRUE(wordsOnMap().empty());
    EXPECT_EQ(BattleWord::PictureOf("miss"), "UI/skill_words/wenzi_shanbi.png");
    EXPECT_EQ(BattleWord::PictureOf("block"), "UI/skill_words/wenzi_gedang.png");
    EXPECT_EQ(BattleWord::PictureOf("ref"), "UI/skill_words/wenzi_fanshe.png");
    // Text without a picture gives no value, not an empty path.
    EXPECT_EQ(BattleWord::PictureOf("Reborn"), std::nullopt);
}

// ---- the target panel ----------------------------------------------------------------------

constexpr config::MissionTarget kTarget{3001, false, false,
                                        {{{"a00279", "t00073"}, {"a00279", "t00074"}}}};

// Places a panel on the running scene and holds it only weakly, so a test can see when the panel
// has really been destroyed.
class TargetPanelTest : public HudTest {
protected:
    BattleTargetUI* place(const config::MissionTarget& entry) {
        auto panel = BattleTargetUI::create(entry);
        panel->setPosition(300, 400);
        director->getRunningScene()->addChild(panel, 500);
        // The scene becomes the only lasting owner. A strong pointer kept here would stop the
        // reference from ever expiring.
        weak = panel;
        return panel.get();
    }
    float rowX(std::size_t i) const {
        // Locking first allows a call after the panel has gone. The -1 then fails a check for 0
        // with a tolerance of 0.5 instead of reading freed memory. The static cast holds because
        // only place() fills the reference.
        auto panel = std::static_pointer_cast<BattleTargetUI>(weak.lock());
        return panel ? panel->GetRows()[i]->getPositionX() : -1;
    }
    engine::WeakPtr<engine::Node> weak;
};

// Times run from the event: at 0.28 s the second row has not moved, at 0.53 s the first has
// arrived, and at 0.83 s the second has too. Leaving is staggered in the same way.
TEST_F(TargetPanelTest, AFirstPlayWaitsForTheTriggerAndRowsArriveOneAfterTheOther) {
    startBattle(scenetest::kTuiTa);
    BattleTargetUI* panel = place(kTarget);
    ASSERT_EQ(panel->GetRows().size(), 2u);
    EXPECT_FLOAT_EQ(rowX(0), -BattleTargetUI::kSlide);
    EXPECT_FLOAT_EQ(panel->GetRows()[1]->getPositionY(), -60);
    // Three seconds is past the two-second automatic show, so a panel still hidden here is truly
    // waiting for the event.
    tick(3.f);
    EXPECT_FALSE(panel->IsShown());
    td::dispatchEvent(td::SHOW_MISSON_TARGET);
    EXPECT_TRUE(panel->IsShown());
    tick(0.28f);
    EXPECT_FLOAT_EQ(rowX(1), -BattleTargetUI::kSlide);  // the second row waits 0.3 s
    tick(0.25f);
    EXPECT_NEAR(rowX(0), 0, 0.5);
    tick(0.3f);
    EXPECT_NEAR(rowX(1), 0, 0.5);
    // Hiding twice removes it once: the second row leaves 0.3 s after the first.
    panel->Hide();
    // The second call must neither restart the slide nor remove the panel again. At 0.5 s the
    // first row is out and the second still on its way; by 0.85 s the panel is destroyed.
    panel->Hide();
    tick(0.5f);
    EXPECT_NEAR(rowX(0), -BattleTargetUI::kSlide, 0.5);
    EXPECT_GT(rowX(1), -BattleTargetUI::kSlide + 1);
    tick(0.35f);
    EXPECT_TRUE(weak.expired());
}

TEST_F(TargetPanelTest, AReplayAfterAWinOrAnAutoShowEntryShowsAfterTwoSeconds) {
    for (bool won : {true, false}) {
        startBattle(scenetest::kTuiTa);
        config::MissionTarget entry = kTarget;
        if (won) {
            CityData city;
            // A city record carrying the mission's id is what counts as an earlier win; the entry
            // itself keeps both of its flags off.
            city.missionId = entry.mapId;
            UserDataManager::GetInstance()->UpdateCityData(city);
        } else {
            entry.autoShow = true;
            entry.autoHide = true;
        }
        BattleTargetUI* panel = place(entry);
        // The show is bracketed between 1.9 s and 2.1 s, with no event sent.
        tick(1.9f);
        EXPECT_FALSE(panel->IsShown()) << won;
        tick(0.2f);
        EXPECT_TRUE(panel->IsShown()) << won;
        if (!won) {
            tick(20.f);  // an auto-hide entry leaves by itself
            EXPECT_TRUE(panel->IsHiding());
        }
    }
}

TEST_F(TargetPanelTest, ATouchOnARowHidesThePanelAndStillReachesWhatIsBeneath) {
    startBattle(scenetest::kTuiTa);
    int beneath = 0;
    auto ground = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch for the ground. The panel lies above at order 500 and gets
    // the touch first, so the counter rises only if the panel does not swallow it.
    ground->onTouchBegan = [&beneath](engine::Touch&, engine::EventTouch&) {
        ++beneath;
        return true;
    };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        ground, director->getRunningScene());
    BattleTargetUI* panel = place(kTarget);
    td::dispatchEvent(td::SHOW_MISSON_TARGET);
    tick(0.2f);  // still sliding in
    touch({5, 5});  // elsewhere
    tick(0.2f);
    EXPECT_FALSE(panel->IsHiding());
    // The touch elsewhere may have been counted already, so the next one is measured as a
    // difference.
    const int before = beneath;
    touchNode(*panel->GetRows()[0]);
    EXPECT_EQ(beneath, before + 1);
    // Hiding does not start within the touch itself, but has begun 0.12 s later.
    EXPECT_FALSE(panel->IsHiding());
    tick(0.12f);
    EXPECT_TRUE(panel->IsHiding());
}

// ---- the resource meter --------------------------------------------------------------------

TEST_F(MapWidgetsTest, TheMeterShowsTheWantedResourcesInOrderWithCappedCounts) {
    startBattle(scenetest::kZiYuan);
    // Clears the need for every type the meter knows, so that only the two set below can claim a
    // slot.
    for (td::ResourceType type : ResourceMeter::ResourceOrder()) {
        battle()->SetMaxNeedCount(type, 0);
    }
    // The needs are set in the reverse of the expected order, which shows that the slots follow
    // the meter's own order and not the order of these calls. Both are set before the meter is
    // created.
    battle()->SetMaxNeedCount(td::ResourceType::DanYao, 50);
    battle()->SetMaxNeedCount(td::ResourceType::ShiYou, 100);
    auto meter = ResourceMeter::create();
    director->getRunningScene()->addChild(meter);
    ASSERT_EQ(meter->GetTypes(),
              (std::vector<td::ResourceType>{td::ResourceType::ShiYou, td::ResourceType::DanYao}));
    engine::Node* root = meter->GetRoot();
    // Wanted types fill the slots from the first on, and a slot left over is hidden. Within a slot
    // the child tagged 1 holds the label and the one tagged 2 stays hidden.
    EXPECT_TRUE(td::FindNode(root, "Res1")->isVisible());
    EXPECT_TRUE(td::FindNode(root, "Res2")->isVisible());
    EXPECT_FALSE(td::FindNode(root, "Res3")->isVisible());
    EXPECT_FALSE(td::FindNode(root, "Res1")->getChildByTag(2)->isVisible());
    EXPECT_EQ(meter->GetLabel(td::ResourceType::ShiYou)->getString(), "0/100");
    EXPECT_EQ(meter->GetLabel(td::ResourceType::ShiYou)->getParent(),
              td::FindNode(root, "Res1")->getChildByTag(1));
    EXPECT_EQ(meter->GetLabel(td::ResourceType::DanYao)->getParent(),
              td::FindNode(root, "Res2")->getChildByTag(1));

    // The battle sends UPDATE_NEED_RES {type} itself as the amount changes.
    battle()->UpdateNeedResCount(td::ResourceType::ShiYou, 40);
    EXPECT_EQ(meter->GetLabel(td::ResourceType::ShiYou)->getString(), "40/100");
    EXPECT_FLOAT_EQ(meter->GetBar(td::ResourceType::ShiYou)->getPercentage(), 40);
    // A change also sets the icon moving; a running action is the sign of it.
    EXPECT_GT(meter->GetIcon(td::ResourceType::ShiYou)->getNumberOfRunningActions(), 0u);
    // An amount beyond the need is shown as the need, so the label stops at 100/100 and the bar at
    // 100 %.
    battle()->UpdateNeedResCount(td::ResourceType::ShiYou, 500);
    EXPECT_EQ(meter->GetLabel(td::ResourceType::ShiYou)->getString(), "100/100");
    EXPECT_FLOAT_EQ(meter->GetBar(td::ResourceType::ShiYou)->getPercentage(), 100);
    // No type, or one without a slot: nothing.
    td::dispatchEvent(td::UPDATE_NEED_RES, engine::Value::table());
    // Gold has no slot, so its label is null, and the message must leave the other counts as they
    // were.
    engine::Value gold = engine::Value::table();
    gold.set("type", td::toInt(td::ResourceType::Gold));
    td::dispatchEvent(td::UPDATE_NEED_RES, gold);
    EXPECT_EQ(meter->GetLabel(td::ResourceType::Gold), nullptr);
    EXPECT_EQ(meter->GetLabel(td::ResourceType::DanYao)->getString(), "0/50");
}

}  // namespace
}  // namespace hudtest

// What is tested: the HUDs of the battles between two armies. The arena and guild-war HUDs, in
// one fixture run for each: the sides counted at creation, births, deaths and hit-point changes
// moving counts (kept within 0..1000) and bars (a side counted at 0 has a defined bar, healing
// past the count caps the bar but not the total), events of unknown actors ignored, the timer's
// text, the bottom panel shown only in the arena, the unit card replaced and removed, the
// listeners and the time scale given back on leaving. The arena's player cards from the opponent
// record (and empty without one), and the trial HUD's level line and timer; each HUD drawn to
// build/.../hud-screens/NAME.png to be looked at.
#include "HudFixture.h"

#include "app/actor/Actor.h"
#include "app/layers/battle/ArmyBattleUILayer.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Scheduler.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/text/Label.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hudtest {
namespace {

enum class Kind { Arena, GuildWar };

class ArmyHudTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("UI/battle/battle.plist");
        setMap(scenetest::kArena);
    }
    void TearDown() override {
        if (m_hud && m_hud->getParent()) {
            m_hud->removeFromParent();
        }
        m_hud = nullptr;
        director->getScheduler()->setTimeScale(1);
        HudTest::TearDown();
    }

    /// The HUD of `kind` on the running scene, entered.
    ArmyBattleUILayer* show(Kind kind) {
        m_hud = kind == Kind::Arena ? engine::Ptr<ArmyBattleUILayer>(PVPBattleUILayer::create())
                                    : engine::Ptr<ArmyBattleUILayer>(PVPGuildBattleUILayer::create());
        director->getRunningScene()->addChild(m_hud, 101);
        frameOnce();
        return m_hud.get();
    }
    ArmyBattleUILayer* showTrial() {
        m_hud = TrialBattleUILayer::create();
        director->getRunningScene()->addChild(m_hud, 101);
        frameOnce();
        return m_hud.get();
    }
    static std::string labelText(engine::Node* root, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(td::FindNode(root, name));
        return label ? label->getString() : "<missing " + name + ">";
    }

    engine::Ptr<ArmyBattleUILayer> m_hud;
};

class ArmyHudKindTest : public ArmyHudTest, public ::testing::WithParamInterface<Kind> {};

TEST_P(ArmyHudKindTest, CountsAndBarsFollowBirthsDeathsAndHitPointChanges) {
    std::shared_ptr<Actor> a = spawnSoldier(101, battletest::tileCentre(2, 2));
    std::shared_ptr<Actor> b = spawnSoldier(101, battletest::tileCentre(3, 2));
    const double each = a->GetCurHp();
    ArmyBattleUILayer* layer = show(GetParam());
    EXPECT_EQ(layer->GetOwnCount(), 2);
    EXPECT_EQ(layer->GetEnemyCount(), 0);
    EXPECT_DOUBLE_EQ(layer->GetOwnMaxHp(), 2 * each);
    EXPECT_FLOAT_EQ(layer->GetOwnPercent(), 100);
    EXPECT_FLOAT_EQ(layer->GetEnemyPercent(), 100);  // an empty side stays full

    // A unit born later raises its side's count and both totals.
    std::shared_ptr<Actor> enemy = spawnSoldier(101, battletest::tileCentre(8, 2), true);
    EXPECT_EQ(layer->GetEnemyCount(), 1);
    EXPECT_DOUBLE_EQ(layer->GetEnemyMaxHp(), enemy->GetCurHp());

    // Damage lowers the bar by what was applied; the death lowers the count by one and the bar
    // by the unit's last points, through the change.
    a->ChangeHp(-each / 2, false, nullptr);
    ASSERT_LT(a->GetCurHp(), each);
    EXPECT_NEAR(layer->GetOwnPercent(), (a->GetCurHp() + each) / (2 * each) * 100, 0.01);
    for (int i = 0; i < 100 && !a->IsDead(); ++i) {
        a->ChangeHp(-each, false, nullptr);
    }
    ASSERT_TRUE(a->IsDead());
    EXPECT_EQ(layer->GetOwnCount(), 1);
    EXPECT_NEAR(layer->GetOwnPercent(), 50, 0.01);
    EXPECT_DOUBLE_EQ(layer->GetOwnHp(), each);

    // Healing past what was counted caps the bar, not the total.
    engine::Value heal = engine::Value::table();
    heal.set("group", td::toInt(td::GroupType::Self));
    heal.set("hp", 3 * each);
    td::dispatchEvent(td::ACTOR_CHANGE_HP, heal);
    EXPECT_FLOAT_EQ(layer->GetOwnPercent(), 100);
    EXPECT_DOUBLE_EQ(layer->GetOwnHp(), 4 * each);

    // Events of actors on neither side, and malformed ones, change nothing.
    td::dispatchEvent(td::ACTOR_BORN, 987654);
    td::dispatchEvent(td::ACTOR_DIED, std::string("x"));
    td::dispatchEvent(td::ACTOR_CHANGE_HP, std::string("{"));
    EXPECT_EQ(layer->GetOwnCount(), 1);
    EXPECT_EQ(layer->GetEnemyCount(), 1);
    EXPECT_FLOAT_EQ(layer->GetEnemyPercent(), 100);
    (void)b;
}

TEST_P(ArmyHudKindTest, CountsStayWithinZeroAndAThousandAndAnUncountedSideHasADefinedBar) {
    std::shared_ptr<Actor> own = spawnSoldier(101, battletest::tileCentre(2, 2));
    ArmyBattleUILayer* layer = show(GetParam());
    for (int i = 0; i < 5; ++i) {
        td::dispatchEvent(td::ACTOR_DIED, own->getTag());
    }
    EXPECT_EQ(layer->GetOwnCount(), 0);
    for (int i = 0; i < ArmyBattleUILayer::kMaxCount + 5; ++i) {
        td::dispatchEvent(td::ACTOR_BORN, own->getTag());
    }
    EXPECT_EQ(layer->GetOwnCount(), ArmyBattleUILayer::kMaxCount);

    // Nothing of the enemy was counted: a change keeps its bar a number within 0..100.
    struct Case {
        double hp;
        float percent;
    };
    for (const Case c : {Case{25, 100}, Case{-60, 0}}) {
        engine::Value change = engine::Value::table();
        change.set("group", td::toInt(td::GroupType::Enemy));
        change.set("hp", c.hp);
        td::dispatchEvent(td::ACTOR_CHANGE_HP, change);
        EXPECT_FLOAT_EQ(layer->GetEnemyPercent(), c.percent) << c.hp;
    }
}

TEST_P(ArmyHudKindTest, TheTimerShowsWholeMinutesAndSecondsAndTheCardsShowOnlyInTheArena) {
    ArmyBattleUILayer* layer = show(GetParam());
    EXPECT_EQ(layer->GetTimeText(), "01:00");  // the map's 60 s before the first call
    struct Case {
        double seconds;
        const char* text;
    };
    for (const Case c : {Case{3605, "60:05"}, Case{61.9, "01:01"}, Case{59.99, "00:59"},
                         Case{0, "00:00"}, Case{-3, "00:00"}}) {
        layer->SetTime(c.seconds);
        EXPECT_EQ(layer->GetTimeText(), c.text) << c.seconds;
    }
    engine::Node* bottom = td::FindNode(layer->GetUIRoot(), "Panel_bottom");
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(td::IsVisible(bottom), GetParam() == Kind::Arena);
    EXPECT_TRUE(td::IsVisible(td::FindNode(layer->GetUIRoot(), "Image_bg")));
}

TEST_P(ArmyHudKindTest, TheUnitCardIsReplacedByTheNextFocusAndRemovedWhenItIsLost) {
    std::vector<int> made;
    BattleUILayer::Hooks().actorDetail = [&made](int tag) {
        made.push_back(tag);
        return engine::Node::create();
    };
    ArmyBattleUILayer* layer = show(GetParam());
    auto focus = [](int tag) {
        engine::Value msg = engine::Value::table();
        msg.set("tag", tag);
        td::dispatchEvent(td::SHOW_ACTOR_DETAIL, msg);
    };
    focus(-1);  // nothing shown: nothing happens
    EXPECT_EQ(layer->GetActorDetail(), nullptr);
    focus(5);
    engine::Node* first = layer->GetActorDetail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), layer->GetUIRoot());
    engine::Ptr<engine::Node> keep = first->getPtr();
    focus(6);
    EXPECT_EQ(keep->getParent(), nullptr);
    ASSERT_NE(layer->GetActorDetail(), nullptr);
    // A card that removed itself (its unit left) is not removed again; the next one comes.
    layer->GetActorDetail()->removeFromParent();
    focus(7);
    EXPECT_EQ(made, (std::vector<int>{5, 6, 7}));
    focus(-1);
    EXPECT_EQ(layer->GetActorDetail(), nullptr);
}

TEST_P(ArmyHudKindTest, LeavingRemovesTheListenersAndSetsTheTimeScaleBack) {
    auto* dispatcher = director->getEventDispatcher();
    const std::size_t before = dispatcher->customListenerCount(std::string(td::ACTOR_BORN));
    ArmyBattleUILayer* layer = show(GetParam());
    for (std::string_view name : {td::ACTOR_BORN, td::ACTOR_DIED, td::ACTOR_CHANGE_HP,
                             td::SHOW_ACTOR_DETAIL}) {
        EXPECT_GE(dispatcher->customListenerCount(std::string(name)), 1u) << name;
    }
    EXPECT_EQ(dispatcher->customListenerCount(std::string(td::ACTOR_BORN)), before + 1);
    director->getScheduler()->setTimeScale(2);
    layer->removeFromParent();
    EXPECT_EQ(dispatcher->customListenerCount(std::string(td::ACTOR_BORN)), before);
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ArmyHudKindTest, ::testing::Values(Kind::Arena, Kind::GuildWar),
                         [](const auto& info) {
                             return info.param == Kind::Arena ? "Arena" : "GuildWar";
                         });

TEST_F(ArmyHudTest, TheArenaCardsComeFromTheOpponentRecordAndAreEmptyWithoutOne) {
    CurPVPInfo rival;
    rival.myRank = 12;
    rival.enemyName = "Rival";
    rival.enemyRank = 7;
    rival.enemyZhanli = 3456;
    rival.enemyHeadId = 2;
    battle()->SetCurPVPInfo(rival);
    ArmyBattleUILayer* layer = show(Kind::Arena);
    engine::Node* own = td::FindNode(layer->GetUIRoot(), "infobg1");
    engine::Node* other = td::FindNode(layer->GetUIRoot(), "infobg2");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(labelText(own, "Label_name"), UserDataManager::GetInstance()->GetNickname().first);
    EXPECT_NE(labelText(own, "Label_rank").find("12"), std::string::npos);
    EXPECT_EQ(labelText(own, "Label_power"),
              std::to_string(UserDataManager::GetInstance()->GetTotalPower()));
    EXPECT_EQ(labelText(other, "Label_name"), "Rival");
    EXPECT_NE(labelText(other, "Label_rank").find("7"), std::string::npos);
    EXPECT_EQ(labelText(other, "Label_power"), "3456");
    // The mirrored plate's texts read normally: flipped back once more.
    EXPECT_LT(own->getScaleX(), 0);
    EXPECT_LT(td::FindNode(own, "Label_name")->getScaleX(), 0);
    EXPECT_GT(td::FindNode(other, "Label_name")->getScaleX(), 0);
    layer->removeFromParent();

    battle()->GetCurPVPInfo().reset();
    layer = show(Kind::Arena);
    other = td::FindNode(layer->GetUIRoot(), "infobg2");
    EXPECT_EQ(labelText(other, "Label_name"), "");
    EXPECT_EQ(labelText(other, "Label_rank"), "");
    EXPECT_EQ(td::FindNode(other, "Label_power"), nullptr);
    EXPECT_EQ(labelText(td::FindNode(layer->GetUIRoot(), "infobg1"), "Label_rank"), "");
    engine::Node* head = td::FindNode(layer->GetUIRoot(), "hongse_touxiangkuang")->getChildByTag(1);
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->isVisible());
}

TEST_F(ArmyHudTest, TheTrialHudShowsItsLevelAndFindsItsTimerAnywhere) {
    battle()->SetTrialData(2, 7);
    ArmyBattleUILayer* layer = showTrial();
    auto* trial = dynamic_cast<TrialBattleUILayer*>(layer);
    ASSERT_NE(trial, nullptr);
    EXPECT_NE(trial->GetLevelText().find("7"), std::string::npos);
    EXPECT_EQ(td::FindNode(layer->GetUIRoot(), "Panel_bottom"), nullptr);
    layer->SetTime(3605);
    EXPECT_EQ(layer->GetTimeText(), "60:05");
    engine::Node* timeNode = td::FindNode(layer->GetUIRoot(), "TimeNode");
    ASSERT_NE(timeNode, nullptr);
    EXPECT_EQ(timeNode->getChildrenCount(), 1u);
}

TEST_F(ArmyHudTest, EachArmyHudIsDrawn) {
    engine::installDrawingServices();
    const std::filesystem::path folder = testsupport::binaryDir() / "hud-screens";
    std::filesystem::create_directories(folder);
    CurPVPInfo rival;
    rival.myRank = 12;
    rival.enemyName = "Rival";
    rival.enemyRank = 7;
    rival.enemyZhanli = 3456;
    rival.enemyHeadId = 2;
    battle()->SetCurPVPInfo(rival);
    battle()->SetTrialData(1, 3);
    struct Shot {
        const char* name;
        std::function<ArmyBattleUILayer*()> open;
    };
    const Shot shots[] = {
        {"arena", [this] { return show(Kind::Arena); }},
        {"guild_war", [this] { return show(Kind::GuildWar); }},
        {"trial", [this] { return showTrial(); }},
    };
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.name);
        setMap(scenetest::kArena);
        std::shared_ptr<Actor> own = spawnSoldier(101, battletest::tileCentre(2, 2));
        spawnSoldier(101, battletest::tileCentre(2, 3));
        ArmyBattleUILayer* layer = shot.open();
        std::shared_ptr<Actor> enemy = spawnSoldier(101, battletest::tileCentre(8, 2), true);
        spawnSoldier(101, battletest::tileCentre(8, 3), true);
        spawnSoldier(101, battletest::tileCentre(8, 4), true);
        own->ChangeHp(-own->GetCurHp() / 2, false, nullptr);
        enemy->ChangeHp(-enemy->GetCurHp() / 3, false, nullptr);
        layer->SetTime(95);
        tick(0.5f);
        const std::filesystem::path png = folder / (std::string(shot.name) + "_hud.png");
        ASSERT_TRUE(engine::saveFrameAsPng(png.string()));
        EXPECT_GT(std::filesystem::file_size(png), 2000u);
        layer->removeFromParent();
    }
}

}  // namespace
}  // namespace hudtest

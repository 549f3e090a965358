// What is tested: the campaign win screen (its targets, the star delays, when a tap is taken,
// where it leads), the awards dialog (totals, icons, the experience bar across a level, the
// exit with the level-up dialog) and the lose screen.
#include "app/layers/LevelUpDlg.h"
#include "app/layers/battle/CampaignResults.h"
#include "app/UserDataManager.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/GameSceneBase.h"
#include "app/data/CityData.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/TouchIcon.h"
#include "pb/UserProto.pb.h"

#include "ResultDlgFixture.h"

namespace resultdlgtest {
namespace {

constexpr int kMission = 1000;  // stars: kill 15, no hero death, within 200 s

// Builds win records for one mission, shows the win layer with them and sets the player's level.
// The win layer, awards dialog and lose screen are each driven by touches and frames, as in play.
class CampaignResultsTest : public ResultDlgTest {
protected:
    // An empty award list is still a record; a win without any record is tested by passing no
    // value to showWin.
    MissionWinData record(std::vector<MissionWinData::Award> awards = {}) {
        return {kMission, std::move(awards)};
    }
    // The scene holds the layer after this returns. A test that still needs the pointer once a tap
    // may have removed the layer must take its own handle first.
    FightWinLayer* showWin(std::optional<MissionWinData> data) {
        auto layer = engine::make<FightWinLayer>(std::move(data));
        scene->addChild(layer, 102);
        return layer.get();
    }
    /// The star of a target, or null.
    engine::Node* star(FightWinLayer& layer, int i) {
        // Targets are numbered from 1. Null covers both a missing target and a target without a
        // star, so callers need a single check.
        engine::Node* target = node(layer.GetUIRoot(), "Sprite_target" + std::to_string(i));
        return target ? target->getChildByName("Star") : nullptr;
    }
    // Experience is the amount gathered within the level, not a lifetime total: level 1 with 50
    // still needs 60 more when the level takes 110.
    void setLevel(int level, int exp) {
        korvat::UserDetail detail;
        detail.set_camp(level);
        detail.set_campexp(exp);
        join(1000, detail);
    }
};

TEST_F(CampaignResultsTest, StarsOfTheMetTargetsComeUpOneAfterAnotherThenATapIsTaken) {
    struct Case {
        const char* name;
        double kills, heroDeaths, seconds;
        bool wonBefore;
        std::vector<bool> met;
        float ready;  ///< seconds after the targets show
        const char* note;
    };
    // Each case follows from the mission's limits. Twenty kills, no death and 100 s meet all
    // three, so readiness comes after 3 x 0.3 = 0.9 s. No kills and 300 s fail the first and
    // third, leaving one star and 0.3 s. Two deaths fail the second as well, and the layer is
    // ready at once.
    const Case cases[] = {
        {"three on a first clear", 20, 0, 100, false, {true, true, true}, 0.9f, "x10"},
        {"three on a replay", 20, 0, 100, true, {true, true, true}, 0.9f, "a00405"},
        {"only the second", 0, 0, 300, false, {false, true, false}, 0.3f, "x10"},
        {"none", 0, 2, 300, false, {false, false, false}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier clear with all three stars turns this win into a replay, whose note is the
        // text a00405 instead of x10.
        if (c.wonBefore) {
            CityData won;
            won.missionId = kMission;
            won.star = {{1, 1}, {2, 1}, {3, 1}};
            UserDataManager::GetInstance()->UpdateCityData(won);
        }
        setMap(kMission);
        // The battle's figures must be in place before showWin, because the layer judges the
        // targets by them.
        battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, c.kills);
        battle()->UpdateStarCondition(td::StarLevel::HERO_DEATH, c.heroDeaths);
        battle()->UpdateStarCondition(td::StarLevel::TIME_LIMIT, c.seconds);
        audio->effectsPlayed.clear();
        FightWinLayer* layer = showWin(record());
        EXPECT_EQ(audio->effectsPlayed, (std::vector<std::string>{"Sound/UI/win.mp3"}));
        engine::Node* targets = node(layer->GetUIRoot(), "Panel_target");
        ASSERT_NE(targets, nullptr);
        EXPECT_FALSE(targets->isVisible());
        tapCentre();  // during the entry effect: nothing
        // runUntil also returns when its time limit runs out, so visibility is asserted again
        // afterwards.
        runUntil([&] { return targets->isVisible(); });
        ASSERT_TRUE(targets->isVisible());
        auto* first = dynamic_cast<engine::ui::Text*>(
            node(layer->GetUIRoot(), "Sprite_target1")->getChildByTag(1));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getString(), "Kill 15 enemies");
        // When each star and the readiness come, in seconds after the panel showed.
        std::vector<std::optional<float>> shown(3);
        std::optional<float> ready;
        // Frames 0 to 90 cover 1.5 s, well past the latest expected moment of 0.9 s. The state is
        // read before each frame runs, so a star that is up together with the panel is noted at 0.
        // Only the first sighting counts.
        for (int frame = 0; frame <= 90; ++frame) {
            const float t = float(frame) / 60;
            for (int i = 1; i <= 3; ++i) {
                engine::Node* s = star(*layer, i);
                if (s && s->isVisible() && !shown[std::size_t(i - 1)]) {
                    shown[std::size_t(i - 1)] = t;
                }
            }
            if (layer->IsReady() && !ready) {
                ready = t;
            }
            run(1.f / 60);
        }
        // Unmet targets take no time. With only the second met, its star is expected at 0 s and
        // not at 0.3 s, because the expected time moves on only after a star that was shown.
        float expected = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shown[std::size_t(i)].has_value(), c.met[std::size_t(i)]) << i;
            if (shown[std::size_t(i)]) {
                EXPECT_NEAR(*shown[std::size_t(i)], expected, 0.05f) << i;
                expected += 0.3f;
                // Met: green text and the note of a first clear or of a replay.
                engine::Node* target =
                    node(layer->GetUIRoot(), "Sprite_target" + std::to_string(i + 1));
                engine::Node* note = target->getChildByName("Note");
                ASSERT_NE(note, nullptr);
                std::string noteText;
                for (const auto& child : note->getChildren()) {
                    if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
                        noteText = label->getString();
                    }
                }
                // x10 is literal text, while the other note is a key of the language table. The
                // case without stars never gets here, so its empty note is not looked up.
                EXPECT_EQ(noteText, std::string(c.note) == "x10" ? "x10" : g_LM().getBy(c.note));
            }
        }
        ASSERT_TRUE(ready.has_value());
        EXPECT_NEAR(*ready, c.ready, 0.05f);
        EXPECT_FLOAT_EQ(layer->GetReadyDelay(), c.ready);
        EXPECT_TRUE(entered.empty());
        // The clear stored by the replay case must not reach the next one, which expects the x10
        // of a first clear.
        GameControl::ClearValueForType(td::GameControlType::Login);
        layer->removeFromParent();
    }
}


TEST_F(CampaignResultsTest, ATapLeadsToTheAwardsWithARecordHomeWithoutOneAndCountsOnce) {
    struct Case {
        const char* name;
        std::optional<int> missionOf;  ///< the battle's mission when it differs from the map
        bool withRecord;
    };
    const Case cases[] = {
        {"plain win without a record", std::nullopt, false},
        {"counter-attack with a record", 1001, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves through ClearScene. This frame lets the director switch, and the
        // fixture then has to work on the scene that is running now.
        run(1.f / 60);
        scene = engine::Director::getInstance()->getRunningScene();
        entered.clear();
        // The second case fights mission 1001 on the map of mission 1000, which makes it a
        // counter-attack.
        setMap(kMission, c.missionOf);
        FightWinLayer* layer =
            showWin(c.withRecord ? std::optional(MissionWinData{kMission, {{td::ItemID_Gold, 5}}})
                                 : std::nullopt);
        // With a record the tap takes the layer off the scene. This handle keeps it alive for the
        // getParent check that follows.
        auto keep = layer->getPtr();
        tapCentre();
        EXPECT_FALSE(layer->IsReady());
        runUntilReady(*layer);
        ASSERT_TRUE(layer->IsReady());
        // No targets: neither on a counter-attack nor without a record.
        EXPECT_FALSE(node(layer->GetUIRoot(), "Panel_target")->isVisible());
        tapCentre();
        // The second tap must neither open a second awards dialog nor leave the battle twice.
        tapCentre();
        if (c.withRecord) {
            EXPECT_TRUE(entered.empty());
            EXPECT_EQ(layer->getParent(), nullptr);
            auto awards = childrenOf<FightWinAwardsDlg>();
            ASSERT_EQ(awards.size(), 1u);
            EXPECT_TRUE(g_MC().IsModuleShowing(td::UIModule::FightWin));
            EXPECT_EQ(awards[0]->GetGold(), 5);
            awards[0]->removeFromParent();
        } else {
            EXPECT_EQ(entered, (std::vector<std::string>{leftFor(std::nullopt)}));
            layer->removeFromParent();
        }
    }
}

TEST_F(CampaignResultsTest, AwardsAddUpPerItemHeroesAreAskedForOnceAndIconsWrapByFour) {
    setLevel(2, 0);
    // Setting up the player may already have queued requests, so only the growth from here is
    // measured.
    const std::size_t queued = TDHttpRequest::getInstance()->GetQueueSize();
    // Gold adds up to 100 + 50 = 150. Item 1 comes twice yet leads to one pair of requests, not
    // two. Neither gold nor item 1 gets an icon, which leaves 21001 to 21005 and the unknown
    // 987654.
    BaseDlg* dlg = g_MC().OpenModule(
        td::UIModule::FightWin,
        record({{td::ItemID_Gold, 100}, {1, 1}, {21001, 2}, {td::ItemID_Gold, 50}, {1, 1},
                {21002, 1}, {21003, 1}, {987654, 9}, {21004, 3}, {21005, 1}})
            .ToValue());
    auto* awards = dynamic_cast<FightWinAwardsDlg*>(dlg);
    ASSERT_NE(awards, nullptr);
    EXPECT_EQ(awards->GetGold(), 150);
    EXPECT_EQ(awards->GetExp(), 0);
    EXPECT_FALSE(awards->IsLevelUp());
    EXPECT_EQ(TDHttpRequest::getInstance()->GetQueueSize(), queued + 2);  // heroes, skills
    run(0.1f);
    EXPECT_EQ(textOf(awards->GetUIRoot(), "Text_gold"), "150");
    EXPECT_EQ(textOf(awards->GetUIRoot(), "Text_exp"), "+0");
    EXPECT_EQ(textOf(awards->GetUIRoot(), "Text_level"), "LV.2");
    EXPECT_EQ(textOf(awards->GetUIRoot(), "Text_1"), g_LM().getBy("a00399") + ":");
    // Five known items (the unknown one drops only its own icon): four, then one at the left.
    const std::vector<engine::Node*>& icons = awards->GetIcons();
    ASSERT_EQ(icons.size(), 5u);
    const engine::Size panel = node(awards->GetUIRoot(), "Panel_award")->getContentSize();
    // The whole-number division k / 4 gives the row. Icon 3 lies at 0.35 + 3 x 0.2 = 0.95 of the
    // width in the upper row at 0.75; icon 4 returns to 0.35 in the row at 0.25.
    for (std::size_t k = 0; k < icons.size(); ++k) {
        SCOPED_TRACE(k);
        // Each icon lies in its frame, under its count.
        const engine::Node* frame = icons[k]->getParent();
        EXPECT_NEAR(frame->getPositionX(), panel.width * (0.35f + float(k % 4) * 0.2f), 0.5f);
        EXPECT_NEAR(frame->getPositionY(), panel.height * (0.75f - float(k / 4) * 0.5f), 0.5f);
        EXPECT_LT(icons[k]->getLocalZOrder(), 3);
    }
    EXPECT_EQ(dynamic_cast<TouchIcon*>(icons[0])->GetItemId(), 21001);
    // The k-th pops in after k x 0.2 s.
    EXPECT_GT(icons[0]->getScale(), 0.f);
    // Only 0.1 s has passed, and the fifth icon waits until 0.8 s.
    EXPECT_FLOAT_EQ(icons[4]->getScale(), 0.f);
    // Brings the total to 1.5 s, so the last icon has had 0.7 s to grow to its final scale of 0.6.
    run(1.4f);
    EXPECT_NEAR(icons[4]->getScale(), 0.6f, 0.01f);
    // The gain has risen into its place and stays there.
    EXPECT_EQ(node(awards->GetUIRoot(), "Text_exp")->getOpacity(), 255);
    // After a sweep the exit only closes.
    touchNode(*node(awards->GetUIRoot(), "Button_exit"));
    run(0.5f);
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::FightWin));
    EXPECT_TRUE(childrenOf<FightWinAwardsDlg>().empty());
    EXPECT_TRUE(entered.empty());
}

/// A scene of the battle kind, as the awards dialog sees it.
class BattleKindScene : public GameSceneBase {
public:
    BattleKindScene() { m_eType = td::SceneType::Battle; }
};

TEST_F(CampaignResultsTest, ExperienceAcrossALevelFillsTheBarRestartsItAndShowsTheLevelUpFirst) {
    auto battleScene = engine::make<BattleKindScene>();
    engine::Director::getInstance()->replaceScene(battleScene);
    run(1.f / 60);
    scene = battleScene.get();
    // 50 + 120 = 170 passes the 110 of level 1 and leaves 60 towards the 120 of level 2.
    setLevel(1, 50);  // 110 to the next level
    auto* awards = dynamic_cast<FightWinAwardsDlg*>(
        g_MC().OpenModule(td::UIModule::FightWin, record({{td::ItemID_Exp, 120}}).ToValue()));
    ASSERT_NE(awards, nullptr);
    EXPECT_TRUE(awards->IsLevelUp());
    // The player's data is already at the new level when the dialog opens, while its label still
    // shows the old one. The bar only plays back a gain that has been booked.
    EXPECT_EQ(UserDataManager::GetInstance()->GetBaseCampLevel(), 2);
    EXPECT_EQ(UserDataManager::GetInstance()->GetExp(), 60);
    EXPECT_EQ(textOf(awards->GetUIRoot(), "Text_level"), "LV.1");
    EXPECT_EQ(textOf(awards->GetUIRoot(), "Text_exp"), "+120");
    run(2);
    EXPECT_EQ(textOf(awards->GetUIRoot(), "Text_level"), "LV.2");
    auto* bar = node(awards->GetUIRoot(), "Image_barBg");
    std::string barText;
    // The bar's text is found by type among the children, as it is not looked up by name.
    for (const auto& child : bar->getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(child.get())) {
            barText = label->getString();
        }
    }
    EXPECT_EQ(barText, "60/120");
    // The exit takes the dialog away; the handle keeps its button valid for the second touch.
    auto keep = awards->getPtr();
    engine::Node* exit = node(awards->GetUIRoot(), "Button_exit");
    touchNode(*exit);
    touchNode(*exit);
    run(0.5f);
    EXPECT_FALSE(g_MC().IsModuleShowing(td::UIModule::FightWin));
    ASSERT_EQ(childrenOf<LevelUpDlg>().size(), 1u);
    // The level-up dialog holds back the way out. The campaign map is entered only after that
    // dialog has been tapped away.
    EXPECT_TRUE(entered.empty());
    // Gives the level-up dialog time to come in before it is tapped.
    run(1);
    tapCentre();
    EXPECT_EQ(entered, (std::vector<std::string>{leftFor(td::UIModule::Mission)}));
}

TEST_F(CampaignResultsTest, TheLoseScreenLeavesOnlyByItsExitForTheCampaignMapOnce) {
    auto battleScene = engine::make<BattleKindScene>();
    engine::Director::getInstance()->replaceScene(battleScene);
    run(1.f / 60);
    scene = battleScene.get();
    setMap(kMission);
    audio->effectsPlayed.clear();
    auto lose = FightLoseLayer::create();
    scene->addChild(lose, 102);
    EXPECT_TRUE(audio->effectsPlayed.empty());  // the loss itself plays its sound
    EXPECT_EQ(lose->GetUIId(), td::UIModule::FightOver);
    // After three seconds the entry is no excuse: the tap on the centre does nothing because only
    // the exit button leads out.
    run(3);
    tapCentre();
    EXPECT_TRUE(entered.empty());
    engine::Node* exit = node(lose->GetUIRoot(), "Button_exit");
    touchNode(*exit);
    // Still a valid button, since the lose handle owns the layer after the first touch has removed
    // it. Only one departure may be recorded.
    touchNode(*exit);
    EXPECT_EQ(entered, (std::vector<std::string>{leftFor(td::UIModule::Mission)}));
    EXPECT_EQ(lose->getParent(), nullptr);
}

}  // namespace
}  // namespace resultdlgtest

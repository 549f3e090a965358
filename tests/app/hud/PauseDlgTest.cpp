// What is tested: the pause dialog opened from the HUD's pause button: the whole game halted
// (engine, native flag, sound) and its clocks standing still, the replay and star rules by map
// id and type, the star texts and colours, the endless waves passed, every way out resuming the
// engine (continue, replay, leaving, a scene replaced under it, the bombardment's win), the
// exit boxes and their cancel, and the native advert's layout and placement.
#include "HudFixture.h"

#include "app/layers/MessageBoxDlg.h"
#include "app/layers/battle/PauseDlg.h"
#include "app/scenes/ClearScene.h"
#include "app/layers/battle/TroopTip.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/TextUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "native/CGameTileMap.h"

#include <gtest/gtest.h>

namespace hudtest {
namespace {

/// Counts the pauses and resumes of the music and the effects.
class CountingAudio : public engine::SilentAudioBackend {
public:
    // Plain counters, so a test can tell a single pause from a repeated one, and see that a way
    // out did not resume the sound.
    int effectPauses = 0, effectResumes = 0, musicPauses = 0, musicResumes = 0;
    void pauseAllEffects() override { ++effectPauses; }
    void resumeAllEffects() override { ++effectResumes; }
    void pauseMusic() override { ++musicPauses; }
    void resumeMusic() override { ++musicResumes; }
};

/// The desktop bridge that remembers where native adverts were asked for.
class AdBridge : public DesktopPlatformBridge {
public:
    // Records into the fixture's own members by reference, because the bridge itself is handed
    // over to its new owner. It must therefore be replaced before the fixture is destroyed.
    explicit AdBridge(std::vector<NativeAdPlacement>& shown, int& hidden)
        : m_shown(shown), m_hidden(hidden) {}
    void showNativeAd(const NativeAdPlacement& placement) override { m_shown.push_back(placement); }
    void hideNativeAd() override { ++m_hidden; }

private:
    std::vector<NativeAdPlacement>& m_shown;
    int& m_hidden;
};

// Swaps in a counting sound backend and a recording advert bridge, and finds the dialog, its boxes
// and its widgets. Opening goes through the real pause button, so the HUD's handling is covered as
// well.
class PauseDlgTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        auto backend = std::make_unique<CountingAudio>();
        // Taken before the move: the engine owns the backend afterwards, and this pointer stays
        // good as long as the engine lives.
        audio = backend.get();
        audioEngine = std::make_unique<engine::AudioEngine>(std::move(backend));
        SoundUtil::UseAudioEngine(audioEngine.get());
        pu().SetBridge(std::make_unique<AdBridge>(adsShown, adsHidden));
        td::ShowAds = false;  // the plain layout unless a test asks for the advert
    }
    // Undoes all the global state a test may leave behind. Some tests end with the dialog open or
    // at double speed, so the pause flags and the time scale are reset here, before the base class
    // takes the scene down. The sound helper lets go of the engine before the fixture destroys it.
    void TearDown() override {
        td::ShowAds = true;
        pu().SetBridge(std::make_unique<DesktopPlatformBridge>());
        SoundUtil::UseAudioEngine(nullptr);
        director->resume();
        director->setOwnPause(false);
        director->getScheduler()->setTimeScale(1);
        HudTest::TearDown();
    }

    /// Taps the HUD's pause button; the dialog it opened.
    PauseDlg* openPause(BattleScene* scene) {
        // Gives null if the touch opened no dialog, so tests that go on to use the result assert
        // it first or rely on it having opened.
        touchNode(*hud(scene)->GetPauseButton());
        return dialog();
    }
    PauseDlg* dialog() const {
        // Gives the loop an empty list when no scene is running; being static, it outlives the
        // loop. Only the scene's direct children are searched.
        static const std::vector<engine::Ptr<engine::Node>> none;
        engine::Scene* running = director->getRunningScene();
        for (const auto& child : running ? running->getChildren() : none) {
            if (auto* found = dynamic_cast<PauseDlg*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    // The box is looked for beside the dialog, as a child of the scene, so both can be open and
    // found at the same time.
    MessageBoxDlg* box() const {
        static const std::vector<engine::Ptr<engine::Node>> none;
        engine::Scene* running = director->getRunningScene();
        for (const auto& child : running ? running->getChildren() : none) {
            if (auto* found = dynamic_cast<MessageBoxDlg*>(child.get())) {
                return found;
            }
        }
        return nullptr;
    }
    engine::ui::Text* text(PauseDlg& dlg, const std::string& name) const {
        // Null when the name is missing or belongs to another kind of widget.
        return dynamic_cast<engine::ui::Text*>(td::FindNode(dlg.GetUIRoot(), name));
    }
    engine::ui::Button* button(PauseDlg& dlg, const char* name) const {
        return dynamic_cast<engine::ui::Button*>(td::FindNode(dlg.GetUIRoot(), name));
    }
    // The engine's pause and the game's own flag are separate, and a way out must clear both.
    void expectRunning() const {
        EXPECT_FALSE(director->isPaused());
        EXPECT_FALSE(director->isOwnPause());
    }

    CountingAudio* audio = nullptr;
    std::unique_ptr<engine::AudioEngine> audioEngine;
    std::vector<NativeAdPlacement> adsShown;
    int adsHidden = 0;
};

// Both rules are static functions of their arguments, so no battle is started.
TEST_F(PauseDlgTest, ReplayAndStarsByMapIdAndType) {
    struct Case {
        int mapId;
        std::optional<td::MapType> type;
        bool stars, replay;
    };
    // Stars belong to ids 1000 to 3999, and there a replay is offered even for endless or
    // bombardment maps. Outside that range those two types, robbery and collecting lose the
    // replay, while 999, 4000 and a map of no known type keep it.
    for (const Case& c : {Case{1000, td::MapType::TuiTa, true, true},
                          Case{3999, td::MapType::Endless, true, true},
                          Case{2500, td::MapType::Bomb, true, true},
                          Case{999, td::MapType::TuiTa, false, true},
                          Case{4000, td::MapType::FangShou, false, true},
                          Case{6001, td::MapType::Endless, false, false},
                          Case{6134, td::MapType::Rob, false, false},
                          Case{6131, td::MapType::Collect, false, false},
                          Case{6130, td::MapType::Bomb, false, false},
                          Case{6200, std::nullopt, false, true}}) {
        EXPECT_EQ(PauseDlg::ShowsStars(c.mapId), c.stars) << c.mapId;
        EXPECT_EQ(PauseDlg::OffersReplay(c.mapId, c.type), c.replay) << c.mapId;
    }
    struct Waves {
        int loop, perLoop, cur, passed;
    };
    // Full loops count whole and the current wave is not yet passed: (2 - 1) * 10 + 4 - 1 = 13,
    // and (3 - 1) * 3 + 2 - 1 = 7. In the first loop at wave 0 the sum would be -1, and the result
    // stays at 0.
    for (const Waves& w : {Waves{2, 10, 4, 13}, Waves{1, 10, 1, 0}, Waves{1, 10, 0, 0},
                           Waves{3, 3, 2, 7}}) {
        EXPECT_EQ(PauseDlg::EndlessWavesPassed(w.loop, w.perLoop, w.cur), w.passed)
            << w.loop << " " << w.perLoop << " " << w.cur;
    }
}

TEST_F(PauseDlgTest, TheStarConditionsShowTheirProgressAndTheMetOnesAreLitAndYellow) {
    BattleScene* scene = startBattle(scenetest::kStars);
    // Three kills against the five needed leave the first condition unmet, so it keeps the
    // layout's white and reads 3/5. The second needs none and is met at 0/0.
    battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 3);
    PauseDlg* dlg = openPause(scene);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetLayoutName(), "PauseDlg");
    EXPECT_TRUE(td::FindNode(dlg->GetUIRoot(), "Panel_target")->isVisible());
    EXPECT_TRUE(button(*dlg, "Button_replay")->isEnabled());

    const engine::Color4B yellow{td::YELLOW.r, td::YELLOW.g, td::YELLOW.b, 255};
    const engine::Color4B layout = engine::Color4B{255, 255, 255, 255};
    EXPECT_EQ(text(*dlg, "Text_desc1")->getString(),
              td::FormatText(g_LM().getMode("starlvl", 1), {"5"}));
    EXPECT_EQ(text(*dlg, "Text_num1")->getString(), "3/5");
    EXPECT_EQ(text(*dlg, "Text_num1")->getTextColor(), layout);
    EXPECT_EQ(text(*dlg, "Text_num2")->getString(), "0/0");
    EXPECT_EQ(text(*dlg, "Text_num2")->getTextColor(), yellow);
    EXPECT_EQ(text(*dlg, "Text_desc2")->getTextColor(), yellow);
    // The only career allowed is named in the condition; none other was used: met.
    EXPECT_EQ(text(*dlg, "Text_desc3")->getString(),
              td::FormatText(g_LM().getMode("starlvl", 5), {g_LM().getMode("career", 1)}));
    EXPECT_EQ(text(*dlg, "Text_num3")->getString(), g_LM().getBy("star_met"));
    EXPECT_EQ(text(*dlg, "Text_num3")->getTextColor(), yellow);
    // Closes this dialog and lets the engine run, so the next openPause finds a new one with
    // freshly read progress.
    dlg->OnContinue();

    // Using a career outside the one allowed turns the met condition back to unmet, in text and in
    // colour.
    battle()->UpdateStarCondition(td::StarLevel::UNIT_LIMIT, td::toInt(td::CareerType::Archer));
    dlg = openPause(scene);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(text(*dlg, "Text_num3")->getString(), g_LM().getBy("star_unmet"));
    EXPECT_EQ(text(*dlg, "Text_num3")->getTextColor(), layout);
}

// Neither map has stars or a replay, and leaving either asks no question.
TEST_F(PauseDlgTest, OtherMapsHideTheStarsOnAShortPanelAndRobberyAndCollectLeaveAtOnce) {
    for (int mission : {scenetest::kRob, scenetest::kCollect}) {
        SCOPED_TRACE(mission);
        BattleScene* scene = startBattle(mission);
        PauseDlg* dlg = openPause(scene);
        ASSERT_NE(dlg, nullptr);
        EXPECT_FALSE(td::FindNode(dlg->GetUIRoot(), "Panel_target")->isVisible());
        EXPECT_EQ(td::FindNode(dlg->GetUIRoot(), "Image_bg")->getContentSize(),
                  (engine::Size{PauseDlg::kShortWidth, PauseDlg::kShortHeight}));
        EXPECT_FALSE(button(*dlg, "Button_replay")->isEnabled());
        touchNode(*button(*dlg, "Button_exit"));
        EXPECT_EQ(box(), nullptr);
        // The new scene takes over in the next frame, which must also work while the game is still
        // halted.
        frameOnce();
        EXPECT_NE(dynamic_cast<ClearScene*>(director->getRunningScene()), nullptr);
        expectRunning();
    }
}

TEST_F(PauseDlgTest, TheWholeGameStandsStillWhileTheDialogIsOpen) {
    BattleScene* scene = startBattle(scenetest::kTimed);
    tick(1.5f);
    PauseDlg* dlg = openPause(scene);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(director->isPaused());
    EXPECT_TRUE(director->isOwnPause());
    // Exactly one pause each: a second would show up here as 2.
    EXPECT_EQ(audio->effectPauses, 1);
    EXPECT_EQ(audio->musicPauses, 1);
    EXPECT_FALSE(scene->IsPause()) << "the scene's own pause counter is not touched";
    const std::string clock = hud(scene)->GetTimeLabel()->getString();
    // The clock has to be compared over more than a second, as its text may stay the same within
    // one.
    tick(3.f);
    EXPECT_EQ(hud(scene)->GetTimeLabel()->getString(), clock);

    touchNode(*button(*dlg, "Button_continue"));
    // The dialog is gone within the touch itself; no frame is run in between.
    EXPECT_EQ(dialog(), nullptr);
    expectRunning();
    EXPECT_EQ(audio->effectResumes, 1);
    EXPECT_EQ(audio->musicResumes, 1);
    tick(2.f);
    EXPECT_NE(hud(scene)->GetTimeLabel()->getString(), clock);
}

// The countdown keeps its own elapsed time, so it is checked apart from the HUD's clock. The value
// must match exactly: no part of the 2 s may leak in.
TEST_F(PauseDlgTest, AWaveCountdownStandsStillUnderThePause) {
    BattleScene* scene = startBattle(scenetest::kStars);
    tick(0.5f);
    std::vector<TroopTip*> tips;
    for (const auto& child : battle()->GetGameMap()->getChildren()) {
        if (auto* tip = dynamic_cast<TroopTip*>(child.get())) {
            tips.push_back(tip);
        }
    }
    // Also protects the index below, which needs at least one tip.
    ASSERT_EQ(tips.size(), 1u);
    const double elapsed = tips[0]->GetElapsed();
    openPause(scene);
    tick(2.f);
    EXPECT_DOUBLE_EQ(tips[0]->GetElapsed(), elapsed);
}

TEST_F(PauseDlgTest, ContinueKeepsTheDoubleSpeedAndReplayStartsTheMissionAnewAtNormalSpeed) {
    BattleScene* scene = startBattle(scenetest::kStars);
    // Doubles the speed before pausing, so that a Continue that resets it can be told from one
    // that keeps it.
    touchNode(*hud(scene)->GetAccButton());
    ASSERT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 2.f);
    openPause(scene)->OnContinue();
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 2.f);

    // Gives the old battle some progress, so that the 0 read after the replay proves a fresh
    // start.
    battle()->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 2);
    PauseDlg* dlg = openPause(scene);
    touchNode(*button(*dlg, "Button_replay"));
    frameOnce();
    auto* again = dynamic_cast<BattleScene*>(director->getRunningScene());
    ASSERT_NE(again, nullptr);
    // The old pointer is only compared here; its scene has been replaced and must not be used any
    // more.
    EXPECT_NE(again, scene);
    EXPECT_EQ(battle()->GetMapId(), scenetest::kStars);
    EXPECT_EQ(battle()->CheckStarCondition(td::toInt(td::StarLevel::KILL_ENEMY), 5).current, 0);
    expectRunning();
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.f);
    // The one resume comes from the Continue above; the replay has added none.
    EXPECT_EQ(audio->effectResumes, 1) << "only Continue resumes the sound";
}

TEST_F(PauseDlgTest, ACampaignExitLeavesAtOnceAndASceneReplacedUnderTheDialogResumesToo) {
    BattleScene* scene = startBattle(scenetest::kStars);
    touchNode(*button(*openPause(scene), "Button_exit"));
    EXPECT_EQ(box(), nullptr);
    frameOnce();
    EXPECT_NE(dynamic_cast<ClearScene*>(director->getRunningScene()), nullptr);
    expectRunning();

    scene = startBattle(scenetest::kStars);
    ASSERT_NE(openPause(scene), nullptr);
    // No button of the dialog is pressed here, so the engine can only be resumed by the dialog
    // going away with its scene.
    battle()->ExitGame();  // anything else that replaces the battle
    frameOnce();
    expectRunning();
}

TEST_F(PauseDlgTest, TheEndlessExitAsksWithTheWavesPassedAndItsCancelKeepsTheGamePaused) {
    // Set before the battle starts; it comes back as the second number in the box's text. No wave
    // has been passed yet, which gives the 0 before it.
    battle()->SetEndlessMaxWave(12);
    BattleScene* scene = startBattle(scenetest::kEndless);
    PauseDlg* dlg = openPause(scene);
    touchNode(*button(*dlg, "Button_exit"));
    MessageBoxDlg* asked = box();
    ASSERT_NE(asked, nullptr);
    // The dialog underneath already holds the game, so the box asks for no pause of its own, and
    // closing it leaves the game halted.
    EXPECT_FALSE(asked->GetData().pause);
    EXPECT_EQ(asked->GetData().title, g_LM().getBy("a00196"));
    EXPECT_EQ(asked->GetData().content, td::FormatText(g_LM().getBy("a00197"), {"0", "12"}));
    EXPECT_EQ(asked->GetData().size, (engine::Size{PauseDlg::kBoxWidth, PauseDlg::kBoxHeight}));
    // Button 1 cancels and button 0 confirms. After the cancel the very same dialog must still be
    // there, ready to ask again.
    asked->PressButton(1);
    EXPECT_EQ(box(), nullptr);
    EXPECT_EQ(dialog(), dlg);
    EXPECT_TRUE(director->isPaused());

    touchNode(*button(*dlg, "Button_exit"));
    ASSERT_NE(box(), nullptr);
    box()->PressButton(0);
    frameOnce();
    auto* clear = dynamic_cast<ClearScene*>(director->getRunningScene());
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->GetUIModule(), td::UIModule::Endless);
    expectRunning();
    // Puts the record back, as the battle data is set apart from any one scene.
    battle()->SetEndlessMaxWave(0);
}

// Unlike the other exits this one stays in the battle: confirming closes the dialog, resumes the
// engine and ends the fight as a win, all without a frame being run.
TEST_F(PauseDlgTest, QuittingABombardmentEndsItAsWon) {
    BattleScene* scene = startBattle(scenetest::kBomb);
    PauseDlg* dlg = openPause(scene);
    EXPECT_FALSE(button(*dlg, "Button_replay")->isEnabled());
    touchNode(*button(*dlg, "Button_exit"));
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(box()->GetData().content, g_LM().getBy("pause_bomb_exit"));
    box()->PressButton(1);
    // The cancel must not have ended the fight, or the win checked below would prove nothing.
    EXPECT_FALSE(battle()->IsGameOver());
    touchNode(*button(*dlg, "Button_exit"));
    box()->PressButton(0);
    EXPECT_EQ(dialog(), nullptr);
    expectRunning();
    EXPECT_TRUE(battle()->IsGameOver());
    EXPECT_TRUE(battle()->IsFightWin());
}

TEST_F(PauseDlgTest, TheAdvertLayoutShowsTheAdvertInItsPanelUntilTheDialogGoes) {
    // Has to be set before the dialog opens, because the layout is chosen then; SetUp has turned
    // it off.
    td::ShowAds = true;
    BattleScene* scene = startBattle(scenetest::kStars);
    PauseDlg* dlg = openPause(scene);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->GetLayoutName(), "PauseAdDlg");
    // Stops the test here if no advert was asked for, since the checks below read the first entry.
    ASSERT_EQ(adsShown.size(), 1u);
    engine::Node* panel = td::FindNode(dlg->GetUIRoot(), "Panel_ad");
    ASSERT_NE(panel, nullptr);
    // The advert is placed in world coordinates, so the panel's lower left corner is converted
    // through all its parents.
    const engine::Vec2 corner = panel->convertToWorldSpace({0, 0});
    EXPECT_NEAR(adsShown[0].x, corner.x, 0.01);
    EXPECT_NEAR(adsShown[0].y, corner.y, 0.01);
    // The content size knows nothing of the dialog's scale, so the width is multiplied by it; the
    // converted corner already includes it.
    EXPECT_NEAR(adsShown[0].width, panel->getContentSize().width * dlg->GetScale(), 0.01);
    EXPECT_EQ(adsShown[0].page, "pause");
    dlg->OnContinue();
    // Closing must withdraw the advert, and do so once only.
    EXPECT_EQ(adsHidden, 1);
}

}  // namespace
}  // namespace hudtest

// The journeys' shared pieces: the road (frames at a fixed step, touches on named nodes, the
// steps done and the one that did not come about) and the stretches every journey walks (the
// login, the home screen's greetings, a battle and its result, the guide's lead, the play hub).
// Journey.cpp holds the short roads; GameJourney.cpp walks the whole game on the same pieces.
#pragma once

#include "Journey.h"

#include "engine/base/Types.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"

#include <cstdint>
#include <functional>
#include <string>

class MessageBoxDlg;
class MissionChooseLayer;

namespace runner {

class AutoPlayer;
class Window;

namespace journey {

constexpr const char* kJourneyPassword = "journey";
constexpr const char* kNewcomerName = "newcomer";
constexpr float kDt = 1.f / 60;
constexpr float kReadTime = 1;  ///< seconds a screen is looked at before a touch

/// The first child of the running scene of that kind, or null.
template <typename T>
T* childOfRunning() {
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    if (!running) {
        return nullptr;
    }
    for (const auto& child : running->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child.get())) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
T* runningAs() {
    return dynamic_cast<T*>(engine::Director::getInstance()->getRunningScene());
}

/// The road: one frame at a time, touches as a finger gives them, and the record of the steps.
///
/// Its watch (off unless set): the road stands still when `stallSeconds` of game time pass
/// without the screen changing (the running scene, its children, the guide's step, the
/// battle's clock) and without a step done, not counting the frames during which a post is on
/// its way; `everyFrame` runs after each frame and may stop the road with a reason of its own.
/// A stop is final: every later frame fails, so each stretch ends at once.
class Road {
public:
    Road(const JourneyOptions& options, JourneyResult& result, Window* window);

    void Say(const std::string& line) const;
    /// One frame; at real speed in a window, else with a short pause for the network. False
    /// once the road has stopped (a signal, the window closed, the watch).
    bool Frame();
    void Run(float seconds);
    /// Frames until `done`; false (the step failed) when `seconds` of wall time pass first.
    bool Until(const std::string& step, const std::function<bool()>& done,
               double seconds = kStepWait);
    /// A touch at the centre of the named node below `root`, as a finger gives it.
    bool Tap(engine::Node* root, const std::string& name);
    /// A touch at the middle of `node`, noted as `step`.
    void TapNode(const engine::Node& node, const std::string& step);
    static void TouchAt(engine::Vec2 point);
    /// The step did not come about: noted with what the screen shows; false.
    bool Fail(const std::string& step);
    void Done(const std::string& step);
    void Picture(const std::string& what = "");
    /// With pictures: one of each guide step's presentation, just before the player's first
    /// touch on it (`shown`: a presentation of `step` is up this frame).
    void WatchGuide(const std::string& step, bool shown);
    /// A short pause after each frame outside battle, for the server's thread (off where the
    /// frames wait for posts at the wall's pace anyway).
    void SetNapping(bool napping) { m_napping = napping; }
    bool Napping() const { return m_napping; }
    /// Off while the automatic player answers the guide's speeches itself.
    void SetReadingSpeech(bool reading) { m_readSpeech = reading; }

    // ---- the watch ----------------------------------------------------------------------------
    void SetStallSeconds(double seconds) { m_stallLimit = seconds; }
    void SetEveryFrame(std::function<void()> hook) { m_everyFrame = std::move(hook); }
    /// What breaks every step off at once (a lost session's login, from where the caller goes
    /// on), where waiting would only stall.
    void SetBreakOff(std::function<bool()> check) { m_breakOff = std::move(check); }
    bool BrokenOff() const { return m_breakOff && m_breakOff(); }
    /// Stops the road for good (the first reason is kept), with a picture of the screen.
    void Stop(const std::string& reason);
    const std::string& Stopped() const { return m_stopped; }
    /// Something moved on that the screen may not show (an answer came, a battle second).
    void Progress() { m_stalled = 0; }
    /// Game seconds of the frames run so far.
    double GameTime() const { return m_gameTime; }
    /// The running scene's layers by name, with the texts of toasts and message boxes.
    static std::string ScreenNames();
    /// Where the pictures go: the options' folder, else `fallback` for the stop's picture.
    void SetPictureFallback(std::string folder) { m_pictureFallback = std::move(folder); }

    static constexpr double kStepWait = 20;  ///< wall seconds a step of the road may take

private:
    void ReadSpeech();
    void Watch();
    std::uint64_t ScreenSignature() const;

    const JourneyOptions& m_options;
    JourneyResult& m_result;
    Window* m_window;
    bool m_napping = true;
    bool m_readSpeech = true;
    int m_picture = 0;
    int m_speechFrames = 0;
    std::string m_guideStep;
    int m_guideFrames = 0;
    double m_gameTime = 0;
    std::uint64_t m_frames = 0;
    bool m_networkWait = false;  ///< a post was on its way at the last frame
    double m_waitStart = 0;      ///< wall time the current wait began
    int m_waitFrames = 0;        ///< frames run since then
    double m_stalled = 0;
    double m_stallLimit = 0;
    std::uint64_t m_signature = 0;
    std::function<void()> m_everyFrame;
    std::function<bool()> m_breakOff;
    std::string m_stopped;
    std::string m_pictureFallback;
};

// ---- stretches of the road --------------------------------------------------------------------

/// The chapter map's city button of the mission ("Button_" and its place), or "".
std::string cityButton(const MissionChooseLayer& map, int missionId);
/// The home scene is running and has entered.
bool homeReady();
/// The dialogs the home screen greets with answered as a player answers them (a name given, a
/// due sign-in claimed, a daily box chosen), any other closed by its close or back button.
bool greet(Road& road);
/// The login scene to the home screen: a login with `options.account`, or (`newcomer`) the
/// registration of a new account of that name; the notice, the enter button, the caller's
/// stretch at home and (with `greeting`) the greeting dialogs.
bool enter(Road& road, bool newcomer, const JourneyOptions& options, bool greeting = true);
/// The battle that is opening, played by the automatic player (the story tapped away, the
/// battle's guide followed), its result tapped away until home is back. False when it is lost.
bool fight(Road& road, const JourneyOptions& options, JourneyResult& result);
/// The same, won or lost: false only when no result came or it did not lead home.
bool fightToResult(Road& road, const JourneyOptions& options, JourneyResult& result);
/// A box that interrupts whatever the road does and that a player answers first: the request
/// layer's (the resend offer, the lost session; above the scenes) and the offers an error
/// makes (to top up, to exchange), with the index of the button a player takes (the resend,
/// the acknowledgement, the offer's cancel).
struct Interruption {
    MessageBoxDlg* box = nullptr;
    std::size_t answer = 0;
};
Interruption interruption();
/// One frame's answer of the automatic player to the guide (see AutoPlayer::FollowGuide); true
/// while a presentation is up.
bool followGuide(Road& road, AutoPlayer& player, engine::Scene* running);
/// Whether the guide has trapped the player (see AutoPlayer::GetStuckPointer): the road then
/// fails there, the trap noted in the result.
bool trapped(Road& road, const AutoPlayer& player, JourneyResult& result);
/// Follows the tutorial guide outside battle until `done`.
bool follow(Road& road, JourneyResult& result, AutoPlayer& player, const std::string& step,
            const std::function<bool()>& done);
/// The mission whose battle scene is loading or running, or 0.
int battleOpening();
/// The red points shown below `node`.
int countRedPoints(engine::Node* node);
/// The login to the play hub: the login and the home screen's battle button.
bool intoPlayHub(Road& road, const JourneyOptions& options);
/// The home screen's battle button into the play hub.
bool openPlayHub(Road& road);
/// The same battle for the same seed: the battle's seed and the random stream.
void seedBattle(const JourneyOptions& options);
/// The forced tutorial from the login scene's registration to the home screen after it.
bool walkTutorial(Road& road, const JourneyOptions& options, JourneyResult& result);
/// From the play hub into the arena's fight with its first rival, or into the trial's next
/// floor.
bool intoArena(Road& road);
/// On the open arena: the first rival chosen by its card, and the fight button it enables.
bool arenaRival(Road& road);
bool intoTrial(Road& road);
bool visibleNode(engine::Node* root, const std::string& name);

/// The engine, the game and a local server in this process for one road: `walk` runs on the
/// login scene with the server started (after `prepare`) and the forced tutorial marked done
/// on this device unless `options.tutorial`. The result's failedStep names what could not be
/// set up.
void RunOnLocalServer(const JourneyOptions& options, JourneyResult& result,
                      const std::function<void(localserver::LocalServer&)>& prepare,
                      const std::function<bool(Road&, localserver::LocalServer&)>& walk);

}  // namespace journey
}  // namespace runner

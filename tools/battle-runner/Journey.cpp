/*
 * Plays the game through touches on its running scene against a server in the same process, and
 * notes in a JourneyResult how far it came. RunJourney picks one of three walks and gives it to
 * RunOnLocalServer, which builds the folder, engine, server and app around it and takes them down
 * afterwards. A walk is a chain of steps that breaks off at the first false; each step goes
 * through Road, whose Frame advances the game by one fixed step and watches for a standstill.
 * Battles are handed to fightToResult, where the automatic player fights, and the walks then
 * compare the screens reached with what the server answers.
 */
#include "JourneySteps.h"

#include "app/GameControl.h"
#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/InformationDlg.h"
#include "app/layers/InterludeLayer.h"
#include "app/layers/MainMenuUI/ArenaDlg.h"
#include "app/layers/MainMenuUI/DungeonLayer.h"
#include "app/layers/MainMenuUI/MissionChooseLayer.h"
#include "app/layers/MainMenuUI/TrialDlg.h"
#include "app/layers/MainMenuUI/NewSignInDlg.h"
#include "app/layers/MainMenuUI/SignInBoxDlg.h"
#include "app/layers/MainMenuUI/MissionLayer.h"
#include "app/layers/MainMenuUI/PlayLayer.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/layers/NameDlg.h"
#include "app/layers/NoticeDlg.h"
#include "app/layers/RegisterDlg.h"
#include "app/layers/WaitingDlg.h"
#include "app/layers/battle/ArmyBattleUILayer.h"
#include "app/layers/battle/PVPResults.h"
#include "app/layers/battle/PaibingUILayer.h"
#include "app/layers/battle/TrialLayers.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/LoginScene.h"
#include "app/scenes/MainMenuScene.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/EditBox.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "pb/ArenaProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/RoleProto.pb.h"
#include "pb/UserProto.pb.h"

#include "AutoPlayer.h"
#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RunnerWindow.h"
#include "TipCloser.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace runner {

namespace journey {

namespace {

/// The forced tutorial's battles, in the order its groups lead into them.
constexpr int kTutorialMissions[] = {1000, 1001, 1002};
constexpr double kStepWait = Road::kStepWait;
constexpr double kFollowWait = 60;        ///< wall seconds the guide may take to lead somewhere
// Game seconds, unlike the two wall-clock limits above. fightToResult counts them over the frames
// in which no guide, tip or caller's hook took the turn, so at 1/60 s a frame the limit would be
// 72000 such frames.
constexpr double kMaxBattleSeconds = 1200;
/// The frame of a guide presentation that is pictured (the player touches it at the 30th).
constexpr int kGuidePictureFrame = 25;

// Makes a new folder that the caller owns and has to remove. mkdtemp writes the name it chose over
// the X's in the string's own buffer, so the pattern is the finished path afterwards. An empty
// path means that no folder could be made.
std::filesystem::path makeJourneyFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "journey-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}

/// The texts shown by a node's labels, directly below it.
std::string labelsOf(const engine::Node& node) {
    std::string shown;
    for (const auto& part : node.getChildren()) {
        if (auto* label = dynamic_cast<engine::Label*>(part.get())) {
            shown += " \"" + label->getString() + "\"";
        }
    }
    return shown;
}

}  // namespace

// A null window stands for a headless road: Frame then polls nothing and does not hold each frame
// to its real length.
Road::Road(const JourneyOptions& options, JourneyResult& result, Window* window)
    : m_options(options), m_result(result), m_window(window) {}

void Road::Say(const std::string& line) const {
    if (m_options.print) {
        m_options.print(line);
    }
}

// Runs one step of the game, then the speech reader and the watch, and tells whether the road may
// go on. False comes back before anything runs when the road has stopped, a stop signal came or
// the window's Poll says no; the last line tests again because Watch can stop the road within this
// very frame. Loops must leave on false, since the game no longer moves after it.
bool Road::Frame() {
    if (!m_stopped.empty() || engine::stopRequested() || (m_window && !m_window->Poll())) {
        return false;
    }
    // Taken before the main loop, because the time spent in the loop counts towards the frame's
    // length, and because a post found outstanding afterwards may have been sent during it.
    const double start = engine::steadyClock().now();
    engine::Director::getInstance()->mainLoop(kDt);
    m_gameTime += kDt;
    ++m_frames;
    if (m_readSpeech) {
        ReadSpeech();
    }
    Watch();
    // While a post is on its way the game's clock runs no faster than the wall's, but for a
    // short lead, as on a device: the game's own waits for the network (a load offered again
    // after 20 s) count real seconds, however fast the frames run otherwise.
    constexpr double kLead = 0.5;
    const bool waiting = engine::HttpClient::getInstance()->outstanding() > 0;
    // The first frame with a post outstanding starts a new count; the later ones add to it until
    // none is outstanding. A new post sent while another still travels therefore continues the
    // same stretch.
    if (waiting && !m_networkWait) {
        m_networkWait = true;
        m_waitStart = start;
        m_waitFrames = 0;
    }
    m_networkWait = waiting;
    // How far the game has run ahead of the wall beyond the lead. For example, at 1/60 s a frame,
    // 90 frames are 1.5 s of game time; less the 0.5 s lead, the wall should stand at 1.0 s after
    // the wait's start, so if only 0.2 s have passed the result is 0.8 s to sleep. Zero or less
    // means no sleep.
    const double behind =
        waiting ? m_waitStart + ++m_waitFrames * kDt - kLead - engine::steadyClock().now() : 0;
    // With a window each frame lasts at least its real length, so the game cannot outrun the wall
    // and the network wait needs no pacing of its own.
    if (m_window) {
        const double spare = kDt - (engine::steadyClock().now() - start);
        if (spare > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(spare));
        }
    } else if (behind > 0) {
        // Until the wall has caught up or the post is answered, whichever comes first.
        engine::HttpClient* client = engine::HttpClient::getInstance();
        const double until = engine::steadyClock().now() + behind;
        // No frame runs inside this loop, so the client is polled here; without that an answer
        // could not end the sleep early.
        while (client->outstanding() > 0 && engine::steadyClock().now() < until) {
            std::this_thread::sleep_for(std::chrono::microseconds(250));
            client->poll();
        }
    } else if (m_napping) {
        // Reached only when neither the window nor a network wait has already slept in this frame.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return m_stopped.empty();
}

// Runs the caller's hook first, so that a hook which stops the road is honoured by the test after
// it. Then it measures how long the screen's signature has stayed the same. A stall limit of zero
// or less turns that measurement off, but not the hook.
void Road::Watch() {
    if (m_everyFrame) {
        m_everyFrame();
    }
    if (m_stallLimit <= 0 || !m_stopped.empty()) {
        return;
    }
    const std::uint64_t signature = ScreenSignature();
    if (signature != m_signature) {
        m_signature = signature;
        m_stalled = 0;
        return;
    }
    // A post on its way is the network's time, which the request layer's own time-out watches.
    if (engine::HttpClient::getInstance()->outstanding() == 0) {
        m_stalled += kDt;
    }
    // The count is in game time and starts again with each change of the signature and with each
    // finished step (see Done), so the limit applies to one unbroken standstill and not to the
    // whole road.
    if (m_stalled > m_stallLimit) {
        char reason[96];
        std::snprintf(reason, sizeof reason, "no progress for %.0f s of game time", m_stallLimit);
        Stop(reason);
    }
}

// Folds what counts as progress into one number, by xor and multiply, so that the order of the
// values matters too. It looks at the scene, its direct children, the overlay's child count, the
// guide's position and the battle; a change deeper inside a dialog does not show here. The values
// are addresses, so a signature can be compared only with others of the same process.
std::uint64_t Road::ScreenSignature() const {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::uint64_t value) {
        hash = (hash ^ value) * 1099511628211ull;
    };
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    mix(reinterpret_cast<std::uintptr_t>(running));
    // The empty vector lets the loop run zero times when there is no running scene, as between two
    // roads.
    for (const auto& child :
         running ? running->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
        mix(reinterpret_cast<std::uintptr_t>(child.get()));
    }
    if (engine::Node* overlay = engine::Director::getInstance()->getOverlayIfMade()) {
        mix(overlay->getChildrenCount());
    }
    GuideManager* guide = GuideManager::GetInstance();
    // Group and step are packed into one value, the group above the low 16 bits: group 3 at step 5
    // gives 3 * 65536 + 5 = 196613. With no guide both count as 0.
    mix(static_cast<std::uint64_t>(guide->GetCurGuideGroup().value_or(0)) << 16 |
        static_cast<std::uint64_t>(guide->GetCurGuideIdx().value_or(0)));
    // A battle whose world moves moves on; one held (paused, over, waiting) does not.
    if (auto* battle = runningAs<BattleScene>()) {
        const bool moving = battle->IsFightStart() && !battle->IsPause() &&
                            !GameDataManager::GetInstance()->IsGameOver();
        // The frame number differs in each frame, so a moving fight gives a new signature each
        // time and never counts as stalled, however long it lasts; its length is limited in
        // fightToResult instead. A held fight mixes in a constant and can stall.
        mix(moving ? m_frames : 0);
        mix(battle->GetResultLayer() ? 1 : 0);
    }
    return hash;
}

// Ends the road for good: from here on Frame returns false, so the waiting steps fail, and Fail
// copies this reason into the result. The first reason is kept and later calls do nothing, since
// what follows a stop is usually its consequence.
void Road::Stop(const std::string& reason) {
    if (!m_stopped.empty()) {
        return;
    }
    m_stopped = reason;
    // The fallback folder is used only when no picture folder was given; with both empty no
    // picture is taken. If saving fails the path is cleared, so the message does not point to a
    // picture that is not there.
    const std::string folder = m_options.pngDir.empty() ? m_pictureFallback : m_options.pngDir;
    std::string picture;
    if (!folder.empty()) {
        picture = folder + "/stopped.png";
        if (!engine::saveFrameAsPng(picture)) {
            picture.clear();
        }
    }
    m_stopped += " (the screen shows:" + ScreenNames() + ")";
    if (!picture.empty()) {
        m_stopped += "; pictured in " + picture;
    }
    Say("journey: stopped: " + m_stopped);
}

// Lists the direct children of the running scene and of the overlay, each with a space before it,
// which is why the callers write "shows:" without one. A child named Toast with a label reading
// Saved comes out as Toast "Saved". The guide's position and any limit on input follow, since
// these often explain why a touch had no effect.
std::string Road::ScreenNames() {
    std::string shown;
    engine::Director* director = engine::Director::getInstance();
    const auto list = [&shown](engine::Node* parent) {
        for (const auto& child :
             parent ? parent->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
            shown += " " + (child->getName().empty() ? std::string("(unnamed)") : child->getName());
            shown += labelsOf(*child);  // a toast: its text
            if (auto* box = dynamic_cast<MessageBoxDlg*>(child.get())) {
                shown += " \"" + box->GetData().content + "\"";
            }
        }
    };
    list(director->getRunningScene());
    if (engine::Node* overlay = director->getOverlayIfMade(); overlay && overlay->getChildrenCount()) {
        shown += " / above the scenes:";
        list(overlay);
    }
    GuideManager* guide = GuideManager::GetInstance();
    if (guide->IsGuiding()) {
        shown += "; guide " + std::to_string(guide->GetCurGuideGroup().value_or(0)) + " step " +
                 std::to_string(guide->GetCurGuideIdx().value_or(0));
    }
    if (!g_MC().GetEnableUI()) {
        shown += "; input off";
    }
    if (!g_MC().GetOnlyEnableName().empty()) {
        shown += "; only \"" + g_MC().GetOnlyEnableName() + "\" takes touches";
    }
    return shown;
}

// The time is rounded to whole frames: at 1/60 s a frame, 0.5 s are 30 frames, and less than half
// a frame runs none. If the road breaks off, Run returns early without a word; a later step that
// has to wait then finds Frame false and reports it.
void Road::Run(float seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds / kDt)); ++i) {
        if (!Frame()) {
            return;
        }
    }
}

// Tests the condition before running a frame, so a step whose condition already holds passes at
// once. The limit is in wall seconds, so a headless road may run many more game seconds within it.
// Whichever way the wait breaks off, the failure carries the name of the step.
bool Road::Until(const std::string& step, const std::function<bool()>& done, double seconds) {
    const double start = engine::steadyClock().now();
    while (!done()) {
        if (engine::steadyClock().now() - start > seconds || !Frame() || BrokenOff()) {
            return Fail(step);
        }
    }
    Done(step);
    return true;
}

// Touches the middle of a named node below root. A null root, a missing node and a hidden one all
// fail the step. True means that the touch was sent, not that the button acted on it, so callers
// follow it with an Until on what should appear.
bool Road::Tap(engine::Node* root, const std::string& name) {
    const std::string step = "tap " + name;
    if (BrokenOff()) {
        return Fail(step);
    }
    // Frames run while the guide's speech is read, and root may be destroyed during them. The weak
    // pointer turns null in that case and the tap fails instead of searching a dead node.
    const engine::WeakPtr<engine::Node> weakRoot = root ? root->getPtr() : nullptr;
    // At most 600 frames are spent on the speech; after that the tap is tried even if the speech
    // is still up.
    for (int i = 0; i < 600 && childOfRunning<GuideSpeakLayer>(); ++i) {
        Frame();  // the guide's speech first
    }
    root = weakRoot.lock().get();
    engine::Node* node = root ? td::FindNode(root, name) : nullptr;
    if (!node || !td::IsVisible(node)) {
        return Fail(step);
    }
    const engine::Size& size = node->getContentSize();
    // The point is converted from the node's own space: for a node of 200 by 80 it is (100, 40)
    // there, wherever the node stands on the screen. The dispatcher gets a position and not a
    // node, so something lying above the node may take the touch.
    TouchAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
    Done(step);
    return true;
}

// For a node that the caller already holds, such as a list's item. Unlike Tap it neither waits for
// a speech nor tests whether the node is visible, and it returns nothing.
void Road::TapNode(const engine::Node& node, const std::string& step) {
    if (BrokenOff()) {
        return;  // the step that follows breaks off
    }
    const engine::Size& size = node.getContentSize();
    TouchAt(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    Done(step);
}

// Called from Frame, so speeches are tapped away while Run and Until wait for something else. A
// touch goes out at each 30th frame of an unfinished speech. The count returns to zero when no
// speech is open or it is done, so the next one again stands for 30 frames before its first touch.
void Road::ReadSpeech() {
    GuideSpeakLayer* speech = childOfRunning<GuideSpeakLayer>();
    if (!speech || speech->IsDone()) {
        m_speechFrames = 0;
        return;
    }
    if (++m_speechFrames % 30 == 0) {
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        TouchAt({screen.width / 2, screen.height / 2});
    }
}

// The touch begins and ends at the same point with no frame between, which makes it a tap and
// neither a drag nor a long press.
void Road::TouchAt(engine::Vec2 point) {
    auto* input = engine::Director::getInstance()->getEventDispatcher();
    input->dispatchTouchBegan(1, point);
    input->dispatchTouchEnded(1, point);
}

// Returns false in every case, so a step can end with it in one statement. A later call replaces
// the step noted before, so a caller that fails again after a failed inner step gives the result
// its own wording. After a stop the reason already describes the screen and it is not listed
// twice.
bool Road::Fail(const std::string& step) {
    m_result.failedStep = step;
    if (!m_stopped.empty()) {
        m_result.failedStep += ": " + m_stopped;
    } else if (engine::Director::getInstance()->getRunningScene()) {
        m_result.failedStep += " (the screen shows:" + ScreenNames() + "; input " +
                               (g_MC().GetEnableUI() ? "on" : "off") + ", only \"" +
                               g_MC().GetOnlyEnableName() + "\", guide group " +
                               std::to_string(GuideManager::GetInstance()->GetCurGuideGroup().value_or(0)) + ")";
    }
    Say("journey: " + step + " did not come about");
    return false;
}

// A finished step counts as progress even if the screen's signature has not changed, so the stall
// count starts again.
void Road::Done(const std::string& step) {
    m_result.steps.push_back(step);
    m_stalled = 0;
    Say("journey: " + step);
    Picture();
}

// One running number serves the steps and the guide's pictures, so the names keep the order of the
// road. The eighth picture, with "_guide_3_step_2" passed in, is saved as
// step_07_guide_3_step_2.png.
void Road::Picture(const std::string& what) {
    if (m_options.pngDir.empty()) {
        return;
    }
    char name[32];
    std::snprintf(name, sizeof name, "/step_%02d", m_picture++);
    engine::saveFrameAsPng(m_options.pngDir + name + what + ".png");
}

// Called once a frame with the guide's present step. The count starts again when the step changes
// or nothing is shown, so a presentation that goes before the 25th frame gets no picture, and one
// that stays gets exactly one, because the test is for equality.
void Road::WatchGuide(const std::string& step, bool shown) {
    if (!shown || step != m_guideStep) {
        m_guideStep = shown ? step : "";
        m_guideFrames = 0;
    }
    if (shown && ++m_guideFrames == kGuidePictureFrame) {
        std::string what = "_" + step;
        std::replace(what.begin(), what.end(), ' ', '_');
        Picture(what);
    }
}

// Looks only at the four places of the page that the map has open. A mission in the third place
// gives "Button_3"; an empty string means that it is not on this page, which the caller has to
// treat as a failure.
std::string cityButton(const MissionChooseLayer& map, int missionId) {
    for (int i = 1; i <= 4; ++i) {
        if (map.GetCityMission(i) == missionId) {
            return "Button_" + std::to_string(i);
        }
    }
    return {};
}

/// The dialogs the home screen greets with: a name is given to a player without one, a due
/// sign-in is claimed and a daily box chosen (they come back until then); any other is closed
/// with its close or back button, or the back key.
bool greet(Road& road) {
    // Each round deals with one dialog and then looks again, since closing one may bring up
    // another. The dialogs that want an answer are tested before the general closing at the end;
    // merely closed, they would come back. Ten rounds bound the loop, and the wait after it
    // decides whether the screen is really free.
    for (int round = 0;
         round < 10 && (!g_MC().IsAllModuleClose() || childOfRunning<InformationDlg>()); ++round) {
        if (NameDlg* name = childOfRunning<NameDlg>()) {
            if (auto* box = dynamic_cast<EditBox*>(td::FindNode(name, "EditBox_name"))) {
                box->setText("Wayfarer");
            }
            if (!road.Tap(name, "Button_1") ||
                !road.Until("the name is given", [] { return childOfRunning<NameDlg>() == nullptr; })) {
                return false;
            }
            road.Run(kReadTime);
            continue;
        }
        if (!road.Until("no request is waited for", [] { return childOfRunning<WaitingDlg>() == nullptr; })) {
            return false;
        }
        if (childOfRunning<InformationDlg>()) {
            Road::TouchAt({2, 2});  // a reward popup goes with a tap outside its widgets
            road.Run(kReadTime);
            continue;
        }
        NewSignInDlg* signIn = childOfRunning<NewSignInDlg>();
        if (signIn && signIn->GetDays()->IsDue()) {
            if (!road.Tap(signIn, "Button_get_3")) {
                return false;
            }
            road.Run(kReadTime);
            continue;
        }
        SignInBoxDlg* box = childOfRunning<SignInBoxDlg>();
        // A box already chosen, like a sign-in that is not due, falls through to the general
        // closing below.
        if (box && !box->IsChosen()) {
            if (!road.Tap(box, "Button_box1") ||
                !road.Until("the box is opened", [box] { return box->IsDone(); })) {
                return false;
            }
            road.Run(kReadTime);
            continue;
        }
        // Keeps the first dialog in the order of the scene's children; further ones are left to
        // the next rounds.
        BaseDlg* dialog = nullptr;
        for (const auto& child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
            dialog = dialog ? dialog : dynamic_cast<BaseDlg*>(child.get());
        }
        if (!dialog) {
            break;
        }
        // Button_close is preferred where a layout has both buttons. With neither, closer stays
        // null and the module is closed through the router.
        const char* closer = td::FindNode(dialog, "Button_close")  ? "Button_close"
                             : td::FindNode(dialog, "Button_back") ? "Button_back"
                                                                   : nullptr;
        if (closer && !road.Tap(dialog, closer)) {
            return false;
        }
        if (!closer) {
            // A dialog that closes on a touch outside it, which a guide's pointer may cover:
            // the back key, as a player presses it.
            g_MC().CloseTopModule();
        }
        road.Run(kReadTime);
    }
    return road.Until("the home screen is free of dialogs", [] {
        return g_MC().IsAllModuleClose() && !childOfRunning<InformationDlg>();
    });
}

// The running scene alone is not enough: it can already be the main menu while its entry is not
// finished.
bool homeReady() { return runningAs<MainMenuScene>() && runningAs<MainMenuScene>()->DidEnter(); }

/// The login scene to the home screen: the starter's login, or a new account's registration;
/// the notice, the enter button, the caller's stretch at home and the greeting dialogs.
bool enter(Road& road, bool newcomer, const JourneyOptions& options, bool greeting) {
    // Both ways in meet again at the notice. False means that the failed step has already been
    // noted.
    if (!road.Until("the login scene shows its account box",
                    [] { return runningAs<LoginScene>() && runningAs<LoginScene>()->GetLoginDlg(); })) {
        return false;
    }
    LoginScene* login = runningAs<LoginScene>();
    if (newcomer) {
        if (!road.Tap(login->GetLoginDlg(), "Button_regist") ||
            !road.Until("the registration opens", [] { return childOfRunning<RegisterDlg>() != nullptr; })) {
            return false;
        }
        road.Run(kReadTime);
        RegisterDlg* form = childOfRunning<RegisterDlg>();
        form->GetUsernameBox()->setText(options.account.empty() ? kNewcomerName : options.account);
        form->GetPasswordBox()->setText(kJourneyPassword);
        form->GetPasswordAgainBox()->setText(kJourneyPassword);
        if (!road.Tap(form, "Button_register")) {
            return false;
        }
    } else {
        login->GetUsernameBox()->setText(options.account.empty() ? "player" : options.account);
        // RunOnLocalServer gives the same constant to the server as the starter's password; the
        // two have to stay equal for this login.
        login->GetPasswordBox()->setText(kJourneyPassword);
        if (!road.Tap(login->GetLoginDlg(), "Button_login")) {
            return false;
        }
    }
    if (!road.Until("the notice shows", [] { return childOfRunning<NoticeDlg>() != nullptr; })) {
        return false;
    }
    road.Run(kReadTime);
    if (!road.Tap(childOfRunning<NoticeDlg>(), "Button_yes") ||
        !road.Until("the notice is closed", [] { return childOfRunning<NoticeDlg>() == nullptr; })) {
        return false;
    }
    // Fetched again because frames have run since the login, and the scene held before them may be
    // gone.
    login = runningAs<LoginScene>();
    if (!login || !road.Tap(login->GetLoginLayer(), "Button_enter")) {
        return false;
    }
    if (!road.Until("the home scene has entered", homeReady)) {
        return false;
    }
    road.Run(2 * kReadTime);  // the entry animation, and the greeting's notices
    // The caller gets run, until and greet in place of the road itself. They capture the road by
    // reference, so they must not be kept beyond the call. Their waits share one step name, and a
    // false answer ends the road under the name of the stretch.
    if (options.atHome) {
        HomeStretch stretch;
        stretch.run = [&road](float seconds) { road.Run(seconds); };
        stretch.until = [&road](const std::function<bool()>& done, double seconds) {
            return road.Until("the caller's step at home", done, seconds);
        };
        stretch.greet = [&road] { return greet(road); };
        if (!options.atHome(stretch)) {
            return road.Fail("the caller's stretch at home");
        }
    }
    // Without the greeting the home screen's dialogs stay open, and the caller has to deal with
    // them before touching what lies beneath.
    return !greeting || greet(road);
}

Interruption interruption() {
    // The request layer's boxes stand above the scenes; the offers of an error, on the scene.
    static const char* const kOffers[] = {"Dimond is not enough, go to recharge?",
                                          "Gold is not enough, go to exchange?",
                                          "Battery is not enough, go to exchange?"};
    engine::Director* director = engine::Director::getInstance();
    // The overlay is searched before the scene, so a box of the request layer is found first when
    // both hold one. Its second value is 0, that of an error's offer is 1, and an empty result has
    // a null box.
    for (engine::Node* parent : {director->getOverlayIfMade(),
                                 static_cast<engine::Node*>(director->getRunningScene())}) {
        for (const auto& child :
             parent ? parent->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
            auto* box = dynamic_cast<MessageBoxDlg*>(child.get());
            if (!box) {
                continue;
            }
            if (box->GetData().aboveScenes) {
                return {box, 0};
            }
            for (const char* offer : kOffers) {
                // The whole text is compared, spelling included. If the game's wording changes,
                // the list above has to change with it, or the box is no longer recognised here.
                if (box->GetData().content == offer) {
                    return {box, 1};
                }
            }
        }
    }
    return {};
}

/// The automatic player's answer to the guide.
/// While a box interrupts the road the guide waits, as the player reads the box first.
bool followGuide(Road& road, AutoPlayer& player, engine::Scene* running) {
    // True tells the callers that this frame is taken, so neither the fight nor an idle tap acts
    // while the box is up.
    if (interruption().box) {
        return true;
    }
    GuideManager* guide = GuideManager::GetInstance();
    // The name is made before the player answers, because the answer may move the guide on to its
    // next step.
    const std::string step = "guide " + std::to_string(guide->GetCurGuideGroup().value_or(0)) +
                             " step " + std::to_string(guide->GetCurGuideIdx().value_or(0));
    const bool shown = player.FollowGuide(running);
    road.WatchGuide(step, shown);
    return shown;
}

/// Whether the guide has trapped the player (the road then fails there, naming the trap).
bool trapped(Road& road, const AutoPlayer& player, JourneyResult& result) {
    // Asked after the player's turn in a frame. Callers return false without another Fail, which
    // would replace the trap's description in the result.
    if (!player.GetStuckPointer()) {
        return false;
    }
    result.stuckPointer = player.GetStuckPointer()->Describe();
    road.Fail("a guide pointer traps the player: " + result.stuckPointer);
    return true;
}

/// Notes the guide group that runs when it differs from the one noted last.
void noteGuideGroup(Road& road, JourneyResult& result) {
    GuideManager* guide = GuideManager::GetInstance();
    // No group is noted while no guide runs. Only a change is recorded, so groups seen as 1, 1, 2,
    // 1 over the frames are stored as 1, 2, 1.
    const std::optional<int> group = guide->IsGuiding() ? guide->GetCurGuideGroup() : std::nullopt;
    if (group && (result.guideGroups.empty() || result.guideGroups.back() != *group)) {
        result.guideGroups.push_back(*group);
        road.Say("journey: guide group " + std::to_string(*group) + " starts");
    }
}

bool visibleNode(engine::Node* root, const std::string& name) {
    engine::Node* node = root ? td::FindNode(root, name) : nullptr;
    return node && td::IsVisible(node);
}

/// What a side-mode fight showed: the troop placement and the HUD that followed it.
void noteModeScreens(BattleScene& battle, JourneyResult& result) {
    engine::Node* hud = battle.GetUILayer();
    // Read before the HUD's name is overwritten below, since it tells whether the placement came
    // directly before this HUD. Frames showing placement and then the arena set placedByTouches
    // once, and the later arena frames keep it. An unknown HUD is noted as "other" only over
    // nothing or over the placement, so it does not replace a known mode.
    const bool placing = result.hud == "placement";
    if (dynamic_cast<PaibingUILayer*>(hud)) {
        result.hud = "placement";
    } else if (dynamic_cast<PVPBattleUILayer*>(hud)) {
        result.placedByTouches = result.placedByTouches || placing;
        result.hud = "arena";
    } else if (dynamic_cast<TrialBattleUILayer*>(hud)) {
        result.placedByTouches = result.placedByTouches || placing;
        result.hud = "trial";
    } else if (hud && (result.hud.empty() || placing)) {
        result.hud = "other";
    }
}

// Requires a win on top of a finished battle. When fightToResult itself fails, its own step stays
// in the result, because the second test is not reached; a lost battle is reported only after the
// road has returned home.
bool fight(Road& road, const JourneyOptions& options, JourneyResult& result) {
    return fightToResult(road, options, result) &&
           (result.battleResult == "win" || road.Fail("the battle is won"));
}

// Waits for the battle scene, plays it until a result layer shows, notes the outcome and taps the
// way back home. True means that the road is home again, whether the battle was won or lost;
// battleResult holds which. The caller must already have started the battle.
bool fightToResult(Road& road, const JourneyOptions& options, JourneyResult& result) {
    const bool napping = road.Napping();
    road.SetNapping(false);
    const double start = engine::steadyClock().now();
    std::uint64_t storyFrames = 0;
    // This waits frame by frame instead of through Until, because a story may play before the
    // battle and has to be tapped on, here at each 30th frame in which it shows.
    while (!runningAs<BattleScene>()) {
        if (engine::steadyClock().now() - start > kStepWait || !road.Frame()) {
            return road.Fail("the battle opens");
        }
        if (childOfRunning<InterludeLayer>() && ++storyFrames % 30 == 0) {
            Road::TouchAt({568, 320});
        }
    }
    road.Done("the battle opens");
    BattleScene* battle = runningAs<BattleScene>();
    const auto say = [&road](const std::string& line) { road.Say("  " + line); };
    AutoPlayer player(options.policy, say);
    player.SetPictureDir(options.pngDir);
    TipCloser tips;
    road.SetReadingSpeech(false);  // the player follows the battle's guide
    std::uint64_t battleFrames = 0;
    while (!battle->GetResultLayer()) {
        // Frame may replace the scene and destroy the battle, so the pointer is compared with the
        // running scene before it is used again.
        if (!road.Frame() || runningAs<BattleScene>() != battle ||
            double(battleFrames) * kDt > kMaxBattleSeconds) {
            road.SetReadingSpeech(true);
            return road.Fail("the battle ends with a result");
        }
        noteGuideGroup(road, result);
        noteModeScreens(*battle, result);
        // One thing gets the turn in each frame, in order of precedence: the result under way, the
        // caller's hook, an open tip, the guide, and last the fight. The empty branches are
        // intended, as the call in their condition has already done the work. Only the last branch
        // advances battleFrames, so the time given to the player stands still while something else
        // has the turn.
        GameDataManager* state = GameDataManager::GetInstance();
        if (state->IsGameOver() || battle->IsWaitingForServer()) {
            // The result's post and show: the frames go on (at the wall's pace while it travels).
        } else if (options.inBattle && options.inBattle(*battle)) {
        } else if (tips.Step(*battle, say)) {
        } else if (!followGuide(road, player, battle)) {
            ++battleFrames;
            // Place comes first and returns true when it has used the frame for setting out
            // troops; Step fights only when it returns false. Before the battle has entered
            // neither is called, though the frames are counted.
            if (battle->IsEntered() && !player.Place(battle, double(battleFrames) * kDt)) {
                player.Step(double(battleFrames) * kDt);
            }
        }
        if (trapped(road, player, result)) {
            road.SetReadingSpeech(true);
            return false;
        }
    }
    road.SetReadingSpeech(true);
    // The side modes' results show only on the server's answer: the arena's to the fight's
    // report, the trial's to the won floor.
    if (auto* arena = dynamic_cast<PVPFightOverDlg*>(battle->GetResultLayer())) {
        result.serverHoldsWin = arena->GetInfo().isWin;
    } else if (auto* trial = dynamic_cast<TrialOverLayer*>(battle->GetResultLayer())) {
        result.serverHoldsWin = trial->IsWin();
    }
    // In a campaign battle neither cast above holds and serverHoldsWin is left alone; walk fills
    // it from the city list. The entry added here reads like "1001 win".
    result.battleResult = GameDataManager::GetInstance()->IsFightWin() ? "win" : "lose";
    result.battles.push_back(std::to_string(GameDataManager::GetInstance()->GetMissionId()) + " " +
                             result.battleResult);
    // Only the current count is read from this check, which makes it serve as a kill counter;
    // whether the condition is met does not matter here.
    const GameDataManager::StarCheck kills = GameDataManager::GetInstance()->CheckStarCondition(
        td::toInt(td::StarLevel::KILL_ENEMY), 0);
    road.Done("the battle ends: " + result.battleResult + " (" +
              std::to_string(static_cast<int>(kills.current)) + " kills)");
    road.SetNapping(napping);

    // The result tapped away; home again, on the chapter map it reopens.
    road.Run(kReadTime);
    // The way home gets a time limit of its own, so a long battle does not use it up.
    const double tapping = engine::steadyClock().now();
    int frames = 0;
    while (!homeReady()) {
        // A session lost on the result's post leads to the login instead.
        if (engine::steadyClock().now() - tapping > kStepWait || !road.Frame() ||
            road.BrokenOff() || runningAs<LoginScene>()) {
            return road.Fail("the result leads home");
        }
        // The win screen and a level-up take a tap anywhere; the awards leave by their exit
        // (the trial's result by its numbered one).
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        // Taps go out only while the battle scene still runs, so that none lands on the home
        // screen while it is entering. The 30 frames between them give each result screen time to
        // change before it is tapped again.
        if (runningAs<BattleScene>() && ++frames % 30 == 0) {
            // Visibility is asked for because Tap fails on a hidden node, and a layout may hold an
            // exit that is not shown yet. The tap's own answer is ignored, since the loop ends by
            // reaching home and otherwise tries again.
            const char* exitName = visibleNode(running, "Button_exit")     ? "Button_exit"
                                   : visibleNode(running, "Button_exit_6") ? "Button_exit_6"
                                                                           : nullptr;
            if (exitName) {
                road.Tap(running, exitName);
            } else {
                Road::TouchAt({568, 320});
            }
        }
    }
    road.Done("the result leads home");
    return true;
}

/// Follows the tutorial guide outside battle until `done`: whatever the guide shows is answered
/// by the automatic player (a touch on the pointed area, the speech, the tip's confirm) and
/// nothing else is touched, but for what shows with no guide presentation up for a second: a
/// question whether to go on is answered yes and the story is tapped on.
bool follow(Road& road, JourneyResult& result, AutoPlayer& player, const std::string& step,
            const std::function<bool()>& done) {
    const double start = engine::steadyClock().now();
    int idleFrames = 0;
    // The automatic player answers speeches itself here, so the reader in Frame is switched off to
    // keep a speech from being touched twice. Each way out of this function switches it on again.
    road.SetReadingSpeech(false);
    while (!done()) {
        if (engine::steadyClock().now() - start > kFollowWait || !road.Frame()) {
            road.SetReadingSpeech(true);
            return road.Fail(step);
        }
        noteGuideGroup(road, result);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        const bool shown = followGuide(road, player, running);
        if (trapped(road, player, result)) {
            road.SetReadingSpeech(true);
            return false;
        }
        if (shown) {
            idleFrames = 0;
            continue;
        }
        // Passes at each 60th frame in a row without a guide. A presentation resets the count, so
        // a short gap between two guide steps causes no touch.
        if (++idleFrames % 60 != 0) {
            continue;
        }
        if (MessageBoxDlg* question = childOfRunning<MessageBoxDlg>()) {
            road.Tap(question, "Button_1");
        } else if (childOfRunning<InterludeLayer>()) {
            Road::TouchAt({568, 320});
        }
    }
    road.SetReadingSpeech(true);
    road.Done(step);
    return true;
}

/// The mission whose battle scene is loading or running, or 0.
int battleOpening() {
    // The mission id outlasts its battle, so at home or at the login it would name the previous
    // one; 0 is returned there. In any other scene, the loading one included, it names the battle
    // being entered, and fightToResult then waits for the battle scene itself.
    if (runningAs<MainMenuScene>() || runningAs<LoginScene>()) {
        return 0;
    }
    return GameDataManager::GetInstance()->GetMissionId();
}

/// The red points the home screen shows.
int countRedPoints(engine::Node* node) {
    // Searches the whole tree below the node, also beneath a point already counted. The node must
    // not be null.
    int count = node->getName() == "RedPoint" && td::IsVisible(node) ? 1 : 0;
    for (const auto& child : node->getChildren()) {
        count += countRedPoints(child.get());
    }
    return count;
}

bool intoPlayHub(Road& road, const JourneyOptions& options) {
    return enter(road, false, options) && openPlayHub(road);
}

// The home scene must be running, as its layout root is taken directly. Callers reach it through
// enter or after a battle has led home.
bool openPlayHub(Road& road) {
    if (!road.Tap(runningAs<MainMenuScene>()->GetLayoutRoot(), "Button_battle") ||
        !road.Until("the play hub opens", [] { return childOfRunning<PlayLayer>() != nullptr; })) {
        return false;
    }
    road.Run(kReadTime);
    return true;
}

/// The same battle for the same seed: the battle's seed and the random stream.
void seedBattle(const JourneyOptions& options) {
    // Called anew before each battle, so that random draws made earlier on the road do not carry
    // over into it.
    GameDataManager::GetInstance()->SetBattleSeed(options.seed);
    td::SeedRandom(options.seed);
}

bool walkTutorial(Road& road, const JourneyOptions& options, JourneyResult& result) {
    if (!enter(road, true, options)) {
        return false;
    }
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The listener writes to the result through a reference, so it has to be removed before this
    // function returns. That is why the steps below collect their failure in ok instead of
    // returning at once.
    auto overListener = dispatcher->addCustomEventListener(
        std::string(td::FORCE_GUIDE_OVER), [&](engine::EventCustom&) { result.forceGuideOver = true; });
    // One player follows the guide through all the stretches between the battles; each battle
    // makes its own in fightToResult.
    AutoPlayer player(options.policy, [&road](const std::string& line) { road.Say("  " + line); });
    player.SetPictureDir(options.pngDir);
    bool ok = true;
    for (int mission : kTutorialMissions) {
        seedBattle(options);
        ok = follow(road, result, player, "the guide leads into mission " + std::to_string(mission),
                    [mission] { return battleOpening() == mission; }) &&
             fight(road, options, result);
        if (!ok) {
            break;
        }
    }
    // Both are asked for: the event alone does not tell that the guide has left the screen, and an
    // idle guide alone does not tell that the tutorial is through.
    ok = ok && follow(road, result, player, "the forced tutorial is over", [&] {
             return result.forceGuideOver && !GuideManager::GetInstance()->IsGuiding();
         });
    // Its last step leaves the task dialog open: the player closes it.
    ok = ok && greet(road);
    dispatcher->removeEventListener(overListener);
    if (!ok) {
        return false;
    }
    road.Run(2 * kReadTime);
    MainMenuScene* home = runningAs<MainMenuScene>();
    result.backHome = home && g_MC().IsAllModuleClose();
    result.redPoints = home ? countRedPoints(home->GetLayoutRoot()) : 0;
    road.Say("journey: the home screen shows " + std::to_string(result.redPoints) + " red points");
    // At least one red point must show for the tutorial to count. A false from here names no step,
    // so RunOnLocalServer notes the end of the road instead.
    return result.backHome && result.redPoints > 0;
}

bool walk(Road& road, const JourneyOptions& options, JourneyResult& result) {
    // Mission 0 asks for the login alone: the road ends at a home screen free of dialogs.
    if (options.missionId == 0) {
        if (!enter(road, false, options)) {
            return false;
        }
        result.backHome = runningAs<MainMenuScene>() && g_MC().IsAllModuleClose();
        return result.backHome;
    }
    // Into the battle: the sortie, the campaign, the city, the start.
    if (!intoPlayHub(road, options)) {
        return false;
    }
    if (!road.Tap(childOfRunning<PlayLayer>(), "Button_mission") ||
        !road.Until("the chapter map opens",
                    [] { return childOfRunning<MissionChooseLayer>() != nullptr; })) {
        return false;
    }
    // The map exists before it can be used: while its foreground mask is up, a tap on a city would
    // not get through. The map is looked up again in each frame, so one that closes meanwhile
    // gives false and not a stale pointer.
    if (!road.Until("the chapter map takes touches", [] {
            MissionChooseLayer* map = childOfRunning<MissionChooseLayer>();
            return map && !map->GetForgroundMask();
        })) {
        return false;
    }
    road.Run(kReadTime);
    // Only the page now open is searched. RunOnLocalServer sets that to the first normal chapter,
    // so a mission elsewhere fails here.
    const std::string city = cityButton(*childOfRunning<MissionChooseLayer>(), options.missionId);
    if (city.empty()) {
        return road.Fail("the chapter map shows mission " + std::to_string(options.missionId));
    }
    if (!road.Tap(childOfRunning<MissionChooseLayer>(), city) ||
        !road.Until("the mission detail opens",
                    [] { return childOfRunning<MissionLayer>() != nullptr; })) {
        return false;
    }
    if (!road.Until("the mission detail takes touches", [] {
            MissionLayer* detail = childOfRunning<MissionLayer>();
            return detail && !detail->GetForgroundMask();
        })) {
        return false;
    }
    road.Run(kReadTime);
    // Seeded just before the start button, after the menus have had their frames.
    seedBattle(options);
    if (!road.Tap(childOfRunning<MissionLayer>(), "Button_start_3")) {
        return false;
    }
    // A team below the recommended power is asked whether to go on: it goes on.
    road.Run(kReadTime);
    if (MessageBoxDlg* question = childOfRunning<MessageBoxDlg>()) {
        if (!road.Tap(question, "Button_1")) {
            return false;
        }
    }

    if (!fight(road, options, result)) {
        return false;
    }
    road.Run(kReadTime);
    // The map is closed only if the result has reopened it; otherwise the road is taken to be home
    // already, which the test below confirms.
    if (childOfRunning<MissionChooseLayer>()) {
        if (!road.Until("the chapter map takes touches", [] {
                MissionChooseLayer* map = childOfRunning<MissionChooseLayer>();
                return map && !map->GetForgroundMask();
            })) {
            return false;
        }
        road.Run(kReadTime);
        if (!road.Tap(childOfRunning<MissionChooseLayer>(), "Button_back") ||
            !road.Until("the chapter map is closed", [] { return g_MC().IsAllModuleClose(); })) {
            return false;
        }
    }
    road.Run(kReadTime);
    MainMenuScene* home = runningAs<MainMenuScene>();
    result.backHome = home && g_MC().IsAllModuleClose();
    engine::Node* map = home ? home->FindUINode("Panel_bg") : nullptr;
    // The marker's name ends in the mission's place within its thousand: mission 1003 is looked
    // for as "mi3", and 1000 as "mi0".
    result.markerShown =
        map && map->getChildByName("mi" + std::to_string(options.missionId % 1000)) != nullptr;

    // What the server holds: the cities asked for again.
    bool answered = false;
    // The listener is added before the request goes out, so the answer cannot come unheard. It is
    // removed straight after the wait because it writes to a local variable.
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    auto listener = dispatcher->addCustomEventListener(
        std::string(td::MISSION_DATA_INITED), [&](engine::EventCustom&) { answered = true; });
    MissionInfoManager::GetInstance()->SendGetCityRequest();
    road.Until("the server's cities are read", [&] { return answered; });
    dispatcher->removeEventListener(listener);
    result.serverHoldsWin = UserDataManager::GetInstance()->GetCityData(options.missionId) != nullptr;
    // Four independent signs have to agree: the home screen, the map's marker, the server's city
    // list and the battle's own result.
    return result.backHome && result.markerShown && result.serverHoldsWin &&
           result.battleResult == "win";
}

/// The side modes' road needs a player that has opened them and is past the forced tutorial:
/// every load of the account record answers at least base level 10, the city list holds the
/// first chapter's first four missions won (the dungeons ask for the fourth), and the soldiers
/// hold kinds 301 at level 5 and 302 (the tutorial's unlock, which asks for the first). The
/// arena record holds no formation: the player's first arena fight, which its guide leads.
void seasonPlayers(localserver::LocalServer& server) {
    // Each filter parses the reply for a load, adds what is missing and serializes it again, so
    // the game sees a seasoned player. They have to be set before the server starts answering,
    // which RunOnLocalServer ensures by calling prepare before start.
    localserver::PlayerRoads& players = server.playerRoads();
    players.setLoadFilter(td::RequestID::JoinGame, [](long long, std::string stored) {
        korvat::UserDetail detail;
        detail.ParseFromString(stored);
        // Raises a lower level and leaves a higher one: 3 becomes 10, while 14 stays 14.
        detail.set_camp(std::max(detail.camp(), 10));
        return detail.SerializeAsString();
    });
    players.setLoadFilter(td::RequestID::GetMissions_req, [](long long, std::string stored) {
        korvat::GetMissionsResponse cities;
        cities.ParseFromString(stored);
        // Only missing missions are added, so a city won on the road keeps its own stars and the
        // list gets no duplicates.
        for (int mission : {1000, 1001, 1002, 1003}) {
            const auto& held = cities.missions();
            if (std::none_of(held.begin(), held.end(),
                             [mission](const auto& city) { return city.missionid() == mission; })) {
                korvat::MissionProto* city = cities.add_missions();
                city->set_missionid(mission);
                city->set_star("1,2,3");
                city->set_occupation(td::toInt(td::OccupState::Normal));
            }
        }
        return cities.SerializeAsString();
    });
    players.setLoadFilter(td::RequestID::GetSoldiers, [](long long, std::string stored) {
        korvat::GetSoldiersResponse soldiers;
        soldiers.ParseFromString(stored);
        // A kind the account already holds is left as it is, level included; the values here apply
        // to kinds that are added.
        for (auto [kind, level] : {std::pair{301, 5}, {302, 1}}) {
            const auto& held = soldiers.roleprotos();
            if (std::none_of(held.begin(), held.end(),
                             [id = kind](const auto& role) { return role.role_id() == id; })) {
                korvat::RoleProto* role = soldiers.add_roleprotos();
                role->set_role_id(kind);
                role->set_level(level);
                role->set_star(1);
                role->set_skill_level(1);
            }
        }
        return soldiers.SerializeAsString();
    });
    // Setting a filter replaces the one before it, so the present one is captured here and called
    // first; it may be empty. The formations are cleared from its output, which keeps the rivals
    // it supplies.
    players.setLoadFilter(td::RequestID::GetPVPData_req,
                          [rivals = players.loadFilter(td::RequestID::GetPVPData_req)](
                              long long account, std::string stored) {
                              korvat::GetPVPDataResponse arena;
                              arena.ParseFromString(rivals ? rivals(account, std::move(stored))
                                                           : std::move(stored));
                              if (arena.has_arenaproto()) {
                                  arena.mutable_arenaproto()->clear_hero_item();
                                  arena.mutable_arenaproto()->clear_soldier_item();
                              }
                              return arena.SerializeAsString();
                          });
}

/// Into the arena's fight: the play hub's arena, the first rival's card and the fight button.
bool intoArena(Road& road) {
    return road.Tap(childOfRunning<PlayLayer>(), "Button_arena") && arenaRival(road);
}

// Starts from an arena that has been asked for but may not be open yet. The dialog can appear
// before its list is filled, so the first item is waited for and not just the dialog.
bool arenaRival(Road& road) {
    if (!road.Until("the arena opens with its rivals", [] {
            ArenaDlg* arena = childOfRunning<ArenaDlg>();
            auto* list = arena ? dynamic_cast<engine::ui::ListView*>(td::FindNode(arena, "ListView"))
                               : nullptr;
            return list && list->getItem(0) != nullptr;
        })) {
        return false;
    }
    road.Run(kReadTime);
    ArenaDlg* arena = childOfRunning<ArenaDlg>();
    auto* list = dynamic_cast<engine::ui::ListView*>(td::FindNode(arena, "ListView"));
    engine::Node* card = list->getItem(0);
    engine::Node* face = td::FindNode(card, "Image_bg");
    // The card is known by its place in the list, so it is touched through TapNode. Its background
    // is preferred as the target, with the whole card in its stead if the layout has none.
    road.TapNode(face ? *face : *card, "tap the first rival's card");
    road.Run(kReadTime);
    // The button is expected to become enabled once a rival is chosen. Testing it here makes a
    // missed card fail under its own name, where a tap on a disabled button would surface only as
    // a battle that never opens.
    auto* fight = dynamic_cast<engine::ui::Button*>(td::FindNode(arena, "Button_start_4"));
    if (!fight || !fight->isEnabled()) {
        return road.Fail("the fight button is enabled by the chosen rival");
    }
    return road.Tap(arena, "Button_start_4");
}

/// Into a trial floor: the play hub's dungeons, the trial, and its start on the next floor.
bool intoTrial(Road& road) {
    if (!road.Tap(childOfRunning<PlayLayer>(), "Button_dungeon") ||
        !road.Until("the dungeons open", [] { return childOfRunning<DungeonLayer>() != nullptr; })) {
        return false;
    }
    road.Run(kReadTime);
    // The dialog alone does not suffice: the start is tapped only when the trial has a mode and
    // its floors are listed.
    if (!road.Tap(childOfRunning<DungeonLayer>(), "Button_2") ||
        !road.Until("the trial opens with its floors", [] {
            TrialDlg* trial = childOfRunning<TrialDlg>();
            return trial && trial->GetMode() != 0 && !trial->GetItems().empty();
        })) {
        return false;
    }
    road.Run(kReadTime);
    return road.Tap(childOfRunning<TrialDlg>(), "Button_start");
}

bool walkSideMode(Road& road, const JourneyOptions& options, JourneyResult& result) {
    if (!intoPlayHub(road, options)) {
        return false;
    }
    seedBattle(options);
    // Any other name takes the trial's way. The closing test compares the HUD with the same name,
    // so the option has to be exactly "arena" or "trial" for the journey to succeed.
    const bool arena = options.sideMode == "arena";
    if (!(arena ? intoArena(road) : intoTrial(road)) || !fight(road, options, result)) {
        return false;
    }
    // Home again, on the mode's dialog that the result's exit reopens: closed.
    road.Run(kReadTime);
    const bool reopened = arena ? childOfRunning<ArenaDlg>() != nullptr
                                : childOfRunning<TrialDlg>() != nullptr;
    if (!reopened) {
        return road.Fail(std::string("the ") + (arena ? "arena" : "trial") + " opens again at home");
    }
    if (!greet(road)) {
        return false;
    }
    result.backHome = runningAs<MainMenuScene>() && g_MC().IsAllModuleClose();
    // The battle's own win is not enough: the troops must have been placed by touches, the HUD
    // must be the mode's own, and the server's answer must confirm the win.
    return result.backHome && result.placedByTouches && result.hud == options.sideMode &&
           result.serverHoldsWin && result.battleResult == "win";
}

// Runs one walk in surroundings of its own and leaves the outcome in the result. Prepare may be
// empty and is called before the server starts; walk is called once the app runs and must have
// finished with the road when it returns. The engine's singletons are replaced, so two runs cannot
// overlap in one process.
void RunOnLocalServer(const JourneyOptions& options, JourneyResult& result,
                      const std::function<void(localserver::LocalServer&)>& prepare,
                      const std::function<bool(Road&, localserver::LocalServer&)>& walk) {
    const std::filesystem::path folder = makeJourneyFolder();
    if (folder.empty()) {
        result.failedStep = "a folder for the run";
        return;
    }
    // Clears what an earlier run in the same process may have left in the singletons.
    engine::Director::reset();
    TDHttpRequest::resetInstance();
    engine::EngineSetup setup;
    setup.generatedResources = TD_GENERATED_RES_DIR;
    // The game's own storage lies in the run's new folder, so nothing saved by another run is
    // read.
    setup.writablePath = folder.string();
    engine::installEngineServices(setup);
    engine::FileUtils::getInstance().addSearchPath(TD_SOURCE_DIR "/res/");
    // A static initialiser runs once, so a second journey in the same process skips the startup
    // steps.
    static const bool started = [] {
        MyApp::RunStartupSteps();
        return true;
    }();
    (void)started;
    engine::HttpClient::setInstance(nullptr);

    std::unique_ptr<Window> window;
    if (options.window) {
        window = std::make_unique<Window>();
        if (!window->Open()) {
            result.failedStep = "a window";
            return;
        }
    } else {
        engine::installDrawingServices();  // headless: pictures on demand only
    }
    localserver::LocalServer::Options serverOptions;
    serverOptions.dataDir = (folder / "players").string();
    serverOptions.starterPassword = kJourneyPassword;
    // Built and prepared first, started second: accounts and filters are then in place before the
    // first request can arrive.
    auto server = std::make_unique<localserver::LocalServer>(serverOptions);
    if (prepare) {
        prepare(*server);
    }
    if (!server->start()) {
        result.failedStep = "the local server starts";
    } else {
        // The address is asked for after the start and handed over before the app runs, so that
        // the login already goes to the local server.
        TDHttpRequest::Transport transport;
        transport.loginServerUrl = server->url();
        transport.timeoutSeconds = options.postTimeout;
        TDHttpRequest::getInstance()->SetTransport(transport);
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
        GuideManager::GetInstance()->Init();  // the saved groups of this run's empty storage
        // The router keeps the chapter map's last choice while the process lives; each road is
        // a start of the game of its own, whose map opens on the first normal chapter.
        g_MC().SetRecentOpenChapter(1, 1);
        // The forced tutorial is over on this device: the road is the one a player walks after
        // it. The tutorial journey plays it instead.
        for (int group = 1; group <= 5 && !options.tutorial; ++group) {
            GuideManager::GetInstance()->SaveGuideGroup(group);
        }
        MyApp app;
        // This returns with the game set up; from here on the road's frames drive it.
        app.run();
        Road road(options, result, window.get());
        result.ok = walk(road, *server);
        // A walk may end false on its closing test without naming a step, so that a failed result
        // still says something.
        if (!result.ok && result.failedStep.empty()) {
            result.failedStep = "the end of the road";
        }
    }
    // Taken down from the user inwards: the login state first, then the scenes and requests, the
    // window and the engine's services, and the server after its clients are gone. The folder goes
    // last, since both the game's storage and the server's players lie in it. An error while
    // removing it is ignored and does not change the result.
    GameControl::Logout();
    GameControl::ClearValueForType(td::GameControlType::Login);
    engine::Director::reset();
    TDHttpRequest::resetInstance();
    window.reset();
    engine::shutdownEngineServices();
    engine::HttpClient::setInstance(nullptr);
    if (server) {
        server->stop();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace journey

// The tutorial takes precedence over a side mode, and a side mode over the campaign walk. Side
// modes season the account by themselves; other roads do so only when asked. The caller's prepare
// comes after that, so it can replace or wrap the filters set there.
JourneyResult RunJourney(const JourneyOptions& options) {
    JourneyResult result;
    journey::RunOnLocalServer(
        options, result,
        [&options](localserver::LocalServer& server) {
            if (!options.sideMode.empty() || options.seasoned) {
                journey::seasonPlayers(server);
            }
            if (options.prepare) {
                options.prepare(server);
            }
        },
        [&](journey::Road& road, localserver::LocalServer&) {
            return options.tutorial           ? journey::walkTutorial(road, options, result)
                   : !options.sideMode.empty() ? journey::walkSideMode(road, options, result)
                                               : journey::walk(road, options, result);
        });
    return result;
}

}  // namespace runner

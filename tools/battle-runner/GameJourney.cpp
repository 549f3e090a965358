#include "GameJourney.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/data/SideModeRecords.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/GuideLayer.h"
#include "app/layers/GuideSpeakLayer.h"
#include "app/layers/GuideTipsDlg.h"
#include "app/widgets/EditBox.h"
#include "app/info/BaseInfoManager.h"
#include "app/layers/MainMenuUI/ArenaDlg.h"
#include "app/layers/MainMenuUI/BombDlg.h"
#include "app/layers/MainMenuUI/CollectDlg.h"
#include "app/layers/MainMenuUI/DungeonLayer.h"
#include "app/layers/MainMenuUI/EndlessDlg.h"
#include "app/layers/MainMenuUI/RobDetailDlg.h"
#include "app/layers/MainMenuUI/RobDlg.h"
#include "app/layers/MainMenuUI/RobSettingDlg.h"
#include "app/layers/MainMenuUI/TrialDlg.h"
#include "app/layers/MainMenuUI/FriendDlg.h"
#include "app/layers/MainMenuUI/FriendPopups.h"
#include "app/layers/MainMenuUI/GoldBuyDlg.h"
#include "app/layers/MainMenuUI/MissionChooseLayer.h"
#include "app/layers/MainMenuUI/MissionLayer.h"
#include "app/layers/MainMenuUI/PlayLayer.h"
#include "app/info/ItemInfoManager.h"
#include "app/layers/MainMenuUI/StrengthenLayer.h"
#include "app/layers/MainMenuUI/TaskDlg.h"
#include "app/layers/MainMenuUI/UnitDlg.h"
#include "app/layers/MainMenuUI/UpgradeDlg.h"
#include "app/layers/MessageBoxDlg.h"
#include "app/net/ProtobufMsgConfig.h"
#include "app/net/RequestID.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/LoginScene.h"
#include "app/scenes/MainMenuScene.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MailProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/RoleProto.pb.h"
#include "pb/TaskProto.pb.h"
#include "pb/UserProto.pb.h"
#include "pb/WeaponProto.pb.h"

#include "AutoPlayer.h"
#include "JourneySteps.h"
#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "TouchInjector.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <typeinfo>

namespace runner {

namespace {

using namespace journey;

constexpr double kStallSeconds = 30;  ///< game seconds without progress that stop the road
/// Times a stretch of the road is begun again after it broke off (a lost session, a step that
/// did not come about while the server misbehaved) before the road gives up.
constexpr int kStretchTries = 10;
/// Wall seconds a post may run past its time-out before the road stops: the client's own
/// time-out should have ended it.
constexpr double kPostGrace = 2;
constexpr int kAnswerFrames = 30;  ///< frames a network box is read before it is answered
/// The player the friends dialog finds and asks (one of the local server's stand-ins).
constexpr const char* kFriendName = "Ilse";
constexpr const char* kFriendId = "9_ilse";

std::string demangled(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

/// The network client in force, watched: the wall time each post has been on its way.
class PostWatch : public engine::HttpClient {
public:
    void send(engine::HttpRequest request) override {
        const std::uint64_t id = ++m_next;
        m_started[id] = {engine::steadyClock().now(), request.timeoutSeconds};
        auto done = std::move(request.onComplete);
        request.onComplete = [this, id, done = std::move(done)](const engine::HttpResponse& r) {
            m_started.erase(id);
            if (done) {
                done(r);
            }
        };
        m_client.send(std::move(request));
    }
    void poll() override { m_client.poll(); }
    void cancelAll() override { m_client.cancelAll(); }
    std::size_t outstanding() const override { return m_client.outstanding(); }
    /// Seconds the oldest post has run past its own time-out (negative: none has).
    double Overdue() const {
        double worst = -1;
        const double now = engine::steadyClock().now();
        for (const auto& [id, post] : m_started) {
            worst = std::max(worst, now - post.first - post.second);
        }
        return worst;
    }

private:
    engine::CurlHttpClient m_client;
    std::uint64_t m_next = 0;
    std::map<std::uint64_t, std::pair<double, double>> m_started;
};

std::string faultText(const localserver::Fault& fault) {
    using localserver::FaultKind;
    char value[32];
    std::snprintf(value, sizeof value, "%g", fault.value);
    switch (fault.kind) {
        case FaultKind::Delay: return std::string("delay:") + value;
        case FaultKind::HttpStatus: return std::string("http:") + value;
        case FaultKind::Malformed: return "malformed";
        case FaultKind::LostSession: return "lost";
        case FaultKind::ErrorCode: return std::string("error:") + value;
        case FaultKind::None: break;
    }
    return "none";
}

/// Whether a message only reads what the server holds, so that doing it twice changes nothing.
bool onlyReads(int id) {
    const std::string name = MessageName(id);
    if (name.find("Award") != std::string::npos || name.find("Reward") != std::string::npos) {
        return false;  // a claim ("GetTaskAward_req")
    }
    for (const char* reading : {" Get", " JoinGame", " SendHeartBeat", " TaskRequest",
                                " Achieventment", " RecommendFriends", " SearchPlayer",
                                " PlayerDetail", " Rank"}) {
        if (name.find(reading) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class GameRoad {
public:
    GameRoad(const GameJourneyOptions& options, JourneyOptions& steps, JourneyResult& done,
             GameJourneyResult& result, Road& road, localserver::LocalServer& server,
             PostWatch& posts)
        : m_options(options), m_steps(steps), m_done(done), m_result(result), m_road(road),
          m_server(server), m_posts(posts) {}

    bool Walk() {
        m_road.SetStallSeconds(kStallSeconds);
        m_road.SetNapping(false);  // posts are waited for at the wall's pace
        m_road.SetPictureFallback(m_options.stopFolder.empty() ? "." : m_options.stopFolder);
        m_guide.SetPictureDir(PictureDir());
        m_road.SetEveryFrame([this] { EveryFrame(); });
        // A lost session acknowledged leads to the login: whatever step waits or taps breaks
        // off (a player touches nothing while the screen goes), and the road goes on from
        // home, which logs in again.
        m_road.SetBreakOff([this] { return m_loggedOut && m_homeCalls == 0; });
        m_lostText = g_LM().getBy("a00277");
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        auto overListener = dispatcher->addCustomEventListener(
            std::string(td::FORCE_GUIDE_OVER), [this](engine::EventCustom&) { m_forceOver = true; });
        bool ok = Tutorial();
        if (ok && m_options.until != "tutorial") {
            ok = Campaign();
        }
        const bool campaignOnly = m_options.until == "tutorial" ||
                                  m_options.until == "chapter1-normal" ||
                                  m_options.until == "chapter1" || m_options.until == "campaign";
        if (ok && !campaignOnly) {
            ok = Again("the finished tasks are claimed", [this] { return ClaimTasks(); }) &&
                 SideModes();
        }
        ok = ok && Home();
        dispatcher->removeEventListener(overListener);
        m_road.SetEveryFrame({});
        m_road.SetBreakOff({});
        return ok;
    }

private:
    /// Where a trap's picture goes: the step pictures' folder, else the stop's.
    std::string PictureDir() const {
        return !m_options.pngDir.empty() ? m_options.pngDir
               : m_options.stopFolder.empty() ? std::string(".")
                                              : m_options.stopFolder;
    }

    // ---- what every frame watches --------------------------------------------------------------

    void EveryFrame() {
        NoteScreens();
        AnswerNetworkBoxes();
        for (const engine::log::Capture::Line& line : m_log.lines(m_linesSeen)) {
            ++m_linesSeen;
            if (line.level >= engine::LogLevel::Error) {
                m_road.Stop("the game logged an error: " + line.text);
            }
        }
        if (m_guide.GetStuckPointer() && m_done.stuckPointer.empty()) {
            m_done.stuckPointer = m_guide.GetStuckPointer()->Describe();
            m_road.Stop("a guide pointer traps the player: " + m_done.stuckPointer);
        }
        if (m_posts.Overdue() > kPostGrace) {
            m_road.Stop("a post ran past its time-out");
        }
        // Messages waiting with nothing on its way and no offer to send them again: the wait
        // has no way out.
        const bool waiting = TDHttpRequest::getInstance()->GetQueueSize() > 0 &&
                             m_posts.outstanding() == 0 && !interruption().box;
        m_waitingFrames = waiting ? m_waitingFrames + 1 : 0;
        if (m_waitingFrames * kDt > m_options.postTimeout + 1) {
            m_road.Stop("a request is waited for past its time-out with no resend offer");
        }
    }

    /// A box that interrupts the road is answered as a player does once it is read: the resend
    /// offer taken, the lost session acknowledged (the login follows), an offer declined.
    void AnswerNetworkBoxes() {
        const Interruption shown = interruption();
        if (!shown.box) {
            m_boxFrames = 0;
            return;
        }
        if (++m_boxFrames % kAnswerFrames != 0) {
            return;
        }
        const bool lost = shown.box->GetData().content == m_lostText;
        if (engine::Node* button = shown.box->GetButton(shown.answer)) {
            m_road.TapNode(*button, lost ? "the lost session is acknowledged"
                                         : "\"" + shown.box->GetData().content + "\" is answered");
            m_loggedOut = m_loggedOut || lost;
        }
    }

    void NoteScreens() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running) {
            return;
        }
        // Read again only when the scene or its layers changed.
        std::vector<const void*> layers{running};
        for (const auto& child : running->getChildren()) {
            layers.push_back(child.get());
        }
        auto* battleScene = dynamic_cast<BattleScene*>(running);
        layers.push_back(battleScene ? battleScene->GetResultLayer() : nullptr);
        if (layers == m_layersSeen) {
            return;
        }
        m_layersSeen = std::move(layers);
        std::set<std::string> shown;
        shown.insert(demangled(typeid(*running)));
        for (const auto& child : running->getChildren()) {
            if (auto* dialog = dynamic_cast<BaseDlg*>(child.get()); dialog && !dialog->IsClosing()) {
                shown.insert(demangled(typeid(*dialog)));
            }
        }
        if (engine::Node* result = battleScene ? battleScene->GetResultLayer() : nullptr) {
            shown.insert(demangled(typeid(*result)));
        }
        for (const std::string& screen : shown) {
            if (!m_shown.count(screen)) {
                ++m_result.screens[screen];
            }
        }
        m_shown = std::move(shown);
    }

    // ---- the home screen, again after a lost session --------------------------------------------

    bool AccountExists() {
        bool exists = false;
        m_server.inspect([&](localserver::PlayerStore& accounts, localserver::PlayerRoads&) {
            exists = accounts.checkPassword(kNewcomerName, kJourneyPassword).has_value();
        });
        return exists;
    }

    /// The login scene to home: the account's login, or its registration the first time.
    bool LogIn() {
        const bool registering = !AccountExists();
        // While the forced tutorial runs the guide leads from home; nothing is closed first.
        ++m_homeCalls;
        const bool entered = enter(m_road, registering, m_steps, registering || m_forceOver);
        --m_homeCalls;
        if (!entered) {
            return false;
        }
        if (m_loggedOut) {
            ++m_result.relogins;
            m_loggedOut = false;
        }
        return true;
    }

    /// The home screen with no dialog open, from wherever the road broke off: a battle is
    /// played to its result, the login scene logs in again, the dialogs are closed.
    bool Home() {
        ++m_homeCalls;
        const bool home = GoHome();
        --m_homeCalls;
        return home;
    }

    bool GoHome() {
        for (int attempt = 0; attempt < kStretchTries && m_road.Stopped().empty(); ++attempt) {
            // After a lost session the screen still shown is leaving for the login.
            if (!m_road.Until("the screen settles", [this] {
                    return runningAs<LoginScene>() ||
                           (!m_loggedOut && (homeReady() || runningAs<BattleScene>()));
                })) {
                continue;
            }
            if (runningAs<BattleScene>()) {
                fightToResult(m_road, m_steps, m_done);
                continue;
            }
            if (runningAs<LoginScene>()) {
                if (!LogIn()) {
                    continue;
                }
            }
            // At home with no dialog, and still so once a box that came meanwhile is answered
            // (a lost session's notice leads back to the login).
            if (homeReady() && greet(m_road)) {
                m_road.Run(kReadTime);
                if (homeReady() && !interruption().box && g_MC().IsAllModuleClose()) {
                    return true;
                }
            }
        }
        return false;
    }

    /// Runs `stretch` until it comes about, begun again from home after it broke off while the
    /// road can still go on.
    bool Again(const std::string& what, const std::function<bool()>& stretch) {
        for (int attempt = 0; attempt < kStretchTries; ++attempt) {
            if (!m_road.Stopped().empty()) {
                break;
            }
            if (stretch()) {
                m_done.failedStep.clear();
                return true;
            }
            m_road.Say("journey: " + what + " broke off; from home again");
            if (!Home()) {
                break;
            }
        }
        return m_road.Fail(what);
    }

    // ---- the forced tutorial ---------------------------------------------------------------------

    /// The registration and the forced tutorial as the guide leads, begun again (with a login)
    /// wherever a lost session broke it off.
    bool Tutorial() {
        AutoPlayer player(m_steps.policy, [this](const std::string& line) { m_road.Say("  " + line); });
        player.SetPictureDir(PictureDir());
        for (int attempt = 0; attempt < 2 * kStretchTries && m_road.Stopped().empty(); ++attempt) {
            if (runningAs<LoginScene>() && !LogIn()) {
                continue;
            }
            if (m_forceOver && !GuideManager::GetInstance()->IsGuiding()) {
                break;
            }
            seedBattle(m_steps);
            if (!follow(m_road, m_done, player, "the guide leads on", [this] {
                    return (m_forceOver && !GuideManager::GetInstance()->IsGuiding()) ||
                           battleOpening() != 0 || runningAs<LoginScene>();
                })) {
                continue;
            }
            if (battleOpening() != 0) {
                const int mission = battleOpening();
                if (fightToResult(m_road, m_steps, m_done)) {
                    NoteBattle(mission);
                }
            }
        }
        if (!m_forceOver || !Home()) {
            return m_road.Fail("the forced tutorial is over");
        }
        m_road.Say("journey: the forced tutorial is over");
        return true;
    }

    // ---- the campaign ----------------------------------------------------------------------------

    /// Every mission of every chapter and difficulty, in the order the chapter map opens them.
    bool Campaign() {
        const auto& chapters = MissionInfoManager::GetInstance()->GetChaptersInfo();
        for (const auto& [difficulty, byChapter] : chapters) {
            for (const auto& [chapter, info] : byChapter) {
                for (int mission : info.missions) {
                    MissionOutcome& outcome = Outcome(mission);
                    outcome.difficulty = difficulty;
                    outcome.chapter = chapter;
                }
            }
        }
        for (const auto& [difficulty, byChapter] : chapters) {
            for (const auto& [chapter, info] : byChapter) {
                if (m_options.until == "chapter1-normal" && (difficulty > 1 || chapter > 1)) {
                    continue;
                }
                if (m_options.until == "chapter1" && chapter > 1) {
                    continue;
                }
                for (int mission : info.missions) {
                    if (!m_road.Stopped().empty()) {
                        return false;
                    }
                    if (!Mission(mission)) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    MissionOutcome& Outcome(int mission) {
        for (MissionOutcome& outcome : m_result.missions) {
            if (outcome.missionId == mission) {
                return outcome;
            }
        }
        m_result.missions.push_back({});
        m_result.missions.back().missionId = mission;
        return m_result.missions.back();
    }

    static int StarsOf(int mission) {
        const CityData* city = UserDataManager::GetInstance()->GetCityData(mission);
        return city ? static_cast<int>(city->star.size()) : 0;
    }

    void NoteBattle(int mission) {
        MissionOutcome& outcome = Outcome(mission);
        ++outcome.attempts;
        if (m_done.battleResult == "win") {
            outcome.result = "win";
            outcome.stars = std::max(outcome.stars, StarsOf(mission));
        } else if (outcome.result.empty()) {
            outcome.result = "lost";
        }
    }

    /// One mission: won already, locked, or entered by touches and fought until it is won or
    /// the growth the account can afford no longer helps.
    bool Mission(int mission) {
        MissionOutcome& outcome = Outcome(mission);
        // What the chapter map opens is read from the account's data: logged in, at home or
        // on the map.
        const bool onMap = childOfRunning<MissionChooseLayer>() && !interruption().box;
        if (!onMap && !Home()) {
            return false;
        }
        if (StarsOf(mission) > 0) {
            outcome.result = "win";
            outcome.stars = std::max(outcome.stars, StarsOf(mission));
            return true;
        }
        MissionInfoManager* missions = MissionInfoManager::GetInstance();
        auto [open, why] = missions->IsChapterUnlock(outcome.chapter, outcome.difficulty);
        if (!open && why == td::ErrorCode::STAR_LOW &&
            m_starsSought.insert({outcome.difficulty, outcome.chapter}).second) {
            // Short of the lower chapter's stars: the army grows and fights there again.
            if (!EarnStars(outcome.chapter, outcome.difficulty)) {
                return false;
            }
            std::tie(open, why) = missions->IsChapterUnlock(outcome.chapter, outcome.difficulty);
        }
        if (!open || !missions->IsMissionUnlock(mission)) {
            outcome.result = "locked";
            outcome.note = !open ? "chapter locked: " + std::string(ErrorName(why)) + " (" +
                                       Holdings() + ")"
                                 : "mission " + std::to_string(missions->GetMissionInfo(mission)
                                                                   ->unlock_mission.value_or(0)) +
                                       " not won";
            m_road.Say("journey: mission " + std::to_string(mission) + " is " + outcome.note);
            return true;
        }
        for (int tries = 0; tries < 3 && outcome.result != "win"; ++tries) {
            if (tries > 0) {
                Grow();  // lost: the army grows from what the account holds, and fights again
            }
            m_refused.clear();
            if (!Again("mission " + std::to_string(mission) + " is fought", [&] {
                    return IntoMission(mission) && (!m_refused.empty() || Fought(mission));
                })) {
                return false;
            }
            if (!m_refused.empty()) {
                outcome.result = "refused";
                outcome.note = m_refused;
                return Home();
            }
        }
        if (outcome.result != "win") {
            outcome.note = "stays lost; the account held " + Holdings();
        }
        return true;
    }

    /// The missions of the chapter one difficulty lower that lack stars fought again, after
    /// the army has grown, until the chapter of `difficulty` opens (two rounds at most). False
    /// only when the road broke off.
    bool EarnStars(int chapter, int difficulty) {
        MissionInfoManager* missions = MissionInfoManager::GetInstance();
        const auto& chapters = missions->GetChaptersInfo();
        const auto lower = chapters.find(difficulty - 1);
        if (lower == chapters.end() || !lower->second.count(chapter)) {
            return true;
        }
        Grow();
        for (int round = 0; round < 2; ++round) {
            for (int mission : lower->second.at(chapter).missions) {
                if (missions->IsChapterUnlock(chapter, difficulty).first) {
                    return true;
                }
                if (StarsOf(mission) >= 3 || !missions->IsMissionUnlock(mission)) {
                    continue;
                }
                const int stars = StarsOf(mission);
                m_refused.clear();
                if (!Again("mission " + std::to_string(mission) + " is fought again", [&] {
                        return IntoMission(mission) && (!m_refused.empty() || Fought(mission));
                    })) {
                    return false;
                }
                if (!m_refused.empty() && !Home()) {
                    return false;
                }
                m_result.growth.push_back("mission " + std::to_string(mission) +
                                          " fought again for its stars: " +
                                          std::to_string(stars) + " to " +
                                          std::to_string(StarsOf(mission)));
            }
        }
        return true;
    }

    static const char* ErrorName(td::ErrorCode code) {
        for (const auto& member : td::EnumTraits<td::ErrorCode>::members) {
            if (member.value == code) {
                return member.name.data();
            }
        }
        return "?";
    }

    /// What the account holds, in a line (for a mission that stays lost).
    std::string Holdings() {
        UserDataManager* user = UserDataManager::GetInstance();
        return "base level " + std::to_string(user->GetBaseCampLevel()) + ", power " +
               std::to_string(user->GetTotalPower()) + ", gold " + std::to_string(user->GetGold()) +
               ", diamonds " + std::to_string(user->GetDiamond()) + ", stamina " +
               std::to_string(user->GetStamina());
    }

    /// The fight that opens, played to its result; noted.
    bool Fought(int mission) {
        const bool sitOut = Outcome(mission).attempts == 0 &&
                            std::count(m_options.sitOut.begin(), m_options.sitOut.end(), mission);
        const std::string policy = m_steps.policy;
        if (sitOut) {
            m_steps.policy = "idle";
        }
        const bool fought = fightToResult(m_road, m_steps, m_done);
        m_steps.policy = policy;
        if (!fought) {
            return false;
        }
        NoteBattle(mission);
        return true;
    }

    /// The chapter map open and taking touches: the one the battle's return reopened, or from
    /// home through the play hub.
    bool ChapterMap() {
        if (!childOfRunning<MissionChooseLayer>()) {
            if (!Home() || !openPlayHub(m_road) ||
                !m_road.Tap(childOfRunning<PlayLayer>(), "Button_mission")) {
                return false;
            }
        }
        return m_road.Until("the chapter map opens",
                            [] { return childOfRunning<MissionChooseLayer>() != nullptr; });
    }

    /// Stamina enough for the mission's fight, as the detail shows its cost: while it is short,
    /// one exchange of diamonds for stamina through the top bar's stamina button. False only
    /// when the road broke off; a shortage no exchange covers is left to the fight's refusal.
    bool StaminaFor(int mission) {
        const MissionInfo* info = MissionInfoManager::GetInstance()->GetMissionInfo(mission);
        const int cost = info ? static_cast<int>(info->vit.value_or(0)) : 0;
        UserDataManager* user = UserDataManager::GetInstance();
        while (user->GetStamina() < cost) {
            MissionLayer* detail = childOfRunning<MissionLayer>();
            if (!detail || !m_road.Tap(detail, "Button_strength") ||
                !m_road.Until("the stamina exchange opens",
                              [] { return childOfRunning<GoldBuyDlg>() != nullptr; })) {
                return false;
            }
            m_road.Run(kReadTime);
            GoldBuyDlg* exchange = childOfRunning<GoldBuyDlg>();
            const int stamina = user->GetStamina();
            const bool affordable = exchange->GetLeft() > 0 &&
                                    user->GetDiamond() >= exchange->GetShownCost();
            if (affordable) {
                m_result.growth.push_back("stamina bought for " +
                                          std::to_string(exchange->GetShownCost()) +
                                          " diamonds before mission " + std::to_string(mission));
                if (!m_road.Tap(exchange, "Button_buy_6") ||
                    !m_road.Until("the stamina comes", [&] {
                        return user->GetStamina() > stamina ||
                               (childOfRunning<GoldBuyDlg>() &&
                                !childOfRunning<GoldBuyDlg>()->IsRequesting());
                    })) {
                    return false;
                }
                m_road.Run(kReadTime);
            }
            Road::TouchAt({4, 4});  // beside the exchange, which closes it
            if (!m_road.Until("the stamina exchange closes",
                              [] { return childOfRunning<GoldBuyDlg>() == nullptr; })) {
                return false;
            }
            if (!affordable || user->GetStamina() <= stamina) {
                m_road.Say("journey: no stamina to be had for mission " + std::to_string(mission));
                break;
            }
        }
        return true;
    }

    /// A speech, a pointer or a tip of the guide is up.
    static bool GuideShown() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        for (const auto& child :
             running ? running->getChildren() : std::vector<engine::Ptr<engine::Node>>{}) {
            auto* speech = dynamic_cast<GuideSpeakLayer*>(child.get());
            auto* pointer = dynamic_cast<GuideLayer*>(child.get());
            if ((speech && !speech->IsDone()) || (pointer && !pointer->IsDone()) ||
                dynamic_cast<GuideTipsDlg*>(child.get())) {
                return true;
            }
        }
        return false;
    }

    /// A guide group that a screen starts followed to its end: its presentations answered
    /// while the screens it leads through open one after another.
    bool FollowGuideOut() {
        for (int quiet = 0; quiet < 3;) {
            m_road.Run(kReadTime);
            quiet = GuideShown() ? 0 : quiet + 1;
            if (!Settle()) {
                return false;
            }
        }
        return true;
    }

    /// The guide's presentations answered first, as a player answers them (a speech tapped
    /// away, a pointer's target touched, a tip confirmed), until none is up.
    bool Settle() {
        while (followGuide(m_road, m_guide, engine::Director::getInstance()->getRunningScene())) {
            if (!m_road.Frame()) {
                return false;
            }
        }
        return m_road.Stopped().empty();
    }

    /// From the chapter map into the mission's battle: its difficulty tab, its chapter's row,
    /// its city, the detail's start (and yes to a team below the recommended power); the
    /// guide's presentations on the way are answered first.
    bool IntoMission(int mission) {
        const MissionOutcome& outcome = Outcome(mission);
        if (!ChapterMap()) {
            return false;
        }
        for (int touches = 0; touches < 12; ++touches) {
            if (!Settle() || !m_road.Until("the chapter map takes touches", [] {
                    MissionChooseLayer* map = childOfRunning<MissionChooseLayer>();
                    return map && map->IsReady() && !map->GetForgroundMask() &&
                           !map->IsMapAnimating() && !map->IsMissionOpening();
                })) {
                return false;
            }
            m_road.Run(kReadTime);
            if (GuideShown()) {
                continue;  // answered first, then the screen is looked at again
            }
            MissionChooseLayer* map = childOfRunning<MissionChooseLayer>();
            if (!map) {
                return m_road.Fail("the chapter map stays open");
            }
            if (map->GetDifficulty() != outcome.difficulty) {
                const int before = map->GetDifficulty();
                if (!m_road.Tap(map, "Tab" + std::to_string(outcome.difficulty)) ||
                    !m_road.Until("the difficulty changes", [before] {
                        MissionChooseLayer* shown = childOfRunning<MissionChooseLayer>();
                        return !shown || shown->GetDifficulty() != before;
                    })) {
                    return false;
                }
                m_road.Run(2 * kReadTime);  // the maps turn over
                continue;
            }
            if (map->GetChapter() != outcome.chapter) {
                engine::ui::ListView* list = map->GetList();
                engine::Node* row =
                    list ? list->getItem(static_cast<std::size_t>(outcome.chapter - 1)) : nullptr;
                if (!row) {
                    return m_road.Fail("the chapter map lists chapter " +
                                       std::to_string(outcome.chapter));
                }
                const int before = map->GetChapter();
                m_road.TapNode(*row, "tap chapter " + std::to_string(outcome.chapter));
                if (!m_road.Until("the chapter changes", [before] {
                        MissionChooseLayer* shown = childOfRunning<MissionChooseLayer>();
                        return !shown || shown->GetChapter() != before;
                    })) {
                    return false;
                }
                continue;
            }
            const std::string city = cityButton(*map, mission);
            if (city.empty()) {
                return m_road.Fail("the chapter map shows mission " + std::to_string(mission));
            }
            if (!m_road.Tap(map, city) ||
                !m_road.Until("the mission detail takes touches", [] {
                    MissionLayer* detail = childOfRunning<MissionLayer>();
                    return detail && !detail->GetForgroundMask();
                })) {
                return false;
            }
            m_road.Run(kReadTime);
            if (!Settle() || !StaminaFor(mission)) {
                return false;
            }
            seedBattle(m_steps);
            if (!m_road.Tap(childOfRunning<MissionLayer>(), "Button_start_3")) {
                return false;
            }
            m_road.Run(kReadTime);
            if (MessageBoxDlg* question = childOfRunning<MessageBoxDlg>()) {
                if (!m_road.Tap(question, "Button_1")) {  // a team below the recommended power
                    return false;
                }
                m_road.Run(kReadTime);
            }
            // The detail still up without a battle loading: the fight was refused (its toast).
            m_refused = !runningAs<MainMenuScene>() ? std::string()
                        : childOfRunning<MissionLayer>() ? "the fight was refused (" + Holdings() + ")"
                                                          : std::string();
            return true;
        }
        return m_road.Fail("the chapter map leads to mission " + std::to_string(mission));
    }

    // ---- what the account has earned -------------------------------------------------------------

    /// The dialog of the home screen's menu button `button` (1 to 6), opened from home.
    template <typename Dialog>
    bool FromMenu(int button, const std::string& step) {
        MainMenuScene* home = Home() ? runningAs<MainMenuScene>() : nullptr;
        engine::ui::Button* menu = home ? home->GetMenuButton(button) : nullptr;
        if (!menu) {
            return false;
        }
        m_road.TapNode(*menu, "tap menu button " + std::to_string(button));
        return m_road.Until(step, [] { return childOfRunning<Dialog>() != nullptr; });
    }

    /// The task dialog from home, and a claim of every finished task as its row offers it.
    bool ClaimTasks() {
        if (!FromMenu<TaskDlg>(4, "the tasks open")) {
            return false;
        }
        for (int claims = 0; claims < 20; ++claims) {
            m_road.Run(2 * kReadTime);  // the list settles after a claim
            if (!Settle()) {
                return false;
            }
            TaskDlg* dialog = childOfRunning<TaskDlg>();
            engine::Node* finished = dialog ? td::FindNode(dialog, "complete") : nullptr;
            engine::Node* claim = finished ? finished->getParent()->getChildByTag(2) : nullptr;
            if (!claim) {
                break;
            }
            const int gold = UserDataManager::GetInstance()->GetGold();
            const int diamonds = UserDataManager::GetInstance()->GetDiamond();
            m_road.TapNode(*claim, "claim a finished task");
            if (!m_road.Until("the task's award comes", [&] {
                    UserDataManager* user = UserDataManager::GetInstance();
                    return user->GetGold() != gold || user->GetDiamond() != diamonds ||
                           !childOfRunning<TaskDlg>() ||
                           !td::FindNode(childOfRunning<TaskDlg>(), "complete");
                })) {
                return false;
            }
            m_result.growth.push_back("a finished task claimed");
        }
        return Home();
    }

    /// The army grown from what the account holds, through the menus: the finished tasks
    /// claimed, then each soldier levelled up with the experience items in the backpack.
    void Grow() {
        Again("the finished tasks are claimed", [this] { return ClaimTasks(); });
        Again("the soldiers are levelled up", [this] { return LevelUpSoldiers(); });
    }

    /// The strengthen menu's camps from home; for every owned soldier, lowest level first, the
    /// level-up with the experience item held most of, as many as the dialog takes.
    bool LevelUpSoldiers() {
        UserDataManager* user = UserDataManager::GetInstance();
        std::vector<std::pair<int, int>> soldiers;  // level, id
        for (const auto& [id, soldier] : user->GetSoldierData()) {
            soldiers.emplace_back(soldier.level, id);
        }
        std::sort(soldiers.begin(), soldiers.end());
        if (!FromMenu<StrengthenLayer>(1, "the strengthen menu opens")) {
            return false;
        }
        m_road.Run(kReadTime);
        if (!Settle() || !m_road.Tap(childOfRunning<StrengthenLayer>(), "Button_unit") ||
            !m_road.Until("the camps open", [] { return childOfRunning<UnitDlg>() != nullptr; })) {
            return false;
        }
        m_road.Run(2 * kReadTime);
        for (const auto& [level, id] : soldiers) {
            if (!LevelUp(id)) {
                return false;
            }
        }
        return Home();
    }

    /// One soldier of the open camps: its camp's tab, its button, the level-up, the item, the
    /// quantity held up to what the dialog allows, the confirmation.
    bool LevelUp(int soldierId) {
        const auto held = [](int item) { return UserDataManager::GetInstance()->GetItemNum(item); };
        int best = 0;
        for (const ExpItemInfo* info : ItemInfoManager::GetInstance()->GetExpItemInfos(3)) {
            if (held(info->id) > 0 && (best == 0 || held(info->id) > held(best))) {
                best = info->id;
            }
        }
        UnitDlg* camps = childOfRunning<UnitDlg>();
        if (best == 0 || !camps) {
            return camps != nullptr;  // nothing to feed it with
        }
        const int camp = soldierId / 100;
        if (camps->GetCampIndex() != camp && camps->GetTab(camp)) {
            m_road.TapNode(*camps->GetTab(camp), "tap camp " + std::to_string(camp));
            m_road.Run(kReadTime);
        }
        if (engine::ui::Button* soldier = camps->GetSoldierButton(soldierId % 100)) {
            m_road.TapNode(*soldier, "tap soldier " + std::to_string(soldierId));
            m_road.Run(kReadTime);
        }
        if (camps->GetSoldierId() != soldierId || !Settle()) {
            return m_road.Stopped().empty();
        }
        const int before = UserDataManager::GetInstance()->GetSoldierData(soldierId)->level;
        if (!m_road.Tap(camps, "Button_upgrade")) {
            return false;
        }
        m_road.Run(kReadTime);
        UpgradeDlg* upgrade = childOfRunning<UpgradeDlg>();
        if (!upgrade) {
            return true;  // refused (at the level cap): its toast
        }
        const auto& items = upgrade->GetExpItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            engine::Node* cell = upgrade->GetList() ? upgrade->GetList()->getItem(i) : nullptr;
            if (items[i].itemId == best && upgrade->GetChoseIndex() != i && cell) {
                m_road.TapNode(*cell, "choose item " + std::to_string(best));
                m_road.Run(kReadTime);
            }
        }
        engine::Node* add = td::FindNode(upgrade, "Button_add");
        if (!add) {
            return m_road.Fail("the level-up offers its quantity");
        }
        // "+" held as a finger holds it, a step each tenth of a second.
        const engine::Vec2 at = TouchInjector::CentreOf(*add);
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        input->dispatchTouchBegan(1, at);
        m_road.Run(3);
        input->dispatchTouchEnded(1, at);
        m_road.Run(kReadTime);
        const int quantity = childOfRunning<UpgradeDlg>() ? childOfRunning<UpgradeDlg>()->GetQuantity() : 0;
        if (quantity <= 0) {
            return m_road.Tap(childOfRunning<UpgradeDlg>(), "Button_cancel");
        }
        if (!m_road.Tap(childOfRunning<UpgradeDlg>(), "Button_confirm") ||
            !m_road.Until("the level-up is answered",
                          [] { return childOfRunning<UpgradeDlg>() == nullptr; })) {
            return false;
        }
        m_road.Run(kReadTime);
        const SoldierData* after = UserDataManager::GetInstance()->GetSoldierData(soldierId);
        m_result.growth.push_back("soldier " + std::to_string(soldierId) + " fed " +
                                  std::to_string(quantity) + " of item " + std::to_string(best) +
                                  ": level " + std::to_string(before) + " to " +
                                  std::to_string(after ? after->level : before));
        return true;
    }

    // ---- the side modes ---------------------------------------------------------------------------

    /// Every side mode from its own entry: endless, bombardment and collect, the trial tower,
    /// the arena and robbing from the play and dungeon hubs, the friend duel from the friends
    /// dialog (after finding and asking a friend there).
    bool SideModes() {
        struct Entry {
            const char* mode;
            td::UIModule module;
            int dungeonButton;  ///< its button in the dungeon hub; 0: the play hub's arena
        };
        static const Entry kEntries[] = {{"endless", td::UIModule::Endless, 3},
                                         {"bomb", td::UIModule::Bombard, 5},
                                         {"collect", td::UIModule::Collect, 4},
                                         {"trial", td::UIModule::Trial, 2},
                                         {"arena", td::UIModule::PVP, 0},
                                         {"rob", td::UIModule::Rob, 1}};
        for (const Entry& entry : kEntries) {
            m_result.modes.push_back({entry.mode, "", ""});
            if (!Again(std::string("the ") + entry.mode + " entry", [&] {
                    return EnterMode(m_result.modes.back(), entry.module, entry.dungeonButton);
                })) {
                return false;
            }
        }
        m_result.modes.push_back({"duel", "", ""});
        return Again("the friends dialog", [this] { return FriendDuel(m_result.modes.back()); });
    }

    /// What keeps a module locked for this account, in words.
    static std::string LockOf(td::UIModule module) {
        const OpenInfo* open = BaseInfoManager::GetInstance()->GetOpenInfo(td::toInt(module));
        UserDataManager* user = UserDataManager::GetInstance();
        std::string why;
        if (open && open->baseLevel && user->GetBaseCampLevel() < *open->baseLevel) {
            why = "base level " + std::to_string(*open->baseLevel) + " needed, the account has " +
                  std::to_string(user->GetBaseCampLevel());
        }
        if (open && open->missionId && !user->GetCityData(*open->missionId)) {
            why += (why.empty() ? "" : "; ") + std::string("mission ") +
                   std::to_string(*open->missionId) + " to win";
        }
        return why.empty() ? "refused" : why;
    }

    /// The mode's entry by touches from home (the play hub, and the dungeon hub for the
    /// dungeon modes); a mode the router refuses is noted locked with what it needs.
    bool EnterMode(ModeOutcome& outcome, td::UIModule module, int dungeonButton) {
        if (!Home() || !openPlayHub(m_road)) {
            return false;
        }
        if (dungeonButton > 0) {
            if (!g_MC().IsModuleUnlock(td::UIModule::Dungeon)) {
                m_road.Tap(childOfRunning<PlayLayer>(), "Button_dungeon");
                m_road.Run(kReadTime);
                outcome.result = "locked";
                outcome.note = "the dungeons: " + LockOf(td::UIModule::Dungeon);
                return true;
            }
            if (!m_road.Tap(childOfRunning<PlayLayer>(), "Button_dungeon") ||
                !m_road.Until("the dungeons open",
                              [] { return childOfRunning<DungeonLayer>() != nullptr; })) {
                return false;
            }
            m_road.Run(kReadTime);
            if (!Settle() || !m_road.Tap(childOfRunning<DungeonLayer>(),
                                         "Button_" + std::to_string(dungeonButton))) {
                return false;
            }
        } else if (!m_road.Tap(childOfRunning<PlayLayer>(), "Button_arena")) {
            return false;
        }
        m_road.Run(kReadTime);
        if (!g_MC().IsModuleShowing(module)) {
            outcome.result = "locked";
            outcome.note = LockOf(module);
            m_road.Say("journey: the " + outcome.mode + " is locked: " + outcome.note);
            return true;
        }
        // The account reaches the mode: its entry is seen, the guide it starts followed (the
        // robbing's leads through the defence line-up), and its fight played.
        outcome.result = "entered";
        return FollowGuideOut() && (module != td::UIModule::Endless || BuyAttempt(module)) &&
               FightMode(outcome, module);
    }

    /// One extra attempt of the open endless entry bought by its purchase button and the box's
    /// confirm, where the day's purchases allow one and the diamonds pay it.
    bool BuyAttempt(td::UIModule module) {
        const int before = SideModeRecords::GetDungeonTime(module);
        const int purchases = SideModeRecords::GetDungeonBuyTime(module);
        const int diamonds = UserDataManager::GetInstance()->GetDiamond();
        engine::Node* entry = childOfRunning<EndlessDlg>();
        if (!entry || !m_road.Tap(entry, "Button_add_chance") ||
            !m_road.Until("the purchase asks to be sure",
                          [] { return childOfRunning<MessageBoxDlg>() != nullptr; })) {
            return false;
        }
        m_road.Run(kReadTime);
        if (purchases <= 0) {
            m_road.Say("journey: no extra attempt is for sale today");
            return m_road.Tap(childOfRunning<MessageBoxDlg>(), "Button_1") &&
                   m_road.Until("the box closes",
                                [] { return childOfRunning<MessageBoxDlg>() == nullptr; });
        }
        if (!m_road.Tap(childOfRunning<MessageBoxDlg>(), "Button_1") ||
            !m_road.Until("the extra attempt comes", [module, before] {
                return SideModeRecords::GetDungeonTime(module) > before;
            })) {
            return false;
        }
        m_result.growth.push_back("an extra attempt bought for " +
                                  std::to_string(diamonds -
                                                 UserDataManager::GetInstance()->GetDiamond()) +
                                  " diamonds");
        m_road.Run(kReadTime);
        return true;
    }

    /// The mode's fight from its open entry: its start (the trial's next floor, the arena's
    /// first rival, the robbing's defence line-up saved and then its first target's attack),
    /// the battle played to its result, home again. A start that opens no battle is noted.
    bool FightMode(ModeOutcome& outcome, td::UIModule module) {
        seedBattle(m_steps);
        bool tapped = false;
        switch (module) {
            case td::UIModule::Endless:
                tapped = m_road.Tap(childOfRunning<EndlessDlg>(), "Button_start");
                break;
            case td::UIModule::Bombard:
                tapped = m_road.Tap(childOfRunning<BombDlg>(), "Button_start");
                break;
            case td::UIModule::Collect:
                tapped = m_road.Tap(childOfRunning<CollectDlg>(), "Button_start_1");
                break;
            case td::UIModule::Trial:
                tapped = m_road.Until("the trial shows its floors", [] {
                    TrialDlg* trial = childOfRunning<TrialDlg>();
                    return trial && trial->GetMode() != 0 && !trial->GetItems().empty();
                }) && m_road.Tap(childOfRunning<TrialDlg>(), "Button_start");
                break;
            case td::UIModule::PVP:
                tapped = arenaRival(m_road);
                break;
            case td::UIModule::Rob:
                tapped = RobTarget();
                break;
            default:
                return true;
        }
        if (!tapped) {
            return false;
        }
        // The start's post may travel long and be offered again (the resend is taken every
        // frame): the battle is waited for while a post or its resend offer is pending, and
        // two seconds more; another box (a refusal) ends the wait.
        for (int idle = 0; idle < 120 && runningAs<MainMenuScene>() &&
                           (interruption().box || !childOfRunning<MessageBoxDlg>());) {
            if (!m_road.Frame()) {
                return false;
            }
            const bool pending =
                TDHttpRequest::getInstance()->GetQueueSize() > 0 || interruption().box;
            idle = pending ? 0 : idle + 1;
        }
        if (runningAs<MainMenuScene>()) {
            outcome.note = "its start opened no battle (" + Holdings() + ")";
            m_road.Say("journey: the " + outcome.mode + " " + outcome.note);
            return Home();
        }
        if (!fightToResult(m_road, m_steps, m_done)) {
            return false;
        }
        outcome.result = m_done.battleResult;
        m_road.Say("journey: the " + outcome.mode + " is played: " + outcome.result);
        return Home();
    }

    /// The robbing: the defence line-up the guide led into saved by its confirm, then the
    /// first target of the list and its detail's attack.
    bool RobTarget() {
        if (RobSettingDlg* lineUp = childOfRunning<RobSettingDlg>()) {
            if (!m_road.Tap(lineUp, "Button_yes_2") ||
                !m_road.Until("the defence line-up is saved",
                              [] { return childOfRunning<RobSettingDlg>() == nullptr; })) {
                return false;
            }
            m_result.growth.push_back("the robbing's defence line-up set");
            m_road.Run(kReadTime);
        }
        if (!m_road.Until("the robbing lists its targets", [] {
                RobDlg* rob = childOfRunning<RobDlg>();
                auto* list =
                    rob ? dynamic_cast<engine::ui::ListView*>(td::FindNode(rob, "ListView")) : nullptr;
                return list && list->getItem(0) != nullptr;
            })) {
            return false;
        }
        auto* list =
            dynamic_cast<engine::ui::ListView*>(td::FindNode(childOfRunning<RobDlg>(), "ListView"));
        m_road.TapNode(*list->getItem(0), "tap the first target");
        return m_road.Until("the target's detail opens",
                            [] { return childOfRunning<RobDetailDlg>() != nullptr; }) &&
               Settle() && m_road.Tap(childOfRunning<RobDetailDlg>(), "Button_yes_2");
    }

    /// The friends dialog: a player found by the search and asked, then the duel with a friend
    /// where the account has one and reaches the arena's level.
    bool FriendDuel(ModeOutcome& outcome) {
        if (!FromMenu<FriendDlg>(5, "the friends dialog opens")) {
            return false;
        }
        m_road.Run(2 * kReadTime);  // the tabs' entry
        if (!Settle() || !m_road.Tap(childOfRunning<FriendDlg>(), "Tab_2") ||
            !m_road.Until("the recommended players show", [] {
                FriendDlg* dialog = childOfRunning<FriendDlg>();
                return dialog && dialog->GetCurTab() == 2;
            })) {
            return false;
        }
        m_road.Run(kReadTime);
        if (!m_road.Tap(childOfRunning<FriendDlg>(), "Button_search") ||
            !m_road.Until("the search opens",
                          [] { return childOfRunning<FriendSearchDlg>() != nullptr; })) {
            return false;
        }
        m_road.Run(kReadTime);
        childOfRunning<FriendSearchDlg>()->GetEditBox()->setText(kFriendName);
        if (!m_road.Tap(childOfRunning<FriendSearchDlg>(), "Button_search")) {
            return false;
        }
        const std::string row = std::string("friend_") + kFriendId;
        if (!m_road.Until("the search finds " + std::string(kFriendName), [&row] {
                FriendDlg* dialog = childOfRunning<FriendDlg>();
                return dialog && !childOfRunning<FriendSearchDlg>() && td::FindNode(dialog, row);
            })) {
            return false;
        }
        m_road.Run(kReadTime);
        engine::Node* found = td::FindNode(childOfRunning<FriendDlg>(), row);
        if (!m_road.Tap(found, "Button_add")) {
            return false;
        }
        m_road.Run(kReadTime);
        m_result.growth.push_back(std::string("asked ") + kFriendName + " to be a friend");
        // The answer comes with a heartbeat; a player waits on the friends dialog for it.
        UserDataManager* user = UserDataManager::GetInstance();
        for (int waits = 0; waits < 16 && !user->CheckIsFriend(kFriendId); ++waits) {
            m_road.Run(5);
            m_road.Done("wait for " + std::string(kFriendName) + "'s answer");
        }
        if (!user->CheckIsFriend(kFriendId)) {
            outcome.result = "locked";
            outcome.note = "no friend has accepted yet";
            return Home();
        }
        m_result.growth.push_back(std::string(kFriendName) + " accepted");
        if (!m_road.Tap(childOfRunning<FriendDlg>(), "Tab_1") ||
            !m_road.Until("the account's friends show", [&row] {
                FriendDlg* dialog = childOfRunning<FriendDlg>();
                return dialog && dialog->GetCurTab() == 1 && td::FindNode(dialog, row);
            })) {
            return false;
        }
        m_road.Run(kReadTime);
        seedBattle(m_steps);
        if (!m_road.Tap(td::FindNode(childOfRunning<FriendDlg>(), row), "Button_duel") ||
            !m_road.Until("the duel asks to be sure",
                          [] { return childOfRunning<MessageBoxDlg>() != nullptr; }) ||
            !m_road.Tap(childOfRunning<MessageBoxDlg>(), "Button_1")) {
            return false;
        }
        for (int frames = 0; frames < 240 && runningAs<MainMenuScene>(); ++frames) {
            m_road.Frame();
        }
        if (runningAs<MainMenuScene>()) {
            outcome.result = "locked";
            outcome.note = "the duel opened no battle: " + LockOf(td::UIModule::PVP);
            return Home();
        }
        if (!fightToResult(m_road, m_steps, m_done)) {
            return false;
        }
        outcome.result = m_done.battleResult;
        m_road.Say("journey: the duel is played: " + outcome.result);
        return Home();
    }

    const GameJourneyOptions& m_options;
    JourneyOptions& m_steps;
    JourneyResult& m_done;
    GameJourneyResult& m_result;
    Road& m_road;
    localserver::LocalServer& m_server;
    PostWatch& m_posts;
    std::set<std::pair<int, int>> m_starsSought;  ///< difficulty and chapter whose stars were sought
    AutoPlayer m_guide{"idle", [this](const std::string& line) { m_road.Say("  " + line); }};
    engine::log::Capture m_log;
    std::size_t m_linesSeen = 0;
    std::string m_lostText;
    int m_boxFrames = 0;
    int m_waitingFrames = 0;
    bool m_forceOver = false;
    bool m_loggedOut = false;
    int m_homeCalls = 0;  ///< Home and LogIn running: the way back after a lost session
    std::string m_refused;  ///< why the mission detail refused the fight, when it did
    std::set<std::string> m_shown;
    std::vector<const void*> m_layersSeen;
};

// ---- the account as the server stores it ------------------------------------------------------

std::vector<std::string> storedState(localserver::LocalServer& server) {
    using td::RequestID;
    std::vector<std::string> lines;
    server.inspect([&](localserver::PlayerStore& accounts, localserver::PlayerRoads& players) {
        const std::optional<long long> account =
            accounts.checkPassword(kNewcomerName, kJourneyPassword);
        if (!account) {
            lines.push_back("no account");
            return;
        }
        const auto detail =
            localserver::storedReply<korvat::UserDetail>(players, *account, RequestID::JoinGame);
        lines.push_back("wallet: gold " + std::to_string(detail.gold()) + ", diamonds " +
                        std::to_string(detail.diamond()) + ", stamina " +
                        std::to_string(detail.stamina()) + ", base level " +
                        std::to_string(detail.camp()) + " (experience " +
                        std::to_string(detail.campexp()) + ")");
        const auto cities = localserver::storedReply<korvat::GetMissionsResponse>(
            players, *account, RequestID::GetMissions_req);
        std::string text;
        for (const auto& city : cities.missions()) {
            text += " " + std::to_string(city.missionid()) + " [" + city.star() + "]";
        }
        lines.push_back("missions:" + (text.empty() ? std::string(" none") : text));
        const auto pack =
            localserver::storedReply<korvat::GetPackResponse>(players, *account, RequestID::GetPack);
        text.clear();
        for (const auto& item : pack.itemproto()) {
            if (item.num() != 0) {
                text += " " + std::to_string(item.itemid()) + " x" + std::to_string(item.num());
            }
        }
        lines.push_back("backpack:" + (text.empty() ? std::string(" empty") : text));
        const auto each = [&lines](const std::string& part, const auto& list) {
            std::string joined;
            for (const auto& entry : list) {
                joined += " {" + entry.ShortDebugString() + "}";
            }
            lines.push_back(part + ":" + (joined.empty() ? std::string(" none") : joined));
        };
        const auto heroes = localserver::storedReply<korvat::GetHerosResponse>(
            players, *account, RequestID::GetHeros_req);
        each("heroes", heroes.heroprotos());
        const auto soldiers = localserver::storedReply<korvat::GetSoldiersResponse>(
            players, *account, RequestID::GetSoldiers);
        each("soldiers", soldiers.roleprotos());
        const auto weapons = localserver::storedReply<korvat::GetWeaponsResponse>(
            players, *account, RequestID::GetWeapons_req);
        each("weapons", weapons.weaponproto());
        const auto tasks = localserver::storedReply<korvat::TaskResponse>(players, *account,
                                                                           RequestID::TaskRequest);
        each("tasks", tasks.taskproto());
        const auto mails = localserver::storedReply<korvat::GetMailsResponse>(
            players, *account, RequestID::GetMails_req);
        each("mails", mails.mailproto());
    });
    return lines;
}

}  // namespace

std::string MessageName(int id) {
    for (const auto& member : td::EnumTraits<td::RequestID>::members) {
        if (td::toInt(member.value) == id) {
            return std::to_string(id) + " " + std::string(member.name);
        }
    }
    return std::to_string(id);
}

std::string GameJourneyResult::Summary() const {
    std::string text;
    const auto line = [&text](const std::string& part) { text += part + "\n"; };
    line(std::string("game journey: ") +
         (ok ? "walked to its end" : "stopped at " + failedStep));
    char figures[160];
    std::snprintf(figures, sizeof figures,
                  "time: %.0f s of game time in %.1f s (%.0fx); logins again after a lost "
                  "session: %d",
                  gameSeconds, realSeconds, realSeconds > 0 ? gameSeconds / realSeconds : 0.0,
                  relogins);
    line(figures);
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        std::string row;
        int won = 0;
        int of = 0;
        for (const MissionOutcome& mission : missions) {
            if (mission.difficulty != difficulty) {
                continue;
            }
            ++of;
            won += mission.result == "win" ? 1 : 0;
            row += " " + std::to_string(mission.missionId) + " ";
            if (mission.result == "win") {
                row += std::string(static_cast<std::size_t>(mission.stars), '*');
            } else {
                row += mission.result.empty() ? "-" : mission.result;
            }
        }
        if (of > 0) {
            line("difficulty " + std::to_string(difficulty) + ": " + std::to_string(won) + "/" +
                 std::to_string(of) + " won:" + row);
        }
    }
    // The notes of missions that were not won, a run of missions with the same note at once.
    for (std::size_t i = 0; i < missions.size();) {
        std::size_t end = i + 1;
        while (end < missions.size() && missions[end].note == missions[i].note) {
            ++end;
        }
        if (!missions[i].note.empty() && missions[i].result != "win") {
            line("  " + std::to_string(missions[i].missionId) +
                 (end - i > 1 ? " to " + std::to_string(missions[end - 1].missionId) : "") + ": " +
                 missions[i].note);
        }
        i = end;
    }
    std::string played;
    for (const ModeOutcome& mode : modes) {
        played += " " + mode.mode + " " + (mode.result.empty() ? "-" : mode.result) +
                  (mode.note.empty() ? "" : " (" + mode.note + ")");
    }
    line("modes:" + (played.empty() ? std::string(" none") : played));
    for (const std::string& step : growth) {
        line("growth: " + step);
    }
    std::string seen;
    for (const auto& [screen, times] : screens) {
        seen += " " + screen + (times > 1 ? " x" + std::to_string(times) : "");
    }
    line("screens visited (" + std::to_string(screens.size()) + "):" + seen);
    std::string sent;
    std::size_t total = 0;
    for (const auto& [id, count] : requests) {
        sent += ", " + MessageName(id) + " x" + std::to_string(count);
        total += count;
    }
    line("requests (" + std::to_string(total) + "):" + (sent.empty() ? "" : sent.substr(1)));
    std::string missing;
    for (const auto& [id, count] : unanswered) {
        missing += ", " + MessageName(id) + " x" + std::to_string(count);
    }
    line("requests the local server has no answer for:" +
         (missing.empty() ? std::string(" none") : missing.substr(1)));
    for (const std::string& fault : faults) {
        line("fault: " + fault);
    }
    for (const std::string& twice : doneTwice) {
        line("done twice (a resend after a reply too late): " + twice);
    }
    line("stored state:");
    for (const std::string& part : storedState) {
        line("  " + part);
    }
    return text;
}

GameJourneyResult RunGameJourney(const GameJourneyOptions& options) {
    GameJourneyResult result;
    JourneyOptions steps;
    steps.tutorial = true;
    steps.account = kNewcomerName;
    steps.seed = options.seed;
    steps.pngDir = options.pngDir;
    steps.window = options.window;
    steps.print = options.print;
    steps.postTimeout = options.postTimeout;
    JourneyResult done;
    std::optional<localserver::FaultSchedule> schedule;
    if (!options.faults.empty()) {
        schedule = localserver::FaultSchedule::Parse(options.faults);
        if (!schedule) {
            result.failedStep = "a fault schedule of the form KIND[,KIND...]@N: " + options.faults;
            return result;
        }
    }
    PostWatch* posts = nullptr;
    const double start = engine::steadyClock().now();
    RunOnLocalServer(
        steps, done,
        [&](localserver::LocalServer& server) {
            auto watch = std::make_unique<PostWatch>();
            posts = watch.get();
            engine::HttpClient::setInstance(std::move(watch));
            if (schedule) {
                server.setFaultSchedule(*schedule);
            }
        },
        [&](Road& road, localserver::LocalServer& server) {
            GameRoad game(options, steps, done, result, road, server, *posts);
            const bool walked = game.Walk();
            result.gameSeconds = road.GameTime();
            result.requests = server.messagesReceived();
            result.unanswered = server.messagesUnanswered();
            for (const localserver::FaultTaken& fault : server.faultsTaken()) {
                std::string carried;
                bool changes = false;
                for (int id : fault.messages) {
                    carried += (carried.empty() ? "" : ", ") + MessageName(id);
                    changes = changes || !onlyReads(id);
                }
                const std::string what = "post " + std::to_string(fault.post) + " " +
                                         faultText(fault.fault) + ": " + carried;
                result.faults.push_back(what);
                if (fault.fault.kind == localserver::FaultKind::Delay &&
                    fault.fault.value > options.postTimeout && changes) {
                    result.doneTwice.push_back(what);
                }
            }
            result.storedState = storedState(server);
            return walked;
        });
    result.realSeconds = engine::steadyClock().now() - start;
    result.ok = done.ok;
    result.failedStep = done.failedStep;
    return result;
}

}  // namespace runner

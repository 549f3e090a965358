/*
 * Plays one battle of the game against a local server in the same process and returns its outcome
 * as a Result. RunBattle opens a GameSession, which makes a temporary folder, installs the
 * engine's services, starts the server and logs the starter player in. It then prepares the chosen
 * mode, seeds the random numbers and loads the mission, and from there runs the director frame by
 * frame while an AutoPlayer acts. Two clocks run side by side: battle time is a count of frames,
 * while answers from the server are limited in wall time. The reported lines and the summary feed
 * a digest by which two runs can be compared. The engine, the managers and the network layer are
 * process-wide singletons, so a session has to be opened before they are used and closed before
 * the next one.
 */
#include "BattleRunner.h"

#include "app/GameControl.h"
#include "app/GameDataManager.h"
#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Monster.h"
#include "app/actor/MummyBoss.h"
#include "app/actor/VampireBoss.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/battle/BattleTipDlgs.h"
#include "app/layers/InterludeLayer.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/BattleScene.h"
#include "app/scenes/GameSceneBase.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/ui/Button.h"
#include "app/scenes/LoadingScene.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "native/CGameTileMap.h"

#include "AutoPlayer.h"
#include "RunnerWindow.h"
#include "TipCloser.h"
#include "LocalServer.h"
#include "pb/ArenaProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/UserProto.pb.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

namespace runner {

namespace {

// Given to the local server as the starter player's password and sent again by LogIn, so both
// sides have to use this one constant.
constexpr const char* kPassword = "battle runner";
/// Seconds of wall time the login and the result's reply may take on loopback.
constexpr double kNetworkWait = 10;
/// The events after which the player's state is complete.
constexpr std::string_view kReadyEvents[] = {td::ITEM_UPDATE,        td::SOLDIER_DATA_INITED,
                                             td::FRIEND_DATA_INITED, td::TASK_UPDATE,
                                             td::ACTIVITY_INITED,    td::MISSION_DATA_INITED};

// Formats with a fixed number of decimals, so fixed(1.5) gives "1.50" and fixed(90, 0) gives "90".
// The event times and the summary go through here and then into the digest, so a change of format
// changes every digest.
std::string fixed(double value, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

/// FNV-1a over the run's lines.
class Digest {
public:
    void Add(std::string_view text) {
        for (unsigned char c : text) {
            m_hash = (m_hash ^ c) * 1099511628211ull;
        }
        // The line's end is hashed too, so the lines "ab", "c" and "a", "bc" do not feed the same
        // bytes.
        m_hash = (m_hash ^ '\n') * 1099511628211ull;
    }
    // Zero-padded to 16 digits, so digests have equal length; the seventeenth character is the
    // terminator.
    std::string Hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(m_hash));
        return text;
    }

private:
    std::uint64_t m_hash = 1469598103934665603ull;
};

/// A fresh folder for the run's settings and the local server's players.
std::filesystem::path makeRunFolder() {
    // mkdtemp writes the chosen name over the X's in place, so the pattern has to be a string that
    // can be changed; afterwards it holds the folder's path.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "battle-runner-XXXXXX").string();
    // An empty path stands for failure, and Open turns it into its error text.
    if (!mkdtemp(pattern.data())) {
        return {};
    }
    return pattern;
}


// Turns a battle fact into a line for the run's report. An empty string means the fact is not
// worth a line, and the observer in RunBattle drops it. The texts enter the digest, so rewording
// one changes the digests of the runs that contain it.
std::string factLine(const TriggerEvent& fact) {
    switch (fact.eType) {
        case td::ConditionType::BeforeRefreshMonster:
            return "wave " + std::to_string(fact.Get("waveCnt").asInt()) + " begins";
        case td::ConditionType::AfterRefreshMonster:
            return "wave " + std::to_string(fact.Get("waveCnt").asInt()) + " has all come";
        case td::ConditionType::HomeState:
            return fact.Get("isEnemy").asBool() ? "the enemy base falls" : "the own base falls";
        case td::ConditionType::DeputyDead:
            return "deputy base " + std::to_string(fact.Get("deputyId").asInt()) + " falls";
        case td::ConditionType::AllSideDead:
            return fact.Get("isEnemy").asBool() ? "every enemy is down" : "every own unit is down";
        case td::ConditionType::ResourceEnough:
            return "the resources are gathered";
        case td::ConditionType::BuildCamp:
            return "barracks " + std::to_string(fact.Get("campId").asInt()) + " is built";
        case td::ConditionType::MonsterStop:
            if (!ActorInfoManager::GetInstance()->GetMonsterInfo(
                    int(fact.Get("monsterId").asInt()))) {
                return {};  // the player's units stop too: only a monster's stop tells
            }
            return "monster " + std::to_string(fact.Get("monsterId").asInt()) +
                   " stops at the end of path " + std::to_string(fact.Get("pathId").asInt());
        case td::ConditionType::SacrificeMonster:
            return "monster " + std::to_string(fact.Get("monsterId").asInt()) + " is sacrificed";
        default:
            return {};
    }
}

const char* phaseName(VampireBoss::BossState phase) {
    switch (phase) {
        case VampireBoss::BossState::Born:
            return "Born";
        case VampireBoss::BossState::Summon1:
            return "Summon1";
        case VampireBoss::BossState::Normal1:
            return "Normal1";
        case VampireBoss::BossState::Summon2:
            return "Summon2";
        case VampireBoss::BossState::Normal2:
            return "Normal2";
    }
    // Reached for a value outside the listed phases, so the caller gets a printable string in any
    // case.
    return "?";
}

/// Reports what the bosses and patrols of the field do that no battle fact tells: each one's
/// arrival, the vampire's phases, the mummies' fake deaths and risings, and each one's fall.
class BossWatch {
public:
    explicit BossWatch(std::function<void(const std::string&)> report)
        : m_report(std::move(report)) {}

    /// A boss or patrol on the field now, if any (the first by tag).
    ActorBase* OnField() const {
        // m_seen holds what the last Step saw, so the actor is looked up again by tag: it may have
        // left since. One already reported as defeated is passed over even while it is still
        // found.
        for (const auto& [tag, seen] : m_seen) {
            if (ActorBase* actor = ActorManager::GetInstance()->FindActorByTag(tag, true)) {
                if (!seen.dead) {
                    return actor;
                }
            }
        }
        return nullptr;
    }

    // Compares each boss and patrol with what was last reported for its tag and reports only the
    // differences, so it can run every battle frame without repeating itself. A change that comes
    // and goes between two calls is not seen.
    void Step() {
        std::set<int> present;
        for (const auto& [tag, actor] : ActorManager::GetInstance()->GetEnemyVec()) {
            // An enemy that is not a Monster counts as Normal here and is skipped below.
            auto* monster = dynamic_cast<Monster*>(actor.get());
            const td::MonsterType type =
                monster ? monster->GetMonsterType() : td::MonsterType::Normal;
            if (type != td::MonsterType::BOSS && type != td::MonsterType::Patrol) {
                continue;
            }
            present.insert(tag);
            const std::string who = (type == td::MonsterType::Patrol ? "patrol " : "boss ") +
                                    std::to_string(monster->GetID());
            // The first look at a tag creates its entry with the default values, which is how an
            // arrival is told from a later frame.
            Seen& seen = m_seen[tag];
            if (!seen.arrived) {
                seen.arrived = true;
                m_report(who + " enters the field");
            }
            if (auto* vampire = dynamic_cast<VampireBoss*>(monster)) {
                const int phase = int(vampire->GetBossState());
                // The remembered phase starts at 0, so a vampire first met in the phase with value
                // 0 gives no phase line until it changes.
                if (phase != seen.phase) {
                    seen.phase = phase;
                    m_report(who + " enters phase " + phaseName(vampire->GetBossState()));
                }
            }
            if (auto* mummy = dynamic_cast<MummyBoss*>(monster)) {
                if (mummy->IsFakingDead() != seen.faking) {
                    seen.faking = mummy->IsFakingDead();
                    m_report(who + (seen.faking ? " falls, waiting to rise" : " rises again"));
                }
            }
            // A fall is reported while the dead monster is still among the enemies; one that is
            // removed before a Step finds it dead gives no line.
            if (monster->IsDead() && !seen.dead) {
                seen.dead = true;
                m_report(who + " is defeated");
            }
        }
        // Forgets the tags no longer among the enemies, so a tag that is used again is announced
        // as a new arrival. Erasing returns the next iterator, so the loop moves on only by that
        // or by std::next, not by both.
        for (auto it = m_seen.begin(); it != m_seen.end();) {
            it = present.count(it->first) ? std::next(it) : m_seen.erase(it);
        }
    }

private:
    // What has already been reported for one tag.
    struct Seen {
        bool arrived = false;
        int phase = 0;
        bool faking = false;
        bool dead = false;
    };
    std::function<void(const std::string&)> m_report;
    std::map<int, Seen> m_seen;  // by tag
};

}  // namespace

// What a session owns. The director pointer doubles as the mark of an open session: Close does
// nothing while it is null.
struct GameSession::State {
    std::filesystem::path folder;
    engine::Director* director = nullptr;
    std::unique_ptr<localserver::LocalServer> server;
};

GameSession::GameSession() : m_state(std::make_unique<State>()) {}

// Covers the early returns of RunBattle, which leave without calling Close themselves.
GameSession::~GameSession() {
    Close();
}

// Builds the session from the ground up: folder, clean singletons, services, startup steps, an
// empty scene, the server and then the login. It stops at the first failure with a text in error,
// and what was already built is left to Close.
bool GameSession::Open(std::string& error) {
    m_state->folder = makeRunFolder();
    if (m_state->folder.empty()) {
        error = "no temporary folder";
        return false;
    }
    // The director and the network layer are process-wide, so whatever an earlier session left in
    // them is dropped before the new services are installed.
    engine::Director::reset();
    TDHttpRequest::resetInstance();
    engine::EngineSetup setup;
    setup.generatedResources = TD_GENERATED_RES_DIR;
    setup.writablePath = m_state->folder.string();
    engine::installEngineServices(setup);
    engine::FileUtils::getInstance().addSearchPath(TD_SOURCE_DIR "/res/");
    // A function-local static is initialised once per process, so a second session does not run
    // the startup steps again.
    static const bool started = [] {
        MyApp::RunStartupSteps();
        return true;
    }();
    (void)started;
    engine::HttpClient::setInstance(nullptr);
    m_state->director = engine::Director::getInstance();
    // An empty scene gives the director something to run while WaitFor turns its main loop during
    // the login; RunBattle replaces it with the loading scene.
    m_state->director->runWithScene(engine::Scene::create());

    localserver::LocalServer::Options serverOptions;
    // The players' data lies inside the run's folder, so removing that folder in Close removes
    // them too, and each run starts with a new set.
    serverOptions.dataDir = (m_state->folder / "players").string();
    serverOptions.starterPassword = kPassword;
    m_state->server = std::make_unique<localserver::LocalServer>(serverOptions);
    if (!m_state->server->start()) {
        error = "the local server did not start";
        return false;
    }
    return LogIn(error);
}

// Takes the session down in order: first the observer and the login values, then the client side,
// then the server it talked to, and last the folder. A second call returns at once, because the
// director pointer is cleared at the end.
void GameSession::Close() {
    if (!m_state->director) {
        return;
    }
    // The observer that RunBattle installs refers to that function's locals, which are already
    // gone when the session's destructor runs, so it is taken out before the teardown can raise
    // another fact.
    TriggerManager::GetInstance()->SetEventObserver({});
    GameControl::ClearValueForType(td::GameControlType::Login);
    engine::Director::reset();
    TDHttpRequest::resetInstance();
    engine::shutdownEngineServices();
    engine::HttpClient::setInstance(nullptr);
    if (m_state->server) {
        m_state->server->stop();
        m_state->server.reset();
    }
    // The overload with an error code does not throw on a failed removal, which matters because
    // Close also runs from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_state->folder, ignored);
    m_state->director = nullptr;
}

// Keeps the game's frames turning while it waits, so replies and events can be handled. The
// condition is tested first, so one that already holds costs no frame. The limit is wall time,
// while each turn advances the game by 1/60 s however short it was. Returns false on a timeout or
// a stop signal.
bool GameSession::WaitFor(const std::function<bool()>& done, double seconds) {
    const double start = engine::steadyClock().now();
    while (!done()) {
        if (engine::steadyClock().now() - start > seconds || engine::stopRequested()) {
            return false;
        }
        m_state->director->mainLoop(1.f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Sends one request and waits for its reply, running frames meanwhile. Returns false when no reply
// came within the network wait; onReply has not been called then.
bool GameSession::Ask(int requestId, const std::shared_ptr<const google::protobuf::Message>& body,
                      const std::function<void(const google::protobuf::Message&)>& onReply) {
    const auto id = td::RequestID(requestId);
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    bool answered = false;
    // Registered before the request is sent, so the reply cannot arrive without a taker.
    const auto handle = layer->registerCallback(
        id, [&](const google::protobuf::Message& reply, const engine::Value&) {
            answered = true;
            onReply(reply);
        });
    layer->Send(MsgRecord{id, body, {}}, true);
    const bool ok = WaitFor([&] { return answered; }, kNetworkWait);
    // The callback refers to this call's locals, so it is taken off on a timeout as well; a late
    // reply would otherwise reach variables that no longer exist.
    layer->unregisterCallback(id, handle);
    return ok;
}

// The counterpart of Ask for requests whose arrival is told by an event: it listens first, then
// lets the caller send, then waits. The result is false when the event did not come in time.
bool GameSession::Reload(std::string_view loadedEvent, const std::function<void()>& send) {
    bool answered = false;
    auto* dispatcher = m_state->director->getEventDispatcher();
    auto listener = dispatcher->addCustomEventListener(
        std::string(loadedEvent), [&](engine::EventCustom&) { answered = true; });
    send();
    WaitFor([&] { return answered; }, kNetworkWait);
    dispatcher->removeEventListener(listener);
    return answered;
}

// Asks for the mission list anew and then looks the mission up in the player's model; a mission
// without city data there counts as not stored.
bool GameSession::ServerHoldsWin(int missionId) {
    Reload(td::MISSION_DATA_INITED,
           [] { MissionInfoManager::GetInstance()->SendGetCityRequest(); });
    return UserDataManager::GetInstance()->GetCityData(missionId) != nullptr;
}

// Adds up the amounts over all kinds of items, so 3 of one and 4 of another give 7. RunBattle
// takes the total before and after a battle and works with the difference. No value means that the
// pack's reload was not answered, which is different from an empty pack's 0.
std::optional<long long> GameSession::ServerPackTotal() {
    if (!Reload(td::ITEM_UPDATE, [] { UserDataManager::GetInstance()->SendPackRequest(); })) {
        return std::nullopt;
    }
    long long total = 0;
    for (const auto& [id, item] : UserDataManager::GetInstance()->GetAllItem()) {
        total += item.num;
    }
    return total;
}

// Logs in by two steps. The form with name and password brings the session and user ids; the join
// request then leads to the login event, which sets off the initial loads. The login is complete
// once as many ready events have come as kReadyEvents lists.
bool GameSession::LogIn(std::string& error) {
    engine::Director* director = m_state->director;
    localserver::LocalServer& server = *m_state->server;
    TDHttpRequest* layer = TDHttpRequest::getInstance();
    TDHttpRequest::Transport transport;
    transport.loginServerUrl = server.url();
    transport.timeoutSeconds = kNetworkWait;
    layer->SetTransport(transport);
    UserDataManager* model = UserDataManager::GetInstance();
    int ready = 0;
    std::string joined;
    auto* dispatcher = director->getEventDispatcher();
    std::vector<engine::Ptr<engine::EventListenerCustom>> listeners;
    // The listeners are in place before anything is sent, so no ready event can slip by.
    for (std::string_view name : kReadyEvents) {
        listeners.push_back(dispatcher->addCustomEventListener(
            std::string(name), [&](engine::EventCustom&) { ++ready; }));
    }
    listeners.push_back(dispatcher->addCustomEventListener(
        std::string(td::LOGIN_DATA_INITED), [&](engine::EventCustom& event) {
            joined = event.getPayload();
            // The initial loads are requested only when the join event carries "1"; after another
            // payload this code sends no load requests.
            if (joined == "1") {
                model->SendInitialLoads();
            }
        }));
    bool loggedIn = false;
    layer->SendNoProto("UserServlet", FormFields{{"username", "player"}, {"pwd", kPassword}},
                       [&](const std::optional<nlohmann::json>& reply) {
                           // Without a reply loggedIn stays false, and the wait below runs into
                           // its limit instead of going on without a session id.
                           if (reply) {
                               model->SetSessionId(reply->value("sessionId", ""));
                               model->SetUId(reply->value("id", ""));
                               loggedIn = true;
                           }
                       });
    bool ok = WaitFor([&] { return loggedIn; });
    if (ok) {
        // The join request and what follows go to the game server, so its address has to be set
        // between the two steps.
        layer->SetServer("127.0.0.1", server.port());
        model->SendJoinGameRequest();
        ok = WaitFor([&] { return ready >= int(std::size(kReadyEvents)); });
    }
    // Done on success and on failure alike, because the listeners refer to locals of this
    // function.
    for (const auto& listener : listeners) {
        dispatcher->removeEventListener(listener);
    }
    if (!ok) {
        error = "the starter player could not log in to the local server";
    }
    return ok;
}

namespace {

struct ModeEntry {
    const char* name;
    int missionId;
};
// Links each mode's name to the mission it plays unless the options name another. The arena and
// the duel share one mission and differ in what PrepareMode stores for them.
constexpr ModeEntry kModes[] = {
    {"bomb", td::BOMB_ID},   {"collect", 6001},      {"training", td::TRAIN_ID},
    {"arena", td::ARENA_ID}, {"duel", td::ARENA_ID}, {"rob", 6020},
    {"trial", 7010}};
/// The rival of the arena and the friend of the duel, as the local server knows them.
constexpr const char* kRival = "3_vesna";
constexpr const char* kFriend = "2_kestro";

}  // namespace

// Puts the data that a mode's battle needs into GameDataManager, so it has to run after the login
// and before the loading scene is made. Returns a text on failure and nothing on success. A mode
// without a branch here, such as "training", needs no preparation and also returns nothing.
std::optional<std::string> PrepareMode(const std::string& mode, GameSession& session) {
    GameDataManager* battle = GameDataManager::GetInstance();
    if (mode == "bomb") {
        BombData bomb;
        bomb.mode = 1;
        bomb.hero = 1000;
        auto request = std::make_shared<korvat::BombStartRequest>();
        request->set_type(1);
        const bool ok = session.Ask(
            int(td::RequestID::BombStart), request, [&](const google::protobuf::Message& reply) {
                // A reply of another type leaves the monster list empty; only a missing reply
                // counts as a failure.
                if (auto* start = dynamic_cast<const korvat::BombStartResponse*>(&reply)) {
                    bomb.monsters.assign(start->monsters().begin(), start->monsters().end());
                }
            });
        if (!ok) {
            return "the bombardment was not started by the server";
        }
        // Stored after the answer, so the data already holds the monsters the server chose.
        battle->SetBombData(bomb);
    } else if (mode == "collect") {
        battle->SetCollectData(1, 1);
    } else if (mode == "arena" || mode == "duel") {
        CurPVPInfo info;
        info.id = mode == "arena" ? kRival : kFriend;
        info.myRank = UserDataManager::GetInstance()->GetArenaRank();
        // The opponent's card, as the arena's rival list or the friend's army gives it.
        const auto card = [&info](const korvat::OtherArenaProto& other) {
            info.enemyName = other.name();
            info.enemyRank = other.rank();
            info.enemyZhanli = other.max_attack();
            info.enemyHeadId = other.image_id();
        };
        const bool duel = mode == "duel";
        // Set for a duel only; for the arena it stays without a value, which is not the same as
        // false.
        info.isFriend = duel ? std::optional(true) : std::nullopt;
        auto request = std::make_shared<korvat::GetPlayerAreanaInfoRequest>();
        request->set_type(1);
        request->set_uid(info.id);
        const bool ok = session.Ask(
            int(td::RequestID::GetPlayerAreanaInfo), request,
            [&card, duel](const google::protobuf::Message& reply) {
                auto* army = dynamic_cast<const korvat::GetPlayerAreanaInfoResponse*>(&reply);
                if (army && army->has_otherarena()) {
                    if (duel) {  // the arena's scene asks for its rival's army itself
                        UserDataManager::GetInstance()->SetEnemyPVPData(&army->otherarena(), true);
                    }
                    card(army->otherarena());
                }
            });
        // The two modes differ when no answer comes: a duel cannot go on without the friend's
        // army, while the arena goes on with the name, rank and picture left at their defaults.
        if (!ok && duel) {
            return "the friend's army did not come";
        }
        battle->SetCurPVPInfo(info);
    } else if (mode == "rob") {
        // The victim is put together here with fixed values, so this mode asks the server nothing
        // during its preparation.
        RobEnemyData victim;
        victim.level = 3;
        victim.name = "Vesna";
        victim.num = 300;
        victim.type = td::ResourceType::Gold;
        korvat::HeroProto hero;
        hero.set_id(1);
        hero.set_hid(1100);
        hero.set_level(3);
        hero.set_star(1);
        victim.heros.push_back(hero);
        battle->SetRobData(victim);
    } else if (mode == "trial") {
        battle->SetTrialData(1, 1);
    }
    return std::nullopt;
}

const std::vector<std::string>& ModeNames() {
    // Built from kModes on the first call, in its order, so a new entry there shows up here by
    // itself. The reference stays valid between calls.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const ModeEntry& entry : kModes) {
            list.emplace_back(entry.name);
        }
        return list;
    }();
    return names;
}

// An unknown name gives no value, which RunBattle turns into an error. "arena" and "duel" give the
// same id.
std::optional<int> ModeMission(const std::string& mode) {
    for (const ModeEntry& entry : kModes) {
        if (mode == entry.name) {
            return entry.missionId;
        }
    }
    return std::nullopt;
}

const std::vector<std::string>& PolicyNames() {
    static const std::vector<std::string> names{"steady", "rush", "idle"};
    return names;
}

namespace {

/// The front dialog's exit button when it shows one, else nothing: the dialog on top of the
/// running scene (highest z-order, the last added among equals) that is on screen.
engine::Node* frontExitButton(engine::Scene& scene) {
    // A copy is sorted, so the scene's own order of children is untouched. The stable sort keeps
    // equals in the order they were added: with z-orders 10, 5, 10 the third child ends last and
    // is the first looked at from the back.
    std::vector<engine::Ptr<engine::Node>> children = scene.getChildren();
    std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
        return a->getLocalZOrder() < b->getLocalZOrder();
    });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* dialog = dynamic_cast<BaseDlg*>(it->get());
        if (!dialog || !dialog->isVisible()) {
            continue;
        }
        // The exit of the trial's result bears its layout's number.
        auto* exit = dynamic_cast<engine::ui::Button*>(td::FindNode(dialog->GetUIRoot(), "Button_exit"));
        exit = exit ? exit
                    : dynamic_cast<engine::ui::Button*>(td::FindNode(dialog->GetUIRoot(), "Button_exit_6"));
        // The first visible dialog decides. If its exit button is missing, hidden or disabled the
        // search ends there, because a tap would not be meant for a dialog beneath it.
        return exit && td::IsVisible(exit) && exit->isEnabled() ? exit : nullptr;
    }
    return nullptr;
}

/// Leaves the battle's result as a player does: every half second a tap on the front dialog's
/// exit button, or in the middle of the screen when it has none, until the battle scene has
/// gone (at most 30 s).
bool LeaveResult(engine::Scene& battleScene, float dt, Window* window,
                 const std::function<void(const std::string&)>& report) {
    engine::Director* director = engine::Director::getInstance();
    auto* input = director->getEventDispatcher();
    double nextTap = 0;
    // The 30 s are counted in frames of dt, so without a window they can pass much faster than
    // real time.
    for (double t = 0; t < 30; t += dt) {
        // Only the address is compared: once another scene runs, the battle scene may be gone and
        // must not be read.
        if (director->getRunningScene() != &battleScene) {
            return true;
        }
        if (engine::stopRequested() || (window && !window->Poll())) {
            return false;
        }
        if (t >= nextTap) {
            nextTap = t + 0.5;
            engine::Vec2 at{engine::Director::kDesignSize.width / 2,
                            engine::Director::kDesignSize.height / 2};
            if (engine::Node* exit = frontExitButton(battleScene)) {
                const engine::Size size = exit->getContentSize();
                // The middle of the button in its own coordinates, turned into the world's, where
                // touches are given.
                at = exit->convertToWorldSpace({size.width / 2, size.height / 2});
                report("tap on " + exit->getName());
            }
            input->dispatchTouchBegan(1, at);
            input->dispatchTouchEnded(1, at);
        }
        director->mainLoop(dt);
        if (window) {
            std::this_thread::sleep_for(std::chrono::duration<double>(dt));
        } else if (TDHttpRequest::getInstance()->GetQueueSize() > 0) {
            // A reply the result waits for comes in wall time: the frames wait for it (at
            // most the network wait), as the battle's clock does.
            const double waitStart = engine::steadyClock().now();
            while (TDHttpRequest::getInstance()->GetQueueSize() > 0 &&
                   engine::steadyClock().now() - waitStart < kNetworkWait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // A step of 0 lets replies be handled without moving the game's time on.
                director->mainLoop(0);
            }
        }
    }
    // Checked once more, since the last frame of the loop may have brought the change.
    return director->getRunningScene() != &battleScene;
}

/// After the result was left: the frames until the home scene runs (at most 8 s), when the game
/// has one.
bool ReachHome(float dt, Window* window) {
    if (!MyApp::HasScene("MainMenuScene")) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    for (double t = 0; t < 8; t += dt) {
        // With no running scene or one of another class the cast gives null, and the wait simply
        // goes on.
        auto* scene = dynamic_cast<GameSceneBase*>(director->getRunningScene());
        if (scene && scene->GetType() == td::SceneType::Main) {
            return true;
        }
        if (engine::stopRequested() || (window && !window->Poll())) {
            return false;
        }
        director->mainLoop(dt);
        if (window) {
            std::this_thread::sleep_for(std::chrono::duration<double>(dt));
        }
    }
    return false;
}

}  // namespace

// Builds the one-line outcome, such as "result win, stars 2/3, battle time 61.50 s, kills 14"
// followed by the force left and the frames. The reason appears in brackets only when there is
// one. The line is part of the digest, and realSeconds is left out of it because wall time differs
// from run to run.
std::string Result::Summary() const {
    std::string line = "result " + result;
    if (!reason.empty()) {
        line += " (" + reason + ")";
    }
    line += ", stars " + std::to_string(stars) + "/" + std::to_string(maxStars) +
            ", battle time " + fixed(battleTime) + " s, kills " + std::to_string(kills) +
            ", force left " + td::NumberToText(forceLeft) + ", frames " + std::to_string(frames);
    return line;
}

// Runs in stages: checks and session, listeners, the mode's data, the seed, the frame loop, and
// last the question to the server whether a win was stored. Every way out of the loop sets
// result.result to "win", "lose", "refused" or "unfinished" first, since the steps after it depend
// on that; a fault before the loop returns at once with "error".
Result RunBattle(const Options& options) {
    Result result;
    if (!AutoPlayer::IsPolicy(options.policy)) {
        result.result = "error";
        result.reason = "no policy \"" + options.policy + "\"";
        return result;
    }
    // Declared ahead of the window, so on an early return the window is destroyed first and the
    // session closes after it.
    GameSession session;
    std::string error;
    if (!session.Open(error)) {
        result.result = "error";
        result.reason = error;
        return result;
    }
    engine::Director* director = engine::Director::getInstance();
    std::unique_ptr<Window> window;
    if (options.window) {
        window = std::make_unique<Window>();
        if (!window->Open()) {
            result.result = "error";
            result.reason = "no window";
            return result;
        }
    }

    // A rate below 1 is raised to 1, so 0 does not divide by zero and a frame lasts at most one
    // second.
    const float dt = 1.f / std::max(1.f, options.fps);
    std::uint64_t battleFrames = 0;
    BattleScene* battleScene = nullptr;
    // Battle time comes from counted frames and not from a clock: 90 frames at 30 fps are 3 s
    // however long they took to compute.
    auto battleTime = [&] { return double(battleFrames) * dt; };
    // Every line is stamped with battle time, kept for the digest and printed if wished. Anything
    // passed here should depend on the battle alone; a wall time or an address in the text would
    // make equal battles give different digests.
    auto report = [&](const std::string& what) {
        const std::string line = "t=" + fixed(battleTime()) + " " + what;
        result.events.push_back(line);
        if (options.print) {
            options.print(line);
        }
    };

    TriggerManager::GetInstance()->SetEventObserver([&](const TriggerEvent& fact) {
        if (std::string line = factLine(fact); !line.empty()) {
            report(line);
        }
    });
    bool timeOver = false;
    // Has no value until the outcome is known. The first win or lose event decides it and later
    // ones are ignored.
    std::optional<bool> won;
    auto* dispatcher = director->getEventDispatcher();
    dispatcher->addCustomEventListener(std::string(td::FIGHT_WIN), [&](engine::EventCustom&) {
        if (!won) {
            won = true;
            report("victory");
        }
    });
    dispatcher->addCustomEventListener(std::string(td::FIGHT_LOSE), [&](engine::EventCustom&) {
        if (!won) {
            won = false;
            report("defeat");
        }
    });
    // The event carries the fallen actor's tag as text. It is looked up right away, while the
    // actor can still be found; a tag that is no number, or whose actor is not a monster, adds no
    // kill.
    dispatcher->addCustomEventListener(std::string(td::ACTOR_DIED), [&](engine::EventCustom& event) {
        std::optional<double> tag = td::ParseNumber(event.getPayload());
        ActorBase* actor = tag ? ActorManager::GetInstance()->FindActorByTag(int(*tag), true) : nullptr;
        if (actor && actor->GetType() == td::ActorType::Monster) {
            ++result.kills;
        }
    });

    int missionId = options.missionId;
    if (!options.mode.empty()) {
        const std::optional<int> modeMission = ModeMission(options.mode);
        if (!modeMission) {
            result.result = "error";
            result.reason = "no mode \"" + options.mode + "\"";
            return result;
        }
        // A mission given in the options goes before the mode's own; 0 or less means none was
        // given.
        missionId = missionId > 0 ? missionId : *modeMission;
        if (std::optional<std::string> fault = PrepareMode(options.mode, session)) {
            result.result = "error";
            result.reason = *fault;
            return result;
        }
    }
    // What the mode's win stores on the server, to be looked for afterwards.
    const bool storesMission = missionId < td::ARENA_ID || missionId == td::TRAIN_ID;
    const bool storesItems = options.mode == "bomb" || options.mode == "collect";
    std::optional<long long> packBefore;
    if (storesItems) {
        // Taken before the battle, as the base for the gain computed at the end.
        packBefore = session.ServerPackTotal();
    }
    // Seeded after the login and the server's answers, because those waits run a number of frames
    // that varies with wall time. From here on the same seed meets the same starting point.
    GameDataManager::GetInstance()->SetBattleSeed(options.seed);
    td::SeedRandom(options.seed);
    auto loading = LoadingScene::create(missionId);
    director->replaceScene(loading);
    AutoPlayer player(options.policy, report);
    player.SetPictureDir(options.pngDir);
    TipCloser tips;
    BossWatch bosses(report);
    Digest digest;
    double nextPng = 0;
    int pngIndex = 0;
    std::uint64_t runFrames = 0;  // from the loading scene on: the pictures' clock
    // While a boss or patrol is on the field the pictures centre on it (the map is moved for the
    // picture only, so the battle does not change).
    auto picture = [&](const std::string& name) {
        if (options.pngDir.empty()) {
            return;
        }
        native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
        ActorBase* boss = battleScene ? bosses.OnField() : nullptr;
        const engine::Vec2 before = map ? map->getPosition() : engine::Vec2{};
        // The boss's position is given in its parent's coordinates, so the shift below is right
        // only when that parent is the map.
        if (map && boss && boss->getParent() == map) {
            const engine::Vec2 centre{engine::Director::kDesignSize.width / 2,
                                      engine::Director::kDesignSize.height / 2};
            // As far as the map reaches: no edge of the picture past the map's.
            const engine::Vec2 wanted =
                before + centre - map->convertToWorldSpace(boss->getPosition());
            const float width = map->getContentSize().width * map->getScaleX();
            const float height = map->getContentSize().height * map->getScaleY();
            // On a screen 1000 wide a map of 1600 may lie between -600 and 0. A map smaller than
            // the screen stays at 0: the inner min keeps the lower bound from rising above the
            // upper one, which std::clamp requires.
            map->setPosition({std::clamp(wanted.x, std::min(0.f, 2 * centre.x - width), 0.f),
                              std::clamp(wanted.y, std::min(0.f, 2 * centre.y - height), 0.f)});
        }
        engine::saveFrameAsPng(options.pngDir + "/" + name);
        if (map) {
            // Put back before the next frame, so the battle does not notice the shift.
            map->setPosition(before);
        }
    };
    std::uint64_t storyFrames = 0;
    double battleStartWall = 0;
    std::optional<double> overWall;  // when the battle ended
    double setupWall = -1;           // since when the battle's setup waits for the server (-1: not)
    // What the battle leaves behind, read before the result is left (leaving clears it).
    bool captured = false;
    long long collectedItems = 0;
    // Has to run after result.result is set, since stars are counted for a win only, and before
    // the result is left.
    auto capture = [&] {
        captured = true;
        // Ends at the moment the battle was over, if that was seen, so the wait for the result's
        // answer is not counted; without a battle scene it is 0.
        result.realSeconds =
            battleScene ? overWall.value_or(engine::steadyClock().now()) - battleStartWall : 0;
        result.frames = battleFrames;
        result.battleTime = battleTime();
        GameDataManager* battle = GameDataManager::GetInstance();
        result.forceLeft = battle->GetCurResCount();
        if (const MissionInfo* row = battle->GetGameMapInfo()) {
            result.maxStars = int(row->star_level.size());
            if (result.result == "win") {
                for (const td::StarCondition& star : row->star_level) {
                    // A condition without a type counts towards maxStars but cannot be earned
                    // here.
                    if (star.type && battle->CheckStarCondition(*star.type, star.param).met) {
                        ++result.stars;
                    }
                }
            }
        }
        if (const std::optional<CollectData>& data = battle->GetCollectData()) {
            for (const auto& [id, item] : data->items) {
                collectedItems += item.num;
            }
        }
    };
    // Each pass runs one frame of the director and then looks at where the game stands: still
    // loading, over, waiting for the server, or fighting. Only the last of these moves the
    // battle's clock and lets the player act.
    for (;;) {
        if (window && !window->Poll()) {
            result.result = "unfinished";
            result.reason = "the window was closed";
            break;
        }
        if (engine::stopRequested()) {
            result.result = "unfinished";
            result.reason = "stopped by signal " + std::to_string(engine::stopSignal());
            break;
        }
        const double frameStart = engine::steadyClock().now();
        director->mainLoop(dt);
        ++runFrames;
        // The first picture comes with the first frame, as nextPng starts at 0. With pngEvery at
        // 0.5 the next ones follow about every half second of game time; an interval shorter than
        // dt gives one picture a frame.
        if (options.pngEvery > 0 && double(runFrames) * dt >= nextPng) {
            char name[32];
            std::snprintf(name, sizeof name, "frame_%04d.png", pngIndex++);
            picture(name);
            nextPng += options.pngEvery;
        }
        engine::Scene* running = director->getRunningScene();
        if (!battleScene) {
            if (auto* scene = dynamic_cast<BattleScene*>(running)) {
                battleScene = scene;
                battleStartWall = engine::steadyClock().now();
                report("the battle of mission " + std::to_string(missionId) + " opens (seed " +
                       std::to_string(options.seed) + ")");
            } else if (loading->GetRefusal()) {
                result.result = "refused";
                result.reason = *loading->GetRefusal();
                break;
            } else {
                // The story waits for a tap, as the player gives it once the text is read.
                InterludeLayer* story = nullptr;
                for (const auto& child : running ? running->getChildren()
                                                 : std::vector<engine::Ptr<engine::Node>>{}) {
                    story = story ? story : dynamic_cast<InterludeLayer*>(child.get());
                }
                // Counts only frames in which a story is shown, so the taps fall on its 30th, 60th
                // and so on.
                if (story && ++storyFrames % 30 == 0) {
                    dispatcher->dispatchTouchBegan(1, {568, 320});
                    dispatcher->dispatchTouchEnded(1, {568, 320});
                }
                // Without a window the frames would race ahead of the textures loaded in the
                // background; the short sleep leaves them time.
                if (engine::TextureCache::getInstance().pendingAsyncLoads() > 0 && !window) {
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
                }
                // Until the battle scene runs nothing below applies, neither the battle's clock
                // nor its time limit.
                continue;
            }
        }
        if (running != battleScene) {
            result.result = "unfinished";
            result.reason = "the battle scene was left";
            break;
        }
        GameDataManager* state = GameDataManager::GetInstance();
        if (state->IsGameOver()) {
            // The battle stands still; its result may wait for the server's answer, which
            // comes in wall time, so the battle's clock stops here.
            if (!overWall) {
                overWall = engine::steadyClock().now();
                report(state->IsFightWin() ? "the battle is won" : "the battle is lost");
            }
            // The limit counts from the end of the battle in wall time; battle time stands still
            // here and could not end the wait.
            if (!battleScene->GetResultLayer() &&
                engine::steadyClock().now() - *overWall > kNetworkWait) {
                result.result = "unfinished";
                result.reason = "the result was not answered";
                break;
            }
            if (!battleScene->GetResultLayer()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } else if (battleScene->IsWaitingForServer()) {
            // The battle's clock stands still until the server's answer, which comes in wall
            // time.
            const double now = engine::steadyClock().now();
            // Remembers when this wait began. It is set back to -1 as soon as the battle goes on,
            // so a later wait gets the full limit again.
            if (setupWall < 0) {
                setupWall = now;
            }
            if (now - setupWall > kNetworkWait) {
                result.result = "unfinished";
                result.reason = "the server did not answer the battle's setup";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            setupWall = -1;
            // The battle's clock stands while the guide holds it, as its countdown does, and
            // while a tip of the top panel is open (the battle is paused under it).
            if (tips.Step(*running, report)) {
            } else if (!player.FollowGuide(running)) {
                // A dialog that halts the whole game (the pause) stops the battle's clock too.
                if (!director->isPaused()) {
                    ++battleFrames;
                }
                // Comes after the frame is counted, so the lines about bosses carry the time of
                // the frame just run.
                bosses.Step();
                // The player acts once the scene has been entered. Place goes first, and Step
                // follows only in a frame where Place had nothing to do.
                if (battleScene->IsEntered() && !player.Place(running, battleTime())) {
                    player.Step(battleTime());
                }
            }
            // While the guide holds the battle its clock stands, so the limit on battle time would
            // not end such a run; it is ended here.
            if (player.GetStuckPointer()) {
                result.result = "unfinished";
                result.reason =
                    "a guide pointer traps the player: " + player.GetStuckPointer()->Describe();
                break;
            }
        }
        if (!timeOver && battleScene->IsShowSurplusTime() && battleScene->GetTime() <= 0) {
            timeOver = true;
            report("time is over");
        }
        // Covers a result that is shown without a win or lose event before it: the outcome is then
        // read from the battle's state.
        if (battleScene->GetResultLayer() && !won) {
            won = state->IsFightWin();
            report(std::string("the result shows: ") + (*won ? "won" : "lost"));
        }
        // Both are needed, since the event can come some frames before the result layer does.
        if (won && battleScene->GetResultLayer()) {
            result.result = *won ? "win" : "lose";
            // The result layer once it has shown.
            for (int i = 0; i < int(std::ceil(0.6 / dt)); ++i) {
                director->mainLoop(dt);
            }
            picture("result.png");
            // Reads force, stars and collected items now, because leaving the result clears them.
            capture();
            const bool left = LeaveResult(*battleScene, dt, window.get(), report);
            report(left ? "the result is left" : "the result could not be left by taps");
            if (left) {
                result.leftResult = true;
                result.reachedHome = ReachHome(dt, window.get());
                if (result.reachedHome) {
                    report("the home scene opens");
                }
            }
            break;
        }
        // Only battle time counts, so loading, guides, tips and waits for the server do not use up
        // the limit.
        if (battleTime() > options.maxBattleSeconds) {
            result.result = "unfinished";
            result.reason = "no result after " + fixed(options.maxBattleSeconds, 0) + " s";
            break;
        }
        if (window) {
            // With a window the frame is stretched to its real length: at a dt of 33 ms a frame
            // that took 10 ms sleeps for 23. Without one the loop goes on at once.
            const double spare = dt - (engine::steadyClock().now() - frameStart);
            if (spare > 0) {
                std::this_thread::sleep_for(std::chrono::duration<double>(spare));
            }
        }
    }
    // For the ways out that show no result, such as a refusal or the time limit, so the summary
    // has its figures there too.
    if (!captured) {
        capture();
    }
    // Taken once the events are complete, including the lines about leaving the result. What the
    // server is asked below is not part of the digest.
    for (const std::string& line : result.events) {
        digest.Add(line);
    }
    digest.Add(result.Summary());
    result.digest = digest.Hex();
    if (engine::stopRequested()) {
        // Stopped: nothing more is asked of the server.
    } else if (result.result == "win" && storesMission) {
        result.storedWhat = "the mission list";
        result.stored = session.ServerHoldsWin(missionId);
    } else if (result.result == "win" && storesItems) {
        // The collected loads (as many as were brought home) or the bombardment's drops (at
        // least one) go to the backpack.
        const std::optional<long long> packAfter = session.ServerPackTotal();
        // With 40 items before and 46 after, 6 were gained. The -1 stands for a total that was not
        // answered: it equals no collected amount and is not above 0, so both checks below fail.
        const long long gained = packBefore && packAfter ? *packAfter - *packBefore : -1;
        if (options.mode == "collect") {
            const long long collected = collectedItems;
            // Has to match exactly, so items that are missing and items too many both count as not
            // stored.
            result.stored = gained == collected;
            result.storedWhat = "the backpack, " + std::to_string(collected) + " items collected";
        } else {
            result.stored = gained > 0;
            result.storedWhat =
                "the backpack, " + std::to_string(std::max(0LL, gained)) + " items dropped";
        }
    }
    // The window goes while the engine is still up; the session closes only when the function
    // returns.
    window.reset();
    return result;
}

}  // namespace runner

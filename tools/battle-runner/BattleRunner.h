// The battle runner: plays one shipped mission from the loading scene to its result with the
// automatic player, headless at a fixed frame time (or in a window), against the local game
// server in the same process, and tells what happened: one line per event that matters, a
// summary and a digest of the run. The same mission, seed, frame rate and policy give the same
// digest.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}

namespace runner {

struct Options {
    int missionId = 0;
    /// A side mode to play (see ModeNames): it sets up what the mode's dialog would have set
    /// up before the battle and, without a mission id, picks the mode's mission.
    std::string mode;
    std::uint32_t seed = 1;
    float fps = 60;
    std::string policy = "steady";  ///< see AutoPlayer: steady, rush, idle
    /// With pngEvery: a frame to PNG every so many seconds of the run (from the loading scene
    /// on), and the result layer at the end.
    std::string pngDir;
    float pngEvery = 0;
    bool window = false;            ///< play in a window, at real speed
    double maxBattleSeconds = 1200;  ///< a battle that runs longer is given up
    /// Where the event lines go as they happen (nothing: they are only kept).
    std::function<void(const std::string& line)> print;
};

struct Result {
    /// "win", "lose", "refused" (the game would not open the battle), "unfinished" (no result
    /// within maxBattleSeconds) or "error" (the runner could not start).
    std::string result;
    std::string reason;   ///< why refused or error
    int stars = 0;        ///< star conditions met on a win
    int maxStars = 0;
    double battleTime = 0;  ///< seconds from the battle scene's entry to the battle's end
    int kills = 0;          ///< enemy units that died
    double forceLeft = 0;
    std::uint64_t frames = 0;  ///< battle frames
    std::vector<std::string> events;
    std::string digest;   ///< hex of a hash over the events and the summary
    /// After a win, whether the local server holds what the mode stores (see storedWhat);
    /// nothing when the mode stores nothing there (arena, duel, robbery, trial).
    std::optional<bool> stored;
    std::string storedWhat;  ///< "the mission list", "the backpack"; empty with no store
    double realSeconds = 0;  ///< wall time of the battle frames (without the result's answer)
    bool leftResult = false;   ///< the result dialog was left by taps, as a player leaves it
    bool reachedHome = false;  ///< the home scene opened after that

    std::string Summary() const;
};

/// The engine, the game's services, a local game server in this process and its starter player
/// logged in: what a run (or a test of the game with the shipped data) stands on. Close takes
/// it all down again, so the next session starts from nothing.
class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    /// False, with the reason in `error`, when the server does not start or the login fails.
    bool Open(std::string& error);
    void Close();
    /// Frames at wall-clock pace until `done`, for what travels over the network; false when
    /// `seconds` pass first.
    bool WaitFor(const std::function<bool()>& done, double seconds = 10);
    /// Sends a game request and frames until its reply has come; false when it does not.
    bool Ask(int requestId, const std::shared_ptr<const google::protobuf::Message>& body,
             const std::function<void(const google::protobuf::Message&)>& onReply);
    /// Asks the server for the player's cities again; true when it holds the mission as won.
    bool ServerHoldsWin(int missionId);
    /// Asks the server for the player's backpack again: the count of all items in it, or
    /// nothing when it does not answer.
    std::optional<long long> ServerPackTotal();

private:
    bool LogIn(std::string& error);
    /// Sends a load and frames until its data-ready event; false when it does not come.
    bool Reload(std::string_view loadedEvent, const std::function<void()>& send);

    struct State;
    std::unique_ptr<State> m_state;
};

/// The side modes the runner can set up: bomb, collect, training, arena, duel, rob, trial.
const std::vector<std::string>& ModeNames();
/// The mission a mode plays; nothing for a name that is no mode.
std::optional<int> ModeMission(const std::string& mode);

/// Sets up what the mode's dialog sets up before its battle (the server's bombardment list, the
/// collect kind, the rival or the friend's army, the robbery's victim, the trial floor); the
/// reason when it cannot.
std::optional<std::string> PrepareMode(const std::string& mode, GameSession& session);

/// The policies the automatic player knows.
const std::vector<std::string>& PolicyNames();

/// Plays the mission once. Each call brings the engine up fresh (a new Director, request layer,
/// player and local server), so several runs in one process do not see each other.
Result RunBattle(const Options& options);

}  // namespace runner

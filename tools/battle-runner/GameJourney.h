// The whole game by touches: a new account is registered at the login scene and plays the
// forced tutorial as the guide leads, then every campaign mission of both chapters in every
// difficulty in the order the chapter map opens them, then every side mode from its own entry
// dialog, growing its army through the menus from what it has earned wherever a battle is lost,
// against the local game server in the same process, headless at a fixed frame step. It ends at
// home and tells what it did: missions won with their stars, modes played, screens visited,
// messages per id, messages the server has no answer for, and the account's stored state.
//
// Under a fault schedule (see localserver::FaultSchedule) the server misbehaves every so many
// posts; the road goes on as a player would (the resend offer taken, the login again after a
// lost session) and its stored state should end as the clean road's with the same seed, but
// for the posts the server did twice because a resend followed a reply given too late (the
// protocol cannot tell those apart; the summary lists them).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace runner {

struct GameJourneyOptions {
    std::uint32_t seed = 1;
    /// A picture of every step into this folder; empty: none but the stop's (into stopFolder).
    std::string pngDir;
    /// Where the picture of a stop goes without pngDir; empty: the working folder.
    std::string stopFolder;
    /// The server's fault schedule ("http:500,lost@7"); empty: none.
    std::string faults;
    /// How far the road goes: "tutorial", "chapter1-normal" (the tutorial and the first
    /// chapter's normal difficulty), "chapter1" (that chapter in every difficulty the account
    /// opens), "campaign", or "" for the whole game.
    std::string until;
    /// Missions whose first fight the automatic player sits out, so that it is lost and the
    /// army grows before the next (a road through the growth after a loss).
    std::vector<int> sitOut;
    /// Seconds a post may take before the request layer offers to send it again.
    double postTimeout = 2;
    bool window = false;
    std::function<void(const std::string& line)> print;
};

struct MissionOutcome {
    int missionId = 0;
    int difficulty = 1;
    int chapter = 1;
    /// "win", "lost" (lost after the growth the account could afford), "locked" (the chapter
    /// map never opened it) or "" (not reached: the road stopped before it).
    std::string result;
    int stars = 0;
    int attempts = 0;
    std::string note;  ///< what locked it, or what the account held when it stayed lost
};

struct ModeOutcome {
    std::string mode;    ///< "endless", "bomb", "collect", "trial", "arena", "rob", "duel"
    std::string result;  ///< "win", "lose", "locked" or "" (not reached)
    std::string note;
};

struct GameJourneyResult {
    bool ok = false;
    std::string failedStep;  ///< why the road stopped, with the screen's node names
    std::vector<MissionOutcome> missions;
    std::vector<ModeOutcome> modes;
    std::vector<std::string> growth;  ///< what the road did to grow the army, in order
    std::map<std::string, int> screens;  ///< screen (scene or dialog) to the times it opened
    std::map<int, std::size_t> requests;    ///< message id to the messages the server received
    std::map<int, std::size_t> unanswered;  ///< message id to those it had no answer for
    /// The faults the schedule gave, one line each ("post 41 http:500: 1003 AddMission_req").
    std::vector<std::string> faults;
    /// The posts done twice that the protocol cannot tell apart (a delay past the time-out
    /// and the resend that followed it), one line each with their message ids.
    std::vector<std::string> doneTwice;
    std::vector<std::string> storedState;  ///< the account as the server stores it, by part
    double gameSeconds = 0;
    double realSeconds = 0;
    int relogins = 0;  ///< logins again after a lost session

    /// The printed summary, many lines.
    std::string Summary() const;
};

GameJourneyResult RunGameJourney(const GameJourneyOptions& options);

/// The name of a game message id ("1003 AddMission_req").
std::string MessageName(int id);

}  // namespace runner

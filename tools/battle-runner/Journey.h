// The journey: the road a player walks from the login scene to a campaign battle and back home,
// played by touches on the named nodes of the real screens against a local game server in the
// same process. The starter account logs in through the account box, the notice is closed, the
// enter button leads home; the sortie, the play hub's campaign button, the chapter map's city
// and the mission detail's start button lead into the battle, which the automatic player plays;
// the result is tapped away, the chapter map it reopens is closed with its back button, and the
// home screen must show the won city's marker while the server holds the win.
//
// The tutorial journey is the road of a new player: an account is registered through the login
// scene's registration, and from the home screen on only the tutorial guide leads: its pointers
// are followed by touches on the pointed areas, its speeches tapped away, its tip cards confirmed,
// from group 1 through missions 1000, 1001 and 1002 (whose battle guides the automatic player
// follows), the soldier unlock and the task claim to the end of the forced tutorial, after which
// the home screen shows its red points.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BattleScene;
namespace localserver {
class LocalServer;
}

namespace runner {

/// What a caller's own stretch of the road on the home screen may use.
struct HomeStretch {
    std::function<void(float seconds)> run;  ///< frames for that long
    /// Frames until `done`; false when `seconds` of wall time pass first.
    std::function<bool(const std::function<bool()>& done, double seconds)> until;
    /// The home screen's greeting dialogs answered as the road answers them.
    std::function<bool()> greet;
};

struct JourneyOptions {
    int missionId = 1000;  ///< a mission of the first chapter's normal difficulty; 0: no battle
    /// The forced tutorial's road of a new account instead (missionId is not used).
    bool tutorial = false;
    /// "arena" or "trial": the road from the home screen into that side mode's fight and back,
    /// for a player whose base level and campaign have opened it (missionId is not used).
    std::string sideMode;
    /// The player the side modes' road needs (base level 10, the first chapter's opening won,
    /// its soldiers), on another road.
    bool seasoned = false;
    /// The account's name: logged in with the journey's password, or registered by the tutorial
    /// road; empty: "player" (the starter) or "newcomer".
    std::string account;
    /// Seconds a post may take before the request layer offers to send it again.
    double postTimeout = 10;
    std::uint32_t seed = 1;
    std::string policy = "steady";
    bool window = false;  ///< at real speed in a window
    /// With pngDir: a picture of every screen of the road.
    std::string pngDir;
    std::function<void(const std::string& line)> print;
    /// Before the server starts: its roads set for a player of a given past.
    std::function<void(localserver::LocalServer&)> prepare;
    /// Once the home screen has entered, before its greeting dialogs are answered: the caller's
    /// own touches (false: the road stops there).
    std::function<bool(const HomeStretch&)> atHome;
    /// Each frame of the battle before the automatic player acts: true when the caller took the
    /// frame for its own touches.
    std::function<bool(BattleScene&)> inBattle;
};

struct JourneyResult {
    bool ok = false;
    std::string failedStep;          ///< the step that did not come about, when not ok
    std::vector<std::string> steps;  ///< the steps done, in order
    std::string battleResult;        ///< "win", "lose" or "" when no result came
    bool serverHoldsWin = false;  ///< side modes: the result the server's answer let show is a win
    bool markerShown = false;  ///< the home screen's marker of the city
    bool backHome = false;     ///< the home screen running with no dialog open
    // The tutorial journey:
    std::vector<int> guideGroups;      ///< the guide groups that ran, in the order they started
    std::vector<std::string> battles;  ///< "1000 win" for each battle fought
    /// The guide pointer that trapped the player (no tap ended it, or its target never could be
    /// touched): its step, its target and the picture of the screen; "" when none did. The road
    /// stops at it.
    std::string stuckPointer;
    bool forceGuideOver = false;  ///< FORCE_GUIDE_OVER came
    int redPoints = 0;            ///< red points the home screen shows at the end
    // The side-mode journey:
    bool placedByTouches = false;  ///< the troop placement was on screen and left by its start
    std::string hud;               ///< the HUD the fight ran under: "arena", "trial" or "other"
};

JourneyResult RunJourney(const JourneyOptions& options);

}  // namespace runner

// The runner's automatic player. It does only what a player can do in a battle: upgrade a
// barracks from its ring menu (paying the price and sending CAMP_UPDATE_EVENT), send soldiers
// from a barracks or the conveyor (ADD_SOLDIER_EVENT with the point the player would tap), and
// cast the hero's magic skills from their buttons once their cool-downs are over. It decides at fixed battle times from what the battle interface shows
// (force, troops, the barracks and their cool-downs), so a run replays exactly.
//
// Each decision counts as the player's operation, so the HUD's idle hints leave a playing
// policy alone.
//
// Policies: "steady" casts the hero's skills, sends soldiers while there is room for troops
// and, with the troops at their limit, raises barracks, keeping one soldier's price in hand;
// it also pauses the battle once from the HUD's pause button and continues from the dialog;
// "rush" only sends soldiers; "idle" does nothing.
#pragma once

#include "engine/base/Types.h"
#include "engine/core/Node.h"

namespace engine {
class Scene;
}

#include <functional>
#include <map>
#include <string>

namespace runner {

class AutoPlayer {
public:
    /// Seconds of battle time between two decisions.
    static constexpr double kDecisionGap = 0.5;
    /// Frames between two touches on a guide presentation (the time to read it).
    static constexpr int kGuideGap = 30;
    static constexpr int kGuideGiveUp = 10;
    /// Battle time of the steady policy's one pause.
    static constexpr double kPauseAt = 3;

    /// Reports each action as a line ("soldier 101 sent from barracks 1").
    AutoPlayer(std::string policy, std::function<void(const std::string&)> report);

    static bool IsPolicy(const std::string& name);

    /// One battle frame at battle time `time` (seconds since the scene's entry).
    void Step(double time);
    /// Before an army battle: presses the floor information's start, places units on the
    /// placement layer (the saved formation and, for the steady and rush policies, more
    /// soldiers while the force lasts) and presses its start. True while such a step is open.
    bool Place(engine::Scene* running, double time);
    /// Follows the tutorial guide, whatever the policy: while a speech, a pointer or a tip card
    /// holds the battle, every kGuideGap frames one real touch as a player gives it (on the
    /// speech, on the pointed area's centre, on the tip's confirm). A pointer that
    /// kGuideGiveUp taps do not end waits for something this battle cannot do: the runner
    /// closes it and says so, so that the run goes on. True while one is up; the player does
    /// nothing else then.
    bool FollowGuide(engine::Scene* running);
    /// The pointers FollowGuide has closed since this player was made.
    int GetPointersClosed() const { return m_pointersClosed; }

private:
    /// Steady policy: once, kPauseAt s into the fight (when `mayOpen`), taps the HUD's pause
    /// button when it is on screen, and kGuideGap frames later the dialog's continue. True while
    /// the dialog is up (the player does nothing else then).
    bool PauseOnce(double time, bool mayOpen);
    void Decide(double time);
    void CastHeroSkill();
    void SteerHero();
    /// The map point soldiers are sent to on this map.
    engine::Vec2 Target(int order);

    std::string m_policy;
    std::function<void(const std::string&)> m_report;
    double m_nextDecision = 0;
    std::map<int, double> m_campReady;  ///< barracks slot to the battle time it may send again
    double m_pipeReady = 0;
    int m_sent = 0;
    double m_placeAt = -1;  ///< battle time of the placement's start press
    int m_guideFrames = 0;  ///< frames a guide presentation has been up
    engine::WeakPtr<engine::Node> m_pointer;  ///< the pointer tapped last
    int m_pointerTaps = 0;
    bool m_bPausedOnce = false;  ///< the one pause was asked for
    int m_pauseFrames = 0;       ///< frames the pause dialog has been up
    int m_pointersClosed = 0;
};

}  // namespace runner

// The runner's automatic player. It does only what a player can do in a battle, and sends and
// builds only by touches on the battle's controls: it sends soldiers by a drag from a deploy
// button ("SoldierBtn_i") to the target, or by a tap on the button and then on the map, in turn,
// and from the conveyor's cards the same way; it builds on an empty barracks spot by a tap on
// the spot and two on the ring menu's entry, and raises a barracks by its arrow ("Button_up")
// and two taps on the picker's "btn_i". It casts the hero's magic skills once their cool-downs
// are over. It decides at fixed battle times from what the battle interface shows (force,
// troops, the barracks and their cool-downs), so a run replays exactly.
//
// The hero is played by touches as a player plays it: its skill buttons (and the map for an
// aimed skill), its portrait and a map tap, the switch button and the switch menu.
//
// Each decision counts as the player's operation, so the HUD's idle hints leave a playing
// policy alone.
//
// Policies: "steady" casts the hero's skills, sends soldiers while there is room for troops
// and, with the troops at their limit, raises barracks (or builds on an empty spot), keeping one
// soldier's price in hand; it also pauses the battle once from the HUD's pause button and
// continues from the dialog; "rush" only sends soldiers; "idle" does nothing.
#pragma once

#include "TouchInjector.h"

#include "engine/base/Types.h"
#include "engine/core/Node.h"


namespace engine {
class Scene;
}

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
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
    /// A guide pointer that traps the player: kGuideGiveUp taps on its area did not end it, or
    /// the guide ended its step because its target never could be touched.
    struct StuckPointer {
        std::string step;     ///< "guide 1000 step 8"
        std::string target;   ///< "\"SoldierBtn_2\" path 1 of screen 31"
        std::string why;      ///< what happened
        std::string picture;  ///< the PNG of the screen then ("" when none could be written)
        std::string Describe() const;
    };

    /// Follows the tutorial guide, whatever the policy: while a speech, a pointer or a tip card
    /// holds the battle, every kGuideGap frames one real touch as a player gives it (on the
    /// speech, on the pointed area's centre, on the tip's confirm). A pointer whose target
    /// cannot be touched holds nothing and is not tapped: the player plays on. While a request is
    /// out, a pointer is not tapped: the step it shows may end with the answer, however long the
    /// server takes. A pointer that kGuideGiveUp taps do not end is a trap: it is noted (with a
    /// picture of the screen), never closed, and the runs fail on it. True while one is up; the
    /// player does nothing else then.
    bool FollowGuide(engine::Scene* running);
    /// The trap met, once one was (FollowGuide taps nothing more then).
    const std::optional<StuckPointer>& GetStuckPointer() const { return m_stuck; }
    /// Where the picture of a trap goes; the temporary folder without one.
    void SetPictureDir(std::string dir) { m_pictureDir = std::move(dir); }

private:
    /// Notes the trap, pictures the screen and reports it.
    void NoteStuck(std::string step, std::string target, std::string why);
    /// Steady policy: once, kPauseAt s into the fight (when `mayOpen`), taps the HUD's pause
    /// button when it is on screen, and kGuideGap frames later the dialog's continue. True while
    /// the dialog is up (the player does nothing else then).
    bool PauseOnce(double time, bool mayOpen);
    /// A unit card that a tap meant for the map opened (the tap landed on a unit) is put away
    /// before the next decision, so that no later tap meant for the map sells the unit.
    void PutCardAway();
    void Decide(double time);

    // ---- deploying and building, by touches on the battle's controls --------------------------
    /// The conveyor: the cheapest whole card on the belt that the force pays, to the target.
    void DeployFromConveyor();
    /// The barracks: soldiers from the ready deploy buttons, then at most one ring or picker.
    void DeployFromBarracks(double time);
    /// One soldier from the deploy button of `slot` to the map point: a drag, or a tap on the
    /// button and one on the map, in turn. True when the button took the deployment.
    bool SendFromButton(int slot, const engine::Vec2& mapPoint);
    /// Taps the spot of an empty barracks: its ring menu opens for building `type` next time.
    bool OpenRing(int slot, int type);
    /// Taps the upgrade arrow of the slot's deploy button: its picker opens for option `option`.
    bool OpenPicker(int slot, int option);
    /// Confirms the choice of the ring or picker the last decision opened (two taps on its
    /// entry); closes it by a tap beside it when that does not go through. True when one was
    /// open: the decision then does nothing else.
    bool FinishMenu();

    /// Taps the first skill button whose skill is ready while the hero fights, and for an
    /// aimed skill the place of the hero's enemy.
    void CastHeroSkill();
    /// Taps the portrait when the hero does not hold the focus, then the place it should go.
    void SteerHero();
    /// With the current hero idle and none of its skills ready, taps the switch button when a
    /// living hero of the line-up has a skill ready; the next decision taps its entry, once the
    /// column has risen. True while a switch is under way (the menu takes every touch).
    bool StartHeroSwitch();
    bool FinishHeroSwitch();
    /// Whether a tap at the screen point reaches the battle field: on the screen and clear of
    /// the HUD's panels.
    bool IsOpenField(const engine::Vec2& screen) const;
    /// The screen point of a map point on the open field; the map is dragged first when the
    /// point is not. Nothing when even then it is not.
    std::optional<engine::Vec2> ShowOnField(const engine::Vec2& mapPoint);
    /// The map point soldiers are sent to on this map.
    engine::Vec2 Target(int order);
    /// A point of the soldiers' route to `goal` that a deploy control accepts (see Target).
    engine::Vec2 ReachableOnRoute(const engine::Vec2& goal);

    std::string m_policy;
    std::function<void(const std::string&)> m_report;
    double m_nextDecision = 0;
    std::map<int, double> m_campReady;  ///< barracks slot to the battle time it may send again
    int m_sent = 0;
    double m_placeAt = -1;  ///< battle time of the placement's start press
    int m_guideFrames = 0;  ///< frames a guide presentation has been up
    engine::WeakPtr<engine::Node> m_pointer;  ///< the pointer tapped last
    int m_pointerTaps = 0;
    bool m_bPausedOnce = false;  ///< the one pause was asked for
    std::uint64_t m_pauseSeen = 0;  ///< the loop's frame when the pause dialog was first seen
    std::optional<StuckPointer> m_stuck;
    std::string m_pictureDir;
    std::size_t m_givenUpSeen = 0;  ///< the guide's given-up steps when this player was made
    TouchInjector m_touches;
    int m_switchTo = 0;  ///< the line-up index whose menu entry the next decision taps
    int m_deploys = 0;  ///< deployments through the controls so far (drag or tap, in turn)
    struct PendingMenu {
        bool ring = false;  ///< the ring menu, else the upgrade picker
        int slot = 0;
        int choice = 0;  ///< ring: the type to build; picker: the option, 1 or 2
    };
    std::optional<PendingMenu> m_menu;
    std::map<int, engine::Vec2> m_routeTargets;  ///< route id to the point sent along it
};

}  // namespace runner

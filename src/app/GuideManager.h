// The driver of the scripted tutorial. It runs one guide group of the guide table at a time,
// step by step: a step that needs a screen broadcasts CHECK_GUIDE and waits until a screen of
// the step's module offers itself (H_GuideUI) with its root; the step's presentation (speech
// box, pointing finger, tip card or weak hint) reports back when the step is done. Beside this
// it answers whether a group is over (its completion conditions on the player's state), keeps
// the groups saved on the device under the storage key "guide", tells whether the forced
// tutorial is over and reports the guide's progress to the battle triggers.
#pragma once

#include "app/GameControl.h"
#include "app/config/guide_config.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/core/Node.h"
#include "engine/event/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class GuideManager : public GameControlSingleton<GuideManager, td::GameControlType::EnterMap> {
public:
    enum class GuideType { Speak = 1, UI = 2, Tips = 3, Weak = 4 };

    /// The group whose end ends the forced tutorial.
    static constexpr int LastForceGuide = 5;
    static constexpr int kDefaultPriority = 2;
    /// What the battle interface and the home scene ask for their weak hints with.
    static constexpr int kWeakPriority = 1;

    /// Names the step a presentation shows, so that the report of a step whose group was
    /// replaced or reset since is recognised as stale.
    struct StepTicket {
        std::uint64_t run = 0;
        int index = 0;
    };

    /// Init: the reset of every level.
    void ClearValue() override;
    /// No group, saved groups read again from storage, flags off, priority 0. The level-up
    /// mark is not touched (a logout clears it).
    void Init();

    /// The base-camp level reached whose level-up group is still to start (set by the player
    /// model, used and cleared by the home scene); it outlives scene switches and battle
    /// set-ups and goes at logout.
    void SetGuideLevelUp(std::optional<int> level) { m_levelUp.level = level; }
    std::optional<int> GetGuideLevelUp() const { return m_levelUp.level; }

    bool IsGuiding() const { return m_bGuideing; }
    int GetCurGuidePriority() const { return m_curGuidePriority; }
    /// A group runs and its current step points at a battle deploy button ("SoldierBtn...").
    bool IsGuidingSoldier() const;
    /// The last forced group counts as over.
    bool IsForceGuideOver() const;
    /// The battle's weak hints apply: not on the training map, and not once city 1003 is won.
    /// Asked only while a battle map is set up.
    bool ShouldWeakGuide() const;
    /// One of the group's completion conditions holds; false without an entry or conditions.
    bool IsGuideGroupOver(int id) const;
    /// Adds the group to the saved list and writes the key "guide" at once.
    void SaveGuideGroup(int id);
    /// The groups the key "guide" holds now.
    std::vector<int> GetSavedGroup() const;

    /// Starts the group at `priority` unless the tutorial is switched off, the group is over
    /// or has no entry; a running group is dropped without events.
    void StartGuideGroup(int id, int priority = kDefaultPriority);
    /// Starts the current step.
    void DoNextGuide();
    /// An open screen of module `uiId` offers itself with its root.
    void GuideUI(std::optional<td::UIModule> uiId, engine::Node* root);
    /// The current step is done.
    void UpdateGuide();
    /// The step the ticket names is done; a stale ticket changes nothing.
    void UpdateGuide(const StepTicket& ticket);
    /// No group any more: info and index cleared, not guiding, priority 0.
    void StopGuide();
    /// The presentation of the step the ticket names has gone without ending it (the screen it
    /// was shown on has left): the step waits for the next offer, which CHECK_GUIDE asks for.
    void OfferAgain(const StepTicket& ticket);
    /// A step ended because its target never could be touched: `what` names it ("guide 1000
    /// step 8 at ..."); kept for the whole run, so that a road that met one can say so.
    void NoteStepGivenUp(std::string what) { m_givenUp.push_back(std::move(what)); }
    const std::vector<std::string>& GetStepsGivenUp() const { return m_givenUp; }
    /// The single-step trigger action: shows the current step of the loaded group again. The
    /// id selects nothing; without a loaded group nothing happens.
    void StartUI(int id);

    /// Starts the first listed group that is not over, when `priority` is above the running
    /// group's (0 when none runs); the search ends at that group either way.
    static void H_StartGuideGroup(int group, int priority = kDefaultPriority);
    static void H_StartGuideGroup(const std::vector<int>& groups, int priority = kDefaultPriority);
    /// An open screen's offer (GetInstance()->GuideUI).
    static void H_GuideUI(std::optional<td::UIModule> uiId, engine::Node* uiRoot);

    /// Fills the triggers' guide links and the map-point lookup of the guide targets (the game's
    /// start-up calls it; tests that run the real guide with triggers too).
    static void InstallLinks();

    std::optional<int> GetCurGuideGroup() const { return m_curGuideGroup; }
    std::optional<int> GetCurGuideIdx() const { return m_curGuideIdx; }
    /// The current step of the running copy, or null.
    const config::GuideStep* GetCurStep() const;
    bool IsWaitingForContinue() const { return m_bIsPause; }
    StepTicket GetStepTicket() const { return {m_run, m_curGuideIdx.value_or(0)}; }

private:
    friend class GameControlSingleton<GuideManager, td::GameControlType::EnterMap>;
    GuideManager();

    bool ConditionHolds(int group, const config::GuideCondition& condition) const;
    /// The GUIDE_CONTINUE listener, registered again on a new dispatcher.
    void ListenForContinue();
    void OnContinue();

    /// The level-up mark lives at the login level: scene switches and battles keep it.
    struct LevelUpMark : GameControl {
        LevelUpMark() : GameControl(td::GameControlType::Login) {}
        void ClearValue() override { level.reset(); }
        std::optional<int> level;
    };

    std::vector<int> m_savedGroup;
    std::optional<int> m_curGuideGroup;
    std::optional<int> m_curGuideIdx;
    std::optional<config::GuideGroup> m_curGuideInfo;
    bool m_bGuideing = false;
    bool m_didGuide = false;
    bool m_bIsPause = false;
    int m_curGuidePriority = 0;
    std::uint64_t m_run = 0;  ///< counts group starts and resets
    LevelUpMark m_levelUp;
    engine::Ptr<engine::EventListenerCustom> m_continueListener;
    std::vector<std::string> m_givenUp;  ///< outlives resets
};

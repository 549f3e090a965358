// The tutorial guide (so far the part the UI toolkit reads): the finished guide groups saved on
// the device, whether the forced tutorial is over, and the base level reached whose level-up
// guide is still pending.
#pragma once

#include "app/GameControl.h"
#include "app/utils/constants/UiEnums.h"

#include <optional>
#include <set>
#include <vector>

namespace engine {
class Node;
}

class GuideManager : public GameControlSingleton<GuideManager, td::GameControlType::EnterMap> {
public:
    /// The last group of the forced tutorial.
    static constexpr int LastForceGuide = 5;

    /// No pending level-up guide; the finished groups read again from the "guide" mark.
    void ClearValue() override;

    /// True once the last forced group (LastForceGuide) is saved as finished.
    bool IsForceGuideOver() const;
    /// The finished guide groups, as saved.
    const std::set<int>& GetFinishedGroups() const { return m_finished; }

    /// Remembers a base level just reached, replacing an earlier one.
    void SetGuideLevelUp(int baseLevel) { m_guideLevelUp = baseLevel; }
    std::optional<int> GetGuideLevelUp() const { return m_guideLevelUp; }
    void ClearGuideLevelUp() { m_guideLevelUp.reset(); }

    /// True while a guide group runs; no guide groups run yet.
    bool IsGuiding() const { return false; }

    /// Offers an open window (by its module id) to the running guide step, which may put its
    /// arrow, hint or speech layer over `uiRoot`. No guide steps run yet: nothing happens.
    static void H_GuideUI(std::optional<td::UIModule> uiId, engine::Node* uiRoot);
    /// Starts the first listed guide group not finished yet when `priority` is above that of
    /// the guide running. No guide groups run yet: nothing starts.
    static void H_StartGuideGroup(const std::vector<int>& groups, int priority = 2);

private:
    friend class GameControlSingleton<GuideManager, td::GameControlType::EnterMap>;
    GuideManager();

    std::set<int> m_finished;
    std::optional<int> m_guideLevelUp;
};

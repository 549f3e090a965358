// The home scene's bar of one main-line task: its target text, a claim button once it is done,
// a go-to button while it has a go-to target, and, for new players, a pointing finger.
#pragma once

#include "app/info/TaskInfoManager.h"
#include "engine/core/Node.h"
#include "engine/nodes/Sprite.h"

#include <optional>

namespace engine {
class Label;
namespace ui {
class Button;
}
}  // namespace engine

class TaskBar : public engine::Sprite {
public:
    static constexpr float kWeakGuideInterval = 8;
    static constexpr int kWeakGuideBelowLevel = 8;

    /// The bar, empty and enabled, its button hidden.
    static engine::Ptr<TaskBar> create();

    /// Shows the player's task of that id; hides and disables the bar when there is none.
    void SetData(int taskId);
    /// The button: claims the award of a completed task, or opens the task's target.
    void OnClicked();
    /// One tick of the weak guide: the finger on the button while nothing else guides.
    void WeakGuide();

    bool IsEnabled() const { return m_bEnabled; }
    bool IsGuiding() const { return m_bGuiding; }
    engine::ui::Button* GetButton() const { return m_button.get(); }
    engine::Label* GetTargetLabel() const { return m_target.get(); }
    engine::Node* GetFirstEffect() const { return m_effect1.get(); }
    engine::Node* GetSecondEffect() const { return m_effect2.get(); }

    void onEnter() override;
    void onExit() override;

private:
    std::optional<TaskData> m_task;
    bool m_bEnabled = true;
    bool m_bGuiding = false;
    engine::TimerHandle m_weakGuide;
    engine::Ptr<engine::Sprite> m_decoration;
    engine::Ptr<engine::Node> m_effect1;
    engine::Ptr<engine::Node> m_effect2;
    engine::Ptr<engine::Label> m_target;
    engine::Ptr<engine::ui::Button> m_button;
};

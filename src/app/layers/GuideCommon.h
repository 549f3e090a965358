// What the four guide presentations share: the panel they place everything in, the guide step
// as a target lookup, and the one pause each of them holds on the scene it is shown on.
#pragma once

#include "app/GuideManager.h"
#include "app/config/guide_config.h"
#include "app/utils/LayoutUtils.h"
#include "engine/core/Node.h"

namespace guide {

/// The panel "Panel_content" of the layout EmptyLayer (the 1136 x 640 design area), added to
/// `layer`, scaled by the layout scale and centred on the screen; screen positions are converted
/// into it.
engine::Node* AddContentPanel(engine::Node& layer);

/// The step's target as the guide-area lookup reads it (the first map point of `pos`).
td::GuideTarget TargetOf(const config::GuideStep& step);

/// The running scene the guide layers are added to (the incoming scene of a transition).
engine::Node* RunningScene();
/// Adds the layer to the running scene at `zOrder` when its target was `found`; whether it was
/// added.
bool AddToRunningScene(const engine::Ptr<engine::Node>& layer, bool found, td::ZORDER zOrder);

/// Whether a touch at `screenPoint` can reach `target`: the target is on a running scene, it and
/// its ancestors are shown and not scaled to nothing, the point lies on the screen, and no
/// touch-swallowing mask (of a dialog above it, or of a screen's entry) is drawn above it.
bool CanBeTouched(const engine::Node& target, engine::Vec2 screenPoint);
/// Whether a mask that swallows every touch is drawn above `target`.
bool IsCoveredByMask(const engine::Node& target);

/// Removes the layer and reports its step, `delay` seconds later (the layer waits on the scene
/// meanwhile) or at once.
void RemoveAndReport(engine::Node& layer, GuideManager::StepTicket ticket, double delay);

/// One pause request on the running game scene, given back to the same scene once; a scene
/// that has gone takes its counter with it.
class ScenePause {
public:
    void Take();
    void Release();
    bool IsHeld() const { return m_held; }

private:
    engine::WeakPtr<engine::Node> m_scene;
    bool m_held = false;
};

}  // namespace guide

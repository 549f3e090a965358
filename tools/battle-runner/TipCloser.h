// The top panel's tips closed as a player closes them once they are read, in the runner's
// battles and on the journey.
#pragma once

#include "app/layers/battle/BattleTipDlgs.h"
#include "app/utils/LayoutUtils.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/event/EventDispatcher.h"

#include <cstdint>
#include <functional>
#include <string>

namespace runner {

/// Closes the top panel's tips as a player does once they are read: the new-enemy dialog by
/// its button, the counter chart by a tap beside it; one tap every half second of frames.
class TipCloser {
public:
    /// True while a tip is open (its tap given when due).
    bool Step(engine::Scene& scene, const std::function<void(const std::string&)>& report) {
        engine::Node* button = nullptr;
        bool open = false;
        for (const auto& child : scene.getChildren()) {
            if (auto* enemy = dynamic_cast<EnemyDescDlg*>(child.get())) {
                open = true;
                button = enemy->GetUIRoot() ? td::FindNode(enemy->GetUIRoot(), "Button_next")
                                            : nullptr;
            } else if (auto* chart = dynamic_cast<RestrainDlg*>(child.get())) {
                open = open || !chart->IsClosing();
            }
        }
        if (!open) {
            m_frames = 0;
            return false;
        }
        if (m_frames++ % 30 == 0) {
            engine::Vec2 at{20, 20};  // beside the chart
            if (button) {
                const engine::Size size = button->getContentSize();
                at = button->convertToWorldSpace({size.width / 2, size.height / 2});
            }
            report(button ? "the new-enemy tip is read" : "the counter chart is closed");
            auto* input = engine::Director::getInstance()->getEventDispatcher();
            input->dispatchTouchBegan(1, at);
            input->dispatchTouchEnded(1, at);
        }
        return true;
    }

private:
    std::uint64_t m_frames = 0;
};

}  // namespace runner

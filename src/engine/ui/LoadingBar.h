// LoadingBar: a horizontal bar picture shown from a fixed end up to a percentage (loading
// screens, health, experience).
#pragma once

#include "engine/ui/Widget.h"

#include <string>

namespace engine {
class ProgressTimer;
}

namespace engine::ui {

class LoadingBar : public Widget {
public:
    /// The end that stays fixed while the bar grows.
    enum class Direction { Left, Right };

    LoadingBar() = default;
    static Ptr<LoadingBar> create(const std::string& fileOrFrame, float percent = 0.f);

    void loadTexture(const std::string& fileOrFrame);
    /// 0..100 (clamped).
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return m_direction; }

private:
    void refreshBar();

    Ptr<ProgressTimer> m_bar;
    float m_percent = 0.f;
    Direction m_direction = Direction::Left;
};

}  // namespace engine::ui

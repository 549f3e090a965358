// Slider: a bar picture, a progress picture over it up to the percentage, and a thumb that the
// player drags (or taps to) along the bar (volume settings, quantity pickers).
#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <string>

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

namespace engine::ui {

class Slider : public Widget {
public:
    using PercentCallback = std::function<void(Slider*, float percent)>;

    Slider();
    static Ptr<Slider> create(const std::string& bar, const std::string& progress,
                              const std::string& thumb);

    void loadTextures(const std::string& bar, const std::string& progress,
                      const std::string& thumb);
    /// 0..100 (clamped); does not tell the listener.
    void setPercent(float percent);
    float getPercent() const { return m_percent; }
    /// Called whenever a touch changes the percentage.
    void addEventListener(PercentCallback callback) { m_percentCallback = std::move(callback); }

    bool hitTest(const Vec2& worldPoint) const override;
    bool touchBegan(const Vec2& worldPoint) override;
    void touchMoved(const Vec2& worldPoint) override;

private:
    void placeThumb();
    void followTouch(const Vec2& worldPoint);

    Ptr<Sprite> m_bar;
    Ptr<ProgressTimer> m_progress;
    Ptr<Sprite> m_thumb;
    float m_percent = 0.f;
    PercentCallback m_percentCallback;
};

}  // namespace engine::ui

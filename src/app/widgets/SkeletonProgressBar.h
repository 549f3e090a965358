// A fill bar whose fill is a looping skeletal animation sliding in from the left inside a
// clipped box: at 0 % the fill lies wholly left of the box, at 100 % it covers it. Each new
// percentage starts a 0.8 s slide from where the fill is, so the bar ends at the value set last.
#pragma once

#include "engine/core/Node.h"

#include <optional>
#include <string>

namespace engine {
class ClippingRectangleNode;
}

class SkeletonProgressBar : public engine::Node {
public:
    static constexpr float kSlideTime = 0.8f;
    static constexpr float kArtWidth = 85;  ///< the fill artwork's own size
    static constexpr float kArtHeight = 20;
    static constexpr int kSlideTag = 7701;

    /// `file`: the fill skeleton; `background`: an optional picture that moves with the fill.
    static engine::Ptr<SkeletonProgressBar> create(const std::string& file, engine::Size size,
                                                   const std::optional<std::string>& background = {});
    SkeletonProgressBar(const std::string& file, engine::Size size,
                        const std::optional<std::string>& background);

    void SetPercent(float percent);
    float GetPercent() const { return m_percent; }
    /// The node that slides (the fill and the background move with it).
    engine::Node* GetFillNode() const { return m_fill.get(); }

private:
    engine::Size m_size;
    float m_percent = 0;
    engine::Ptr<engine::ClippingRectangleNode> m_clip;
    engine::Ptr<engine::Node> m_fill;
};

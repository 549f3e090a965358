// A bar picture with rounded ends shown filled to a percentage: a copy of the picture slides
// inside a mask of the same picture, so both ends stay rounded.
#pragma once

#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Sprite.h"

#include <string>

class RoundProgressBar : public engine::ClippingNode {
public:
    static constexpr float kAlphaThreshold = 0.3f;

    /// The bar of picture `file`, full; its origin is the picture's lower left corner.
    static engine::Ptr<RoundProgressBar> create(const std::string& file);

    /// Shows the bar filled to `percent`; the value is kept as given (a rating of 120 reads
    /// back 120), only the drawing is held within 0..100.
    void SetPercent(double percent);
    double GetPercent() const { return m_percent; }
    engine::Sprite* GetContent() const { return m_content.get(); }

private:
    engine::Ptr<engine::Sprite> m_content;
    float m_width = 0;
    double m_percent = 100;
};

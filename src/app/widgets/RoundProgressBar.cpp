/*
 * Builds a clipping node whose stencil and content are two sprites of one picture, and shows a
 * percentage by moving only the content.
 */
#include "app/widgets/RoundProgressBar.h"

#include <algorithm>

engine::Ptr<RoundProgressBar> RoundProgressBar::create(const std::string& file) {
    auto bar = engine::make<RoundProgressBar>();
    auto stencil = engine::Sprite::create(file);
    stencil->setAnchorPoint({0, 0});
    bar->setStencil(stencil);
    bar->setAlphaThreshold(kAlphaThreshold);
    bar->m_width = stencil->getContentSize().width;
    bar->setContentSize(stencil->getContentSize());
    bar->m_content = engine::Sprite::create(file);
    bar->m_content->setAnchorPoint({0, 0});
    bar->addChild(bar->m_content);
    return bar;
}

void RoundProgressBar::SetPercent(double percent) {
    m_percent = percent;
    // Beyond 100 the copy would leave the mask's left end empty; below 0 it shows nothing.
    const double drawn = std::clamp(percent, 0.0, 100.0);
    // At width 200 and 75 percent the copy sits at x -50, so the bar appears filled up to 150.
    m_content->setPositionX(-m_width * static_cast<float>(1 - drawn / 100));
}

/*
 * Shows part of a picture through a ProgressTimer child; percent and direction are kept in the
 * widget, and refreshBar pushes them to that child.
 */
#include "engine/ui/LoadingBar.h"

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>

namespace engine::ui {

Ptr<LoadingBar> LoadingBar::create(const std::string& fileOrFrame, float percent) {
    auto bar = make<LoadingBar>();
    bar->loadTexture(fileOrFrame);
    bar->setPercent(percent);
    return bar;
}

void LoadingBar::loadTexture(const std::string& fileOrFrame) {
    if (m_bar) {
        removeChild(m_bar.get());
    }
    m_bar = ProgressTimer::create(Sprite::create(fileOrFrame));
    m_bar->setType(ProgressTimer::Type::Bar);
    m_bar->setBarChangeRate({1.f, 0.f});
    m_bar->setAnchorPoint({0.f, 0.f});
    addChild(m_bar);
    setContentSize(m_bar->getContentSize());
    // The new timer has not been given the stored percent and direction yet, so they are applied
    // again.
    refreshBar();
}

void LoadingBar::setPercent(float percent) {
    m_percent = std::clamp(percent, 0.f, 100.f);
    refreshBar();
}

void LoadingBar::setDirection(Direction direction) {
    m_direction = direction;
    refreshBar();
}

void LoadingBar::refreshBar() {
    // Before loadTexture a setter only stores its value; loading applies it.
    if (!m_bar) {
        return;
    }
    m_bar->setMidpoint({m_direction == Direction::Left ? 0.f : 1.f, 0.5f});
    m_bar->setPercentage(m_percent);
}

}  // namespace engine::ui

/*
 * Turns touches on a bar picture into a percentage and shows it with a thumb and a progress fill.
 * A touch goes through the base class first, then followTouch maps its x to a value, setPercent
 * clamps it and placeThumb moves both pictures. m_percent is the single state behind them, so they
 * can't disagree.
 */
#include "engine/ui/Slider.h"

#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"

#include <algorithm>
#include <climits>

namespace engine::ui {

Slider::Slider() {
    setTouchEnabled(true);
}

Ptr<Slider> Slider::create(const std::string& bar, const std::string& progress,
                           const std::string& thumb) {
    auto s = make<Slider>();
    s->loadTextures(bar, progress, thumb);
    return s;
}

void Slider::loadTextures(const std::string& bar, const std::string& progress,
                          const std::string& thumb) {
    // Dropping the old pictures first lets this be called again on a live slider; m_percent
    // survives, and placeThumb at the end shows it on the new ones.
    removeAllChildren();
    m_bar = Sprite::create(bar);
    m_bar->setAnchorPoint({0.f, 0.f});
    addChild(m_bar, INT_MIN + 1);
    // The bar defines the widget's size, and this must come before the progress picture is placed
    // at half that height.
    setContentSize(m_bar->getContentSize());
    m_progress = ProgressTimer::create(Sprite::create(progress));
    m_progress->setType(ProgressTimer::Type::Bar);
    m_progress->setBarChangeRate({1.f, 0.f});
    m_progress->setMidpoint({0.f, 0.5f});
    m_progress->setAnchorPoint({0.f, 0.5f});
    m_progress->setPosition(0.f, getContentSize().height * 0.5f);
    addChild(m_progress, INT_MIN + 2);
    m_thumb = Sprite::create(thumb);
    addChild(m_thumb, INT_MIN + 3);
    placeThumb();
}

void Slider::setPercent(float percent) {
    m_percent = std::clamp(percent, 0.f, 100.f);
    placeThumb();
}

void Slider::placeThumb() {
    // Before the textures are loaded there is nothing to move; the percentage is kept until then.
    if (!m_thumb) {
        return;
    }
    const Size& s = getContentSize();
    m_thumb->setPosition(s.width * m_percent / 100.f, s.height * 0.5f);
    m_progress->setPercentage(m_percent);
}

// The thumb sticks out of the bar; touching it counts too.
bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) {
        return true;
    }
    if (!m_thumb || !isVisibleInTree()) {
        return false;
    }
    // The thumb is a child, so its box is compared in the slider's own space.
    return m_thumb->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

bool Slider::touchBegan(const Vec2& worldPoint) {
    if (!Widget::touchBegan(worldPoint)) {
        return false;
    }
    followTouch(worldPoint);
    return true;
}

void Slider::touchMoved(const Vec2& worldPoint) {
    Widget::touchMoved(worldPoint);
    // The base call may let a scroll view cancel the press; the value then stays where it was.
    if (isTouchActive()) {
        followTouch(worldPoint);
    }
}

void Slider::followTouch(const Vec2& worldPoint) {
    float width = getContentSize().width;
    if (width <= 0.f) {
        return;
    }
    float x = convertToNodeSpace(worldPoint).x;
    // With a width of 200, x = 50 gives 25; x = -10 gives -5, which setPercent clamps to 0.
    setPercent(x / width * 100.f);
    if (m_percentCallback) {
        auto callback = m_percentCallback;
        callback(this, m_percent);
    }
}

}  // namespace engine::ui

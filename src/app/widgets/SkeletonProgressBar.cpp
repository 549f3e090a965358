/*
 * Moves a fill node sideways under a clipping rectangle to show a percentage. The constructor
 * nests the nodes as clip, then fill, then artwork and optional background, so moving the fill
 * carries both; SetPercent only starts a slide of that node. m_percent takes the new value at
 * once, so GetPercent runs ahead of the picture while the slide lasts.
 */
#include "app/widgets/SkeletonProgressBar.h"

#include "engine/action/Actions.h"
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/Sprite.h"
#include "native/SkeletonUnit.h"

engine::Ptr<SkeletonProgressBar> SkeletonProgressBar::create(
    const std::string& file, engine::Size size, const std::optional<std::string>& background) {
    return engine::make<SkeletonProgressBar>(file, size, background);
}

SkeletonProgressBar::SkeletonProgressBar(const std::string& file, engine::Size size,
                                         const std::optional<std::string>& background)
    : m_size(size) {
    setContentSize(size);
    m_clip = engine::ClippingRectangleNode::create(engine::Rect(0, 0, size.width, size.height));
    addChild(m_clip);
    m_fill = engine::Node::create();
    m_fill->setPosition(-size.width, 0);
    m_clip->addChild(m_fill);
    const float scaleX = size.width / kArtWidth;
    const float scaleY = size.height / kArtHeight;
    // Without the artwork the bar still slides, showing just the background if one is given.
    if (engine::Ptr<native::SkeletonUnit> art = native::SkeletonUnit::create(file)) {
        art->setScale(scaleX, scaleY);
        art->setPosition(size.width / 2, size.height / 2);
        art->PlayAni("animation", true);
        m_fill->addChild(art, 1);
    }
    if (background) {
        engine::Ptr<engine::Sprite> image = engine::Sprite::create(*background);
        const float width = image->getContentSize().width;
        // Keeps a picture of zero width from causing a division by zero.
        if (width > 0) {
            image->setScale(size.width / (width * scaleX));
        }
        image->setAnchorPoint({0, 0});
        image->setPosition(3, 0);
        m_fill->addChild(image, 0);
    }
}

void SkeletonProgressBar::SetPercent(float percent) {
    m_percent = percent;
    // With a width of 200, 25 percent gives x -150, which leaves the right 50 units of the fill
    // inside the box.
    const engine::Vec2 target(-m_size.width * (1 - percent / 100), m_fill->getPositionY());
    // Moves stack, so the slide still running gives way: the bar ends where the last call says.
    m_fill->stopActionByTag(kSlideTag);
    engine::Ptr<engine::MoveTo> slide = engine::MoveTo::create(kSlideTime, target);
    slide->setTag(kSlideTag);
    m_fill->runAction(slide);
}

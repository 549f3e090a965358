/*
 * Builds the mask in one step, with its touch listener bound to the mask node, so that the
 * listener's priority follows the mask's place in the scene graph.
 */
#include "app/layers/MaskLayer.h"

#include "app/utils/IconUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

engine::Ptr<MaskLayer> MaskLayer::create(std::uint8_t alpha, bool bHaveBg) {
    auto mask = engine::make<MaskLayer>();
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    mask->setColor({td::WIN_COLOR.r, td::WIN_COLOR.g, td::WIN_COLOR.b});
    mask->setOpacity(alpha);
    mask->setContentSize({screen.width + 2 * m_xOffset, screen.height + 2 * m_yOffset});
    if (bHaveBg) {
        mask->bg = engine::Sprite::create(kBgFile);
        const float pictureWidth = mask->bg->getContentSize().width;
        // A picture without width keeps its own scale, which avoids a division by zero.
        if (pictureWidth > 0) {
            mask->bg->setScale(screen.width / pictureWidth);
        }
        // The offsets are added because the mask's origin lies 800 px left of and below the
        // screen's corner; without them the picture would sit off centre.
        mask->bg->setPosition(screen.width / 2 + m_xOffset, screen.height / 2 + m_yOffset);
        mask->addChild(mask->bg);
    }
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, mask.get());
    return mask;
}

void MaskLayer::SetBg(const std::string& file) {
    td::setTexture(bg.get(), file);
}

/*
 * Turns a touch on an icon into a tooltip bubble that hangs in the running scene, outside the
 * icon's own node tree. The listener set up in onEnter tests the touch and calls onTouchBegan,
 * which builds a fresh bubble around the stored content; a lifted or cancelled touch and the
 * icon's exit go through onTouchEnded, which takes the bubble away. m_bubble is the state they
 * share and is null while no bubble is up.
 */
#include "app/widgets/RichIcon.h"

#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"

#include <algorithm>

engine::Ptr<RichIcon> RichIcon::create(const std::string& file, Content content, float uiScale,
                                       bool bGray) {
    auto icon = engine::make<RichIcon>();
    icon->setTexture(file);
    if (bGray) {
        icon->setColor(td::GRAY);
    }
    icon->m_uiScale = uiScale;
    icon->m_content = std::move(content);
    return icon;
}

// A bubble already on screen stays as it is; the new content is read at the next touch.
void RichIcon::SetContent(Content content) {
    m_content = std::move(content);
}

void RichIcon::onEnter() {
    engine::Sprite::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        if (!td::IsVisible(this)) {
            return false;
        }
        // The bounding box is in the parent's space, so the touch is converted to that space too.
        if (!getBoundingBox().containsPoint(getParent()->convertToNodeSpace(touch.getLocation()))) {
            return false;
        }
        onTouchBegan();
        return true;
    };
    touches->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { onTouchEnded(); };
    // A cancelled touch ends its bubble too.
    touches->onTouchCancelled = [this](engine::Touch&, engine::EventTouch&) { onTouchEnded(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void RichIcon::onExit() {
    // The bubble is a child of the scene, so it would outlast the icon without this call.
    onTouchEnded();
    // A text survives the exit but a node is let go: after re-entering, the icon shows no bubble
    // until SetContent supplies a new node.
    if (auto* node = std::get_if<engine::Ptr<engine::Node>>(&m_content)) {
        node->reset();
    }
    engine::Sprite::onExit();
}

void RichIcon::onTouchBegan() {
    onTouchEnded();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        return;
    }
    engine::Ptr<engine::Node> content;
    if (const auto* text = std::get_if<std::string>(&m_content)) {
        content = td::CreateLabel(*text, td::WHITE, 22);
    } else {
        content = std::get<engine::Ptr<engine::Node>>(m_content);
    }
    if (!content) {
        return;
    }
    content->removeFromParent(false);  // a node shown before sits in the old bubble
    const engine::Size inner = content->getContentSize();
    const float width = std::clamp(inner.width + 40, 120.f, 1000.f);
    const float height = std::clamp(inner.height + 50, 80.f, 500.f);
    m_bubble = engine::Scale9Sprite::create(kBubbleFile, {30, 45, 20, 40});
    m_bubble->setContentSize({width, height});
    // Puts the anchor 60 units from the right edge, whatever the width: 0.5 at width 120, 0.8 at
    // width 300. Wider bubbles therefore grow to the left.
    m_bubble->setAnchorPoint({1 - 60 / width, 0});
    const engine::Vec2 at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    m_bubble->setPosition(at.x, at.y + 60 * m_uiScale);
    m_bubble->setScale(m_uiScale);
    content->setAnchorPoint({0.5f, 0});
    td::AddRelaPos(m_bubble.get(), content, 1, {0.5f, 32 / height});
    scene->addChild(m_bubble, td::toInt(td::ZORDER::Info));
}

void RichIcon::onTouchEnded() {
    if (m_bubble) {
        m_bubble->removeFromParent();
        m_bubble.reset();
    }
}

/*
 * Shows the hero's portrait as a battle button that switches the focus on the hero and plays a
 * cooldown while the hero is unavailable. Touches reach the tap handler only while the button is
 * enabled. Starting a cooldown disables it and runs a radial shade down to zero, and the end of
 * that action enables it again. The shade's tagged action is also the only record that a cooldown
 * is running.
 */
#include "app/layers/battle/HeroButton.h"

#include "app/GameDataManager.h"
#include "app/actor/Hero.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kCDActionTag = 71;
constexpr std::uint8_t kShadeOpacity = 180;

}  // namespace

engine::Ptr<HeroButton> HeroButton::create(const HeroInfo& heroInfo) {
    return engine::make<HeroButton>(heroInfo);
}

// The portrait sets the button's size, and the layers are centred on it by rising z-order: shade,
// border, dead mark, glow. The glow is thus drawn over the others.
HeroButton::HeroButton(const HeroInfo& heroInfo) {
    const std::string portrait = heroInfo.head + ".png";
    setTexture(portrait);
    setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = getContentSize();
    const engine::Vec2 centre{size.width / 2, size.height / 2};

    // A black, part-transparent copy of the portrait, so the shade has exactly the portrait's
    // outline.
    auto shade = engine::Sprite::create(portrait);
    shade->setColor({0, 0, 0});
    shade->setOpacity(kShadeOpacity);
    m_shade = engine::ProgressTimer::create(shade);
    m_shade->setType(engine::ProgressTimer::Type::Radial);
    m_shade->setReverseDirection(true);
    m_shade->setPercentage(0);
    m_shade->setPosition(centre);
    addChild(m_shade, 1);

    m_border = engine::Sprite::create(kBorderPrefix +
                                      std::to_string(td::toInt(heroInfo.career)) + ".png");
    m_border->setPosition(centre);
    addChild(m_border, 2);

    m_deadMark = engine::Sprite::create(kDeadMark);
    m_deadMark->setPosition(centre);
    m_deadMark->setVisible(false);
    addChild(m_deadMark, 3);

    m_glow = engine::Sprite::create(kGlow);
    m_glow->setPosition(centre);
    addChild(m_glow, 4);
}

void HeroButton::onEnter() {
    engine::Sprite::onEnter();
    // Guards against registering a second listener; onExit clears the pointer so that a later
    // enter registers anew.
    if (m_listener) {
        return;
    }
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        // A refused touch isn't swallowed, so while the button is disabled or hidden the tap can
        // go on to listeners below.
        return m_bEnable && isRunning() && isVisibleInTree() &&
               isTouchInNode(*this, convertToNodeSpace(t.getLocation()));
    };
    // Released anywhere, the tap counts: the finger began on the portrait.
    touch->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { _OnTap(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touch, this);
    m_listener = touch;
}

void HeroButton::onExit() {
    if (m_listener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(m_listener);
        m_listener = nullptr;
    }
    engine::Sprite::onExit();
}

void HeroButton::_OnTap() {
    GameDataManager* battle = GameDataManager::GetInstance();
    Hero* hero = battle->GetCurHero();
    if (!hero) {
        return;  // the dead hero has left the map and waits to come back
    }
    // The hero's own state decides, not the glow: in an active move the focus is dropped,
    // otherwise the hero takes it.
    if (hero->GetActiveMove()) {
        battle->SetFocusNode(nullptr);
    } else {
        battle->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(hero->getPtr()));
    }
}

void HeroButton::SetSelected(bool selected) {
    m_glow->setVisible(selected);
}

bool HeroButton::IsSelected() const {
    return m_glow->isVisible();
}

void HeroButton::setEnable(bool enabled) {
    // Calls that change nothing end here, so tint and dead mark are touched only on a real change.
    if (enabled == m_bEnable) {
        return;
    }
    m_bEnable = enabled;
    setColor(enabled ? td::WHITE : td::BTN_PRESSED_COLOR);
    m_deadMark->setVisible(!enabled);
}

void HeroButton::PlayCD(double total, double cur) {
    setEnable(false);
    // An older countdown must go first, or its callback would enable the button before the new one
    // ends.
    m_shade->stopActionByTag(kCDActionTag);
    const double left = std::max(0.0, cur);
    // The shade starts at the share still left: total 20 and cur 5 give 25 percent, run down in 5
    // seconds. A total of 0 or less shows no shade, yet the button still waits out the time left.
    const float from = total > 0 ? float(std::clamp(left / total, 0.0, 1.0) * 100) : 0.f;
    m_shade->setPercentage(from);
    // The callback holds the button weakly: the button owns the shade that runs the action, so a
    // strong pointer would keep the button alive through its own child.
    engine::WeakPtr<engine::Node> weak = getPtr();
    auto run = engine::Sequence::create(
        engine::ProgressFromTo::create(float(left), from, 0),
        engine::CallFunc::create([weak] {
            if (auto self = std::static_pointer_cast<HeroButton>(weak.lock())) {
                self->setEnable(true);
            }
        }));
    // The tag goes on the whole sequence, which lets a restart stop the sweep and the callback
    // together and lets IsPlayingCD find them.
    run->setTag(kCDActionTag);
    m_shade->runAction(run);
}

bool HeroButton::IsPlayingCD() const {
    return m_shade->getActionByTag(kCDActionTag) != nullptr;
}

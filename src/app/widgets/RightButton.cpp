/*
 * Runs a press as a chain of steps with UI input locked. The touch listener accepts a touch inside
 * the circle and calls Press on release; Press starts the press animation, whose completion
 * handler from SetupEffect runs the callback, goes back to idle and calls PressDone. When no
 * animation can play, Press runs the callback and PressDone itself. m_pressing records that this
 * button holds the lock, so onExit knows whether to release it.
 */
#include "app/widgets/RightButton.h"

#include "app/ModuleControl.h"
#include "app/utils/SoundUtil.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "native/SkeletonUnit.h"

#include <utility>

engine::Ptr<RightButton> RightButton::create(const std::string& effectFile,
                                             std::function<void()> callback) {
    return engine::make<RightButton>(effectFile, std::move(callback));
}

RightButton::RightButton(const std::string& effectFile, std::function<void()> callback)
    : m_callback(std::move(callback)) {
    loadTexture(kImage);
    setScale9Enabled(true);
    setContentSize({kSize, kSize});
    SetupEffect(effectFile);
}

void RightButton::SetupEffect(const std::string& file) {
    engine::Ptr<native::SkeletonUnit> effect = native::SkeletonUnit::create(file);
    // A plain node stands in when the skeleton fails to load, so m_effect is set either way; the
    // cast in Press then yields null and the press ends without an animation.
    m_effect = effect ? engine::Ptr<engine::Node>(effect) : engine::Node::create();
    m_effect->setPosition(kSize / 2, kSize / 2);
    addChild(m_effect, 1);
    if (!effect) {
        return;
    }
    effect->setTimeScale(kIdleSpeed);
    effect->PlayAni("animation_01", true);
    native::SkeletonUnit* self = effect.get();  // the handler dies with the node
    effect->registerSpineEventHandler(
        [this, self](const native::SpineEvent& event) {
            // The idle loop's completions arrive here as well and must not run the action.
            if (event.animation != "animation_02") {
                return;
            }
            if (m_callback) {
                m_callback();
            }
            self->setTimeScale(kIdleSpeed);
            self->PlayAni("animation_01", true);
            PressDone();
        },
        engine::AnimationEventKind::Complete);
}

void RightButton::UpdateEffect(const std::string& file) {
    if (m_effect) {
        m_effect->removeFromParent();
        m_effect.reset();
    }
    SetupEffect(file);
}

void RightButton::onEnter() {
    engine::ui::ImageView::onEnter();
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        if (!g_MC().GetEnableUI() || !getParent()) {
            return false;
        }
        const engine::Vec2 point = getParent()->convertToNodeSpace(touch.getLocation());
        const engine::Vec2 d = point - getPosition();
        // The square of the distance is compared with the square of the radius: an offset of (30,
        // 30) gives 1800 and counts, (40, 40) gives 3200 and is refused although it lies within
        // the 90 by 90 square.
        return d.x * d.x + d.y * d.y <= kRadiusSQ;
    };
    touches->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
        g_MC().UpdateOpTime();
        const std::string& only = g_MC().GetOnlyEnableName();
        // While one button's name is set, the others still swallow the touch but do not act on it.
        if (!only.empty() && only != getName()) {
            return;
        }
        Press();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void RightButton::onExit() {
    if (m_pressing) {
        m_pressing = false;
        g_MC().SetEnableUI(true);
    }
    engine::ui::ImageView::onExit();
}

void RightButton::Press() {
    g_MC().SetEnableUI(false);
    m_pressing = true;
    auto* effect = dynamic_cast<native::SkeletonUnit*>(m_effect.get());
    G_SoundUtil().PlaySound(kPressSound, false);
    if (effect) {
        effect->setTimeScale(1);
    }
    if (!effect || !effect->PlayAni("animation_02", false)) {
        // Nothing to play: the press ends at once.
        if (m_callback) {
            m_callback();
        }
        PressDone();
    }
}

void RightButton::PressDone() {
    scheduleOnce(
        [this] {
            // Cleared only after the delay, so a button that leaves while waiting still unlocks
            // input in onExit.
            m_pressing = false;
            g_MC().SetEnableUI(true);
        },
        kEnableDelay, "enable");
}

/*
 * Plays one skeletal animation and calls OnAnimationDone once, by either of two paths: the
 * animation's completion event, or a scheduled call after entering when nothing could be played.
 * Subclasses continue from that hook, for instance with FadeAway.
 */
#include "app/layers/BannerLayer.h"

#include "app/layers/BaseDlg.h"
#include "app/utils/LayoutUtils.h"
#include "engine/action/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "native/SkeletonUnit.h"

BannerLayer::BannerLayer(const std::string& file) {
    engine::Ptr<engine::ui::Widget> root = LoadScreenLayout("EmptyLayer");
    addChild(root, 1);
    td::SetAutoScale(root.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* panel = engine::ui::LayoutLoader::find(*root, "Panel_content");
    if (!panel) {
        panel = root.get();
    }
    engine::Ptr<native::SkeletonUnit> skeleton = native::SkeletonUnit::create(file);
    // An empty node stands in for a failed load, so m_animation is never null and FadeAway still
    // runs and removes the layer.
    m_animation = skeleton ? engine::Ptr<engine::Node>(skeleton) : engine::Node::create();
    m_animation->setScale(1.5f);
    td::AddRelaPos(panel, m_animation, 1, {0.5f, 0.7f});
    if (skeleton && skeleton->PlayAni("animation", false)) {
        m_bPlayable = true;
        skeleton->registerSpineEventHandler(
            [this](const native::SpineEvent& event) {
                if (event.animation == "animation" && !m_bDone) {
                    m_bDone = true;
                    OnAnimationDone();
                }
            },
            engine::AnimationEventKind::Complete);
    }
}

void BannerLayer::onEnter() {
    engine::Layer::onEnter();
    // The fallback waits for entry because the constructor cannot reach a subclass's override.
    // Setting m_bDone first keeps a second entry from scheduling it again.
    if (!m_bPlayable && !m_bDone) {
        m_bDone = true;
        scheduleOnce([this] { OnAnimationDone(); }, 0, "done");
    }
}

void BannerLayer::FadeAway(float delay) {
    m_animation->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::FadeOut::create(kFadeTime),
        engine::CallFunc::create([this] { removeFromParent(); })));
}

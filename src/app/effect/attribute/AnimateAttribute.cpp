/*
 * Starts playback once in Active and leaves it to completion events or actions to end the
 * attribute. Skeletal content goes through PlayOn, which takes its skeleton and pause node as
 * arguments so that a derived attribute can aim it at another effect; PlayFrames works on this
 * effect's own sprite. Looping playback counts as over as soon as it starts, counted playback only
 * after its last run. The handlers live in the nodes and may fire after the attribute is gone, so
 * they hold it weakly.
 */
#include "app/effect/attribute/AnimateAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/PackedCell.h"
#include "engine/action/Actions.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "native/SkeletonUnit.h"

#include <cstdio>

AnimateAttribute::AnimateAttribute(EffectBase* effect, double timeNext,
                                   std::optional<std::string> animation, bool loop, bool random,
                                   std::optional<double> cnt, std::optional<double> frames)
    : AnimateAttribute(td::AttributeType::Animate, effect, timeNext, std::move(animation), loop,
                       random, cnt, frames) {}

// When td::WholeNumber yields nothing for `cnt` or `frames`, 1 is used: one run, or one frame.
AnimateAttribute::AnimateAttribute(td::AttributeType type, EffectBase* effect, double timeNext,
                                   std::optional<std::string> animation, bool loop, bool random,
                                   std::optional<double> cnt, std::optional<double> frames)
    : AttributeBase(type, effect, timeNext),
      m_animation(animation.value_or("")),
      m_loop(loop),
      m_random(random),
      m_cnt(td::WholeNumber(cnt).value_or(1)),
      m_frames(td::WholeNumber(frames).value_or(1)) {}

void AnimateAttribute::Active() {
    AttributeBase::Active();
    if (native::SkeletonUnit* skeleton = effectattr::SkeletonOf(*m_pEffect)) {
        PlayOn(*skeleton, *m_pEffect);
    } else if (m_pEffect->GetType() == td::EffectType::Frames && m_pEffect->GetContentNode()) {
        PlayFrames();
    }
    // Particles, images and content that failed to load play nothing and never end.
}

void AnimateAttribute::PlayOn(native::SkeletonUnit& skeleton, engine::Node& pauseNode) {
    // Checked before any handler is added: an animation that cannot play would never complete, and
    // the attribute would wait for it for good.
    if (!skeleton.FindAnimation(m_animation)) {
        engine::log::warn("effect {}: its skeleton has no animation \"{}\"", m_pEffect->GetID(),
                          m_animation);
        SetOver();
        return;
    }
    std::weak_ptr<AttributeBase> self = weak_from_this();
    native::SkeletonUnit* node = &skeleton;  // the handlers live in the node
    const std::string name = m_animation;
    if (m_loop) {
        // A loop has no last run to wait for, so the attribute ends now while the node plays on.
        SetOver();
        if (!m_random) {
            skeleton.PlayAni(name, true, false);
            return;
        }
        engine::Node* pause = &pauseNode;  // a child or the owner of the node: it outlives it
        skeleton.addSpineEventHandler(
            [self, node, pause, name](const native::SpineEvent& event) {
                // The handler hears completions of other animations on this node too; reacting to
                // those would start extra runs.
                if (event.animation != name || self.expired()) {
                    return;
                }
                const int wait = effectattr::CosmeticRandom().nextInt(2, 5);
                pause->scheduleOnce(
                    [self, node, name] {
                        // Asked again because the attribute may have gone during the pause of
                        // several seconds.
                        if (!self.expired()) {
                            node->PlayAni(name, false, false);
                        }
                    },
                    float(wait));
            },
            engine::AnimationEventKind::Complete);
        skeleton.PlayAni(name, false, false);
        return;
    }
    skeleton.addSpineEventHandler(
        [self, node, name](const native::SpineEvent& event) {
            auto attribute = std::static_pointer_cast<AnimateAttribute>(self.lock());
            // Once over, later completions of the same name, started by someone else, are neither
            // counted nor replayed.
            if (!attribute || attribute->IsOver() || event.animation != name) {
                return;
            }
            // With m_cnt 3, completions 1 and 2 start another run and the third ends the
            // attribute. A count of 0 or less still plays one run, since the test comes after it.
            if (++attribute->m_completions >= attribute->m_cnt) {
                attribute->SetOver();
            } else {
                node->PlayAni(name, false, false);
            }
        },
        engine::AnimationEventKind::Complete);
    skeleton.PlayAni(name, false, false);
}

void AnimateAttribute::PlayFrames() {
    auto animation = std::make_shared<engine::Animation>();
    animation->delayPerUnit = kFrameTime;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (int n = 1; n <= m_frames; ++n) {
        char number[16];
        // Frame 7 gives "0007.png" after the animation's prefix. The largest int has 10 digits,
        // which with ".png" and the terminator takes 15 of the 16 chars.
        std::snprintf(number, sizeof number, "%04d.png", n);
        // A frame not in the cache is skipped, which shortens the run: 5 frames with one absent
        // last 4 x 0.04 = 0.16 s.
        if (auto frame = frames.getSpriteFrameByName(m_animation + number)) {
            animation->frames.push_back(std::move(frame));
        }
    }
    engine::Node* sprite = m_pEffect->GetContentNode();
    if (m_loop) {
        sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        SetOver();
        return;
    }
    std::weak_ptr<AttributeBase> self = weak_from_this();
    sprite->runAction(engine::Sequence::create(
        engine::Animate::create(animation), engine::CallFunc::create([self, sprite] {
            // Done before the attribute is looked up, so the sprite leaves even if the attribute
            // no longer exists.
            sprite->removeFromParent();  // the run is over: the sprite leaves the effect
            if (auto attribute = self.lock()) {
                attribute->SetOver();
            }
        })));
}

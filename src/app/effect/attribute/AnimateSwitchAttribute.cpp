/*
 * Plays one weighted draw after another: a completion handler on the skeleton schedules the next
 * draw, which plays and completes in turn. m_lastPicked ties the two together, as the handler
 * reacts only to the name drawn last. Each link of the chain needs the attribute to exist still,
 * but not to be unfinished, so switching goes on after it is over.
 */
#include "app/effect/attribute/AnimateSwitchAttribute.h"

#include "app/effect/EffectBase.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "engine/core/Scheduler.h"
#include "native/SkeletonUnit.h"

AnimateSwitchAttribute::AnimateSwitchAttribute(EffectBase* effect, double timeNext,
                                               const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::AnimSwitch, effect, timeNext) {
    const engine::Value& list = entry.Get("animations");
    // The list counts from 1, and each item is a pair: name first, weight second.
    for (int64_t i = 1; i <= list.length(); ++i) {
        const int weight = int(list.get(i).get(2).asNumber());
        m_animations.emplace_back(list.get(i).get(1).asString(), weight);
        m_totalWeight += weight;
    }
}

std::string AnimateSwitchAttribute::NextAnim() {
    if (m_animations.empty()) {
        return {};
    }
    // With weights 1 and 3 the total is 4: r of 0 or 1 picks the first name, 2 to 4 the second.
    const int r = effectattr::CosmeticRandom().nextInt(0, m_totalWeight);
    int sum = 0;
    for (const auto& [name, weight] : m_animations) {
        sum += weight;
        if (sum >= r) {
            return name;
        }
    }
    return m_animations.back().first;
}

void AnimateSwitchAttribute::Active() {
    AttributeBase::Active();
    native::SkeletonUnit* skeleton = effectattr::SkeletonOf(*m_pEffect);
    // Nothing is played here, yet Update can still end the attribute.
    if (!skeleton || m_animations.empty()) {
        return;
    }
    std::weak_ptr<AttributeBase> self = weak_from_this();
    skeleton->addSpineEventHandler(
        [self, skeleton](const native::SpineEvent& event) {
            auto attribute = std::static_pointer_cast<AnimateSwitchAttribute>(self.lock());
            if (!attribute || event.animation != attribute->m_lastPicked) {
                return;  // someone else's animation (a talk, a tap) switches nothing
            }
            // The next run starts a frame later, outside the completion event that is still being
            // handled.
            skeleton->scheduleOnce(
                [self, skeleton] {
                    if (auto again = std::static_pointer_cast<AnimateSwitchAttribute>(self.lock())) {
                        again->m_lastPicked = again->NextAnim();
                        skeleton->PlayAni(*again->m_lastPicked, false, false);
                    }
                },
                1 / 60.f);
        },
        engine::AnimationEventKind::Complete);
    // Stored before playing, because the handler compares the completed name with it.
    m_lastPicked = NextAnim();
    skeleton->PlayAni(*m_lastPicked, false, false);
}

void AnimateSwitchAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    // The base Update runs first, so a release it makes in this frame ends the attribute in the
    // same frame.
    if (m_bActive && !m_bOver && m_bExecuteNextAttribute) {
        SetOver();
    }
}

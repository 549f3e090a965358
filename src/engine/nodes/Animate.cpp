/*
 * Plays an Animation on a Sprite by mapping the action's progress from 0 to 1 onto a frame index.
 * startWithTarget() remembers the sprite's frame, update() changes it only when the index changes,
 * and stop() may put the old one back. Targets that are not sprites are left alone.
 */
#include "engine/nodes/Animate.h"

#include "engine/nodes/Sprite.h"
#include "engine/render/AnimationCache.h"

#include <algorithm>

namespace engine {

namespace {
float lengthOf(const std::shared_ptr<Animation>& a) {
    return a ? a->duration() * float(std::max(1, a->loops)) : 0.f;
}
}  // namespace

Animate::Animate(std::shared_ptr<Animation> animation)
    : ActionInterval(lengthOf(animation)), m_animation(std::move(animation)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update() sets a frame even on a rerun.
    m_shownIndex = -1;
    if (auto* sprite = dynamic_cast<Sprite*>(target)) {
        m_originalFrame = sprite->getSpriteFrame();
    }
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite == nullptr || !m_animation || m_animation->frames.empty()) {
        return;
    }
    int frames = int(m_animation->frames.size());
    int total = frames * std::max(1, m_animation->loops);
    // A frame's time that has just run out shows the next frame (float sums fall a bit short).
    int step = std::clamp(int(std::clamp(t, 0.f, 1.f) * float(total) + 1e-4f), 0, total - 1);
    // With 4 frames and 2 loops, t = 0.625 gives step 5 and index 1; t = 1 is clamped to step 7,
    // the last frame.
    int index = step % frames;
    if (index != m_shownIndex) {
        m_shownIndex = index;
        sprite->setSpriteFrame(m_animation->frames[std::size_t(index)]);
    }
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(m_target);
        sprite && m_animation && m_animation->restoreOriginalFrame && m_originalFrame) {
        sprite->setSpriteFrame(m_originalFrame);
    }
    ActionInterval::stop();
}

}  // namespace engine

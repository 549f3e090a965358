// Plays an animation of the effect's content: a skeletal animation by name (looping, looping
// with a pause of 2 to 5 s between runs, or a number of runs before it is over), or a frame
// effect's frames (0.04 s each; played once, the sprite then leaves the effect). On content that
// cannot play it it never reports over; a skeleton without the animation reports over at once.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>
#include <string>

namespace engine {
class Node;
}
namespace native {
class SkeletonUnit;
}

class AnimateAttribute : public AttributeBase {
public:
    static constexpr float kFrameTime = 0.04f;

    AnimateAttribute(EffectBase* effect, double timeNext, std::optional<std::string> animation,
                     bool loop, bool random, std::optional<double> cnt,
                     std::optional<double> frames);
    void Active() override;

    int GetCompletions() const { return m_completions; }

protected:
    /// An Animate that reports another type (AnimateOther).
    AnimateAttribute(td::AttributeType type, EffectBase* effect, double timeNext,
                     std::optional<std::string> animation, bool loop, bool random,
                     std::optional<double> cnt, std::optional<double> frames);
    /// Plays on `skeleton`; the random pauses wait on `pauseNode` (the effect that shows it).
    void PlayOn(native::SkeletonUnit& skeleton, engine::Node& pauseNode);
    void PlayFrames();

    std::string m_animation;
    bool m_loop;
    bool m_random;
    int m_cnt;
    int m_frames;
    int m_completions = 0;
};

// Plays an animation of the effect's content.
// For now it only finishes on its first step; its behaviour comes with its own change.
#pragma once

#include "app/effect/AttributeBase.h"

#include <optional>
#include <string>

class AnimateAttribute : public AttributeBase {
public:
    AnimateAttribute(EffectBase* effect, double timeNext, std::optional<std::string> animation,
                     bool loop, bool random, std::optional<double> cnt,
                     std::optional<double> frames);
    void Update(float dt) override;

protected:
    std::optional<std::string> m_animation;
    bool m_loop;
    bool m_random;
    std::optional<double> m_cnt;
    std::optional<double> m_frames;
};

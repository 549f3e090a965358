// The frame the power-up and task-complete banners share: a plain full-screen layer (no mask:
// touches pass through) whose one skeletal animation plays once over the middle of the screen.
#pragma once

#include "engine/core/Node.h"

#include <string>

class BannerLayer : public engine::Layer {
public:
    static constexpr float kFadeTime = 0.5f;

    /// The animation `file` at (0.5, 0.7) of the screen panel, scale 1.5, playing
    /// "animation" once; OnAnimationDone follows its end.
    explicit BannerLayer(const std::string& file);

    engine::Node* GetAnimation() const { return m_animation.get(); }
    void onEnter() override;

protected:
    /// The opening animation has ended (at once on entering when it cannot be loaded).
    virtual void OnAnimationDone() = 0;
    /// The animation waits `delay`, fades out, then the layer removes itself.
    void FadeAway(float delay);

    engine::Ptr<engine::Node> m_animation;

private:
    bool m_bPlayable = false;
    bool m_bDone = false;
};

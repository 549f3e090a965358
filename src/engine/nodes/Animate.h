// The frame animation action: shows an Animation's frames on a Sprite one after another.
#pragma once

#include "engine/action/Action.h"

#include <memory>

namespace engine {

struct Animation;
struct SpriteFrame;

class Animate : public ActionInterval {
public:
    explicit Animate(std::shared_ptr<Animation> animation);
    /// Null animation: an action of no length that changes nothing.
    static Ptr<Animate> create(std::shared_ptr<Animation> animation) {
        return make<Animate>(std::move(animation));
    }
    const std::shared_ptr<Animation>& getAnimation() const { return m_animation; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::shared_ptr<Animation> m_animation;
    std::shared_ptr<SpriteFrame> m_originalFrame;
    int m_shownIndex = -1;
};

}  // namespace engine

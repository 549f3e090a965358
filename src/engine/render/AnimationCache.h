// Frame animations (a list of sprite frames with a delay per frame) kept by name, so a scene
// builds each one once; cleared between scenes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SpriteFrame;

struct Animation {
    std::vector<std::shared_ptr<SpriteFrame>> frames;
    float delayPerUnit = 0.1f;  ///< seconds each frame shows
    int loops = 1;
    bool restoreOriginalFrame = false;  ///< the sprite shows its first frame again at the end

    float duration() const { return delayPerUnit * float(frames.size()); }
};

class AnimationCache {
public:
    static AnimationCache& getInstance();

    void addAnimation(std::shared_ptr<Animation> animation, const std::string& name);
    /// The animation, or null.
    std::shared_ptr<Animation> getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void clear() { m_animations.clear(); }

private:
    AnimationCache() = default;
    std::map<std::string, std::shared_ptr<Animation>> m_animations;
};

}  // namespace engine

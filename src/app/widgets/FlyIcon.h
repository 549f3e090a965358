// A reward icon that bursts out of a spot and flies to the counter of its resource in the
// scene's interface (gold, stamina, diamonds, the hero button, the liveness bar, the player's
// head, the backpack).
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/nodes/Sprite.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {
class ParticleSystem;
}

class FlyIcon : public engine::Sprite {
public:
    enum class Kind { Gold, Stamina, Diamond, Hero, Liveness, Honour, Other };

    static constexpr float kSpeed = 800;      ///< design pixels per second
    static constexpr float kMinFlight = 0.5f;
    static constexpr float kWait = 0.2f;
    static constexpr float kDrift = 0.5f;
    static constexpr float kLinger = 1;

    /// The icon of `itemId` (or the picture `file`); only an icon with `bEnd` plays the sounds
    /// and the arrival effect.
    static engine::Ptr<FlyIcon> create(int itemId, const std::string& file = {}, bool bEnd = false,
                                       int num = 1);

    /// Where the liveness target is searched.
    void SetParentUIRoot(engine::Node* root) { m_parentRoot = root ? root->getPtr() : nullptr; }
    /// Flies from where the caller placed it (world position and scale set): returns the time
    /// from now to the arrival, flight plus 0.7 s. Without a target it bursts and fades where
    /// it is.
    float Fly();

    static Kind GetType(int itemId);
    static const char* TargetName(Kind kind);
    /// The target point in world space; nothing when the target node is missing.
    std::optional<engine::Vec2> GetFlyPos(int itemId) const;

    /// The running scene's interface root, where the counters are (set by the scene base);
    /// unset, or when it gives nothing, the running scene itself is searched.
    static std::function<engine::Node*()>& UIRootLink();

    int GetItemId() const { return m_itemId; }
    void onExit() override;

private:
    void arrive();

    int m_itemId = 0;
    bool m_bHaveEndEffect = false;
    int m_iNum = 1;
    engine::AudioHandle m_loopSound = engine::kNoAudio;
    bool m_holdsSound = false;
    engine::WeakPtr<engine::Node> m_parentRoot;
    engine::Ptr<engine::ParticleSystem> m_trail;
};

// Makes a standing prop turn left and right at a fixed interval drawn once (5 to 10 s unless
// the entry says otherwise), and, when the entry names a step animation, shuffle one short
// step the way it faces each time that animation starts after a turn. The turning runs on the
// content node's own timing; it goes with the attribute.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <optional>
#include <string>

class TurnAutoAttribute : public AttributeBase {
public:
    /// The tag of the step action on the content node.
    static constexpr int ACTIONTAG = 2121;

    TurnAutoAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;
    void Update(float dt) override;

    int GetFacing() const { return m_facing; }
    int GetInterval() const { return m_interval; }

protected:
    void Turn();
    void OnAnimationStart(const std::string& animation);

    int m_minTime;
    int m_maxTime;
    std::optional<std::string> m_moveAnim;
    double m_xOffset;
    double m_speed;
    int m_facing = 1;
    double m_step = 0;  ///< the pending step, signed
    int m_interval = 0;
};

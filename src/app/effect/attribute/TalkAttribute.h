// Lets a map prop speak: on a tap (or once by itself after a time) a speech bubble with a text
// of the text table opens above it for 5 s while its touch animation loops, and its default
// animation returns afterwards. A tap-driven talker can talk again after each talk.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"

#include <optional>
#include <string>

namespace engine {
class Node;
}

class TalkAttribute : public AttributeBase {
public:
    static constexpr float kTextTime = 5;
    static constexpr float kBubbleWidth = 165;

    TalkAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry);
    void Active() override;

    /// Binds the tap listener to the effect node.
    void AddTouch();
    void StartTalking();
    /// The end of a talk.
    void ClickAnimEnd();

    bool IsTalking() const { return m_bTalking; }
    /// The bubble of the talk going on, or null.
    engine::Node* GetBubble() const;

protected:
    std::optional<std::string> m_touchAnim;
    std::optional<std::string> m_defAnim;
    std::string m_word;
    int m_facing;  ///< -1: the bubble points left
    std::optional<double> m_time;
    bool m_bAutoOver;
    bool m_bClickOver;
    bool m_bTalking = false;
    std::weak_ptr<engine::Node> m_bubble;
};

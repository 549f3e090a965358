// The story of a mission, typed out character by character before its first battle. A tap
// while typing shows the whole story; a tap once it is all shown hands control back.
#pragma once

#include "engine/core/Node.h"

#include <cstddef>
#include <functional>
#include <string>

namespace engine {
class Label;
}

class InterludeLayer : public engine::Layer {
public:
    static constexpr float kTypeInterval = 0.05f;  ///< seconds per character

    /// The story of the mission's record; `cb` runs when the player dismisses the layer.
    static engine::Ptr<InterludeLayer> create(int missionId, std::function<void()> cb);
    /// The layer of a story text ("#" marks a line break).
    static engine::Ptr<InterludeLayer> createWithStory(std::string story, std::function<void()> cb);
    InterludeLayer(std::string story, std::function<void()> cb);

    /// Swallows every touch and starts the typing.
    void onEnter() override;

    /// The byte length of the UTF-8 character whose first byte is `lead`.
    static std::size_t CharLength(unsigned char lead);

    bool IsShowAll() const { return m_bIsShowAll; }
    engine::Label* GetText() const { return m_text.get(); }
    engine::Label* GetReminder() const { return m_reminder.get(); }

private:
    void typeNext();
    void showAll();
    void onTap();

    std::string m_content;
    std::size_t m_currWordIndex = 1;  ///< byte position of the next character, from 1
    bool m_bIsShowAll = false;
    float m_updateTime = kTypeInterval;
    std::function<void()> m_cb;
    engine::Ptr<engine::Node> m_uiRoot;
    engine::Node* m_bg = nullptr;
    engine::Ptr<engine::Label> m_text;
    engine::Ptr<engine::Label> m_reminder;
};

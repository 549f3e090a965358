// An icon that shows a tooltip bubble (a text or a node) while the finger rests on it.
#pragma once

#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"

#include <string>
#include <variant>

class RichIcon : public engine::Sprite {
public:
    using Content = std::variant<std::string, engine::Ptr<engine::Node>>;
    static constexpr const char* kBubbleFile = "UI/scale9/xuanfukuang.png";

    static engine::Ptr<RichIcon> create(const std::string& file, Content content = std::string(),
                                        float uiScale = 1, bool bGray = false);

    void SetContent(Content content);
    /// Shows the bubble over the icon; removes it.
    void onTouchBegan();
    void onTouchEnded();

    engine::Scale9Sprite* GetBubble() const { return m_bubble.get(); }

    void onEnter() override;
    void onExit() override;

private:
    float m_uiScale = 1;
    Content m_content;
    engine::Ptr<engine::Scale9Sprite> m_bubble;
};

// The touch-swallowing colour layer behind (or over) a dialog's content: black at the given
// alpha, larger than the screen by 800 px on every side so that the screen stays covered when
// the view is shifted (the on-screen keyboard pushes it up), optionally with the common
// background picture. While it is on screen nothing beneath it receives touches.
#pragma once

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"

#include <cstdint>
#include <string>

class MaskLayer : public engine::LayerColor {
public:
    static constexpr float m_xOffset = 800.f;
    static constexpr float m_yOffset = 800.f;
    static constexpr const char* kBgFile = "UI/common/uibg.png";

    /// Black at `alpha` (0..255), with the background picture when `bHaveBg`, and a listener
    /// that claims and swallows every touch. Its owner places it at (-800, -800).
    static engine::Ptr<MaskLayer> create(std::uint8_t alpha, bool bHaveBg = false);

    /// Another picture for the background, at the same place and scale; nothing without one.
    void SetBg(const std::string& file);
    engine::Sprite* GetBg() const { return bg.get(); }

private:
    engine::Ptr<engine::Sprite> bg;
};

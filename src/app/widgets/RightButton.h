// A round menu button drawn by a skeletal animation: idle it loops "animation_01" at half
// speed; a press plays "animation_02" once at full speed with all UI input off, and at its end
// runs the action, goes idle again and turns UI input back on 0.3 s later. A button removed
// during its press turns UI input back on as it leaves, so input is never left off.
#pragma once

#include "engine/ui/ImageView.h"

#include <functional>
#include <string>

class RightButton : public engine::ui::ImageView {
public:
    static constexpr const char* kImage = "UI/scale9/transparent1x1.png";
    static constexpr float kSize = 90;
    static constexpr float kRadiusSQ = 2025;  ///< 45 points
    static constexpr float kIdleSpeed = 0.5f;
    static constexpr float kEnableDelay = 0.3f;
    static constexpr int kPressSound = 54;

    static engine::Ptr<RightButton> create(const std::string& effectFile,
                                           std::function<void()> callback = {});
    RightButton(const std::string& effectFile, std::function<void()> callback);

    void onEnter() override;
    void onExit() override;

    /// Replaces the animation by that of `file`.
    void UpdateEffect(const std::string& file);
    engine::Node* GetEffect() const { return m_effect.get(); }
    bool IsPressing() const { return m_pressing; }

private:
    void SetupEffect(const std::string& file);
    void Press();
    void PressDone();

    std::function<void()> m_callback;
    engine::Ptr<engine::Node> m_effect;
    bool m_pressing = false;  ///< from the press until input is on again
};

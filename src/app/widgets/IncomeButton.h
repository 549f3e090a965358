// The badge of conquered cities on the home screen. A touch inside it opens a tooltip with the
// gold income per hour; while the tooltip is open the badge takes the next touch that reaches
// it, wherever it lies, and closes the tooltip with it.
#pragma once

#include "engine/nodes/Sprite.h"

#include <string>

class IncomeButton : public engine::Sprite {
public:
    static constexpr const char* kImage = "UI/mainmenu_new/shoufuchengshi_zhuangshidi.png";
    static constexpr const char* kLayout = "IncomeInfo";

    static engine::Ptr<IncomeButton> create();
    IncomeButton();

    void onEnter() override;

    /// The gold the cities pay per hour (ten 6-minute periods), shortest decimal form.
    static std::string IncomeText();

    bool IsShowing() const { return m_isShowing; }
    engine::Node* GetTooltip() const { return m_tips.get(); }

private:
    void ShowTooltip();
    void HideTooltip();

    bool m_isShowing = false;
    engine::Ptr<engine::Node> m_tips;
};

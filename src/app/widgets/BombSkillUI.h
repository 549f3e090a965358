// The skill card of the bombardment entry: a skill's name, icon and description with its
// numbers highlighted, and one button: to the shop for a skill not learnt yet, or to take the
// skill off its slot.
#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>

struct SkillData;
namespace engine::ui {
class Button;
class Widget;
}  // namespace engine::ui

class BombSkillUI : public engine::Node {
public:
    static constexpr float kIconScale = 0.65f;
    static constexpr float kDescWidth = 250;
    static constexpr float kDescHeight = 80;
    static constexpr float kDescSize = 16;

    static engine::Ptr<BombSkillUI> create();
    BombSkillUI();

    void onEnter() override;
    void onExit() override;

    /// Loads the layout; the button gets its title "a00096" and hides.
    void InitUI();
    /// Shows the skill; nothing without one. A skill of star 0 offers the shop, else
    /// `unselectCb`, when given, is offered.
    void RefreshUI(const SkillData* skillData, std::function<void()> unselectCb = {});
    /// The description: a rich text with the star's values highlighted, or a plain label for a
    /// skill without a hero-skill row.
    static engine::Ptr<engine::Node> GetSkillLabel(const SkillData& skillData);
    void Close();
    /// Opens the shop.
    void Buy();

    engine::ui::Button* GetButton() const { return m_button; }
    engine::ui::Widget* GetRoot() const { return m_root.get(); }

private:
    engine::Ptr<engine::ui::Widget> m_root;
    engine::ui::Button* m_button = nullptr;
    std::function<void()> m_unselectCb;
};

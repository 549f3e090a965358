// The base-camp screen (module BaseCamp): the base camp's level and experience, the four numbers
// the level gives (home base HP, stamina cap, tower HP and attack) and the two base skills with
// their levels, starting forces and the buttons that open the base-skill dialog. The screen
// sends nothing; it redraws on every wealth change and every base-skill rise.
#pragma once

#include "app/layers/BaseDlg.h"

#include <array>

namespace engine::ui {
class Button;
}  // namespace engine::ui

class BaseCampUpgradeDlg : public BaseDlg {
public:
    static constexpr const char* kArrow = "UI/common/shangsheng_jiantou.png";
    static constexpr const char* kGlow = "UI_effect/UI_liubianxing_01";
    static constexpr const char* kRing = "UI_effect/UI_bingyingyuanhuan_01";
    static constexpr const char* kModelAnimation = "dabenying_01";
    /// The name of the hint arrow on a skill button.
    static constexpr const char* kArrowName = "HintArrow";

    static engine::Ptr<BaseCampUpgradeDlg> create();
    BaseCampUpgradeDlg();

    void onEnter() override;
    void OnWealthChanged() override;

    void RefreshUI();
    void RefreshBaseSkill();

    /// The base model's stage of a base-camp level: 1 to 5 stage 1, ..., 26 and above 6.
    static int StageOf(int campLevel);

    /// 1 the mission skill's button, 2 the arena skill's.
    engine::ui::Button* GetSkillButton(int type) const;
    /// The glow under the skill button of the type shows.
    bool HasGlow(int type) const;
    int GetStage() const { return m_stage; }
    engine::Node* GetModel() const { return m_model.get(); }

private:
    void InitUI();
    void RefreshHints(int type, int skillLevel);
    void RefreshModel(int campLevel);
    void PlayEntry();

    int m_campLevel = 0;  ///< as of the last refresh
    int m_stage = 0;      ///< the stage the model shows, 0 before the first
    std::array<engine::ui::Button*, 2> m_buttons{};
    std::array<engine::Ptr<engine::Node>, 2> m_glows;
    engine::Node* m_modelArea = nullptr;
    engine::Ptr<engine::Node> m_model;
};

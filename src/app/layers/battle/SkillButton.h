// The button of one magic skill of the hero on the field, in a HUD skill slot
// ("Button_skill1".."4"). It shows the skill's cool-down as a radial shade with the whole
// seconds left, flashes when the skill becomes ready, and casts it: a skill of type FixedMagic
// is aimed (the button takes the battle input focus and the next map tap chooses the spot), a
// RandomMagic one goes at once. A tap on a skill still cooling down opens the HUD's offer to
// clear the cool-down. Every cast shows the skill banner and disables every skill button until
// the banner ends (ENABLE_SKILL_BTN), and reports the cast to the server (UpAchieventment).
//
// The enable counter nests: each setEnable(false) needs its own setEnable(true), and the button
// takes taps while the counter is 0 or more.
#pragma once

#include "app/GameDataManager.h"
#include "engine/event/Event.h"
#include "engine/nodes/Sprite.h"

#include <memory>

class SkillBase;
namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine

class SkillButton : public engine::Sprite, public FocusNode {
public:
    static constexpr const char* kFrame = "#UI/battle/jinengkuang.png";
    static constexpr const char* kSelectFrame = "UI/scale9/jinengxuanzhongkuang.png";
    static constexpr const char* kWeaponMark = "#UI/battle/jineng_zhuangshidi.png";
    static constexpr const char* kReadyFlash = "UI_effect/UI_jinengCD_01";
    static constexpr const char* kLabelFont = "Fonts/Yellow_outlight.fnt";
    /// The skills that put a structure on the map: their spot must be walkable and outside the
    /// own base's shield.
    static constexpr int kSummonTower = 2078;
    static constexpr int kHellDoor = 4022;
    /// The kind of achievement progress a cast reports.
    static constexpr int kCastAchievement = 16;
    /// The effects of a cast: the range circle at the spot and the flash on the hero.
    static constexpr int kRangeEffect = 2004;
    static constexpr int kCastEffect = 1067;

    /// Null (logged) without a skill or when the skill's id has no record.
    static engine::Ptr<SkillButton> create(const std::shared_ptr<SkillBase>& skill, bool isWeapon);
    SkillButton(const std::shared_ptr<SkillBase>& skill, bool isWeapon);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    /// True adds one to the enable counter, false takes one away; below 0 the frame is grey.
    void setEnable(bool enabled);
    void ResetEnable();
    /// The counter is 0 or more and the skill is ready.
    bool isEnable() const;

    void ActiveFocus() override;
    void InactiveFocus() override;
    /// A map tap while aiming: the spot is checked, stored and the cast starts.
    void DoFocus(const engine::Vec2& screenPoint) override;

    /// The cast of `skillId` by the current hero; `targeted` first shows the range circle at
    /// the stored spot and casts when it ends. A cast that then finds no living hero on the map
    /// with that skill (it died, or was changed meanwhile), or a battle that is over, is
    /// dropped whole: no skill, no banner, no report.
    static void Cast(int skillId, bool targeted);

    // ---- what tests and tools look at -------------------------------------------------------
    int GetSkillId() const { return m_iSkillId; }
    bool NeedsTarget() const { return m_bNeedTarget; }
    bool IsWeapon() const { return m_bWeapon; }
    bool IsTargeting() const { return m_bTargeting; }
    int GetEnableCount() const { return m_iEnable; }
    double GetCD() const { return m_fCD; }
    double GetCDTime() const { return m_fCDTime; }
    engine::ProgressTimer* GetShade() const { return m_shade.get(); }
    engine::Label* GetCDLabel() const { return m_cdLabel.get(); }
    engine::Node* GetSelectFrame() const { return m_selectFrame.get(); }
    /// Ready flashes played so far.
    int GetFlashCount() const { return m_iFlashes; }

private:
    void _Refresh();
    void _OnTap();

    std::weak_ptr<SkillBase> m_skill;
    int m_iSkillId = 0;
    bool m_bNeedTarget = false;
    bool m_bWeapon = false;
    double m_fCD = 0;
    double m_fCDTime = 0;
    int m_iEnable = 0;
    bool m_bTargeting = false;
    int m_iFlashes = 0;
    engine::Ptr<engine::Node> m_icon;
    engine::Ptr<engine::ProgressTimer> m_shade;
    engine::Ptr<engine::Label> m_cdLabel;
    engine::Ptr<engine::Node> m_selectFrame;
    engine::Ptr<engine::EventListenerTouchOneByOne> m_listener;
};

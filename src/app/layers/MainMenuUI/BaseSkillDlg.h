// The base-skill dialog (module BaseSkill): raises the mission or the arena starting force by
// one level. A step from level L costs the gold of base row L and needs the base camp above L;
// the server carries it out and the client raises its own level when the server confirms. The
// gold leaves through the server's wealth push; the dialog does not redraw on it.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <utility>

namespace engine::ui {
class Button;
class RichText;
}  // namespace engine::ui

class BaseSkillDlg : public BaseDlg {
public:
    enum class Types { Mission = 1, Arena = 2 };
    static constexpr const char* kMissionIcon = "UI/basecamp/guanqiayuanli_icon.png";
    static constexpr const char* kArenaIcon = "UI/basecamp/jingjichangyuanli_icon.png";
    static constexpr const char* kGainEffect = "UI_effect/EFT_dedaojineng_01";
    static constexpr int kUpgradeSound = 65;

    static engine::Ptr<BaseSkillDlg> create(int type);
    explicit BaseSkillDlg(int type);

    void onEnter() override;
    void onExit() override;

    void SetData(int type);
    void RefreshUI();
    /// The first failing test: the base camp not above the skill, no row for the level, gold.
    std::pair<bool, td::ErrorCode> CheckCanUpgrade() const;
    void SendUpgradeRequest();
    void OnUpgradeClicked();

    Types GetType() const { return m_type; }
    /// The skill level of the type in the player model.
    int GetSkillLevel() const;
    engine::ui::Button* GetButton() const { return m_button; }
    bool IsBusy() const { return m_guard.IsBusy(); }

    /// The gold a step from `level` costs, the base row of that level; nothing without a row.
    static std::optional<int> StepPrice(int level);

private:
    void InitUI();
    void UpgradeSuccess();
    void UpgradeRefused();

    Types m_type = Types::Mission;
    int m_level = 1;  ///< as of the last refresh
    bool m_refused = false;
    RequestGuard m_guard;
    engine::ui::Button* m_button = nullptr;
    engine::Node* m_bg = nullptr;
    engine::Ptr<engine::ui::RichText> m_line;
};

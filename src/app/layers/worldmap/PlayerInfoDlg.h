// The player's own card: portrait, nickname, honour emblem, account id, power and reputation,
// with the ways to the portrait picker, the honour ladder, renaming, the settings and the
// achievements. Its layout "PlayerInfoDlg" is also the card of another player.
#pragma once

#include "app/layers/BaseDlg.h"

namespace engine::ui {
class Button;
class ImageView;
}  // namespace engine::ui

class PlayerInfoDlg : public BaseDlg {
public:
    static constexpr const char* kSettingNormal = "UI/button/shezhi1_button.png";
    static constexpr const char* kSettingPressed = "UI/button/shezhi2_button.png";
    static constexpr const char* kAchieveNormal = "UI/button/chengjiu1_button.png";
    static constexpr const char* kAchievePressed = "UI/button/chengjiu2_button.png";
    static constexpr float kEmblemScale = 0.6f;

    static engine::Ptr<PlayerInfoDlg> create();
    PlayerInfoDlg();

    void onEnter() override;

    /// Some achievement of the three types is achieved and not claimed yet.
    static bool CheckAchieve();

    engine::ui::ImageView* GetPortraitImage() const { return m_portrait; }
    engine::ui::Button* GetSettingBtn() const { return m_settingBtn; }
    engine::ui::Button* GetAchieveBtn() const { return m_achieveBtn; }

private:
    void InitUI();
    void AddEvents();
    /// Reloads the portrait from the event's payload (the portrait id as text).
    void ModifyPortrait(engine::EventCustom& event);
    void ShowPortrait(int portraitId);

    engine::Node* m_panel = nullptr;
    engine::ui::ImageView* m_portrait = nullptr;
    engine::ui::Button* m_settingBtn = nullptr;
    engine::ui::Button* m_achieveBtn = nullptr;
};

/// The image of portrait `id` ("<file>.png"), portrait 1's for an id the table lacks, "" when
/// neither exists.
std::string PortraitImageFile(int id);

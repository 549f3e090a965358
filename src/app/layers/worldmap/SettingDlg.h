// The settings: music, sound effects and push notices, each an on/off switch kept in the local
// storage (on while nothing is stored) and applied the moment it changes.
#pragma once

#include "app/layers/BaseDlg.h"

#include <array>

namespace engine::ui {
class Button;
}

class SettingDlg : public BaseDlg {
public:
    static constexpr const char* kOnImage = "UI/button/on_button.png";
    static constexpr const char* kOffImage = "UI/button/off_button.png";
    static constexpr float kRowGap = 80;

    /// One row: its storage key, its text and the switch's name in the dialog.
    struct Row {
        const char* key;
        const char* text;
        const char* button;
    };
    static constexpr std::array<Row, 3> kRows{{{"music", "a00108", "Button_music"},
                                               {"sound", "a00109", "Button_sound"},
                                               {"push", "a00110", "Button_push"}}};

    static engine::Ptr<SettingDlg> create();
    SettingDlg();

    void onEnter() override;

    /// Applies switch `row` (0 music, 1 sound, 2 push) in state `on`, and shows it.
    void UpdateCheckBoxButtonLabel(std::size_t row, bool on);
    bool IsOn(std::size_t row) const { return m_states[row]; }
    engine::ui::Button* GetSwitch(std::size_t row) const { return m_switches[row]; }

private:
    void InitUI();
    void AddEvents();
    engine::ui::Button* SwitchAt(engine::Vec2 world) const;

    engine::Node* m_panel = nullptr;
    std::array<engine::ui::Button*, 3> m_switches{};
    std::array<bool, 3> m_states{true, true, true};
};

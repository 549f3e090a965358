/*
 * Builds one label and one switch for each entry of kRows and sends both the stored start value
 * and every tap through UpdateCheckBoxButtonLabel, which records, shows and applies the state. The
 * row index ties kRows, m_switches, m_states and the cases of that method together, so their order
 * must agree. Touches reach a switch through the panel's routing, which asks SwitchAt what lies
 * under the point.
 */
#include "app/layers/worldmap/SettingDlg.h"

#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/storage/UserDefault.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

namespace {

constexpr engine::Size kSwitchSize{169, 36};

}  // namespace

engine::Ptr<SettingDlg> SettingDlg::create() {
    return engine::make<SettingDlg>();
}

SettingDlg::SettingDlg() {
    setName("SettingDlg");
    m_uiId = td::UIModule::System;
    InitUI();
}

void SettingDlg::InitUI() {
    LoadUI("SettingDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    m_panel = td::FindNode(m_uiRoot.get(), "Image_bg");
    SetTitle("Setting");
    engine::Node* panel = m_panel ? m_panel : m_uiRoot.get();
    const engine::Size size = panel->getContentSize();
    const float middle = size.width / 2 + 40;
    // Rows run downwards from here: on a panel 400 high they lie at y 290, 210 and 130.
    const float top = size.height - 110;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const float y = top - kRowGap * static_cast<float>(i);
        auto text = td::CreateLabel(g_LM().getBy(kRows[i].text) + ":", td::WHITE, 18);
        text->setAnchorPoint({1.f, 0.5f});
        // The label is anchored at its right edge, which ends 12 left of the switch: 84.5 + 12 =
        // 96.5 left of the switch's centre.
        text->setPosition(middle - kSwitchSize.width / 2 - 12, y);
        panel->addChild(text, 1);

        auto button = engine::ui::Button::create(kOnImage);
        button->setName(kRows[i].button);
        button->setContentSize(kSwitchSize);
        button->setPosition(middle, y);
        // The dialog's own touch routing hands the touches to the switches.
        button->setTouchEnabled(false);
        td::BtnAddTouch(button.get(),
                        [this, i](engine::ui::Widget*) { UpdateCheckBoxButtonLabel(i, !m_states[i]); });
        panel->addChild(button, 1);
        // Must be stored before the call below, which reaches the button through m_switches to set
        // its picture.
        m_switches[i] = button.get();
        UpdateCheckBoxButtonLabel(i, engine::UserDefault::getInstance().getBool(kRows[i].key, true));
    }
}

void SettingDlg::UpdateCheckBoxButtonLabel(std::size_t row, bool on) {
    if (row >= kRows.size()) {
        return;
    }
    m_states[row] = on;
    if (m_switches[row]) {
        m_switches[row]->loadTextures(on ? kOnImage : kOffImage, "", "");
        m_switches[row]->setContentSize(kSwitchSize);
    }
    // Only the default case writes the storage here; music and sound hand their state to the sound
    // utility.
    switch (row) {
        case 0:
            G_SoundUtil().SwitchMusic(on);
            break;
        case 1:
            G_SoundUtil().SwitchSound(on);
            break;
        default:
            engine::UserDefault::getInstance().setBool(kRows[row].key, on);
            break;
    }
}

void SettingDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

// Gives the first switch under the point, or nullptr when the point hits none.
engine::ui::Button* SettingDlg::SwitchAt(engine::Vec2 world) const {
    for (engine::ui::Button* button : m_switches) {
        if (button && td::IsWorldPointInNode(*button, world)) {
            return button;
        }
    }
    return nullptr;
}

void SettingDlg::AddEvents() {
    FeedPanelButtons(m_panel, [this](engine::Vec2 world) { return SwitchAt(world); });
}

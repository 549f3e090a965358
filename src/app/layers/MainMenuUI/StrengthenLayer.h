// The strengthen menu (module Strengthen): three big buttons to the hero hub, the base camp and
// the soldier camps, each with a red point when something can be raised or equipped there.
// The red points are worked out once, when the menu is built.
#pragma once

#include "app/layers/BaseDlg.h"

namespace engine::ui {
class Button;
}

class StrengthenLayer : public BaseDlg {
public:
    static engine::Ptr<StrengthenLayer> create();
    StrengthenLayer();

    void onEnter() override;

    engine::ui::Button* GetButton(td::UIModule target) const;

private:
    struct Entry {
        const char* node;
        td::UIModule target;
        const char* title;  ///< text code of the caption
        engine::ui::Button* button = nullptr;
    };

    void InitButtons();
    /// Reports the tap to the guide, then opens the target.
    void OnButtonClicked(td::UIModule target);

    Entry m_entries[3] = {{"Button_hero", td::UIModule::Hero, "st00003"},
                          {"Button_base", td::UIModule::BaseCamp, "st00004"},
                          {"Button_unit", td::UIModule::Camp, "st00005"}};
};

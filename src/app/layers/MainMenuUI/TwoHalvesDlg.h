// What the gem and the skill dialog of the hero hub share: a layout of a left half
// ("Image_left", what the slot holds) and a right half ("Image_right", what it may take),
// centred and scaled with the close tip under it, and the right half's entry: the left half
// slides aside while the pop-out effect plays where the right one appears.
#pragma once

#include "app/layers/BaseDlg.h"

class TwoHalvesDlg : public BaseDlg {
public:
    static constexpr const char* kPopOut = "UI_effect/UI_zhuangbeitanchu_01";
    static constexpr float kSlideTime = 0.5f;

protected:
    /// The layout `layout`, named `name`, of `module`.
    TwoHalvesDlg(const char* name, td::UIModule module, const char* layout);
    /// The input mask goes up, the left half moves `slide` to the left, the pop-out effect plays
    /// at the right half's place, and the right half is shown fully transparent, to be faded in.
    void OpenRightHalf(float slide);

    engine::Node* m_left = nullptr;
    engine::Node* m_right = nullptr;
};

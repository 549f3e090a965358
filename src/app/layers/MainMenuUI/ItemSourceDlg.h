// Where an item comes from: its icon, name and description and up to four source buttons (a
// campaign mission, the dungeon of either kind, the shop), one per entry of its source list.
// A source the player cannot reach yet is tinted grey but still leads there, where the target's
// own check answers. No module: it is shown over the dialog that asked and closes on a touch
// that begins outside its panel.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/PackedCell.h"

#include <string>

namespace engine::ui {
class Button;
}

class ItemSourceDlg : public BaseDlg {
public:
    static constexpr int kMaxSources = 4;
    static constexpr const char* kHardButton = "UI/button/huangse_touming_button.png";
    static constexpr const char* kNightmareButton = "UI/button/zise_touming_button.png";

    static engine::Ptr<ItemSourceDlg> create(int itemId);
    explicit ItemSourceDlg(int itemId);

    void onEnter() override;

    void SetData(int itemId);
    void CreateButton(int index, const td::ItemSource& source);
    static bool CheckSourceOpen(const td::ItemSource& source);
    static void DoEvent(const td::ItemSource& source);
    static std::string GetSourceStr(const td::ItemSource& source);

    engine::ui::Button* GetButton(int index) const;

private:
    engine::Node* m_bg = nullptr;
};

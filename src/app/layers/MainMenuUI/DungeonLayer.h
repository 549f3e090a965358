// The dungeon hub: one button per side mode of the fixed dungeon table (robbing, trial tower,
// endless waves, collecting, bombardment), each with its caption, its two weekdays and its
// picture. The weekday restriction is switched off: every mode opens on every day.
#pragma once

#include "app/layers/BaseDlg.h"

#include <array>
#include <string>

namespace engine::ui {
class Widget;
}

class DungeonLayer : public BaseDlg {
public:
    static constexpr const char* kBg = "UI/common/uibg2.png";
    /// The weekday restriction of the table's "open" days.
    static constexpr bool kCheckWeekdays = false;

    static engine::Ptr<DungeonLayer> create();
    DungeonLayer();

    void onEnter() override;

    void InitUI();
    void OnBtnClicked(engine::ui::Widget* button);
    /// Open today: always while the restriction is off, else when the hub's weekday is one of
    /// the two.
    bool CheckOpen(const std::array<int, 2>& days) const;
    /// The two day names joined by "," ("Monday,Saturday").
    static std::string GetDateStr(const std::array<int, 2>& days);

    /// The weekday of the server time in local time when the hub was built, 0 Sunday.
    int GetWeekday() const { return m_weekday; }

private:
    int m_weekday = 0;
};

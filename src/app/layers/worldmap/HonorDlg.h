// The honour ladder: every military rank as a linked emblem along a path that turns down after
// the sixth rank and comes back, the ranks the reputation reaches set apart, and for the
// selected rank its emblem, name, requirement, income limit and attack bonus.
#pragma once

#include "app/info/WardenInfoManager.h"
#include "app/layers/BaseDlg.h"

#include <optional>
#include <vector>

namespace engine::ui {
class Button;
}

/// A rank of the ladder: the table's record and what the dialog adds to it.
struct HonorRank {
    HonorInfo info;
    bool hasFull = false;   ///< the reputation reaches it
    int showLineStyle = 0;  ///< 0 none, 1 a line to the right, 2 a line above, 3 both
};

class HonorDlg : public BaseDlg {
public:
    static constexpr std::uint8_t kMaskAlpha = 245;
    static constexpr int kPerRow = 6;
    static constexpr float kStepX = 100;
    static constexpr float kRowGap = 110;
    static constexpr float kTopY = 150;
    static constexpr float kFirstX = 30;
    static constexpr float kEmblemScale = 0.6f;
    static constexpr float kNameWidth = 90;
    static constexpr float kInfoEmblemScale = 0.7f;
    static constexpr const char* kFrameReached = "UI/mainmenu_new/player_info/duobianxingkuang2.png";
    static constexpr const char* kFrameOpen = "UI/mainmenu_new/player_info/duobianxingkuang1.png";
    static constexpr const char* kFrameSelected = "UI/mainmenu_new/player_info/duobianxingkuang3.png";
    static constexpr const char* kLineReached = "UI/mainmenu_new/player_info/jiangexian2.png";
    static constexpr const char* kLineOpen = "UI/mainmenu_new/player_info/jiangexian.png";

    static engine::Ptr<HonorDlg> create();
    HonorDlg();

    void onEnter() override;

    /// Builds the ladder for `reputation` (0 when none) and selects the rank it reaches.
    void InitUI(std::optional<double> reputation = {});
    /// Selects a ladder position; none: the rank the reputation reaches.
    void SetHonorItemSelect(std::optional<int> position = {});

    /// Where ladder position n (from 1) stands in "Panel_bg", and its link line.
    static engine::Vec2 LadderPosition(int position);
    static int LineStyle(int position);

    int GetCurIndex() const { return m_curHonorIndex; }
    const std::vector<HonorRank>& GetRanks() const { return m_ranks; }
    const std::vector<engine::ui::Button*>& GetHonorBtns() const { return m_HonorBtns; }
    engine::Node* GetInfoArea() const { return m_infoBg; }

private:
    void AddEvents();
    engine::Ptr<engine::ui::Button> CreateHonorItem(const HonorRank& rank, int position);
    /// The rank button under the touch point, or null.
    engine::ui::Button* IsHonorClicked(engine::Vec2 world) const;
    void RefreshInfoArea(const HonorInfo& rank);
    void ClearTmpNode();

    double m_shenwang = 0;
    int m_curHonorIndex = -1;
    std::vector<HonorRank> m_ranks;
    std::vector<engine::ui::Button*> m_HonorBtns;
    std::vector<engine::Ptr<engine::Node>> m_tmpNodes;
    engine::Node* m_panel = nullptr;
    engine::Node* m_infoBg = nullptr;
    engine::Node* m_ladder = nullptr;
};

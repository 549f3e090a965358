// The portrait picker of the player card: the portraits five a row, the unlocked ones first,
// the locked ones grey. A tap on an unlocked portrait makes it the player's at once.
#pragma once

#include "app/layers/BaseDlg.h"

#include <vector>

struct PortraitInfo;
namespace engine::ui {
class ListView;
}

class PortraitDlg : public BaseDlg {
public:
    static constexpr int kPerRow = 5;
    static constexpr float kRowWidth = 550;
    static constexpr float kRowHeight = 110;
    static constexpr float kListHeight = 385;  ///< three and a half rows
    static constexpr float kListLeft = 15;
    static constexpr float kFrameGap = 105;
    static constexpr float kFirstFrame = 10;
    static constexpr float kPortraitShare = 0.85f;  ///< of the frame's width
    static constexpr const char* kFrame = "UI/scale9/touxiangkuang.png";
    static constexpr const char* kSelected = "UI/scale9/xuanzhongkuang1.png";

    static engine::Ptr<PortraitDlg> create(int curId = 1);
    explicit PortraitDlg(int curId);

    void onEnter() override;

    /// Whether the player has what the portrait's unlock cell asks for. A cell without kind
    /// and id counts as locked and is reported to the developer.
    static bool CheckUnlock(const PortraitInfo& info);
    /// The portrait at a place of the grid (from 1): nothing when there is none; a locked one
    /// only warns; another unlocked one is sent, applied and closes; the current one closes.
    void OnBtnClicked(int index);

    const std::vector<PortraitInfo>& GetData() const { return m_data; }
    engine::ui::ListView* GetList() const { return m_list.get(); }
    int GetCurId() const { return m_curId; }

private:
    void InitUI();
    void RefreshList();
    engine::Ptr<engine::Node> CreateItem(int row);
    void AddEvents();
    void SendModifyReq(int id);
    /// The list reported a tap on row `row` (from 1) at world point `point`.
    void OnRowClicked(int row, engine::Vec2 point);

    int m_curId = 1;
    std::vector<PortraitInfo> m_data;
    std::vector<bool> m_unlocked;  ///< beside m_data
    engine::Node* m_panel = nullptr;
    engine::Ptr<engine::ui::ListView> m_list;
};

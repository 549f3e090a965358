// What the star-up dialogs of a hero and of a soldier share: the panel of their layout with its
// title, the star-up button dressed by the check, the cost row over "Panel_cost" refreshed by
// the wealth and item updates, the button that sends the star-up when the check passes (and
// takes no taps until the answer), the outside tap that closes the dialog unless a star-up is
// under way, and the gain effect on the new head before the dialog closes.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/PackedCell.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <functional>
#include <utility>
#include <vector>

class CostRow;
struct CostRowStyle;
namespace engine::ui {
class Button;
}

class StarUpDlgBase : public BaseDlg {
public:
    static constexpr const char* kGainEffect = "UI_effect/EFT_dedaojineng_01";

    void onEnter() override;
    void onExit() override;
    void OnWealthChanged() override;
    void OnItemUpdate() override;

    /// (possible, why not): the highest star, the level cap, then the first short cost entry.
    virtual std::pair<bool, td::ErrorCode> CheckCanEvo() const = 0;
    /// The cost row and the level line from the holdings now.
    virtual void RefreshNeedItems() = 0;
    void OnBtnClicked();

    bool IsTitleBright() const { return m_bTitleBright; }
    /// The star-up request is out or its effect plays.
    bool IsBusy() const { return m_bAnimating || m_guard.IsBusy(); }
    CostRow* GetCostRow() const { return m_costRow.get(); }
    engine::ui::Button* GetButton() const { return m_button; }

protected:
    /// The layout `layout` titled by the text `titleCode`, centred and scaled; the star-up
    /// answers come as `request`.
    StarUpDlgBase(const char* name, const char* layout, const char* titleCode,
                  td::RequestID request);

    /// "Button_evo" dressed bright when the check passes, its release calling OnBtnClicked.
    void InitBtn();
    /// A new cost row of `costs` in `style` over the cost panel (none without costs).
    void ShowCosts(const std::vector<td::ItemEntry>& costs, const CostRowStyle& style);
    /// Sends the star-up; whether it went.
    virtual bool SendEvo() = 0;
    /// A confirmed star-up.
    virtual void EvoSuccess() = 0;
    /// The gain effect on "Image_head2" (or the layout); at its end `done`, then the close.
    void PlayGain(std::function<void()> done);

    bool m_bAnimating = false;
    bool m_bTitleBright = false;
    RequestGuard m_guard;
    engine::Node* m_costPanel = nullptr;
    engine::ui::Button* m_button = nullptr;
    engine::Ptr<CostRow> m_costRow;

private:
    td::RequestID m_request;
};

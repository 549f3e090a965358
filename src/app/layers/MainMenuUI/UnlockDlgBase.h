// What the hero and the soldier unlock dialogs share on their one layout ("UnitUnlockDlg"): the
// panel with its cost caption and buttons, the cost check read from the cost row, the confirm
// that sends the unlock or reports what is short, and the unlock show (the mask, the sound, the
// absorb effect over the figure, the trail that flies to the new entry and the panel's fade).
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <cstddef>
#include <functional>
#include <optional>

class CostRow;
struct CostCheck;
struct CostRowStyle;
namespace native {
class SkeletonUnit;
}

class UnlockDlgBase : public BaseDlg {
public:
    static constexpr int kUnlockSound = 69;
    static constexpr float kFlyDelay = 0.3f;
    static constexpr float kFlyTime = 0.5f;  ///< each of the trail's two curves
    static constexpr const char* kTrail = "Effect/tuowei_06.plist";
    static constexpr const char* kAbsorb = "UI_effect/UI_iconxishou_01";

    void onExit() override;
    void OnWealthChanged() override;
    void OnItemUpdate() override;

    /// Rebuilds the cost row and the check from the holdings now.
    virtual void RefreshUI() = 0;

    bool CanUnlock() const { return m_canUnlock; }
    td::ErrorCode GetErrorCode() const { return m_errorCode; }
    /// The icon of the last short item, or null.
    engine::Node* GetLackIcon() const;
    CostRow* GetCostRow() const { return m_costRow.get(); }

protected:
    /// The layout, centred and scaled, its panel ("Image_bg", else the root), the caption of
    /// the cost and the buttons' titles.
    void LoadUnlockLayout();
    /// The cost panel ("Panel_cost", else the panel).
    engine::Node* CostPlace() const;
    /// The look of the cost row: entry k (from 1) at x = 100 + 160 k on the middle line, with
    /// backings of `backing` px and labels of `labelSize` to their right.
    static CostRowStyle CostStyle(float backing, float labelSize);
    /// No entry short yet: no error, no short item.
    void ClearLack();
    /// Takes the error of the last short entry and the short item of `check`; whether every
    /// entry is covered.
    bool TakeCheck(const CostCheck& check);
    /// The request is out, or the unlock show plays.
    bool IsBusy() const { return m_guard.IsBusy() || m_bAnimating; }
    /// Confirm: `send` when everything is covered and nothing is under way; else the error of
    /// the last short entry, and the finger on the short item.
    void Confirm(const std::function<void()>& send);
    /// The unlock show: the mask, the sound and the absorb effect over the figure (at `absorbAt`,
    /// else its middle);
    /// the trail leaves `onPanel` after kFlyDelay and flies in two curves to the world point
    /// `target`, then `arrived` runs (without a trail picture a plain node flies for it); from
    /// 0.5 s the panel fades out.
    void PlayUnlockShow(std::optional<engine::Vec2> absorbAt, engine::Vec2 onPanel,
                        engine::Vec2 target, std::function<void()> arrived = {});

    bool m_canUnlock = false;
    bool m_bAnimating = false;
    td::ErrorCode m_errorCode = td::ErrorCode::SUCCESS;
    std::optional<std::size_t> m_lackIndex;  ///< the cost entry of the last short item
    RequestGuard m_guard;
    engine::Node* m_panel = nullptr;
    engine::Ptr<CostRow> m_costRow;
    engine::Ptr<native::SkeletonUnit> m_figure;
};

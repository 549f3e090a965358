// The unlock of a hero the player does not own yet: its figure, stars, rating, name and base
// stats, and the unlock cost against the player's gold and items. Confirm sends the unlock when
// every entry is covered (else it reports the last short entry and points at the short item);
// a confirmed unlock carries the hero in a light trail to its place in the hero list and asks
// the server for the new hero list and skill library. Not a module of the router; opened by the
// hero hub's unlock button.
#pragma once

#include "app/info/InfoTypes.h"
#include "app/layers/BaseDlg.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/widgets/RequestGuard.h"

#include <optional>

class CostRow;
namespace native {
class SkeletonUnit;
}

class HeroUnlockDlg : public BaseDlg {
public:
    static constexpr int kUnlockSound = 69;
    static constexpr float kFlyDelay = 0.3f;
    static constexpr float kFlyTime = 0.5f;  ///< each of the trail's two curves
    static constexpr float kCloseTime = 1.3f;
    static constexpr const char* kTrail = "Effect/tuowei_06.plist";

    /// Null (with a log line) for a hero id the hero table does not know.
    static engine::Ptr<HeroUnlockDlg> create(int heroId, engine::Vec2 iconPos);
    HeroUnlockDlg(int heroId, engine::Vec2 iconPos);

    void onEnter() override;
    void onExit() override;
    void OnWealthChanged() override;
    void OnItemUpdate() override;

    /// Rebuilds the cost row and the check from the holdings now.
    void RefreshUI();
    void OnConfirmClicked();

    bool CanUnlock() const { return m_canUnlock; }
    bool IsUnlocking() const { return m_guard.IsBusy() || m_bAnimating; }
    td::ErrorCode GetErrorCode() const { return m_errorCode; }
    engine::Node* GetLackIcon() const;
    CostRow* GetCostRow() const { return m_costRow.get(); }

private:
    void InitUI();
    void UnlockCallback(const engine::Value& cbData);
    void PlayUnlockAnim(int heroId);

    int m_heroId = 0;
    engine::Vec2 m_iconPos;
    HeroInfo m_info;
    bool m_canUnlock = false;
    td::ErrorCode m_errorCode = td::ErrorCode::SUCCESS;
    std::optional<std::size_t> m_lackIndex;  ///< the cost entry of the last short item
    bool m_bAnimating = false;
    RequestGuard m_guard;
    engine::Node* m_panel = nullptr;
    engine::Ptr<CostRow> m_costRow;
    engine::Ptr<native::SkeletonUnit> m_figure;
};

// A second placement screen for trial floors (layout "TrialPaibingDlg"): soldiers only, the
// six soldiers of the chosen camp in six fixed slots, a force budget of its own taken from the
// battle's force when it is made (placing never touches the battle's force, spent force or
// population), a figure under the finger while a soldier is dragged from a slot, and a start
// button that sets the placed units going itself and announces it with "Temp_trial_start".
#pragma once

#include "app/GameDataManager.h"
#include "app/layers/battle/PlacementKit.h"
#include "engine/core/Node.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/UiFwd.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

class Actor;

class TrialPaibingUILayer : public engine::Layer, public FocusNode {
public:
    static constexpr const char* kLayout = "TrialPaibingDlg";
    static constexpr const char* kStartEvent = "Temp_trial_start";

    static engine::Ptr<TrialPaibingUILayer> create();
    TrialPaibingUILayer();

    void ActiveFocus() override { m_bFocus = true; }
    void InactiveFocus() override { m_bFocus = false; }
    void DoFocus(const engine::Vec2& point) override;

    void ChooseCamp(int camp);
    void CancelSelected();
    /// Places one soldier at a map point, paid from the budget.
    bool CreateActor(int id, const engine::Vec2& mapPoint);
    void RemoveActor(Actor* unit);
    void RemoveAllActor();
    void StartFight();
    void Leave();

    bool OnTouchBegan(const engine::Vec2& point);
    void OnTouchMoved(const engine::Vec2& point);
    void OnTouchEnded(const engine::Vec2& point);

    double GetBudget() const { return m_budget; }
    int GetCamp() const { return m_camp; }
    std::optional<int> GetChosen() const { return m_chosen; }
    int GetTotalCount() const { return m_totalCount; }
    int GetPlacedCount(int id) const;
    bool HasFocus() const { return m_bFocus; }
    engine::Node* GetFigure() const { return m_figure.get(); }
    engine::ui::Button* GetStartButton() const { return m_startBtn; }
    engine::Node* GetUIRoot() const { return m_uiRoot.get(); }
    engine::Node* GetListPanel() const { return m_bg; }
    /// Slot 1..6.
    engine::ui::ImageView* GetSlot(int slot) const;
    std::string GetCostText(int slot) const;
    std::string GetCountText(int slot) const;
    std::string GetForceText() const;
    /// True when the slot shows the lock.
    bool IsSlotLocked(int slot) const;

private:
    struct SlotRecord {
        engine::ui::ImageView* frame = nullptr;
        engine::Ptr<engine::Label> cost;
        engine::Ptr<engine::Label> count;
        engine::Node* icon = nullptr;
    };

    void _FillSlots();
    void _RefreshCounts();
    void _RefreshForce();
    void _RefreshStart();
    void _RemoveFigure();
    bool _InsideBg(const engine::Vec2& worldPoint) const;
    /// The slot 1..6 under a screen point, or 0.
    int _SlotAt(const engine::Vec2& worldPoint) const;

    engine::Ptr<engine::Node> m_uiRoot;
    engine::Node* m_bg = nullptr;
    engine::Node* m_glow = nullptr;
    std::array<engine::ui::Button*, 6> m_campTabs{};
    std::array<SlotRecord, 6> m_slots;
    engine::ui::Button* m_startBtn = nullptr;
    engine::Ptr<engine::Label> m_forceLabel;
    engine::Ptr<engine::SkeletonNode> m_figure;
    double m_budget = 0;
    int m_camp = 1;
    std::vector<int> m_ids;  ///< the chosen camp's six soldiers
    std::optional<int> m_chosen;
    int m_selectedSlot = 0;
    std::map<int, int> m_count;
    int m_totalCount = 0;
    bool m_bFocus = false;
    placement::UnitDrag m_drag;
};

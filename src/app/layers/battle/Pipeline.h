// The soldier conveyor of a conveyor battle (no barracks, no deploy buttons). Every two seconds
// a card of one soldier type enters the belt at its left end, drawn from the battle's random
// source among the player's unlocked soldiers (of each barracks type only the highest tier the
// player has), and rides to the right end in ten seconds, where it drops off unless used. A card
// is used by a drag onto the map, or a tap on it and then on the map: it tests force,
// population, the own base's shield and the path, asks the battle scene for the soldier
// (ADD_SOLDIER_EVENT type 1) and leaves the belt. The scene charges the soldier when it comes.
#pragma once

#include "app/GameDataManager.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/battle/BattleUILayer.h"
#include "engine/core/Scheduler.h"

#include <optional>
#include <vector>

namespace engine {
class ClippingRectangleNode;
class Label;
class Sprite;
}  // namespace engine

class Pipeline;

/// One card on the belt: a single use of one soldier type.
class PipeSoldierButton : public engine::Node, public FocusNode {
public:
    static constexpr float kSize = 84;

    static engine::Ptr<PipeSoldierButton> create(int soldierId);
    explicit PipeSoldierButton(int soldierId);

    void onEnter() override;
    void onExit() override;

    /// The deployment for a screen point; false (with a toast) when a test fails.
    bool AddSoldier(const engine::Vec2& screenPoint);
    /// At the belt's end, or after a deployment: lets go of the focus and leaves the belt.
    void Disappear();
    void setEnable(bool enable) { m_bEnable = enable; }
    void SetUILayer(BattleUIBase* layer) { m_uiLayer = layer; }
    /// The belt panel that carries the drag marker.
    void SetBelt(engine::Node* belt) { m_belt = belt; }

    void ActiveFocus() override;
    void InactiveFocus() override;
    void DoFocus(const engine::Vec2& screenPoint) override;

    // ---- what tests and tools look at -------------------------------------------------------
    int GetSoldierId() const { return m_soldierId; }
    double GetCost() const { return m_cost; }
    bool IsEnabled() const { return m_bEnable; }
    bool IsActive() const { return m_bActive; }
    bool HasGlow() const { return m_glow != nullptr; }
    engine::Node* GetDragMarker() const { return m_dragMarker.get(); }
    /// The snapped map point the last successful deployment went to.
    std::optional<engine::Vec2> GetLastTarget() const { return m_lastTarget; }

private:
    void _AddTouch();
    bool _Inside(const engine::Vec2& worldPoint) const;
    void _ShowGlow();
    void _RemoveGlow();
    void _RemoveDragMarker();

    int m_soldierId = 0;
    double m_cost = 0;
    bool m_bEnable = true;
    bool m_bActive = false;
    bool m_bPressed = false;
    bool m_gone = false;
    BattleUIBase* m_uiLayer = nullptr;
    engine::Node* m_belt = nullptr;
    std::optional<engine::Vec2> m_lastTarget;
    engine::Ptr<engine::Node> m_glow;
    engine::Ptr<engine::Node> m_dragMarker;
    engine::Ptr<engine::EventListener> m_listener;
};

class Pipeline : public engine::Node, public HudConveyor {
public:
    static constexpr float kWidth = 623;
    static constexpr float kHeight = 108;
    /// The clipping region is the panel less this much on the right.
    static constexpr float kClipInset = 15;
    static constexpr int PatternCount = 5;
    static constexpr float PatternGap = 175;
    static constexpr float kFirstPattern = 100;
    /// A card's travel: from x = -40, 700 px to the right in 10 s.
    static constexpr float kCardStart = -40;
    static constexpr float kTravel = 700;
    static constexpr float kTravelTime = 10;

    static engine::Ptr<Pipeline> create();
    Pipeline();
    ~Pipeline() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // ---- HudConveyor --------------------------------------------------------------------------
    /// Starts dealing: the first card comes one gap later. Nothing with no soldier to deal.
    void Start() override;
    /// No more cards; those on the belt ride on and can still be used.
    void Stop() override;

    void SetTimeGap(float seconds) { m_timeGap = seconds; }
    void SetUILayer(BattleUIBase* layer) { m_uiLayer = layer; }
    /// Puts a card of the soldier on the belt (none when the soldier has no record).
    void AddPipeSoldierBtn(int soldierId);
    /// The soldiers the cards are drawn from: of each barracks type the highest tier unlocked.
    static std::vector<int> GetSoldierIds();
    /// Of soldier ids (barracks type x 100 + role), those of no barracks type with a higher
    /// role among them: role 1 goes with a role 2 or more, role 2 with a role 3 or more.
    static std::vector<int> HighestTiers(const std::vector<int>& unlocked);

    // ---- what tests and tools look at -------------------------------------------------------
    bool IsRunning() const { return m_timer.valid(); }
    const std::vector<int>& GetSoldierList() const { return m_soldierIds; }
    /// The cards on the belt, oldest first.
    std::vector<PipeSoldierButton*> GetCards() const;
    engine::ClippingRectangleNode* GetClip() const { return m_clip.get(); }
    const std::vector<engine::Ptr<engine::Sprite>>& GetStripes() const { return m_stripes; }

private:
    void _Deal();

    float m_timeGap = 2;
    std::vector<int> m_soldierIds;
    engine::TimerHandle m_timer;
    BattleUIBase* m_uiLayer = nullptr;
    engine::Ptr<engine::ClippingRectangleNode> m_clip;
    std::vector<engine::Ptr<engine::Sprite>> m_stripes;
    WindowListeners m_listeners;
};

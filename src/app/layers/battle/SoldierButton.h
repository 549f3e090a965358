// The deploy button of one barracks slot in a building battle. It mirrors the barracks of its
// slot (portrait, career, force cost, the upgrade arrow) and sends that barracks' soldiers out:
// drag from the button onto the map, or tap the button and then the map. Before it asks the
// battle scene for a soldier (ADD_SOLDIER_EVENT) it tests the force, the population, the own
// base's shield and whether the soldier can walk there; the scene charges the soldier when it
// creates it. After each deployment a cool-down runs on the door.
//
// The HUD adds button i with tag 1 under its node "SoldierBtn_i"; the arrow is the child
// "Button_up". Guide steps point at both.
#pragma once

#include "app/GameDataManager.h"
#include "app/layers/battle/BattleUILayer.h"
#include "engine/ui/UiFwd.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// One choice of the barracks upgrade picker.
struct CampUpgradeOption {
    int index = 0;     ///< barracks slot
    int career = 0;    ///< the camp record's career
    int soldierId = 0;
    std::string icon;
    double cost = 0;
    int branch = 0;  ///< 0: none
    bool lock = false;  ///< the soldier is not unlocked
};

class SoldierButton : public engine::ui::Widget, public HudDeployButton, public FocusNode {
public:
    static constexpr float kSize = 96;
    static constexpr float kScale = 0.85f;
    static constexpr float kCoverSize = 78;

    static engine::Ptr<SoldierButton> create(int slotIndex);
    explicit SoldierButton(int slotIndex);

    void onEnter() override;
    void onExit() override;

    // ---- what the HUD calls -----------------------------------------------------------------
    void UpdateSelf() override;
    void SetSelected(bool selected) override;
    bool isEnable() const override;

    void ShowFlash();
    void setEnable(bool enable);

    // ---- focus ------------------------------------------------------------------------------
    void ActiveFocus() override;
    void InactiveFocus() override;
    void DoFocus(const engine::Vec2& screenPoint) override;

    // ---- deploying --------------------------------------------------------------------------
    /// Force and population allow one more soldier; on failure `errorCode` gets the error.
    bool CheckCanAddSoldier(int* errorCode = nullptr) const;
    /// The whole deployment for a screen point; false (with a toast) when a test fails.
    bool AddSoldier(const engine::Vec2& screenPoint);
    void PlayCD();

    // ---- the upgrade arrow ------------------------------------------------------------------
    bool CheckCanUpgrade() const;
    std::vector<CampUpgradeOption> GetConfig() const;
    void ShowUpgrade();
    /// Replaces the barracks upgrade picker (tests); unset, the arrow opens CampUpgradeLayer.
    static std::function<void(const std::vector<CampUpgradeOption>&, engine::Vec2)>& UpgradePicker();

    // ---- what tests and tools look at -------------------------------------------------------
    int GetIndex() const { return m_iIndex; }
    int GetLevel() const { return m_iLevel; }
    int GetCost() const { return m_iCost; }
    double GetCd() const { return m_fCd; }
    bool IsEnabled() const { return m_bEnable; }
    bool IsActive() const { return m_bActive; }
    bool IsSelected() const;
    bool IsCooling() const { return m_bCooling; }
    /// The map point the last successful deployment went to.
    std::optional<engine::Vec2> GetLastTarget() const { return m_lastTarget; }
    engine::Node* GetPortrait() const { return m_head.get(); }
    engine::Node* GetCareerIcon() const { return m_careerIcon.get(); }
    engine::ProgressTimer* GetCover() const { return m_cdCover.get(); }
    engine::ui::Button* GetUpButton() const { return m_upBtn.get(); }
    engine::Node* GetDragMarker() const { return m_dragMarker.get(); }
    engine::Label* GetCostLabel() const { return m_costLabel.get(); }
    const std::string& GetFrameFile() const { return m_frameFile; }
    /// The box, in world coordinates, where a touch may start.
    engine::Rect GetTouchBox() const;

private:
    void _AddTouch();
    void _NewDoor();
    bool _InsideFrame(const engine::Vec2& worldPoint) const;
    void _RemoveDragMarker();
    void _ReleaseFocus();

    int m_iIndex = 0;
    int m_iCampType = -1;
    int m_iLevel = 0;
    int m_iBranch = 0;
    double m_fCd = 0;
    int m_iCost = 0;
    bool m_bEnable = false;
    bool m_bActive = false;
    bool m_bCooling = false;
    bool m_bTouchEnabled = false;  ///< the current touch began on an enabled button
    std::optional<engine::Vec2> m_lastTarget;
    std::string m_frameFile;

    engine::Ptr<engine::Sprite> m_frame;
    engine::Ptr<engine::Sprite> m_bg;
    engine::Ptr<engine::Label> m_costLabel;
    engine::Ptr<engine::Node> m_head;
    engine::Ptr<engine::Node> m_door;
    engine::Ptr<engine::ProgressTimer> m_cdCover;
    engine::Ptr<engine::Node> m_selectFrame;
    engine::Ptr<engine::Node> m_careerBg;
    engine::Ptr<engine::Node> m_careerIcon;
    engine::Ptr<engine::ui::Button> m_upBtn;
    engine::Ptr<engine::Node> m_dragMarker;
    engine::Ptr<engine::EventListener> m_listener;
};

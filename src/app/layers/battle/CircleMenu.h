// The barracks ring menu and the barracks upgrade picker of a building battle. A tap on a
// barracks spot opens the ring around it: on an empty spot the six barracks types to build, on a
// built barracks the sale. The upgrade arrow of a deploy button opens the picker: one or two
// options above the button that raise the barracks by one level (two branches from level 2).
// A first tap marks a choice and shows the soldier it leads to on an info card; a second tap on
// the marked choice pays for it and tells the barracks (CAMP_UPDATE_EVENT); the sale goes
// through at once. Neither widget pauses the battle; both claim every touch while open, and a
// tap outside their buttons closes them once their opening is over.
#pragma once

#include "app/layers/BaseDlg.h"
#include "app/layers/battle/SoldierButton.h"
#include "engine/core/Node.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/UiFwd.h"

#include <optional>
#include <string>
#include <vector>

/// One entry of the ring: what it builds or sells and for how much.
struct CircleMenuEntry {
    int btnType = 0;  ///< CircleMenu::BtnType value
    std::string icon;
    double cost = 0;  ///< force paid; a negative cost is force refunded
    bool lock = false;
    int career = 0;
};

/// The info card of both widgets: the soldier a choice leads to (name and career, its figure
/// on the unit frame, its description).
class CampTipCard : public engine::Node {
public:
    static constexpr float kWidth = 300;
    static constexpr float kHeight = 190;
    static engine::Ptr<CampTipCard> create();
    CampTipCard();
    /// Empties the card and shows soldier `soldierId` (nothing more without its record).
    void Show(int soldierId);
    int GetSoldierId() const { return m_soldierId; }
    engine::Label* GetNameLabel() const { return m_name.get(); }

private:
    int m_soldierId = 0;
    engine::Ptr<engine::Node> m_content;
    engine::Ptr<engine::Label> m_name;
};

class CircleMenu : public engine::Node {
public:
    enum BtnType {
        CAMP_JZYL = 1,
        CAMP_JZJX = 2,
        CAMP_YCJX = 3,
        CAMP_YCZS = 4,
        CAMP_FSYL = 5,
        CAMP_FSZLB = 6,
        BRANCH_1 = 7,
        BRANCH_2 = 8,
        UPGRADE = 9,
        SELL = 10,
    };
    static constexpr int kCampTypes = 6;
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kGuideDelay = 0.1f;
    static constexpr float kOutsideDelay = 0.1f;
    static constexpr float kCardOffset = 250;
    static constexpr float kEntryWidth = 62;
    static constexpr float kEntryHeight = 56;

    static engine::Ptr<CircleMenu> create(int index, int type, int level, int branch);
    CircleMenu(int index, int type, int level, int branch);

    void onEnter() override;
    void onExit() override;

    /// The ring's size times the layout scale (the HUD keeps the ring on screen with it). The
    /// node's position is the ring's centre; its touches cover the whole screen.
    engine::Size GetContentSize() const { return getContentSize(); }

    std::vector<CircleMenuEntry> GetConfig() const;
    /// The force a choice takes: the build cost of `type`, or minus the refund of the current
    /// barracks for a sale.
    double GetCost(int type, bool isSell) const;
    /// A tap on an entry's button: marks it, or confirms the marked one (a sale at once).
    void BtnClicked(engine::Node* button);
    /// The info card for the marked entry, beside the ring.
    void ShowTip();
    /// Closing: the card goes, the ring spins back and shrinks, then it is removed.
    void Disapear();
    /// The touch that claims every tap while the ring is open.
    void BlockTouch();
    /// Offers the ring node to the running guide step.
    void CheckGuide();

    // ---- what tests and tools look at -------------------------------------------------------
    int GetIndex() const { return m_index; }
    engine::Node* GetRing() const { return m_ring.get(); }
    /// The button of entry kind `btnType` (its tag), or null.
    engine::Node* GetEntryButton(int btnType) const;
    bool IsEntryEnabled(int btnType) const;
    int GetMarked() const { return m_marked; }
    CampTipCard* GetTipCard() const { return m_card.get(); }
    bool IsClosing() const { return m_closing; }
    bool AcceptsOutside() const { return m_acceptOutside; }

private:
    struct Entry {
        CircleMenuEntry data;
        engine::Ptr<engine::Node> button;
        engine::Ptr<engine::Node> icon;
        engine::Ptr<engine::Node> tick;
        bool enabled = false;
    };
    Entry* _EntryAt(const engine::Vec2& worldPoint);
    Entry* _Entry(int btnType);
    void _Mark(Entry* entry);
    void _Confirm(const Entry& entry);

    int m_index = 0;
    int m_type = -1;
    int m_level = 0;
    float m_scale = 1;
    engine::Ptr<engine::Sprite> m_ring;
    std::vector<Entry> m_entries;
    int m_marked = 0;
    engine::Ptr<CampTipCard> m_card;
    bool m_closing = false;
    bool m_acceptOutside = false;
    Entry* m_pressed = nullptr;
    WindowListeners m_listeners;
    engine::Ptr<engine::EventListener> m_touch;
};

/// The upgrade picker: one button per option, "btn_1" and "btn_2" (tags 1 and 2), in a row
/// above the deploy button's centre. Shown over the running scene with popView.
class CampUpgradeLayer : public engine::Node {
public:
    static constexpr float kOpenTime = 0.3f;
    static constexpr float kOutsideDelay = 0.1f;
    static constexpr float kGap = 80;
    static constexpr float kRise = 110;
    static constexpr float kCardRise = 130;
    static constexpr float kCardMinX = 160;

    static engine::Ptr<CampUpgradeLayer> create(std::vector<CampUpgradeOption> options,
                                                engine::Vec2 screenPoint);
    CampUpgradeLayer(std::vector<CampUpgradeOption> options, engine::Vec2 screenPoint);

    void onEnter() override;
    void onExit() override;

    void BtnClicked(engine::ui::Button* button);
    /// A new info card for the marked option, above its button.
    void ShowTip(engine::ui::Button* button);
    /// Removed at once.
    void Disapear();
    /// The CHECK_GUIDE listener and the touch that claims every tap outside the buttons.
    void AddEvents();
    void CheckGuide();

    // ---- what tests and tools look at -------------------------------------------------------
    engine::ui::Button* GetButton(int i) const;
    int GetMarked() const { return m_marked; }
    CampTipCard* GetTipCard() const { return m_card.get(); }
    bool AcceptsOutside() const { return m_acceptOutside; }
    const std::vector<CampUpgradeOption>& GetOptions() const { return m_options; }

private:
    void _Mark(int i);

    std::vector<CampUpgradeOption> m_options;
    engine::Vec2 m_point;
    float m_scale = 1;
    std::vector<engine::Ptr<engine::ui::Button>> m_buttons;
    std::vector<engine::Ptr<engine::Node>> m_icons;
    std::vector<engine::Ptr<engine::Node>> m_ticks;
    int m_marked = 0;
    engine::Ptr<CampTipCard> m_card;
    bool m_acceptOutside = false;
    bool m_closed = false;
    WindowListeners m_listeners;
};

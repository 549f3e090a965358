// The troop placement before arena, friend-duel and trial fights, in its least form: the
// battle interface's top bar (force and troops), a row of unit buttons along the bottom (the
// player's heroes behind the hero tab, the soldiers he owns behind the soldier tab), a start
// button and a leave button. The player picks a unit kind and taps the west half of the map to
// place one there, paying its placement force; a tap on a placed unit takes it back and refunds
// it. The placed units are the own side's army when the fight starts.
#pragma once

#include "app/data/PlayerRecords.h"
#include "app/layers/battle/BattleBarLayer.h"
#include "app/utils/constants/BattleEnums.h"
#include "engine/base/Types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

class PaibingUILayer : public BattleBarLayer {
public:
    static constexpr int kMaxHeroes = 3;
    /// Seconds after the layer opens before the saved formation is placed.
    static constexpr float kInitDelay = 0.1f;
    /// A touch that ends this close to where it began (on both axes) is a tap.
    static constexpr float kTapDistance = 20.f;
    /// A tap this close (map pixels) to a placed unit's foot takes it back.
    static constexpr float kPickDistance = 40.f;

    using StartCallback =
        std::function<void(const std::string& heroStr, const std::string& soldierStr)>;

    /// A unit on the map: its kind, its unit id and the tag of its actor.
    struct Placed {
        td::ActorType type = td::ActorType::Soldier;
        int id = 0;
        int tag = 0;
    };

    static engine::Ptr<PaibingUILayer> create();
    PaibingUILayer();

    /// Makes the map untouchable (the layer takes the taps) and schedules the saved formation.
    void onEnter() override;

    /// The start button (enabled while a unit is placed) calls `fn` with the formation strings of
    /// the placed heroes and soldiers.
    void SetStartCb(StartCallback fn) { m_startCb = std::move(fn); }
    void SetLeaveCb(std::function<void()> fn) { m_leaveCb = std::move(fn); }
    /// Called when a unit costs more force than is left; without it a toast says so.
    void SetLackResCb(std::function<void()> fn) { m_lackResCb = std::move(fn); }
    /// A formation placed kInitDelay after the layer opens, each unit paid like a new one.
    void SetInitData(std::vector<FormationItem> heroItems, std::vector<FormationItem> soldierItems);
    /// Hides the hero and soldier tabs: only soldiers are offered.
    void HideTopTab();
    /// True once the player has placed or taken back a unit.
    bool HadChanged() const { return m_bChanged; }
    /// Clears the focus node, makes the map touchable again and removes the layer.
    void Close();

    // ---- what the player's taps do ------------------------------------------------------------
    /// Picks the kind the next tap on the map places.
    void ChooseUnit(td::ActorType type, int id);
    /// A tap on the map at a screen point: takes back the placed unit under it, or places the
    /// chosen kind there.
    void TapMap(const engine::Vec2& screenPoint);
    /// Places one unit of the kind at a map point; false, placing nothing, when the point is not
    /// a free walkable tile of the west half, the kind is not offered or is a hero already
    /// placed (or a fourth hero), or the force does not cover it.
    bool PlaceUnit(td::ActorType type, int id, const engine::Vec2& mapPoint);
    /// Takes a placed unit back and refunds its force; false when the tag is not placed here.
    bool RemoveUnit(int tag);
    void PressStart();
    void PressLeave();

    /// The formation string of the placed units of a kind: "id:x:y" (whole map pixels, floored)
    /// joined by ";", in placement order.
    std::string FormationString(td::ActorType type) const;
    /// What placing one unit of the kind costs; nothing for a kind the player cannot place.
    std::optional<double> PlacementCost(td::ActorType type, int id) const;
    /// The kinds on offer: (type, unit id), heroes first while the tabs are shown.
    std::vector<std::pair<td::ActorType, int>> GetOffered() const;
    const std::vector<Placed>& GetPlaced() const { return m_vPlaced; }
    std::optional<std::pair<td::ActorType, int>> GetChosen() const { return m_chosen; }
    engine::ui::Button* GetStartButton() const { return m_start.get(); }
    bool IsTopTabHidden() const { return m_bTabHidden; }

private:
    void _BuildButtons();
    void _RefreshStart();
    const HeroData* _Hero(int heroId) const;

    StartCallback m_startCb;
    std::function<void()> m_leaveCb;
    std::function<void()> m_lackResCb;
    std::vector<FormationItem> m_initHeroes;
    std::vector<FormationItem> m_initSoldiers;
    std::vector<Placed> m_vPlaced;
    std::optional<std::pair<td::ActorType, int>> m_chosen;
    bool m_bChanged = false;
    bool m_bTabHidden = false;
    bool m_bClosed = false;
    engine::Vec2 m_touchBegin;
    engine::Ptr<engine::Node> m_buttonRow;
    engine::Ptr<engine::ui::Button> m_start;
    engine::Ptr<engine::ui::Button> m_leave;
};

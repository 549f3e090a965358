// The troop placement over the battle map before an arena fight, a friend duel or a trial floor
// (layout "PaibingDlg"). The player picks soldier kinds camp by camp (or heroes behind the hero
// tab) from a list of rows of three, puts them on walkable tiles of the map with a tap, or with
// a drag from the panel, pays each from the battle's force, drags placed units elsewhere or off
// a blocked tile to take them back, clears everything, and starts the fight: the placed heroes
// and soldiers go to the scene as two formation texts. While a unit is chosen the layer holds
// the battle input focus, so the scene's map taps reach DoFocus.
#pragma once

#include "app/GameDataManager.h"
#include "app/data/PlayerRecords.h"
#include "app/layers/battle/BattleUIBase.h"
#include "app/layers/battle/PlacementKit.h"
#include "app/utils/constants/BattleEnums.h"
#include "engine/ui/UiFwd.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class Actor;

class PaibingUILayer : public BattleUIBase, public FocusNode {
public:
    static constexpr const char* kLayout = "PaibingDlg";
    static constexpr int kMaxHeroes = 3;
    static constexpr int kSlotsPerRow = 3;
    /// Seconds after the layer enters the screen before the saved formation is placed.
    static constexpr float kInitDelay = 0.1f;
    /// The list item's content node, the one the guide's paths go through.
    static constexpr int kRowContentTag = 11;

    using StartCallback =
        std::function<void(const std::string& heroStr, const std::string& soldierStr)>;

    static engine::Ptr<PaibingUILayer> create();
    PaibingUILayer();

    void onEnter() override;
    void onExit() override;

    // ---- what the scene calls --------------------------------------------------------------------
    /// The saved formation, placed kInitDelay after the layer enters the screen.
    void SetInitData(std::vector<FormationItem> heroItems, std::vector<FormationItem> soldierItems);
    void SetStartCb(StartCallback fn) { m_startCb = std::move(fn); }
    void SetLeaveCb(std::function<void()> fn) { m_leaveCb = std::move(fn); }
    /// Run instead of the not-enough-force toast.
    void SetLackResCb(std::function<void()> fn) { m_lackResCb = std::move(fn); }
    /// Hides the soldier and hero tabs: only soldiers can be chosen.
    void HideTopTab();
    void SetStartBtnTitle(const std::string& text);
    /// True once a unit was placed on a walkable tile by the player or a placed unit dragged.
    bool HadChanged() const { return m_bChanged; }
    /// Releases the focus, makes the map touchable again and removes the layer.
    void Close();

    // ---- the focus ------------------------------------------------------------------------------
    void ActiveFocus() override { m_bFocus = true; }
    void InactiveFocus() override { m_bFocus = false; }
    /// Places the chosen unit at the screen point.
    void DoFocus(const engine::Vec2& point) override;

    // ---- what the player does ---------------------------------------------------------------------
    void ChooseSoldierTab();
    void ChooseHeroTab();
    /// Camp tab 1..6.
    void ChooseCamp(int camp);
    /// A click the list reports on row `row` (from 0) at a screen point.
    void OnItemClicked(int row, const engine::Vec2& worldPoint);
    void CancelSelected();
    /// Creates one unit on the player's side at a map point, paid from the force; false, with
    /// the refusal's message, when the kind is at its limit, not owned or the force too short.
    bool CreateActor(td::ActorType type, int id, const engine::Vec2& mapPoint);
    /// Takes a placed unit off and refunds it.
    void RemoveActor(Actor* unit);
    /// Takes every placed unit off; the force and the spent force return to the start.
    void RemoveAllActor();
    void StartFight();
    void Leave();

    // ---- touches (the layer's one listener) ---------------------------------------------------
    bool OnTouchBegan(const engine::Vec2& point);
    void OnTouchMoved(const engine::Vec2& point);
    void OnTouchEnded(const engine::Vec2& point);

    // ---- what tests and tools look at -----------------------------------------------------------
    td::ActorType GetKind() const { return m_kind; }
    int GetCamp() const { return m_camp; }
    std::optional<int> GetChosen() const { return m_chosen; }
    /// The ids the list shows now, in order.
    const std::vector<int>& GetListIds() const { return m_listIds; }
    /// Entry index (from 0) of the selected slot, or -1.
    int GetSelectedIndex() const { return m_selected; }
    bool IsAvailable(int id) const;
    int GetTotalCount() const { return m_totalCount; }
    int GetPlacedCount(td::ActorType type, int id) const;
    bool HasFocus() const { return m_bFocus; }
    bool IsTopTabHidden() const { return m_bTabHidden; }
    bool IsTouchReady() const { return m_bTouchReady; }
    Actor* GetGrabbed() const { return m_drag.Held(); }
    /// The units this layer placed (the player's side), heroes and soldiers.
    std::vector<Actor*> GetPlacedUnits() const;
    /// The formation text of the placed units of a kind.
    std::string WriteFormation(td::ActorType type) const;
    engine::ui::Button* GetStartButton() const { return m_startBtn; }
    engine::ui::ListView* GetList() const { return m_list; }
    engine::Node* GetListPanel() const { return m_bg; }
    /// The slot frame of entry `index` (from 0), or null.
    engine::ui::ImageView* GetSlot(int index) const;
    std::string GetForceText() const;
    std::string GetPopulationText() const;
    /// The count label of entry `index`, empty for a locked entry.
    std::string GetCountText(int index) const;

protected:
    void RefreshList();
    void UpdateActorNum();
    void initActor();
    void _ChooseUnit(int index);
    void _RefreshStart();
    void _RefreshForce();
    void _RefreshPopulation();
    void _FillSlot(engine::ui::ImageView& slot, std::optional<int> id);
    void _InstallTouches();
    const HeroData* _HeroRecord(int hid) const;
    bool _InsideBg(const engine::Vec2& worldPoint) const;
    double _Cost(td::ActorType type, int id) const;

    td::ActorType m_kind = td::ActorType::Soldier;
    int m_camp = 1;
    std::vector<int> m_listIds;
    std::optional<int> m_chosen;
    int m_selected = -1;
    std::map<int, int> m_soldierCount;
    std::map<int, int> m_heroCount;
    int m_totalCount = 0;
    bool m_bFocus = false;
    bool m_bChanged = false;
    bool m_bTabHidden = false;
    bool m_bClosed = false;
    bool m_bTouchReady = false;
    bool m_bInitPlaced = false;
    placement::UnitDrag m_drag;
    StartCallback m_startCb;
    std::function<void()> m_leaveCb;
    std::function<void()> m_lackResCb;
    std::vector<FormationItem> m_initHeroes;
    std::vector<FormationItem> m_initSoldiers;
    std::map<int64_t, HeroData> m_heroes;  ///< the player's hero records at creation

    engine::Node* m_bg = nullptr;
    engine::ui::ListView* m_list = nullptr;
    engine::ui::Button* m_soldierTab = nullptr;
    engine::ui::Button* m_heroTab = nullptr;
    std::vector<engine::ui::Button*> m_campTabs;
    engine::Node* m_glow = nullptr;
    engine::ui::Button* m_startBtn = nullptr;
    engine::ui::Button* m_clearBtn = nullptr;
    engine::ui::Button* m_leaveBtn = nullptr;
    engine::Ptr<engine::Label> m_forceLabel;
    engine::Ptr<engine::Label> m_popuLabel;
};

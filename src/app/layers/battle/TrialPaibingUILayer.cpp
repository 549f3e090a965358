/*
 * Lets the player place trial soldiers on the map before the fight, paid from a force budget the
 * layer keeps itself. A camp tab fills six slots; touching an unlocked slot selects its soldier,
 * and a release off the panel leads through DoFocus() to CreateActor(). Units already placed are
 * moved through m_drag. Budget, total and the count per soldier id change together in
 * CreateActor(), RemoveActor() and RemoveAllActor(), which then refresh the labels and the start
 * button. StartFight() sends kStartEvent and takes the layer away.
 */
#include "app/layers/battle/TrialPaibingUILayer.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/layers/BaseDlg.h"
#include "app/layers/battle/PlacementKit.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

// A soldier without a record or without `arena_resource` costs 0. CreateActor() and RemoveActor()
// both ask here, so a refund matches the charge.
double costOf(int id) {
    const std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
    return info ? info->arena_resource.value_or(0) : 0;
}

}  // namespace

engine::Ptr<TrialPaibingUILayer> TrialPaibingUILayer::create() {
    auto layer = engine::make<TrialPaibingUILayer>();
    engine::WeakPtr<TrialPaibingUILayer> weak = layer;
    // The first camp is chosen from the scheduler, outside the constructor. The task holds a weak
    // pointer, so it does not keep the layer alive; if the layer is gone by then, lock() gives
    // null and nothing happens.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) {
                self->ChooseCamp(1);
                self->CancelSelected();
            }
        },
        0.f);
    // Touchable at once: no delay, no saved formation.
    TrialPaibingUILayer* self = layer.get();
    placement::ListenTouches(
        self, [self](const engine::Vec2& point) { return self->OnTouchBegan(point); },
        [self](const engine::Vec2& point) { self->OnTouchMoved(point); },
        [self](const engine::Vec2& point) { self->OnTouchEnded(point); });
    return layer;
}

TrialPaibingUILayer::TrialPaibingUILayer() {
    // A working copy: placing and removing change m_budget, and RemoveAllActor() reads the
    // manager's amount again to start over.
    m_budget = GameDataManager::GetInstance()->GetCurResCount();
    m_uiRoot = LoadScreenLayout(kLayout);
    addChild(m_uiRoot, 1);
    engine::Node* root = m_uiRoot.get();
    if (engine::Node* top = td::FindNode(root, "Panel_top")) {
        td::SetAutoScale(top, td::UIPosHorizontal::Left, td::UIPosVertical::Top);
    }
    if (engine::Node* bottom = td::FindNode(root, "Panel_bottom")) {
        td::SetAutoScale(bottom, td::UIPosHorizontal::Center, td::UIPosVertical::Bottom);
    }
    m_forceLabel = placement::AddPlateText(root, "resbg", "");
    m_bg = td::FindNode(root, "bg");
    m_glow = td::FindNode(root, "glow");
    // One loop serves two separate rows: tab `camp` opens a camp, while frame `camp` is just the
    // slot of that number, whichever camp is open. Layout names count from 1 and the arrays from
    // 0, so "role3" goes to m_campTabs[2]. Nodes the layout lacks stay null, which the later code
    // tests for.
    for (int camp = 1; camp <= 6; ++camp) {
        auto* tab = dynamic_cast<engine::ui::Button*>(td::FindNode(root, "role" + std::to_string(camp)));
        m_campTabs[std::size_t(camp - 1)] = tab;
        if (tab) {
            td::BtnAddTouch(tab, [this, camp](engine::ui::Widget*) { ChooseCamp(camp); });
        }
        SlotRecord& slot = m_slots[std::size_t(camp - 1)];
        slot.frame = dynamic_cast<engine::ui::ImageView*>(
            td::FindNode(root, "lanse_guang" + std::to_string(camp)));
        engine::Node* plate = slot.frame ? td::FindNode(slot.frame, "shuliangkuang1") : nullptr;
        slot.icon = slot.frame ? td::FindNode(slot.frame, "yuanli_icon1") : nullptr;
        if (plate) {
            placement::SlotLabels labels = placement::AddSlotLabels(*plate, 1);
            slot.cost = std::move(labels.cost);
            slot.count = std::move(labels.count);
        }
    }
    if (auto* leave = dynamic_cast<engine::ui::Button*>(td::FindNode(root, "Button_leave"))) {
        const std::string words(td::Word_Path);
        leave->loadTextures(words + "likai1.png", words + "likai2.png", words + "likai2.png");
        td::BtnAddTouch(leave, [this](engine::ui::Widget*) { Leave(); });
    }
    if (auto* clear = dynamic_cast<engine::ui::Button*>(td::FindNode(root, "Button_clear_4"))) {
        clear->setTitleText(g_LM().getBy("a00158"));
        td::BtnAddTouch(clear, [this](engine::ui::Widget*) { RemoveAllActor(); });
    }
    m_startBtn = dynamic_cast<engine::ui::Button*>(td::FindNode(root, "Button_start"));
    if (m_startBtn) {
        m_startBtn->setTitleText(g_LM().getBy("a00102"));
        td::BtnAddTouch(m_startBtn, [this](engine::ui::Widget*) { StartFight(); });
    }
    _RefreshForce();
    _RefreshStart();
}

// ---- the slots --------------------------------------------------------------------------------

void TrialPaibingUILayer::ChooseCamp(int camp) {
    if (camp < 1 || camp > 6) {
        return;
    }
    m_camp = camp;
    if (engine::ui::Button* tab = m_campTabs[std::size_t(camp - 1)]; tab && m_glow) {
        m_glow->setPosition(tab->getPosition());
    }
    // The ids are set first, as the next two calls read them. Placed units are untouched: m_count
    // is keyed by soldier id, so returning to a camp shows its counts again. The selection is
    // dropped because its slot may now hold another soldier.
    m_ids = placement::CampSoldiers(camp);
    _FillSlots();
    _RefreshCounts();
    CancelSelected();
}

void TrialPaibingUILayer::_FillSlots() {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        SlotRecord& slot = m_slots[i];
        if (!slot.frame) {
            continue;
        }
        // The frames are reused from camp to camp. Without this the figures would pile up, and a
        // leftover lock would make IsSlotLocked() true for an owned soldier.
        for (int tag : {placement::kFigureTag, placement::kLockTag}) {
            if (engine::Node* old = slot.frame->getChildByTag(tag)) {
                old->removeFromParent();
            }
        }
        // Slots past the end of the list get id 0 and look locked: with four soldiers, slots 5 and
        // 6 show a lock.
        const int id = i < m_ids.size() ? m_ids[i] : 0;
        const bool owned = id != 0 && ActorInfoManager::GetInstance()->IsRoleUnlock(id);
        const engine::Size box = slot.frame->getContentSize();
        // The labels are hidden, not cleared, which is why GetCostText() and GetCountText() test
        // visibility before they return the text.
        for (engine::Node* part : {static_cast<engine::Node*>(slot.cost.get()),
                                   static_cast<engine::Node*>(slot.count.get()), slot.icon}) {
            if (part) {
                part->setVisible(owned);
            }
        }
        if (!owned) {
            auto lock = engine::ui::ImageView::create();
            lock->loadTexture(placement::kLock);
            lock->setTag(placement::kLockTag);
            lock->setPosition({box.width / 2, box.height / 2});
            slot.frame->addChild(lock, 3);
            continue;
        }
        const std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
        if (engine::Ptr<engine::SkeletonNode> figure = td::CreateSpine(info ? info->image : "")) {
            figure->setScale(0.8f);
            figure->playAnimation("stand", true);
            figure->setPosition({box.width / 2, 20});
            figure->setTag(placement::kFigureTag);
            slot.frame->addChild(figure, 1);
        }
        if (slot.cost) {
            slot.cost->setString(td::NumberToText(costOf(id)));
        }
    }
}

void TrialPaibingUILayer::_RefreshCounts() {
    for (std::size_t i = 0; i < m_slots.size() && i < m_ids.size(); ++i) {
        if (m_slots[i].count) {
            m_slots[i].count->setString(std::to_string(GetPlacedCount(m_ids[i])));
        }
    }
}

int TrialPaibingUILayer::GetPlacedCount(int id) const {
    // find() rather than [], which would add an entry for an id that was merely asked about.
    auto found = m_count.find(id);
    return found == m_count.end() ? 0 : found->second;
}

// Slots count from 1; 0 stands for "no slot" and gives null, so m_selectedSlot can be passed in
// untested.
engine::ui::ImageView* TrialPaibingUILayer::GetSlot(int slot) const {
    return slot >= 1 && slot <= 6 ? m_slots[std::size_t(slot - 1)].frame : nullptr;
}

std::string TrialPaibingUILayer::GetCostText(int slot) const {
    const SlotRecord* record = slot >= 1 && slot <= 6 ? &m_slots[std::size_t(slot - 1)] : nullptr;
    return record && record->cost && record->cost->isVisible() ? record->cost->getString() : "";
}

std::string TrialPaibingUILayer::GetCountText(int slot) const {
    const SlotRecord* record = slot >= 1 && slot <= 6 ? &m_slots[std::size_t(slot - 1)] : nullptr;
    return record && record->count && record->count->isVisible() ? record->count->getString() : "";
}

// The lock node itself is the state. Before _FillSlots() has run the answer is false, so
// OnTouchBegan() also checks the slot against m_ids.
bool TrialPaibingUILayer::IsSlotLocked(int slot) const {
    engine::ui::ImageView* frame = GetSlot(slot);
    return frame && frame->getChildByTag(placement::kLockTag);
}

std::string TrialPaibingUILayer::GetForceText() const {
    return m_forceLabel ? m_forceLabel->getString() : "";
}

void TrialPaibingUILayer::CancelSelected() {
    placement::MarkChosen(GetSlot(m_selectedSlot), nullptr);
    m_selectedSlot = 0;
    m_chosen.reset();
    GameDataManager::GetInstance()->SetFocusNode(nullptr);
    m_bFocus = false;
}

// ---- placing ----------------------------------------------------------------------------------

void TrialPaibingUILayer::DoFocus(const engine::Vec2& point) {
    // Comes first so that the dragged figure also disappears when the placement fails. The
    // selection survives a placement, so the same soldier can be placed again.
    _RemoveFigure();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!m_chosen || !map) {
        return;
    }
    const engine::Vec2 at = map->GetMapPosFromWorldPos(point);
    if (!placement::IsWalkablePoint(at)) {
        td::alert(g_LM().getBy("a00176"), true);
        return;
    }
    CreateActor(*m_chosen, at);
}

bool TrialPaibingUILayer::CreateActor(int id, const engine::Vec2& mapPoint) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map || !ActorInfoManager::GetInstance()->IsRoleUnlock(id)) {
        return false;
    }
    const double cost = costOf(id);
    // A cost equal to the budget is allowed. With 100 left and a cost of 30, three soldiers fit
    // and leave 10; the fourth is refused, as 30 > 10.
    if (cost > m_budget) {
        td::alert(g_LM().getBy("a00174"), true);
        return false;
    }
    auto unit = std::dynamic_pointer_cast<Actor>(
        ActorManager::GetInstance()->CreateActor(td::ActorType::Soldier, id, false));
    if (!unit) {
        return false;
    }
    // Charged after the actor exists, so a failed creation costs nothing.
    m_budget -= cost;
    placement::PutOnMap(*map, unit, mapPoint);
    ++m_totalCount;
    ++m_count[id];
    _RefreshForce();
    _RefreshCounts();
    _RefreshStart();
    return true;
}

void TrialPaibingUILayer::RemoveActor(Actor* unit) {
    // The pointer is looked up among the player's units before it is dereferenced; null or a unit
    // not listed there is ignored, without a refund.
    const std::vector<Actor*> placed = placement::PlayerUnits();
    if (!unit || std::find(placed.begin(), placed.end(), unit) == placed.end()) {
        return;
    }
    m_drag.Release(unit);
    unit->SetRemove(true);
    m_totalCount = std::max(0, m_totalCount - 1);
    m_budget += costOf(unit->GetID());
    int& count = m_count[unit->GetID()];
    count = std::max(0, count - 1);
    _RefreshForce();
    _RefreshCounts();
    _RefreshStart();
}

void TrialPaibingUILayer::RemoveAllActor() {
    for (Actor* unit : placement::PlayerUnits()) {
        unit->SetRemove(true);
    }
    m_drag.Release();
    m_totalCount = 0;
    m_count.clear();
    // Restores the full amount in one step, so no refunds have to be added up.
    m_budget = GameDataManager::GetInstance()->GetCurResCount();
    _RefreshForce();
    _RefreshCounts();
    _RefreshStart();
}

void TrialPaibingUILayer::StartFight() {
    if (m_totalCount <= 0) {
        return;
    }
    // Start and end are both the unit's present position, so one that was dragged after its
    // placement begins where it stands now.
    for (Actor* unit : placement::PlayerUnits()) {
        const engine::Vec2 at = unit->getPosition();
        ActorManager::GetInstance()->CreateActorPath(unit, at, at);
    }
    td::dispatchEvent(kStartEvent);
    GameDataManager::GetInstance()->SetFocusNode(nullptr);
    // removeFromParent() may drop the last owner of the layer; `keep` holds it until the method
    // returns.
    auto keep = getPtr();
    removeFromParent();
}

void TrialPaibingUILayer::Leave() {
    GameDataManager::GetInstance()->ExitGame();
}

// ---- touches ----------------------------------------------------------------------------------

bool TrialPaibingUILayer::_InsideBg(const engine::Vec2& worldPoint) const {
    return placement::ShowsPoint(m_bg, worldPoint);
}

// Returns 0 for no slot, so the result serves as a condition. Where frames overlap, the lower
// number wins.
int TrialPaibingUILayer::_SlotAt(const engine::Vec2& worldPoint) const {
    for (int slot = 1; slot <= 6; ++slot) {
        if (placement::ShowsPoint(GetSlot(slot), worldPoint)) {
            return slot;
        }
    }
    return 0;
}

bool TrialPaibingUILayer::OnTouchBegan(const engine::Vec2& point) {
    // A release over the panel returns from OnTouchEnded() before Drop(), so an earlier drag can
    // still be open here.
    m_drag.Release();
    // Slots are tested before units, so a unit behind a slot is not grabbed through it. A locked
    // slot selects nothing and counts as plain panel.
    if (const int slot = _SlotAt(point)) {
        const std::size_t i = std::size_t(slot - 1);
        if (i < m_ids.size() && !IsSlotLocked(slot)) {
            m_chosen = m_ids[i];
            if (!m_bFocus) {
                GameDataManager::GetInstance()->SetFocusNode(
                    std::dynamic_pointer_cast<FocusNode>(getPtr()));
            }
            // Needs the old slot number to find the frame marked so far, so m_selectedSlot changes
            // after it.
            placement::MarkChosen(GetSlot(m_selectedSlot), m_slots[i].frame);
            m_selectedSlot = slot;
            return true;
        }
        return _InsideBg(point);
    }
    return m_drag.Grab(point) || _InsideBg(point);
}

void TrialPaibingUILayer::OnTouchMoved(const engine::Vec2& point) {
    if (m_drag.Move(point)) {
        return;
    }
    if (!m_bFocus || !m_chosen) {
        return;
    }
    // Built on the first move, so a tap without movement makes no figure. Later moves of the same
    // drag reuse it.
    if (!m_figure) {
        const std::optional<SoldierInfo> info =
            ActorInfoManager::GetInstance()->GetSoldierInfo(*m_chosen);
        m_figure = td::CreateSpine(info ? info->image : "");
        if (!m_figure) {
            return;
        }
        m_figure->setScale(0.5f);
        m_figure->playAnimation("stand", true);
        addChild(m_figure, 2);
    }
    m_figure->setPosition(convertToNodeSpace(point));
}

void TrialPaibingUILayer::OnTouchEnded(const engine::Vec2& point) {
    // Letting go over the panel calls the placement off but keeps the selection. It has to be
    // tested before DoFocus(), or a soldier could be placed on the map beneath the panel.
    if (_InsideBg(point)) {
        _RemoveFigure();
        return;
    }
    // Without this return, the release that ends a unit's drag could also place the selected
    // soldier.
    if (m_drag.Drop(point, [this](Actor* unit) { RemoveActor(unit); })) {
        return;
    }
    if (!m_bFocus) {
        GameDataManager::GetInstance()->SetFocusNode(nullptr);
        return;
    }
    _RemoveFigure();
    DoFocus(point);
}

void TrialPaibingUILayer::_RemoveFigure() {
    // The reset to null makes the next drag build a figure for the soldier chosen then.
    if (m_figure) {
        m_figure->removeFromParent();
        m_figure = nullptr;
    }
}

void TrialPaibingUILayer::_RefreshForce() {
    if (m_forceLabel) {
        // Rounded down, so 10.7 shows as 10 and the label does not promise more than there is;
        // CreateActor() compares with the exact value.
        m_forceLabel->setString(td::NumberToText(std::floor(m_budget)));
    }
}

void TrialPaibingUILayer::_RefreshStart() {
    if (m_startBtn) {
        // Both calls are needed: setEnabled() stops the touches, setBright() changes the look.
        m_startBtn->setEnabled(m_totalCount > 0);
        m_startBtn->setBright(m_totalCount > 0);
    }
}

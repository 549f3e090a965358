/*
 * Lets the player place heroes and soldiers on the map before a versus battle and hands them on as
 * two formation strings. A tap on the list stores the unit in m_chosen and makes the layer the
 * focus node; DoFocus then takes a map point, checks it and calls CreateActor. Placing, removing
 * and clearing change the counts, force and population together and then refresh the labels that
 * depend on them. The saved formation goes through CreateActor too, shortly after onEnter, so
 * SetInitData has to come before that. Once Close has set m_bClosed, touches and placing are
 * refused.
 */
#include "app/layers/battle/PaibingUILayer.h"

#include "app/UserDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/data/FormationString.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/battle/PlacementKit.h"
#include "app/utils/EventUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/event/EventDispatcher.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kForceIcon = "UI/icon/yuanli.png";
constexpr const char* kPlate = "UI/PVPPaibing/shuliangkuang.png";
// Slot k, counted from 1, is centred at 112 * (k - 0.5): 56, 168 and so on.
constexpr float kSlotWidth = 112;
constexpr float kRowHeight = 128;
constexpr int kIconTag = 23;

std::string words(const char* file) {
    return std::string(td::Word_Path) + file;
}

// Null when the node is missing or is no button, so callers test the result.
engine::ui::Button* buttonOf(engine::Node* root, const std::string& name) {
    return dynamic_cast<engine::ui::Button*>(td::FindNode(root, name));
}

}  // namespace

engine::Ptr<PaibingUILayer> PaibingUILayer::create() {
    auto layer = engine::make<PaibingUILayer>();
    // The soldier tab and camp 1, at the next tick.
    engine::WeakPtr<PaibingUILayer> weak = layer;
    // The weak pointer lets the task do nothing if the layer is gone by then; a strong one would
    // keep a dropped layer alive until the tick.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [weak] {
            if (auto self = weak.lock()) {
                self->ChooseSoldierTab();
            }
        },
        0.f);
    return layer;
}

PaibingUILayer::PaibingUILayer() {
    m_uiId = td::UIModule::PVPBattleUI;
    m_heroes = UserDataManager::GetInstance()->GetHeroData();
    // Besides starting the counts at 0, these entries are the list of ids that may be placed:
    // CreateActor refuses an id that has no entry in its map.
    for (int camp = 1; camp <= 6; ++camp) {
        for (int id : placement::CampSoldiers(camp)) {
            m_soldierCount[id] = 0;
        }
    }
    for (const auto& [id, info] : ActorInfoManager::GetInstance()->GetHeroInfos()) {
        m_heroCount[id] = 0;
    }
    LoadUI(kLayout);
    engine::Node* root = m_uiRoot.get();
    if (!root) {
        return;
    }
    if (engine::Node* top = td::FindNode(root, "Panel_top")) {
        td::SetAutoScale(top, td::UIPosHorizontal::Left, td::UIPosVertical::Top);
    }
    if (engine::Node* middle = td::FindNode(root, "Panel_middle")) {
        td::SetAutoScale(middle, td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    }
    if (engine::Node* bottom = td::FindNode(root, "Panel_bottom")) {
        td::SetAutoScale(bottom, td::UIPosHorizontal::Center, td::UIPosVertical::Bottom);
    }
    // The plates.
    m_forceLabel = placement::AddPlateText(root, "resbg", "");
    m_popuLabel = placement::AddPlateText(root, "popbg", "0");
    _RefreshForce();
    // The list panel: tabs, camp tabs, the list and the two buttons.
    m_bg = td::FindNode(root, "bg");
    m_list = dynamic_cast<engine::ui::ListView*>(td::FindNode(root, "ListView"));
    m_soldierTab = buttonOf(root, "soldier_tab");
    m_heroTab = buttonOf(root, "hero_tab");
    m_glow = td::FindNode(root, "glow");
    if (m_soldierTab) {
        td::BtnAddTouch(m_soldierTab, [this](engine::ui::Widget*) { ChooseSoldierTab(); });
    }
    if (m_heroTab) {
        td::BtnAddTouch(m_heroTab, [this](engine::ui::Widget*) { ChooseHeroTab(); });
    }
    for (int camp = 1; camp <= 6; ++camp) {
        engine::ui::Button* tab = buttonOf(root, "role" + std::to_string(camp));
        // A missing tab is stored as null, so camp n keeps index n - 1, which ChooseCamp relies
        // on.
        m_campTabs.push_back(tab);
        if (tab) {
            td::BtnAddTouch(tab, [this, camp](engine::ui::Widget*) { ChooseCamp(camp); });
        }
    }
    m_clearBtn = buttonOf(root, "Button_clear_4");
    if (m_clearBtn) {
        m_clearBtn->setTitleText(g_LM().getBy("a00158"));
        td::BtnAddTouch(m_clearBtn, [this](engine::ui::Widget*) { RemoveAllActor(); });
    }
    m_startBtn = buttonOf(root, "Button_start");
    if (m_startBtn) {
        m_startBtn->setTitleText(g_LM().getBy("a00102"));
        td::BtnAddTouch(m_startBtn, [this](engine::ui::Widget*) { StartFight(); });
    }
    m_leaveBtn = buttonOf(root, "Button_leave");
    if (m_leaveBtn) {
        m_leaveBtn->loadTextures(words("likai1.png"), words("likai2.png"), words("likai2.png"));
        td::BtnAddTouch(m_leaveBtn, [this](engine::ui::Widget*) { Leave(); });
    }
    if (m_list) {
        // The list reports a row, not a slot, so the touch's end point goes along and
        // OnItemClicked works out the slot from its x.
        m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
            if (name == "clicked" && m_list) {
                OnItemClicked(index, m_list->getTouchEndPosition());
            }
        });
    }
    _RefreshStart();
}

void PaibingUILayer::onEnter() {
    BattleUIBase::onEnter();
    AddCustomEvent(std::string(td::UPDATE_RESOURCE), [this](engine::EventCustom&) { _RefreshForce(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    scheduleOnce(
        [this] {
            // The flag keeps a layer that enters again from placing the saved units a second time.
            // The touches come last, so the player can't drag or place anything before the saved
            // formation stands.
            if (!m_bInitPlaced) {
                m_bInitPlaced = true;
                initActor();
            }
            CheckGuide();
            _InstallTouches();
        },
        kInitDelay, "initActor");
}

void PaibingUILayer::onExit() {
    m_bTouchReady = false;  // the listeners leave with the layer
    BattleUIBase::onExit();
}

// The flag stops a second set of listeners while the layer is on stage; onExit clears it, so the
// next entry registers them anew.
void PaibingUILayer::_InstallTouches() {
    if (m_bTouchReady) {
        return;
    }
    m_bTouchReady = true;
    if (m_list) {
        ForwardListTouches(*this, *m_list);  // first: a touch on the list is the list's
    }
    placement::ListenTouches(
        this, [this](const engine::Vec2& point) { return OnTouchBegan(point); },
        [this](const engine::Vec2& point) { OnTouchMoved(point); },
        [this](const engine::Vec2& point) { OnTouchEnded(point); });
}

// ---- what the scene calls -------------------------------------------------------------------------

void PaibingUILayer::SetInitData(std::vector<FormationItem> heroItems,
                                 std::vector<FormationItem> soldierItems) {
    // Just stores the items. initActor reads them once, after kInitDelay, so items set later are
    // not placed.
    m_initHeroes = std::move(heroItems);
    m_initSoldiers = std::move(soldierItems);
}

void PaibingUILayer::HideTopTab() {
    m_bTabHidden = true;
    for (engine::ui::Button* tab : {m_soldierTab, m_heroTab}) {
        if (tab) {
            tab->setVisible(false);
        }
    }
}

void PaibingUILayer::SetStartBtnTitle(const std::string& text) {
    if (m_startBtn) {
        m_startBtn->setTitleText(text);
    }
}

void PaibingUILayer::Close() {
    if (m_bClosed) {
        return;
    }
    m_bClosed = true;
    GameDataManager* battle = GameDataManager::GetInstance();
    // The battle data must not go on holding a closed layer as its focus.
    battle->SetFocusNode(nullptr);
    if (native::CGameTileMap* map = battle->GetGameMap()) {
        map->SetIsTouchable(true);
    }
    // Leaving the parent may drop the last owner; this pointer keeps the layer alive until the
    // method returns.
    auto keep = getPtr();
    removeFromParent();
}

// CreateActor still applies its own tests, so an entry that is locked, over its limit or too
// expensive is left out while the rest are placed. Heroes go first and therefore have first call
// on the force. m_bChanged stays false here, since a placement by DoFocus or a drag is what sets
// it.
void PaibingUILayer::initActor() {
    // The saved formation is placed as it was stored: no walkable test, no hero checks.
    for (const FormationItem& item : m_initHeroes) {
        CreateActor(td::ActorType::Hero, item.id, {float(item.x), float(item.y)});
    }
    for (const FormationItem& item : m_initSoldiers) {
        CreateActor(td::ActorType::Soldier, item.id, {float(item.x), float(item.y)});
    }
}

// ---- the list -------------------------------------------------------------------------------------

const HeroData* PaibingUILayer::_HeroRecord(int hid) const {
    for (const auto& [uid, hero] : m_heroes) {
        if (hero.hid == hid) {
            return &hero;
        }
    }
    return nullptr;
}

// The id is read according to m_kind, so the tab must be switched before the list is filled. For
// heroes the integer division drops the last two digits: an owned hid of 1203 becomes 1200 and
// opens the entry 1200.
bool PaibingUILayer::IsAvailable(int id) const {
    if (m_kind == td::ActorType::Soldier) {
        return ActorInfoManager::GetInstance()->IsRoleUnlock(id);
    }
    // A hero entry is owned under its hundreds.
    return std::any_of(m_heroes.begin(), m_heroes.end(),
                       [id](const auto& entry) { return entry.second.hid / 100 * 100 == id; });
}

void PaibingUILayer::ChooseSoldierTab() {
    // Set first, because ChooseCamp refills the list and the slots and numbers are worked out by
    // m_kind.
    m_kind = td::ActorType::Soldier;
    if (m_soldierTab) {
        m_soldierTab->loadTextures(words("bingzhong1_button.png"), words("bingzhong1_button.png"),
                                   words("bingzhong1_button.png"));
    }
    if (m_heroTab) {
        m_heroTab->loadTextures(words("yingxiong2_button.png"), words("yingxiong2_button.png"),
                                words("yingxiong2_button.png"));
    }
    for (engine::ui::Button* tab : m_campTabs) {
        if (tab) {
            tab->setVisible(true);
        }
    }
    if (m_glow) {
        m_glow->setVisible(true);
    }
    ChooseCamp(1);
    CancelSelected();
}

void PaibingUILayer::ChooseCamp(int camp) {
    if (camp < 1 || camp > 6) {
        return;
    }
    m_camp = camp;
    if (engine::ui::Button* tab = m_campTabs[std::size_t(camp - 1)]; tab && m_glow) {
        m_glow->setPosition(tab->getPosition());
    }
    m_listIds = placement::CampSoldiers(camp);
    RefreshList();
    // RefreshList has already put m_selected at -1, so there is no slot to unmark. The call
    // matters for m_chosen and the focus: left alone, they would let the next map point place a
    // unit from the old list.
    CancelSelected();
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::PVPBattleUI));
}

void PaibingUILayer::ChooseHeroTab() {
    m_kind = td::ActorType::Hero;
    if (m_soldierTab) {
        m_soldierTab->loadTextures(words("bingzhong2_button.png"), words("bingzhong2_button.png"),
                                   words("bingzhong2_button.png"));
    }
    if (m_heroTab) {
        m_heroTab->loadTextures(words("yingxiong1_button.png"), words("yingxiong1_button.png"),
                                words("yingxiong1_button.png"));
    }
    for (engine::ui::Button* tab : m_campTabs) {
        if (tab) {
            tab->setVisible(false);
        }
    }
    if (m_glow) {
        m_glow->setVisible(false);
    }
    m_listIds.clear();
    // Lists the heroes of the info table, owned or not; _FillSlot shows a lock on those the player
    // lacks.
    for (const auto& [id, info] : ActorInfoManager::GetInstance()->GetHeroInfos()) {
        m_listIds.push_back(id);
    }
    RefreshList();
    CancelSelected();
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::PVPBattleUI));
}

void PaibingUILayer::RefreshList() {
    // The slots are about to be destroyed, so the old index must not be used to find a marked one.
    m_selected = -1;
    if (!m_list) {
        UpdateActorNum();
        return;
    }
    m_list->removeAllItems();
    const float width = kSlotWidth * kSlotsPerRow;
    // Rounds up, so a part-filled last row counts: with 3 slots per row, 7 ids give (7 + 2) / 3 =
    // 3 rows.
    const std::size_t rows = (m_listIds.size() + kSlotsPerRow - 1) / kSlotsPerRow;
    for (std::size_t r = 0; r < rows; ++r) {
        auto row = engine::ui::Layout::create();
        row->setContentSize({width, kRowHeight});
        auto content = engine::ui::Layout::create();
        content->setContentSize({width, kRowHeight});
        // GetSlot finds the slots through this tag and the slot tags below, which start at 1.
        content->setTag(kRowContentTag);
        row->addChild(content);
        for (int k = 1; k <= kSlotsPerRow; ++k) {
            auto slot = engine::ui::ImageView::create();
            slot->loadTexture(placement::kSlotFrame);
            slot->setTag(k);
            slot->setPosition({kSlotWidth * (float(k) - 0.5f), kRowHeight / 2});
            content->addChild(slot);
            auto plate = engine::ui::ImageView::create();
            plate->loadTexture(kPlate);
            plate->setName("labelBg");
            const engine::Size box = slot->getContentSize();
            plate->setPosition({box.width / 2, 16});
            slot->addChild(plate, 2);
            const std::size_t index = r * kSlotsPerRow + std::size_t(k - 1);
            // Slots past the end of the ids get no id and show a lock, so the last row is filled
            // up.
            _FillSlot(*slot, index < m_listIds.size() ? std::optional(m_listIds[index])
                                                      : std::nullopt);
        }
        m_list->pushBackCustomItem(row);
    }
    // The new rows are laid out first, since the jump depends on their total height.
    m_list->refreshView();
    m_list->jumpToTop();
    // Has to follow the filling, because it writes into labels that _FillSlot creates.
    UpdateActorNum();
}

// A slot without a usable id gets the lock and nothing else. UpdateActorNum and GetCountText tell
// it by the missing "num" label, so no label may be added on that path.
void PaibingUILayer::_FillSlot(engine::ui::ImageView& slot, std::optional<int> id) {
    const engine::Size box = slot.getContentSize();
    engine::Node* plate = slot.getChildByName("labelBg");
    if (!id || !IsAvailable(*id)) {
        auto lock = engine::ui::ImageView::create();
        lock->loadTexture(placement::kLock);
        lock->setTag(placement::kLockTag);
        lock->setPosition({box.width / 2, box.height / 2 + 8});
        slot.addChild(lock, 3);
        return;
    }
    std::string image;
    double scale = 1;
    if (m_kind == td::ActorType::Soldier) {
        if (std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(*id)) {
            image = info->image;
            scale = info->scale.value_or(1);
        }
    } else {
        // The picture comes from the player's own record, matched by the same rounding to hundreds
        // as in IsAvailable; the first match wins.
        for (const auto& [uid, hero] : m_heroes) {
            if (hero.hid / 100 * 100 == *id) {
                image = hero.heroInfo.image;
                scale = hero.heroInfo.scale.value_or(1);
                break;
            }
        }
    }
    // When no figure can be made, the slot still gets its icon and labels below.
    if (engine::Ptr<engine::SkeletonNode> figure = td::CreateSpine(image)) {
        figure->setScale(float(scale) * 0.5f);
        figure->playAnimation("stand", true);
        figure->setPosition({box.width / 2, 34});
        figure->setTag(placement::kFigureTag);
        slot.addChild(figure, 1);
    }
    if (!plate) {
        return;
    }
    const engine::Size plateSize = plate->getContentSize();
    auto icon = engine::ui::ImageView::create();
    icon->loadTexture(kForceIcon);
    icon->setScale(0.5f);
    icon->setTag(kIconTag);
    icon->setPosition({12, plateSize.height / 2});
    plate->addChild(icon);
    const placement::SlotLabels labels = placement::AddSlotLabels(*plate, 0);
    // UpdateActorNum and GetCountText look the labels up by these names.
    labels.cost->setName("cost");
    labels.count->setName("num");
}

// With 3 slots per row, index 7 is row 7 / 3 = 2 and tag 7 % 3 + 1 = 2. A negative index gives
// null, so m_selected can be passed as it is when nothing is selected.
engine::ui::ImageView* PaibingUILayer::GetSlot(int index) const {
    if (!m_list || index < 0) {
        return nullptr;
    }
    engine::ui::Widget* row = m_list->getItem(std::size_t(index / kSlotsPerRow));
    engine::Node* content = row ? row->getChildByTag(kRowContentTag) : nullptr;
    return content ? dynamic_cast<engine::ui::ImageView*>(
                         content->getChildByTag(index % kSlotsPerRow + 1))
                   : nullptr;
}

void PaibingUILayer::UpdateActorNum() {
    for (std::size_t i = 0; i < m_listIds.size(); ++i) {
        engine::ui::ImageView* slot = GetSlot(int(i));
        engine::Node* plate = slot ? slot->getChildByName("labelBg") : nullptr;
        auto* num = plate ? dynamic_cast<engine::Label*>(plate->getChildByName("num")) : nullptr;
        auto* cost = plate ? dynamic_cast<engine::Label*>(plate->getChildByName("cost")) : nullptr;
        if (!num) {
            continue;  // a locked entry has no labels
        }
        const int id = m_listIds[i];
        if (m_kind == td::ActorType::Soldier) {
            const std::optional<SoldierInfo> info =
                ActorInfoManager::GetInstance()->GetSoldierInfo(id);
            // The number shown is what can still be placed: arena_num 5 with 2 on the map shows 3.
            // A missing arena_num counts as 0.
            const int most = info ? int(info->arena_num.value_or(0)) : 0;
            num->setString(std::to_string(most - GetPlacedCount(m_kind, id)));
            if (cost) {
                cost->setString(td::NumberToText(_Cost(m_kind, id)));
            }
        } else {
            // A hero can stand on the map once, so this shows 1 before placing and 0 after.
            num->setString(std::to_string(1 - GetPlacedCount(m_kind, id)));
            if (cost) {
                cost->setString(td::NumberToText(_Cost(m_kind, id)));
            }
        }
    }
}

std::string PaibingUILayer::GetCountText(int index) const {
    engine::ui::ImageView* slot = GetSlot(index);
    engine::Node* plate = slot ? slot->getChildByName("labelBg") : nullptr;
    auto* num = plate ? dynamic_cast<engine::Label*>(plate->getChildByName("num")) : nullptr;
    return num ? num->getString() : "";
}

// ---- choosing ---------------------------------------------------------------------------------------

void PaibingUILayer::OnItemClicked(int row, const engine::Vec2& worldPoint) {
    // A negative row would turn into a huge unsigned index, so it is raised to 0 for the lookup
    // and refused just after.
    engine::ui::Widget* item = m_list ? m_list->getItem(std::size_t(std::max(row, 0))) : nullptr;
    if (!item || row < 0) {
        return;
    }
    const float width = item->getContentSize().width;
    const float x = item->convertToNodeSpace(worldPoint).x;
    // Slots are 112 wide: x = 120 gives ceil(1.07) = 2, the second slot. x = 0 gives 0, which the
    // clamp lifts to 1, and a point beyond the right edge counts as the last slot.
    const int slot = std::clamp(int(std::ceil(x / (width / kSlotsPerRow))), 1, kSlotsPerRow);
    _ChooseUnit(row * kSlotsPerRow + slot - 1);
}

void PaibingUILayer::_ChooseUnit(int index) {
    // Filler slots past the end and locked entries can't be chosen; the previous choice then
    // stays.
    if (index < 0 || index >= int(m_listIds.size()) || !IsAvailable(m_listIds[std::size_t(index)])) {
        return;
    }
    m_chosen = m_listIds[std::size_t(index)];
    GameDataManager* battle = GameDataManager::GetInstance();
    if (!m_bFocus) {
        battle->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(getPtr()));
    }
    // m_selected must still hold the old index here, so that the old slot can be found; it is
    // updated after the call.
    placement::MarkChosen(GetSlot(m_selected), GetSlot(index));
    m_selected = index;
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::PVPBattleUI));
}

void PaibingUILayer::CancelSelected() {
    // The slot is looked up before m_selected is reset, or its mark would stay on.
    placement::MarkChosen(GetSlot(m_selected), nullptr);
    m_selected = -1;
    m_chosen.reset();
    GameDataManager::GetInstance()->SetFocusNode(nullptr);
    m_bFocus = false;
}

// ---- placing ----------------------------------------------------------------------------------------

int PaibingUILayer::GetPlacedCount(td::ActorType type, int id) const {
    const auto& counts = type == td::ActorType::Hero ? m_heroCount : m_soldierCount;
    // An id without an entry counts as 0 and is not added to the map.
    auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
}

// Placing charges this amount and RemoveActor gives it back, both worked out from the info table,
// so the two cancel out. A missing record or arena_resource makes the cost 0.
double PaibingUILayer::_Cost(td::ActorType type, int id) const {
    if (type == td::ActorType::Hero) {
        const std::optional<HeroInfo> info = ActorInfoManager::GetInstance()->GetHeroInfo(id);
        return info ? info->arena_resource.value_or(0) : 0;
    }
    const std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
    return info ? info->arena_resource.value_or(0) : 0;
}

bool PaibingUILayer::_InsideBg(const engine::Vec2& worldPoint) const {
    return placement::ShowsPoint(m_bg, worldPoint);
}

// The limits of one of each hero and kMaxHeroes in all are tested here and not in CreateActor, so
// the saved formation is not held to them. The soldiers' limit is in CreateActor. m_chosen is kept
// afterwards, so further points place more of the same soldier.
void PaibingUILayer::DoFocus(const engine::Vec2& point) {
    if (!m_chosen || m_bClosed) {
        return;
    }
    if (m_kind == td::ActorType::Hero) {
        if (GetPlacedCount(td::ActorType::Hero, *m_chosen) >= 1) {
            return;
        }
        int heroes = 0;
        for (const auto& [id, count] : m_heroCount) {
            heroes += count;
        }
        if (heroes >= kMaxHeroes) {
            td::alert(g_LM().getBy("a00326"));
            return;
        }
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return;
    }
    // The walkable test and CreateActor both work in map coordinates, so the world point is
    // converted first.
    const engine::Vec2 at = map->GetMapPosFromWorldPos(point);
    if (!placement::IsWalkablePoint(at)) {
        td::alert(g_LM().getBy("a00176"), true);
        return;
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::BattleScene));
    CreateActor(m_kind, *m_chosen, at);
    m_bChanged = true;
}

// The refusals come before the first change to counts, force or population, so a false result
// leaves those as they were. Keep new tests above the charge.
bool PaibingUILayer::CreateActor(td::ActorType type, int id, const engine::Vec2& mapPoint) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    if (!map || m_bClosed) {
        return false;
    }
    const HeroData* hero = nullptr;
    if (type == td::ActorType::Soldier) {
        if (!m_soldierCount.contains(id) || !ActorInfoManager::GetInstance()->IsRoleUnlock(id)) {
            engine::log::warn("placement: soldier {} is not one the player can place", id);
            return false;
        }
        const std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
        // With arena_num 5, the fifth soldier passes (4 placed) and the sixth is refused. Without
        // info or arena_num the limit is 0 and none can be placed.
        if (GetPlacedCount(type, id) >= int(info ? info->arena_num.value_or(0) : 0)) {
            td::alert(g_LM().getBy("a00224"), true);
            return false;
        }
    } else {
        hero = _HeroRecord(id);
        if (!hero || !m_heroCount.contains(id)) {
            td::alertDebug("Hero id error!");
            return false;
        }
    }
    const double cost = _Cost(type, id);
    // A cost equal to the remaining force is allowed: 30 of 30 passes and leaves 0.
    if (cost > battle->GetCurResCount()) {
        // A callback that has been set takes the place of the alert.
        if (m_lackResCb) {
            m_lackResCb();
        } else {
            td::alert(g_LM().getBy("a00174"), true);
        }
        return false;
    }
    ActorManager* registry = ActorManager::GetInstance();
    std::shared_ptr<ActorBase> made;
    if (hero) {
        // A hero's figures are worked out from the player's own record and passed along; a soldier
        // is made from the id alone.
        ActorData record(StrongInfoManager::GetInstance()->GetHeroFinalInfo(*hero));
        made = registry->CreateActor(type, id, false, &record);
    } else {
        made = registry->CreateActor(type, id, false);
    }
    auto unit = std::dynamic_pointer_cast<Actor>(made);
    if (!unit) {
        engine::log::warn("placement: unit {} could not be made", id);
        return false;
    }
    // Charged once the unit exists, so a unit that could not be made costs nothing.
    battle->UpdateCurResCount(-cost);
    placement::PutOnMap(*map, unit, mapPoint);
    ++m_totalCount;
    ++(type == td::ActorType::Hero ? m_heroCount : m_soldierCount)[id];
    // Population counts soldiers, one apiece; heroes leave it alone, here and in RemoveActor.
    if (type == td::ActorType::Soldier) {
        battle->UpdateCurPopulation(1);
    }
    _RefreshPopulation();
    _RefreshStart();
    UpdateActorNum();
    return true;
}

std::vector<Actor*> PaibingUILayer::GetPlacedUnits() const {
    return placement::PlayerUnits();
}

void PaibingUILayer::RemoveActor(Actor* unit) {
    // The pointer is looked up among the placed units before it is used, so an unknown one is
    // ignored and brings no refund.
    const std::vector<Actor*> placed = GetPlacedUnits();
    if (!unit || std::find(placed.begin(), placed.end(), unit) == placed.end()) {
        return;
    }
    // The drag lets go of the unit before it is marked for removal, so it can't go on moving it.
    m_drag.Release(unit);
    unit->SetRemove(true);
    m_totalCount = std::max(0, m_totalCount - 1);
    const td::ActorType type = unit->GetType();
    const int id = unit->GetID();
    const double cost = _Cost(type, id);
    GameDataManager* battle = GameDataManager::GetInstance();
    battle->UpdateCurResCount(cost);
    battle->UpdateStarCondition(td::StarLevel::FORCE_LIMIT, -cost);
    int& count = (type == td::ActorType::Hero ? m_heroCount : m_soldierCount)[id];
    // The counts stop at 0, because a negative one would make the list offer more units than the
    // limit allows.
    count = std::max(0, count - 1);
    if (type == td::ActorType::Soldier) {
        battle->UpdateCurPopulation(-1);
    }
    _RefreshPopulation();
    _RefreshStart();
    UpdateActorNum();
}

void PaibingUILayer::RemoveAllActor() {
    // GetPlacedUnits returns its own vector, so marking units for removal doesn't disturb the
    // loop.
    for (Actor* unit : GetPlacedUnits()) {
        unit->SetRemove(true);
    }
    m_drag.Release();
    m_totalCount = 0;
    for (auto& [id, count] : m_soldierCount) {
        count = 0;
    }
    for (auto& [id, count] : m_heroCount) {
        count = 0;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    // The force is reset as a whole instead of being refunded unit by unit.
    battle->ResetCurResCount();
    // UpdateCurPopulation takes a difference, so passing the negated current value brings it to 0:
    // 12 - 12.
    battle->UpdateCurPopulation(-battle->GetCurPopulation());
    _RefreshPopulation();
    _RefreshStart();
    UpdateActorNum();
}

// Reads the positions the units have now, so drags since placing are included. The entries follow
// the order of GetPlacedUnits.
std::string PaibingUILayer::WriteFormation(td::ActorType type) const {
    std::vector<FormationItem> items;
    for (Actor* unit : GetPlacedUnits()) {
        if (unit->GetType() == type) {
            items.push_back(FormationString::Entry(unit->GetID(), unit->getPosition()));
        }
    }
    return FormationString::Write(items);
}

void PaibingUILayer::StartFight() {
    // An empty formation can't start a fight, even if this is called without the button, which
    // _RefreshStart disables in that case.
    if (m_bClosed || m_totalCount <= 0 || !m_startCb) {
        return;
    }
    StartCallback start = m_startCb;  // the callback closes the layer
    start(WriteFormation(td::ActorType::Hero), WriteFormation(td::ActorType::Soldier));
}

void PaibingUILayer::Leave() {
    if (!m_bClosed && m_leaveCb) {
        // Called through a copy, because the callback may destroy the layer and m_leaveCb with it.
        std::function<void()> leave = m_leaveCb;
        leave();
    }
}

// ---- touches ----------------------------------------------------------------------------------------

bool PaibingUILayer::OnTouchBegan(const engine::Vec2& point) {
    if (m_bClosed) {
        return false;
    }
    // Grab comes first, so a unit under the finger is picked up even where the panel also covers
    // the point. A touch that hits neither is refused.
    return m_drag.Grab(point) || _InsideBg(point);
}

void PaibingUILayer::OnTouchMoved(const engine::Vec2& point) {
    if (m_drag.Move(point)) {
        // Set when a unit really moved, so a touch that drags nothing doesn't count as a change.
        m_bChanged = true;
    }
}

void PaibingUILayer::OnTouchEnded(const engine::Vec2& point) {
    // Drop may decide that the unit is to go and calls RemoveActor for it, which settles the
    // refund and counts. When it returns true the touch is used up and must not place a unit as
    // well.
    if (m_drag.Drop(point, [this](Actor* unit) { RemoveActor(unit); })) {
        return;
    }
    m_drag.Release();
    // If the layer doesn't hold the focus, the focus is cleared for whoever does. If it does, a
    // touch that ends outside the panel places the chosen unit there, while one that ends on the
    // panel places nothing.
    if (!m_bFocus) {
        GameDataManager::GetInstance()->SetFocusNode(nullptr);
    } else if (!_InsideBg(point)) {
        DoFocus(point);
    }
}

// ---- plates and the start button --------------------------------------------------------------

void PaibingUILayer::_RefreshStart() {
    // Called after each change of m_totalCount, so the button can be pressed just while at least
    // one unit stands.
    if (m_startBtn) {
        const bool any = m_totalCount > 0;
        m_startBtn->setEnabled(any);
        m_startBtn->setBright(any);
    }
}

void PaibingUILayer::_RefreshForce() {
    // Rounded down, so the label doesn't promise more than can be spent: 12.7 shows as 12. Placing
    // and removing don't call this; the label follows the UPDATE_RESOURCE event.
    if (m_forceLabel) {
        m_forceLabel->setString(
            td::NumberToText(std::floor(GameDataManager::GetInstance()->GetCurResCount())));
    }
}

void PaibingUILayer::_RefreshPopulation() {
    if (m_popuLabel) {
        m_popuLabel->setString(std::to_string(GameDataManager::GetInstance()->GetCurPopulation()));
    }
}

std::string PaibingUILayer::GetForceText() const {
    // Empty text when the layout has no such plate.
    return m_forceLabel ? m_forceLabel->getString() : "";
}

std::string PaibingUILayer::GetPopulationText() const {
    return m_popuLabel ? m_popuLabel->getString() : "";
}

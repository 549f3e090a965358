#include "app/layers/battle/PaibingUILayer.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kButtonRowY = 44;
constexpr float kButtonGap = 132;

}  // namespace

engine::Ptr<PaibingUILayer> PaibingUILayer::create() {
    return engine::make<PaibingUILayer>();
}

PaibingUILayer::PaibingUILayer() {
    m_uiId = td::UIModule::PVPBattleUI;  // the placement guide points at this window
    m_buttonRow = engine::Node::create();
    m_uiRoot->addChild(m_buttonRow, 2);
    const engine::Size screen = getContentSize();
    m_start = td::CreateBtn(td::BtnType::GreenShort);
    td::BtnSetTitle(m_start.get(), g_LM().getBy("md00001"));
    m_start->setPosition({screen.width - 90, kButtonRowY + 80});
    td::BtnAddTouch(m_start.get(), [this](engine::ui::Widget*) { PressStart(); });
    m_uiRoot->addChild(m_start, 2);
    m_leave = td::CreateBtn(td::BtnType::BlueShort);
    td::BtnSetTitle(m_leave.get(), g_LM().getBy("md00002"));
    m_leave->setPosition({screen.width - 90, screen.height - 90});
    td::BtnAddTouch(m_leave.get(), [this](engine::ui::Widget*) { PressLeave(); });
    m_uiRoot->addChild(m_leave, 2);
    _BuildButtons();
    _RefreshStart();
}

void PaibingUILayer::onEnter() {
    BattleBarLayer::onEnter();
    if (native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap()) {
        map->SetIsTouchable(false);
    }
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->onTouchBegan = [this](engine::Touch& t, engine::EventTouch&) {
        m_touchBegin = t.getLocation();
        return !m_bClosed;
    };
    touch->onTouchEnded = [this](engine::Touch& t, engine::EventTouch&) {
        const engine::Vec2 end = t.getLocation();
        if (std::abs(end.x - m_touchBegin.x) <= kTapDistance &&
            std::abs(end.y - m_touchBegin.y) <= kTapDistance) {
            TapMap(m_touchBegin);
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touch, this);
    scheduleOnce(
        [this] {
            for (const FormationItem& item : m_initHeroes) {
                PlaceUnit(td::ActorType::Hero, item.id, {float(item.x), float(item.y)});
            }
            for (const FormationItem& item : m_initSoldiers) {
                PlaceUnit(td::ActorType::Soldier, item.id, {float(item.x), float(item.y)});
            }
            m_bChanged = false;  // the saved formation itself is no change
        },
        kInitDelay);
}

void PaibingUILayer::SetInitData(std::vector<FormationItem> heroItems,
                                 std::vector<FormationItem> soldierItems) {
    m_initHeroes = std::move(heroItems);
    m_initSoldiers = std::move(soldierItems);
}

void PaibingUILayer::HideTopTab() {
    m_bTabHidden = true;
    if (m_chosen && m_chosen->first == td::ActorType::Hero) {
        m_chosen.reset();
    }
    _BuildButtons();
}

void PaibingUILayer::Close() {
    if (m_bClosed) {
        return;
    }
    m_bClosed = true;
    GameDataManager* battle = GameDataManager::GetInstance();
    battle->SetFocusNode(nullptr);
    if (native::CGameTileMap* map = battle->GetGameMap()) {
        map->SetIsTouchable(true);
    }
    removeFromParent();
}

// ---- the unit buttons -----------------------------------------------------------------------

const HeroData* PaibingUILayer::_Hero(int heroId) const {
    for (const auto& [uid, hero] : UserDataManager::GetInstance()->GetHeroData()) {
        if (hero.hid == heroId) {
            return &hero;
        }
    }
    return nullptr;
}

std::vector<std::pair<td::ActorType, int>> PaibingUILayer::GetOffered() const {
    std::vector<std::pair<td::ActorType, int>> kinds;
    if (!m_bTabHidden) {
        for (const auto& [uid, hero] : UserDataManager::GetInstance()->GetHeroData()) {
            kinds.emplace_back(td::ActorType::Hero, hero.hid);
        }
    }
    for (int id : ActorInfoManager::GetInstance()->GetUnlockedRoleIds()) {
        kinds.emplace_back(td::ActorType::Soldier, id);
    }
    return kinds;
}

std::optional<double> PaibingUILayer::PlacementCost(td::ActorType type, int id) const {
    if (type == td::ActorType::Hero) {
        const HeroData* hero = _Hero(id);
        if (!hero || m_bTabHidden) {
            return std::nullopt;
        }
        return hero->heroInfo.arena_resource.value_or(0);
    }
    const std::vector<int> owned = ActorInfoManager::GetInstance()->GetUnlockedRoleIds();
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) {
        return std::nullopt;
    }
    std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
    return info ? info->arena_resource.value_or(0) : 0;
}

void PaibingUILayer::_BuildButtons() {
    m_buttonRow->removeAllChildren();
    float x = 80;
    for (const auto& [type, id] : GetOffered()) {
        std::string name;
        if (type == td::ActorType::Hero) {
            const HeroData* hero = _Hero(id);
            name = hero ? hero->heroInfo.name : std::to_string(id);
        } else {
            std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
            name = info ? info->name : std::to_string(id);
        }
        const double cost = PlacementCost(type, id).value_or(0);
        auto button = td::CreateBtn(type == td::ActorType::Hero ? td::BtnType::YellowShort
                                                                : td::BtnType::BlueShort);
        td::BtnSetTitle(button.get(), name + " " + td::NumberToText(cost), 18);
        button->setPosition({x, kButtonRowY});
        td::BtnAddTouch(button.get(), [this, type = type, id = id](engine::ui::Widget*) {
            ChooseUnit(type, id);
        });
        m_buttonRow->addChild(button);
        x += kButtonGap;
    }
}

void PaibingUILayer::_RefreshStart() {
    const bool any = !m_vPlaced.empty();
    m_start->setEnabled(any);
    m_start->setBright(any);
}

// ---- placing --------------------------------------------------------------------------------

void PaibingUILayer::ChooseUnit(td::ActorType type, int id) {
    if (PlacementCost(type, id)) {
        m_chosen = std::make_pair(type, id);
    }
}

void PaibingUILayer::TapMap(const engine::Vec2& screenPoint) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map || m_bClosed) {
        return;
    }
    const engine::Vec2 point = map->GetMapPosFromWorldPos(screenPoint);
    ActorManager* registry = ActorManager::GetInstance();
    for (const Placed& placed : m_vPlaced) {
        ActorBase* actor = registry->FindActorByTag(placed.tag, false);
        if (actor && (actor->getPosition() - point).length() <= kPickDistance) {
            RemoveUnit(placed.tag);
            return;
        }
    }
    if (m_chosen) {
        PlaceUnit(m_chosen->first, m_chosen->second, point);
    }
}

bool PaibingUILayer::PlaceUnit(td::ActorType type, int id, const engine::Vec2& mapPoint) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    const std::optional<double> cost = PlacementCost(type, id);
    if (!map || !cost || m_bClosed) {
        return false;
    }
    const engine::Size size = map->GetPiexlSize();
    const std::optional<int> tile = Actor::TileKeyOf(mapPoint);
    if (mapPoint.x < 0 || mapPoint.y < 0 || mapPoint.x >= size.width / 2 ||
        mapPoint.y >= size.height || !map->IsWalkable(map->GetTilePosFromPixelPos(mapPoint)) ||
        !tile || battle->GetInTileActors(*tile)) {
        return false;
    }
    if (type == td::ActorType::Hero) {
        const auto heroes = std::count_if(m_vPlaced.begin(), m_vPlaced.end(), [](const Placed& p) {
            return p.type == td::ActorType::Hero;
        });
        const bool twice = std::any_of(m_vPlaced.begin(), m_vPlaced.end(), [id](const Placed& p) {
            return p.type == td::ActorType::Hero && p.id == id;
        });
        if (heroes >= kMaxHeroes || twice) {
            return false;
        }
    }
    if (*cost > battle->GetCurResCount()) {
        if (m_lackResCb) {
            m_lackResCb();
        } else {
            td::alert(g_LM().getBy("md00003"), true);
        }
        return false;
    }
    ActorManager* registry = ActorManager::GetInstance();
    std::shared_ptr<Actor> unit;
    if (type == td::ActorType::Hero) {
        ActorData record(StrongInfoManager::GetInstance()->GetHeroFinalInfo(*_Hero(id)));
        unit = std::dynamic_pointer_cast<Actor>(registry->CreateActor(type, id, false, &record));
    } else {
        unit = std::dynamic_pointer_cast<Actor>(registry->CreateActor(type, id, false));
    }
    if (!unit) {
        return false;
    }
    unit->setPosition(mapPoint);
    unit->MoveOccupancy(tile);
    unit->SetFinalTargetPos(mapPoint);
    map->addChild(unit, map->DepthZOrder(mapPoint.y), unit->getTag());
    battle->UpdateCurResCount(-*cost);
    m_vPlaced.push_back({type, id, unit->getTag()});
    m_bChanged = true;
    _RefreshStart();
    return true;
}

bool PaibingUILayer::RemoveUnit(int tag) {
    auto placed = std::find_if(m_vPlaced.begin(), m_vPlaced.end(),
                               [tag](const Placed& p) { return p.tag == tag; });
    if (placed == m_vPlaced.end() || m_bClosed) {
        return false;
    }
    ActorManager* registry = ActorManager::GetInstance();
    if (ActorBase* actor = registry->FindActorByTag(tag, false)) {
        registry->RemoveRelation(actor);
        registry->RemoveActor(actor);
        actor->removeFromParent();
    }
    // A refund is no spend: the force spent (what a won trial pays) goes down with it.
    const double cost = PlacementCost(placed->type, placed->id).value_or(0);
    GameDataManager* battle = GameDataManager::GetInstance();
    battle->UpdateCurResCount(cost);
    battle->UpdateStarCondition(td::StarLevel::FORCE_LIMIT, -cost);
    m_vPlaced.erase(placed);
    m_bChanged = true;
    _RefreshStart();
    return true;
}

std::string PaibingUILayer::FormationString(td::ActorType type) const {
    std::string text;
    ActorManager* registry = ActorManager::GetInstance();
    for (const Placed& placed : m_vPlaced) {
        ActorBase* actor = registry->FindActorByTag(placed.tag, false);
        if (placed.type != type || !actor) {
            continue;
        }
        text += (text.empty() ? "" : ";") + std::to_string(placed.id) + ":" +
                std::to_string(int(std::floor(actor->getPositionX()))) + ":" +
                std::to_string(int(std::floor(actor->getPositionY())));
    }
    return text;
}

void PaibingUILayer::PressStart() {
    if (m_vPlaced.empty() || m_bClosed || !m_startCb) {
        return;
    }
    // The callback closes the layer: keep what it needs.
    StartCallback start = m_startCb;
    start(FormationString(td::ActorType::Hero), FormationString(td::ActorType::Soldier));
}

void PaibingUILayer::PressLeave() {
    if (!m_bClosed && m_leaveCb) {
        std::function<void()> leave = m_leaveCb;
        leave();
    }
}

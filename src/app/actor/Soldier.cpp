/*
 * Runs a soldier's speech, speed and death, and the load that a collecting soldier carries.
 * SetCollectionRes is the one place that stores a load and its icon: pickup and hand-in both go
 * through it, and hand-in empties the soldier by loading Non. Plain resources are multiplied by
 * the carry capacity when loaded and divided by it when dropped, while collect items keep their
 * amount. The icon child under ZiYuan_Tag doubles as the sign that a load exists, which OnDead
 * relies on.
 */
#include "app/actor/Soldier.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/UnitSupport.h"
#include "app/actor/ZiYuan.h"
#include "app/actor/state/StateBase.h"
#include "app/actor/state/StateManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/UiResources.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"
#include "native/SkeletonUnit.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace {

GameDataManager* battle() {
    return GameDataManager::GetInstance();
}

// The nine collect items are carried and dropped as they are; every other kind is a plain
// resource, scaled by the carry capacity.
bool isCollectItem(td::ResourceType type) {
    // Relies on the enumeration order: a kind inserted between these two ends would count as a
    // collect item and escape the capacity scaling.
    return type >= td::ResourceType::EnergyBall_s && type <= td::ResourceType::StarStone_l;
}

// The skeleton a load of `type` shows while carried and when dropped; none for other kinds.
std::optional<std::string_view> loadAnimation(td::ResourceType type) {
    switch (type) {
        case td::ResourceType::ZiYuan:
            return td::UI_ziyuan;
        case td::ResourceType::ShiYou:
            return td::UI_shiyou;
        case td::ResourceType::ShuiJing:
            return td::UI_shuijing;
        case td::ResourceType::DanYao:
            return td::UI_danyao;
        case td::ResourceType::Gold:
            return td::UI_jinbi;
        case td::ResourceType::Exp:
            return td::UI_nengliang;
        case td::ResourceType::EnergyBall_s:
            return td::UI_energy1;
        case td::ResourceType::EnergyBall_m:
            return td::UI_energy2;
        case td::ResourceType::EnergyBall_l:
            return td::UI_energy3;
        case td::ResourceType::Medal_s:
            return td::UI_medal1;
        case td::ResourceType::Medal_m:
            return td::UI_medal2;
        case td::ResourceType::Medal_l:
            return td::UI_medal3;
        case td::ResourceType::StarStone_s:
            return td::UI_star1;
        case td::ResourceType::StarStone_m:
            return td::UI_star2;
        case td::ResourceType::StarStone_l:
            return td::UI_star3;
        default:
            return std::nullopt;
    }
}

}  // namespace

Soldier::Soldier(const ActorData& record, bool) : Actor(td::ActorType::Soldier, record) {
    // A record without a capacity gives 0, which bars plain resources but not collect items.
    m_iCarryRes = record.res_carry.value_or(0);
}

void Soldier::PlayEnterAni() {
    Actor::PlayEnterAni();
    if (m_strWord) {
        Speak(*m_strWord);
    }
}

void Soldier::Speak(const std::string& text) {
    td::LabelParams params;
    params.str = text;
    params.olColor = td::OL_BLACK;
    auto bubble = td::CreateLabel2(params);
    bubble->setAnchorPoint({0.5f, 0});
    // The bubble is a child and inherits the soldier's scale; the reciprocal cancels its size, so
    // at scale 0.5 the bubble gets 2 and shows at 1.
    bubble->setScale(1 / std::fabs(getScaleX()));
    bubble->setPosition(0, GetContentSize().height * std::fabs(getScaleY()) + 20);
    addChild(bubble, 10);
    bubble->runAction(engine::Sequence::create(engine::DelayTime::create(kSpeakTime),
                                               engine::RemoveSelf::create()));
}

void Soldier::InitState() {
    // Collecting soldiers run the shuttle set, which has neither attack slots nor guarding.
    StartStates(_IsCarrier() ? td::StatesType::ResSoldier : td::StatesType::Soldier,
                td::StateType::Idle);
}

double Soldier::GetSpeed() const {
    double speed = Actor::GetSpeed();
    return battle()->IsMapTypeOneOf({td::MapType::Rob}) ? speed * 2 : speed;
}

void Soldier::OnDead(ActorBase* attacker) {
    Actor::OnDead(attacker);
    // The side it was created for: a charmed soldier of the player still frees its place.
    if (GetRealGroupType() == td::GroupType::Self) {
        battle()->UpdateCurPopulation(-1);
    }
    // The icon stands for the load, since SetCollectionRes adds one even when the skeleton cannot
    // be created. Removing it first means a repeated call finds no load to drop.
    if (_IsCarrier() && getChildByTag(ZiYuan_Tag)) {
        removeChildByTag(ZiYuan_Tag);
        _DropLoad();
    }
}

void Soldier::_DropLoad() {
    native::CGameTileMap* map = battle()->GetGameMap();
    std::optional<std::string_view> file = loadAnimation(m_eCollectionResType);
    // Without a map or a known load kind nothing is dropped.
    if (!map || !file) {
        return;
    }
    auto walkable = [map](const engine::Vec2& p) {
        return map->IsWalkable(map->GetTilePosFromPixelPos(p));
    };
    const engine::Vec2 here = getPosition();
    const engine::Vec2 right = here + engine::Vec2(100, 0), left = here - engine::Vec2(100, 0);
    // Prefers the right side, then the left, then the soldier's own spot. From (500, 300) it tries
    // (600, 300), then (400, 300); the last choice is not tested.
    const engine::Vec2 drop = walkable(right) ? right : walkable(left) ? left : here;

    auto pickup = std::dynamic_pointer_cast<ZiYuan>(
        ActorManager::GetInstance()->CreateActor(td::ActorType::ZiYuan));
    if (!pickup) {
        return;
    }
    pickup->CreateAnimation(std::string(*file));
    pickup->setPosition(drop);
    // A lower position gives a higher draw order and so stands in front: on a map 2000 high, y 300
    // gives 1700 and y 800 gives 1200.
    map->addChild(pickup, int(map->GetPiexlSize().height - drop.y), pickup->getTag());
    if (m_vPath) {
        pickup->SetPath(*m_vPath);
    }
    // Undoes the capacity scaling so the next carrier can apply its own. With capacity 5, an
    // amount of 10 was stored as 50 and drops as 10; a soldier of capacity 8 loading that carries
    // 80. The zero test also guards the division.
    double amount = isCollectItem(m_eCollectionResType) || m_iCarryRes <= 0
                        ? m_iCollectionRes
                        : m_iCollectionRes / m_iCarryRes;
    pickup->SetCollectionRes(m_eCollectionResType, amount);
    pickup->PlayAnimation("animation02", true);
}

void Soldier::SetCollectionRes(td::ResourceType type, double amount) {
    if (!_IsCarrier()) {
        return;
    }
    removeChildByTag(ZiYuan_Tag);  // one carried icon at a time
    if (!isCollectItem(type) && m_iCarryRes <= 0) {
        // No capacity: a plain resource load would be nothing (and could not be split again).
        type = td::ResourceType::Non;
        amount = 0;
    }
    m_eCollectionResType = type;
    m_iCollectionRes = isCollectItem(type) ? amount : m_iCarryRes * amount;
    std::optional<std::string_view> file = loadAnimation(type);
    // Loading Non ends here, with the old icon gone and the stored load cleared, which is how a
    // hand-in empties the soldier.
    if (!file) {
        return;
    }
    engine::Ptr<engine::Node> icon;
    if (auto skeleton = native::SkeletonUnit::create(std::string(*file))) {
        skeleton->PlayAni("animation01", true);
        icon = skeleton;
    } else {
        icon = engine::Node::create();  // no figure: the load is still carried and dropped
    }
    icon->setScale(1 / std::fabs(getScaleX()));
    icon->setPosition(0, GetContentSize().height * getScaleY() + 80);
    // OnDead, HandinCollectionRes and the next SetCollectionRes all find the icon by this tag.
    addChild(icon, 0, ZiYuan_Tag);
}

std::pair<td::ResourceType, double> Soldier::HandinCollectionRes() {
    if (!_IsCarrier()) {
        return {td::ResourceType::Non, 0};
    }
    removeChildByTag(ZiYuan_Tag);
    // Copied before the reset below, which overwrites the stored kind and amount.
    std::pair<td::ResourceType, double> load = GetCollectionRes();
    SetCollectionRes(td::ResourceType::Non, 0);
    SetAttractRes(false);
    if (load.first != td::ResourceType::Non) {
        // The hook is optional; when set, it receives the scaled amount, not the amount before
        // capacity.
        if (const auto& show = td::GetFormulaLinks().showBattleWord) {
            show(td::NumberToText(load.second), *this);
        }
    }
    return load;
}

bool Soldier::PickupCollectionRes(td::ResourceType type, double amount) {
    if (!_IsCarrier()) {
        return false;
    }
    // Replaces whatever the soldier carried; a previous load is not dropped or handed in.
    SetCollectionRes(type, amount);
    native::CGameTileMap* map = battle()->GetGameMap();
    if (map && m_vPath && !m_vPath->empty()) {
        // The first tile of the path is its start, so the soldier heads back there; without a map
        // or path the target stays as it was.
        SetFinalTargetPos(map->GetPixelPosFromTilePos(m_vPath->front()));
    }
    SetInverted(true);
    // Told last, so the state finds the new load, target and direction already in place.
    if (StateBase* state = m_pStateManager ? m_pStateManager->GetCurState() : nullptr) {
        state->MoveOver();
    }
    return true;
}

void Soldier::ActiveFocus() {
    Actor::ActiveFocus();
    ShowActorDetail(getTag());
}

void Soldier::InactiveFocus() {
    Actor::InactiveFocus();
    // Passes -1 in place of a tag, so the detail no longer names this soldier.
    ShowActorDetail(-1);
}

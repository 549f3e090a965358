/*
 * Carries the life of a battle effect: entering the scene, stepping its attribute chain, following
 * its movement with the members, and leaving. onEnter starts the chain and places the members,
 * Update walks the chain from the front until an attribute holds back the rest, and onExit drops
 * both. Removal has two stages: SetRemove sets a flag, and EffectManager::Update later detaches
 * the node, which leads to onExit. Code called from an attribute or a callback may change the
 * lists during a walk, so the loops go by index, hold shared pointers and compare a list version.
 */
#include "app/effect/EffectBase.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/effect/EffectManager.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/constants/UiEnums.h"
#include "native/CGameTileMap.h"

#include <algorithm>

EffectBase::EffectBase(std::optional<int> ownerTag, std::optional<int> targetTag,
                       const EffectInfo& entry)
    : m_iSelfActorTag(ownerTag),
      m_iTargetActorTag(targetTag),
      m_iID(entry.id),
      m_eType(entry.type),
      m_bAttrOverRemoveSelf(entry.overRemove),
      m_pBindingBone(entry.bone),
      m_pActorColor(entry.color),
      m_pActorScale(entry.actorScale),
      m_eZorderType(entry.zType) {}

// The lambda builds a default entry with only the id and kind set; that temporary lives until the
// delegated constructor has copied from it.
EffectBase::EffectBase(int id, td::EffectType type)
    : EffectBase(std::nullopt, std::nullopt, [id, type] {
          EffectInfo entry;
          entry.id = id;
          entry.type = type;
          return entry;
      }()) {}

EffectBase::~EffectBase() = default;

void EffectBase::onEnter() {
    engine::Node::onEnter();
    for (std::size_t i = 0; i < m_vAttributes.size(); ++i) {
        // The extra reference keeps the attribute alive if its own Active empties the list.
        std::shared_ptr<AttributeBase> attribute = m_vAttributes[i];
        if (!attribute->IsActive()) {
            attribute->Active();
        }
        // Only the front of the chain starts here. If the second of three attributes holds back
        // the next, the third stays inactive until Update gets to it.
        if (!attribute->IsExecuteNextAttribute()) {
            break;
        }
    }
    if (engine::Node* parent = getParent()) {
        for (const EffectMember& member : m_vMembers) {
            if (!member.effect->getParent()) {
                // A member becomes a sibling of the owner, not its child, which is why Update has
                // to carry movement and rotation over. An owner at z 300 puts a member with zorder
                // -1 at 299.
                member.effect->setPosition(getPosition() + member.pos);
                parent->addChild(member.effect, getLocalZOrder() + member.zorder);
            }
        }
    }
    UpdateTargetPos();
    m_bIsEntered = true;
    // Changes nothing for an effect the manager still lists; it matters for one that was let go
    // while detached and now returns.
    EffectManager::GetInstance()->KeepAgain(this);
}

void EffectBase::onExit() {
    engine::Node::onExit();
    if (m_endCallback) {
        // Moved out and cleared before the call, so it runs once even if the callback leads back
        // here or sets a new one. It runs before the clean-up and can still see the attributes and
        // members.
        auto callback = std::move(m_endCallback);
        m_endCallback = nullptr;
        callback();
    }
    ClearAllAttribute();
    RemoveMembers();
}

void EffectBase::Update(float dt) {
    if (m_bRemove) {
        return;
    }
    const engine::Vec2 start = getPosition();
    const unsigned version = m_iAttributeListVersion;
    // Stays true for an empty list: an effect without attributes counts as over at its first step,
    // and with m_bAttrOverRemoveSelf it is flagged in that same step.
    bool allOver = true;
    // By index: an attribute may append to the list while it is walked.
    for (std::size_t i = 0; i < m_vAttributes.size(); ++i) {
        std::shared_ptr<AttributeBase> attribute = m_vAttributes[i];
        if (!attribute->IsActive()) {
            attribute->Active();
        }
        // Active may already have replaced the chain; the version then differs and this attribute,
        // no longer in the list, gets no step.
        if (!attribute->IsRemove() && version == m_iAttributeListVersion) {
            attribute->Update(dt);
        }
        if (version != m_iAttributeListVersion) {
            // The chain was replaced while walked: the new one starts with the next step.
            allOver = false;
            break;
        }
        if (!attribute->IsOver()) {
            allOver = false;
        }
        if (!attribute->IsExecuteNextAttribute()) {
            break;
        }
    }
    if (allOver) {
        m_bAllAttrOver = true;
        if (m_bAttrOverRemoveSelf) {
            SetRemove();
            return;
        }
    }
    // Compares with the position before the walk, so the movements of several attributes add up. A
    // move of (3, 4) gives the direction (0.6, 0.8); without movement the last direction stays and
    // no division by zero can occur.
    const engine::Vec2 moved = getPosition() - start;
    if (moved.x != 0 || moved.y != 0) {
        m_direction = moved / moved.length();
    }
    if (m_eZorderType == td::ZType::Y && getParent()) {
        if (native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap()) {
            // Lower on the map means a higher z and so drawn in front: at a map height of 1000, y
            // = 300 gives 700 and y = 200 gives 800. AddToMap uses the same formula.
            int z = int(map->GetPiexlSize().height - getPositionY());
            if (z != getLocalZOrder()) {
                getParent()->reorderChild(this, z);
            }
        }
    }
    for (const EffectMember& member : m_vMembers) {
        if (!member.noPos && (moved.x != 0 || moved.y != 0)) {
            // Adds the step instead of setting a position, so whatever movement a member makes by
            // itself is kept. Rotation below is copied outright.
            member.effect->setPosition(member.effect->getPosition() + moved);
        }
        if (!member.noRotate) {
            member.effect->setRotation(getRotation());
        }
    }
}

// The first call takes the target's hit point even from a dead actor or a Home. Later calls
// refresh it only from a living target that is no Home. Once the target is gone the last point
// stays; if there never was one, the effect's own position at that moment is remembered.
engine::Vec2 EffectBase::UpdateTargetPos() {
    if (ActorBase* target = GetTargetActor()) {
        if (!m_targetActorPos || (!target->IsDead() && target->GetType() != td::ActorType::Home)) {
            m_targetActorPos = target->GetBeHitPos();
        }
    } else if (!m_targetActorPos) {
        m_targetActorPos = getPosition();
    }
    return *m_targetActorPos;
}

// ---- attributes
// -----------------------------------------------------------------------------------

void EffectBase::AddAttribute(std::shared_ptr<AttributeBase> attribute) {
    if (attribute) {
        m_vAttributes.push_back(std::move(attribute));
    }
}

void EffectBase::RemoveAttribute(const AttributeBase* attribute) {
    std::erase_if(m_vAttributes, [attribute](const std::shared_ptr<AttributeBase>& a) {
        return a.get() == attribute;
    });
}

// Flags the attribute and leaves it in the list, so the indexes of a walk in Update stay valid.
// Update then skips its step but still asks whether it is over and lets the next one run.
void EffectBase::RemoveAttributeByType(td::AttributeType type) {
    if (AttributeBase* attribute = GetAttributeByType(type)) {
        attribute->SetRemove(true);
    }
}

AttributeBase* EffectBase::GetAttributeByType(td::AttributeType type,
                                              std::optional<int> tag) const {
    for (const auto& attribute : m_vAttributes) {
        if (attribute->GetType() == type && (!tag || attribute->GetTag() == *tag)) {
            return attribute.get();
        }
    }
    return nullptr;
}

// The version tells a running Update that the chain it walks is gone. An already empty list leaves
// the version alone, as there was no chain to replace.
void EffectBase::ClearAllAttribute() {
    if (!m_vAttributes.empty()) {
        ++m_iAttributeListVersion;
    }
    m_vAttributes.clear();
}

void EffectBase::Reset() {
    for (const auto& attribute : m_vAttributes) {
        attribute->Reset();
    }
}

// ---- removal ------------------------------------------------------------------------------------

void EffectBase::SetRemove() {
    if (m_bRemove) {
        return;  // the triggers hear of each effect's end once
    }
    // Set before the event goes out, so a listener that calls SetRemove again returns at the guard
    // above.
    m_bRemove = true;
    TriggerManager::GetInstance()->SendEvent(
        TriggerEvent(td::ConditionType::EffectEnd, {{"effectID", m_iID}}));
}

void EffectBase::OnClicked() {
    if (m_clickCallback) {
        auto keep = m_clickCallback;  // the callback may replace itself
        keep();
    }
}

// The order matters: removeFromParent can lead to onExit, which would run the end callback and
// flag the members if they were still there. m_bRemove is set directly because SetRemove would
// tell the triggers.
void EffectBase::Discard() {
    m_endCallback = nullptr;
    m_clickCallback = nullptr;
    ClearAllAttribute();
    m_vMembers.clear();  // the manager drops them itself
    m_bRemove = true;
    m_pSkill = nullptr;
    removeFromParent();
}

// ---- owner, target
// --------------------------------------------------------------------------------

ActorBase* EffectBase::GetSelfActor() const {
    return m_iSelfActorTag ? ActorManager::GetInstance()->FindActorByTag(*m_iSelfActorTag)
                           : nullptr;
}

void EffectBase::SetTargetActor(ActorBase* actor) {
    if (actor) {
        m_iTargetActorTag = actor->getTag();
    }
}

ActorBase* EffectBase::GetTargetActor() const {
    return m_iTargetActorTag ? ActorManager::GetInstance()->FindActorByTag(*m_iTargetActorTag)
                             : nullptr;
}

// ---- placement
// ------------------------------------------------------------------------------------

void EffectBase::AddToMap(native::CGameTileMap* map, std::optional<int> zOrder,
                          std::optional<int> tag) {
    if (!map) {
        return;
    }
    int z = 0;
    if (zOrder) {
        z = *zOrder;
    } else if (m_eZorderType == td::ZType::Y) {
        z = int(map->GetPiexlSize().height - getPositionY());
    } else if (m_eZorderType == td::ZType::Bottom) {
        z = td::toInt(td::InMapZOrder::Bottom);
    } else {
        z = td::toInt(td::InMapZOrder::Top);
    }
    map->addChild(getPtr(), z, tag.value_or(getTag()));
}

void EffectBase::AddToActor(ActorBase* actor, std::optional<int> zOrder, std::optional<int> tag) {
    if (!actor) {
        return;
    }
    engine::Node* parent = m_pBindingBone ? actor->FindBoneNode(*m_pBindingBone) : nullptr;
    if (!parent) {
        parent = actor->FindBoneNode("root");
    }
    if (!parent) {
        parent = actor;
    }
    int z = zOrder.value_or(getLocalZOrder());
    // The z-order is read before detaching and the node is removed without clean-up. Detaching a
    // running effect goes through onExit, which drops its attributes and members.
    removeFromParent(false);
    parent->addChild(getPtr(), z, tag.value_or(getTag()));
}

// Only creates and records the members; onEnter places them later. An id that yields no effect is
// skipped, and a count of 0 creates nothing.
void EffectBase::AddMembers(const std::vector<MemberInfo>& members) {
    engine::Random& random = GameDataManager::GetInstance()->GetCosmeticRandom();
    for (const MemberInfo& info : members) {
        for (int copy = 0; copy < info.count; ++copy) {
            engine::Ptr<EffectBase> effect = EffectManager::GetInstance()->CreateEffect(info.id);
            if (!effect) {
                continue;
            }
            EffectMember member{effect,
                                info.id,
                                info.noPos,
                                info.noRotate,
                                info.zorder,
                                info.delayRemove,
                                engine::Vec2(float(info.x), float(info.y))};
            if (info.posRange) {
                auto [w, h] = *info.posRange;
                // One draw per statement: the order of two draws in one call is up to the
                // compiler.
                const double dy = random.nextInt(1, h) - h / 2.0;
                const double dx = random.nextInt(1, w) - w / 2.0;
                member.pos = engine::Vec2(float(dx), float(dy));
            }
            m_vMembers.push_back(std::move(member));
        }
    }
}

void EffectBase::RemoveMembers() {
    // The list is taken over first, so code that runs on a member's end finds the owner without
    // members and cannot disturb this loop.
    std::vector<EffectMember> members = std::move(m_vMembers);
    m_vMembers.clear();
    for (const EffectMember& member : members) {
        EffectBase* effect = member.effect.get();
        // A timer runs only on a node in the scene: a member that never got there goes now.
        if (member.delayRemove && effect->isRunning()) {
            effect->StopEmitting();
            // The lambda may hold a plain pointer because the timer belongs to that same node.
            // With delayRemove 2 the member stays 2 s longer without emitting; this list lets go
            // of it at once, the manager's list does not.
            effect->scheduleOnce([effect] { effect->SetRemove(); }, float(*member.delayRemove),
                                 "delayRemove");
        } else {
            effect->SetRemove();
        }
    }
}

engine::Rect EffectBase::GetBoundingBox() const {
    // The lower-case name is the engine node's own method, so this is no recursion.
    return getBoundingBox();
}

engine::Size EffectBase::GetContentSize() const {
    return engine::Size(1, 1);
}

/*
 * Runs a bomb effect as a small state machine on top of the attribute chain it inherits. Update
 * moves it from CannotClick to CanClick once the chain from its entry is over, then counts the
 * fuse. A tap or the end of the fuse leaves that state, through DidClick or OnTimeOver, and
 * OnTimeOver swaps in a new chain for the inherited Update to step. The touch callbacks and Update
 * share m_iState, so a new state must be thought through in both.
 */
#include "app/effect/ClickBombEffect.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "native/CGameTileMap.h"

#include <cmath>

namespace {

AttributeInfo Link(td::AttributeType type, double timeNext, engine::Value keys = {}) {
    AttributeInfo info;
    info.type = td::toInt(type);
    info.timeNext = timeNext;
    info.keys = std::move(keys);
    return info;
}

// The pairs become the named keys that EffectManager::BuildAttribute reads, so a spelling here,
// such as "speed" or "newID", must match the one there.
engine::Value Keys(std::initializer_list<std::pair<const char*, engine::Value>> keys) {
    engine::Value table = engine::Value::table();
    for (const auto& [key, value] : keys) {
        table.set(key, value);
    }
    return table;
}

}  // namespace

ClickBombEffect::ClickBombEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                                 const EffectInfo& entry)
    : SkeletonEffect(ownerTag, targetTag, entry) {}

void ClickBombEffect::onEnter() {
    SkeletonEffect::onEnter();
    AddTouch();
}

// Dropping the pointer matters as much as removing the listener: if the node enters a scene again,
// the guard in AddTouch would otherwise return early and the bomb would take no taps.
void ClickBombEffect::onExit() {
    SkeletonEffect::onExit();
    if (m_pTouchListener) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            m_pTouchListener);
        m_pTouchListener = nullptr;
    }
}

void ClickBombEffect::AddTouch() {
    if (m_pTouchListener) {
        return;
    }
    m_pTouchListener = engine::EventListenerTouchOneByOne::create();
    m_pTouchListener->setSwallowTouches(true);
    // Bound to this node: the listener goes with it.
    m_pTouchListener->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // True claims the touch, and only a claimed touch reaches onTouchEnded; false leaves it to
        // the other listeners.
        return m_iState == State::CanClick && IsTouchOn(touch.getLocation());
    };
    m_pTouchListener->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
        // The fuse may run out while the finger is still down, so the state is asked again on
        // release. The release point is not tested.
        if (m_iState == State::CanClick) {
            DidClick();
        }
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        m_pTouchListener, -1, this);
}

bool ClickBombEffect::IsTouchOn(const engine::Vec2& worldPoint) const {
    const engine::Node* parent = getParent();
    if (!parent) {
        return false;
    }
    // The skeleton stands on its origin: the box rises from the bomb's point.
    const engine::Vec2 p = parent->convertToNodeSpace(worldPoint);
    // The absolute values keep a mirrored bomb (negative scale) tappable. A size of 100 by 80 at
    // scale -1 and position (300, 200) accepts x from 250 to 350 and y from 200 to 280, edges
    // included.
    const engine::Size size = GetContentSize();
    const float w = std::fabs(size.width * getScaleX());
    const float h = std::fabs(size.height * getScaleY());
    const engine::Vec2 at = getPosition();
    return p.x >= at.x - w / 2 && p.x <= at.x + w / 2 && p.y >= at.y && p.y <= at.y + h;
}

void ClickBombEffect::Update(float dt) {
    SkeletonEffect::Update(dt);
    if (m_bRemove) {
        return;
    }
    switch (m_iState) {
        case State::CannotClick:
            if (IsAllAttributeOver()) {
                CreateTimer();
                m_iState = State::CanClick;
            }
            break;
        case State::CanClick:
            // The fuse counts from the step after the switch to CanClick. With steps of 0.5 s the
            // tenth one reaches 5 and lights the bomb.
            m_iTimeInterval += dt;
            if (m_iTimeInterval >= CanClickTime) {
                OnTimeOver();
                m_iTimeInterval = 0;
            }
            break;
        case State::Clicked:
        case State::TimeOver:
            break;
    }
}

void ClickBombEffect::CreateTimer() {
    auto progress = engine::ProgressTimer::create(
        engine::Sprite::create("Effect/bombtime/bombtime_02.png"));
    progress->setType(engine::ProgressTimer::Type::Radial);
    progress->setReverseDirection(true);
    progress->setRotation(120);
    progress->setSkewY(-45);
    auto dial = engine::Sprite::create("Effect/bombtime_01.png");
    const engine::Vec2 centre(dial->getContentSize().width / 2, dial->getContentSize().height / 2);
    dial->setPosition(centre);
    progress->addChild(dial, -1);
    auto pointer = engine::Sprite::create("Effect/bombtime_03.png");
    pointer->setPosition(centre);
    progress->addChild(pointer, 1);
    // Pointer and timer share the fuse length: the pointer turns 72 degrees and the timer fills 20
    // percent per second. The dial and the pointer are children of the timer, so RemoveSelf takes
    // them away with it.
    pointer->runAction(engine::RotateBy::create(CanClickTime, -360));
    progress->runAction(engine::Sequence::create(
        engine::ProgressFromTo::create(CanClickTime, 0, 100), engine::RemoveSelf::create()));
    addChild(progress, -1);
    m_pProgress = progress;
}

void ClickBombEffect::DidClick() {
    // A flagged bomb stays in the scene until the manager's next update; the Clicked state makes
    // the touch callbacks refuse further taps until then.
    m_iState = State::Clicked;
    SetRemove();  // defused: no blast, no damage
}

ActorBase* ClickBombEffect::FindTarget() const {
    const ActorManager::ActorMap* side = effectattr::OpposingSide(m_pActorParams);
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!side || !map) {
        return nullptr;
    }
    const engine::Vec2 at = getPosition();
    ActorBase* best = nullptr;
    float bestDistance = 0;
    for (const auto& [tag, actor] : *side) {
        if (!actor || actor->IsDead()) {
            continue;
        }
        // Squared lengths order the actors just as real distances do, without a square root: an
        // offset of (3, 4) gives 25.
        const float d = (actor->getPosition() - at).lengthSquared();
        // The line is tested only for one nearer than the best so far.
        if ((!best || d < bestDistance) && map->IsLineWalkable(at, actor->getPosition())) {
            best = actor.get();
            bestDistance = d;
        }
    }
    return best;
}

// Turns the bomb into a runner. The target is chosen once, here, and kept as a tag; with no
// reachable opponent the tag is emptied, which also drops a target given at construction.
void ClickBombEffect::OnTimeOver() {
    m_iState = State::TimeOver;
    ActorBase* target = FindTarget();
    m_iTargetActorTag = target ? std::optional(target->getTag()) : std::nullopt;
    ClearAllAttribute();
    // Set only now: had it been set during the first chain, EffectBase::Update would have flagged
    // the bomb for removal at the end of that chain, before the fuse could start.
    m_bAttrOverRemoveSelf = true;
    using A = td::AttributeType;
    // The order of the list is the order of play, since Update reaches an attribute only when
    // those before it let the next one run. The new chain gets its first step in the next Update.
    EffectManager::GetInstance()->CreateAttribute(
        this, {
                  Link(A::Animate, -1, Keys({{"animation", "animation_03"}, {"loop", false}})),
                  Link(A::Animate, 0, Keys({{"animation", "animation_04"}, {"loop", true}})),
                  Link(A::PathTrack, -1,
                       Keys({{"speed", 200}, {"rotate", false}, {"refind", true}})),
                  Link(A::Visible, -1, Keys({{"visible", false}})),
                  Link(A::NewEffect, 0, Keys({{"newID", kBlastId}})),
                  Link(A::RangeAttack, -1),
              });
}

/*
 * Free functions that effect attributes call for random draws, targeting, geometry, drawing order
 * and taps. They store nothing between calls, except that the callbacks of each tap listener share
 * a drag flag. AddTapListener is also the one whose work comes later, when touches arrive at the
 * effect node.
 */
#include "app/effect/attribute/AttributeSupport.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/effect/EffectBase.h"
#include "app/utils/MathUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Random.h"
#include "native/SkeletonUnit.h"

#include <algorithm>

namespace effectattr {

// Each draw advances a generator shared with other callers, so adding, dropping or reordering
// draws changes the numbers that later ones get. Draws for looks alone belong to CosmeticRandom.
engine::Random& BattleRandom() {
    return GameDataManager::GetInstance()->GetRandom();
}

engine::Random& CosmeticRandom() {
    return GameDataManager::GetInstance()->GetCosmeticRandom();
}

double Spread(engine::Random& random, int range) {
    // A range of 10 gives -4 to 5, a range of 5 gives -1.5 to 2.5: the middle lies at 0.5, not 0.
    return random.nextInt(1, range) - range / 2.0;
}

native::SkeletonUnit* SkeletonOf(const EffectBase& effect) {
    if (effect.GetType() != td::EffectType::Skeleton) {
        return nullptr;
    }
    return dynamic_cast<native::SkeletonUnit*>(effect.GetContentNode());
}

const ActorManager::ActorMap* OpposingSide(const std::optional<td::ActorParams>& owner) {
    if (!owner) {
        return nullptr;
    }
    ActorManager* registry = ActorManager::GetInstance();
    return owner->group == td::GroupType::Enemy ? &registry->GetSelfVec()
                                                : &registry->GetEnemyVec();
}

ActorBase* NearestLiving(const ActorManager::ActorMap& side, const engine::Vec2& point) {
    ActorBase* nearest = nullptr;
    float best = 0;
    for (const auto& [tag, actor] : side) {
        if (!actor || actor->IsDead()) {
            continue;
        }
        float d = (actor->getPosition() - point).lengthSquared();
        // Strictly less, so the first of equals stays: squared distances 9, 4, 4 pick the second
        // actor.
        if (!nearest || d < best) {
            nearest = actor.get();
            best = d;
        }
    }
    return nearest;
}

engine::Vec2 BonePoint(const ActorBase& actor, const std::string& bone) {
    return actor.getPosition() + actor.FindBonePos(bone);
}

bool IsFalse(const AttributeInfo& info, std::string_view key) {
    const engine::Value& value = info.Get(key);
    // A value of another type, such as the number 0, does not count as false.
    return value.isBool() && !value.asBool();
}

void SetDepth(EffectBase& effect, int z) {
    if (engine::Node* parent = effect.getParent()) {
        // Siblings are reordered only on a real change; without a parent the value is just set on
        // the node.
        if (effect.getLocalZOrder() != z) {
            parent->reorderChild(&effect, z);
        }
    } else {
        effect.setLocalZOrder(z);
    }
}

engine::Vec2 StepWithin(const engine::Vec2& from, const engine::Vec2& to, float distance,
                        const engine::Vec2& start) {
    engine::Vec2 next = from + (to - from).normalized() * distance;
    // From (0,0) to (10,0) a step of 15 reaches x 15 and is cut to 10. The min and max put the
    // bounds in order for moves to the left or down, as std::clamp requires.
    next.x = std::clamp(next.x, std::min(start.x, to.x), std::max(start.x, to.x));
    next.y = std::clamp(next.y, std::min(start.y, to.y), std::max(start.y, to.y));
    return next;
}

void FaceMove(EffectBase& effect, const engine::Vec2& from, const engine::Vec2& to) {
    // Equal points have no direction, so the last rotation stays.
    if (from != to) {
        effect.setRotation(float(GetAzimuth(from, to)));
    }
}

void AddTapListener(EffectBase& effect, bool swallow, std::function<bool()> accepts,
                    std::function<void()> onTap) {
    constexpr float kDragStep = 5;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // On the heap because the callbacks run long after this function has returned, and all of them
    // need the same flag.
    auto dragged = std::make_shared<bool>(false);
    EffectBase* node = &effect;  // the listener is bound to the node: it never outlives it
    listener->onTouchBegan = [node, accepts, dragged](engine::Touch& touch, engine::EventTouch&) {
        // Asked before the hit box. Returning false leaves the touch unclaimed, so its moves and
        // end do not arrive here.
        if (!accepts()) {
            return false;
        }
        *dragged = false;
        return node->GetBoundingBox().containsPoint(node->convertToNodeSpace(touch.getLocation()));
    };
    listener->onTouchMoved = [dragged](engine::Touch& touch, engine::EventTouch&) {
        // Each step is judged alone: three moves of 4 points still make a tap, one of 6 makes a
        // drag until the touch ends.
        if (touch.getDelta().length() > kDragStep) {
            *dragged = true;
        }
    };
    listener->onTouchEnded = [dragged, onTap](engine::Touch&, engine::EventTouch&) {
        // Read before the reset, which would otherwise turn every drag into a tap.
        bool tap = !*dragged;
        *dragged = false;
        if (tap) {
            onTap();
        }
    };
    listener->onTouchCancelled = [dragged](engine::Touch&, engine::EventTouch&) {
        *dragged = false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, &effect);
}

}  // namespace effectattr

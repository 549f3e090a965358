/*
 * Builds battle effects from their table entries, keeps them in one list, steps them each frame
 * and lets them go. CreateEffect picks the class, sets position and scale, has CreateAttribute
 * build the chain and appends the result; members come out of the same method while their owner is
 * being constructed, so they stand before it in the list. Update relies on that order: it first
 * releases from last to first, then steps from first to last. A generation number, raised when the
 * list is cleared, separates the effects of one battle from those of the next. GetEffectRes works
 * on the tables alone and creates no effect.
 */
#include "app/effect/EffectManager.h"

#include "app/actor/ActorBase.h"
#include "app/effect/AirshipEffect.h"
#include "app/effect/ClickBombEffect.h"
#include "app/effect/FrameEffect.h"
#include "app/effect/ImageEffect.h"
#include "app/effect/ParticleEffect.h"
#include "app/effect/SkeletonEffect.h"
#include "app/effect/attribute/AddAchievementAttribute.h"
#include "app/effect/attribute/AnimateAttribute.h"
#include "app/effect/attribute/AnimateOtherAttribute.h"
#include "app/effect/attribute/AnimateSwitchAttribute.h"
#include "app/effect/attribute/AttackAttribute.h"
#include "app/effect/attribute/ClickAtrribute.h"
#include "app/effect/attribute/CollideAttribute.h"
#include "app/effect/attribute/DelayAttribute.h"
#include "app/effect/attribute/FadeAttribute.h"
#include "app/effect/attribute/FollowAttribute.h"
#include "app/effect/attribute/LinkAttribute.h"
#include "app/effect/attribute/MoveAttribute.h"
#include "app/effect/attribute/NewEffectAttribute.h"
#include "app/effect/attribute/ParabolaAttribute.h"
#include "app/effect/attribute/PathTrackAttribute.h"
#include "app/effect/attribute/PlaceAttribute.h"
#include "app/effect/attribute/RangeAttackAttribute.h"
#include "app/effect/attribute/RemoveAttribute.h"
#include "app/effect/attribute/RemoveEffectAttribute.h"
#include "app/effect/attribute/RevolveAttribute.h"
#include "app/effect/attribute/RotateAttribute.h"
#include "app/effect/attribute/ScaleAttribute.h"
#include "app/effect/attribute/SendPyraidStateAttribute.h"
#include "app/effect/attribute/SinMoveAttribute.h"
#include "app/effect/attribute/SleepAttribute.h"
#include "app/effect/attribute/SoundPlayAttribute.h"
#include "app/effect/attribute/SoundStopAttribute.h"
#include "app/effect/attribute/TalkAttribute.h"
#include "app/effect/attribute/TrackAttribute.h"
#include "app/effect/attribute/TurnAttribute.h"
#include "app/effect/attribute/TurnAutoAttribute.h"
#include "app/effect/attribute/VisibleAttribute.h"
#include "app/effect/attribute/WalkAttribute.h"
#include "app/utils/PackedCell.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace {

// Skeletal entries of these ids are built as their own classes.
constexpr int kAirshipId = 83;
constexpr int kClickBombId = 114;

}  // namespace

// Besides dropping the effects it lifts the pause and forgets which missing ids were reported, so
// each of them is warned about once more.
void EffectManager::ClearValue() {
    ClearAllEffect();
    m_bPause = false;
    m_missingLogged.clear();
}

// Returns null for an id without an entry, a member loop or a kind without a class, so callers
// have to test the result. The effect is listed but not placed: it gets no steps until it is added
// to a parent and has entered the scene.
engine::Ptr<EffectBase> EffectManager::CreateEffect(int id, ActorBase* ownActor,
                                                    ActorBase* targetActor, engine::Vec2 position) {
    std::optional<EffectInfo> entry = GetEffectConfig(id);
    if (!entry) {
        // insert reports whether the id was new, which limits the warning to one per id until
        // ClearValue.
        if (m_missingLogged.insert(id).second) {
            engine::log::warn("effect {}: the effect tables have no such entry; nothing is shown",
                              id);
        }
        return nullptr;
    }
    // Members are made while their owner is built: an entry that leads back to itself stops.
    if (std::find(m_vCreating.begin(), m_vCreating.end(), id) != m_vCreating.end()) {
        engine::log::error("effect {}: its members lead back to it; the member is skipped", id);
        return nullptr;
    }
    std::optional<int> ownerTag, targetTag;
    if (ownActor) {
        ownerTag = ownActor->getTag();
    }
    if (targetActor) {
        targetTag = targetActor->getTag();
    }
    // Works as a stack of the ids under construction. If 5 has member 7 and 7 has member 5, the
    // inner call finds 5 in [5, 7] and returns null. Two members with the same id side by side are
    // fine, because the first is popped before the second begins.
    m_vCreating.push_back(id);
    engine::Ptr<EffectBase> effect;
    switch (entry->type) {
        case td::EffectType::Skeleton:
            // The airship (83) and the click bomb (114) are skeletal effects of their own class.
            if (id == kAirshipId) {
                effect = engine::make<AirshipEffect>(ownerTag, targetTag, *entry);
            } else if (id == kClickBombId) {
                effect = engine::make<ClickBombEffect>(ownerTag, targetTag, *entry);
            } else {
                effect = engine::make<SkeletonEffect>(ownerTag, targetTag, *entry);
            }
            break;
        case td::EffectType::Particle:
            effect = engine::make<ParticleEffect>(ownerTag, targetTag, *entry);
            break;
        case td::EffectType::Image:
            effect = engine::make<ImageEffect>(ownerTag, targetTag, *entry);
            break;
        case td::EffectType::Frames:
            effect = engine::make<FrameEffect>(ownerTag, targetTag, *entry);
            break;
        default:
            break;
    }
    // Popped before the null test, so a kind without a class does not leave its id behind and
    // block later calls for it.
    m_vCreating.pop_back();
    if (!effect) {
        return nullptr;
    }
    // The owner's values are stored beside its tag, so they can still be used when the tag no
    // longer finds an actor; ClickBombEffect::FindTarget picks its side from them. Members are
    // created without an owner and get none.
    if (ownActor) {
        effect->SetSelfActorParams(td::CreateActorParams(*ownActor));
    }
    effect->setPosition(position);
    if (entry->scale.uniform) {
        effect->setScale(entry->scale.x);  // a particle effect scales its particles
    } else {
        effect->setScale(entry->scale.x, entry->scale.y);
    }
    // Comes after position and scale, so an attribute that looks at the effect while being built
    // finds both in place.
    CreateAttribute(effect.get(), entry->attrs);
    // The members were appended while the constructor ran. An owner with members 7 and 8 gives the
    // order 7, 8, owner, which the release pass in Update needs.
    Keep(effect);
    return effect;
}

// Appends to the existing chain in the order of the list and activates nothing; onEnter or Update
// does that. To replace a chain, call ClearAllAttribute first, as ClickBombEffect::OnTimeOver
// does. Entries of a type without a class are left out.
void EffectManager::CreateAttribute(EffectBase* effect, const std::vector<AttributeInfo>& attrs) {
    if (!effect) {
        return;
    }
    for (const AttributeInfo& info : attrs) {
        if (std::shared_ptr<AttributeBase> attribute = BuildAttribute(effect, info)) {
            attribute->SetTag(info.tag);
            effect->AddAttribute(std::move(attribute));
        }
    }
}

// Maps one table entry to its class. The type is a plain number cast to the enum, so a number
// outside the enum ends in the default branch and gives null. Number yields an optional, so an
// absent numeric key reaches the constructor as empty and not as 0, except where value_or fills it
// in. A new attribute type needs a case here, or CreateAttribute drops it without a message.
std::shared_ptr<AttributeBase> EffectManager::BuildAttribute(EffectBase* effect,
                                                             const AttributeInfo& info) {
    switch (td::AttributeType(info.type)) {
        case td::AttributeType::Move:
            return std::make_shared<MoveAttribute>(effect, info.timeNext, info.Number("moveType"),
                                                   info.Number("speed"), info.Pos(),
                                                   info.IsTrue("rotate"), info.IsTrue("random"),
                                                   info.Number("acc"), info.IsTrue("adjustDir"));
        case td::AttributeType::Attack:
            return std::make_shared<AttackAttribute>(effect, info.timeNext, info.Number("damage"),
                                                     info.Number("fixedDamage"));
        // The bomb's chain passes no keys here, so damage, fixedDamage, width and height can all
        // arrive empty and the class has to cope with that.
        case td::AttributeType::RangeAttack:
            return std::make_shared<RangeAttackAttribute>(
                effect, info.timeNext, info.Number("damage"), info.Number("fixedDamage"),
                info.Number("width"), info.Number("height"));
        case td::AttributeType::Animate:
            return std::make_shared<AnimateAttribute>(effect, info.timeNext, info.Text("animation"),
                                                      info.IsTrue("loop"), info.IsTrue("random"),
                                                      info.Number("cnt"), info.Number("frames"));
        case td::AttributeType::Place:
            return std::make_shared<PlaceAttribute>(effect, info.timeNext, info.Number("placeType"),
                                                    info.Pos(), info.Point("range"));
        case td::AttributeType::Fade:
            return std::make_shared<FadeAttribute>(effect, info.timeNext, info.Number("time"),
                                                   info.Number("fromOpacity"),
                                                   info.Number("toOpacity"));
        case td::AttributeType::Collide:
            return std::make_shared<CollideAttribute>(
                effect, info.timeNext, info.Number("groupType"), info.Number("overType"),
                info.Number("value"), info.Number("width"), info.Number("height"));
        case td::AttributeType::RemoveEffect:
            return std::make_shared<RemoveEffectAttribute>(effect, info.timeNext,
                                                           info.Number("id"));
        // The two random spreads travel as one vector, and a missing one counts as 0: randX = 30
        // alone gives (30, 0).
        case td::AttributeType::Parabola:
            return std::make_shared<ParabolaAttribute>(
                effect, info.timeNext, info.Number("fixedType"), info.Number("value"),
                info.IsTrue("rotate"), info.Pos(), info.Number("moveType"),
                engine::Vec2(float(info.Number("randX").value_or(0)),
                             float(info.Number("randY").value_or(0))),
                info.Number("gravity"));
        case td::AttributeType::Visible:
            return std::make_shared<VisibleAttribute>(effect, info.timeNext,
                                                      info.IsTrue("visible"));
        case td::AttributeType::Delay:
            return std::make_shared<DelayAttribute>(effect, info.timeNext,
                                                    DelayAttribute::RangeOf(info));
        case td::AttributeType::Revolve:
            return std::make_shared<RevolveAttribute>(
                effect, info.timeNext, info.Number("revolveType"), info.Number("speed"),
                info.Number("angle"), info.Pos(), info.IsTrue("rotate"));
        case td::AttributeType::Turn:
            return std::make_shared<TurnAttribute>(effect, info.timeNext, info.Number("speed"),
                                                   info.Number("radius"), info.IsTrue("rotate"));
        case td::AttributeType::SinMove:
            return std::make_shared<SinMoveAttribute>(effect, info.timeNext, info.Number("speed"),
                                                      info.Pos(), info.IsTrue("rotate"));
        // GetEffectRes reads the same newID key to find the effects that follow; a renamed key has
        // to change in both places.
        case td::AttributeType::NewEffect:
            return std::make_shared<NewEffectAttribute>(
                effect, info.timeNext, info.Number("newID"), info.IsTrue("inherit"),
                info.Number("zorder"), info.Number("count"));
        case td::AttributeType::Rotate:
            return std::make_shared<RotateAttribute>(effect, info.timeNext,
                                                     info.Number("rotateType"),
                                                     info.Number("angle"), info.Number("speed"));
        case td::AttributeType::Link:
            return std::make_shared<LinkAttribute>(effect, info.timeNext, info.Text("baseBone"),
                                                   info.Text("targetBone"), info.Number("offset"));
        case td::AttributeType::Follow:
            return std::make_shared<FollowAttribute>(
                effect, info.timeNext, info.Number("zorder"), info.Number("time"),
                info.Number("offsetX"), info.Number("offsetY"), info.IsTrue("bTarget"));
        case td::AttributeType::Scale:
            return std::make_shared<ScaleAttribute>(effect, info.timeNext, info.Number("scaleType"),
                                                    info.Number("time"), info.Number("x"),
                                                    info.Number("y"));
        case td::AttributeType::Track:
            return std::make_shared<TrackAttribute>(effect, info.timeNext, info.Number("speed"),
                                                    info.IsTrue("rotate"), info.IsTrue("refind"),
                                                    info.IsTrue("random"));
        case td::AttributeType::PathTrack:
            return std::make_shared<PathTrackAttribute>(effect, info.timeNext, info.Number("speed"),
                                                        info.IsTrue("rotate"),
                                                        info.IsTrue("refind"));
        // This class and several below take the whole entry and read their keys themselves, so
        // their key names are not found here.
        case td::AttributeType::Click:
            return std::make_shared<ClickAtrribute>(effect, info.timeNext, info);
        case td::AttributeType::OverAchievement:
            return std::make_shared<AddAchievementAttribute>(effect, info.timeNext, info);
        case td::AttributeType::TurnAuto:
            return std::make_shared<TurnAutoAttribute>(effect, info.timeNext, info);
        case td::AttributeType::AnimSwitch:
            return std::make_shared<AnimateSwitchAttribute>(effect, info.timeNext, info);
        case td::AttributeType::RemoveAttri:
            return std::make_shared<RemoveAttribute>(effect, info.timeNext, info);
        case td::AttributeType::Sleep:
            return std::make_shared<SleepAttribute>(effect, info.timeNext, info);
        case td::AttributeType::Walk:
            return std::make_shared<WalkAttribute>(effect, info.timeNext, info);
        case td::AttributeType::SendPyramidState:
            return std::make_shared<SendPyraidStateAttribute>(effect, info.timeNext, info);
        case td::AttributeType::AnimateOther:
            return std::make_shared<AnimateOtherAttribute>(effect, info.timeNext, info);
        // The sound key is also read by GetEffectRes, which collects the sounds an effect will
        // need.
        case td::AttributeType::PlaySound:
            return std::make_shared<SoundPlayAttribute>(effect, info.timeNext, info.Number("sound"),
                                                        info.IsTrue("loop"));
        case td::AttributeType::StopSound:
            return std::make_shared<SoundStopAttribute>(effect, info.timeNext);
        case td::AttributeType::Talk:
            return std::make_shared<TalkAttribute>(effect, info.timeNext, info);
        default:
            return nullptr;  // AddItem and numbers without a class
    }
}

// With several effects of one id the one kept first is returned, even if it is already flagged for
// removal. The pointer is borrowed: the list may drop its hold at the next Update.
EffectBase* EffectManager::GetEffectById(int id) const {
    for (const auto& effect : m_vEffects) {
        if (effect->GetID() == id) {
            return effect.get();
        }
    }
    return nullptr;
}

// Nothing leaves the list here; the flagged effect is taken out by the next Update that is not
// paused.
void EffectManager::RemoveEffect(EffectBase* effect) {
    if (effect) {
        effect->SetRemove();
    }
}

void EffectManager::RemoveEffectForID(int id) {
    // By index: what hears of an effect's end may create effects.
    for (std::size_t i = 0; i < m_vEffects.size(); ++i) {
        // A copy of the pointer, because an effect created by a listener may make the vector
        // reallocate. The size is read again on each round, so a new effect with the same id is
        // flagged too.
        engine::Ptr<EffectBase> effect = m_vEffects[i];
        if (effect->GetID() == id) {
            effect->SetRemove();
        }
    }
}

// An effect that has not entered yet is kept, so a newly created one can wait to be placed. One
// that left the scene and has overRemove is kept as well: onExit emptied its chain, so its next
// step finds the attributes over and flags it, and the following Update releases it.
bool EffectManager::IsToRelease(const EffectBase& effect) {
    // An effect whose node has left the scene has lost its chain; unless it flags itself
    // (overRemove) at its next step, nothing would ever release it.
    return effect.IsRemove() ||
           (effect.IsEntered() && !effect.isRunning() && !effect.IsAutoRemove());
}

// Releases first and steps afterwards, so an effect flagged while being stepped stays attached
// until the next call. While paused neither happens, and flagged effects remain in the scene.
void EffectManager::Update(float dt) {
    if (m_bPause) {
        return;
    }
    // Last to first: an owner comes after its members, so the members that its exit flags
    // are released in the same pass.
    for (std::size_t i = m_vEffects.size(); i-- > 0;) {
        // The size is tested again because an end callback may have cleared the list during the
        // previous round, leaving i beyond its end.
        if (i >= m_vEffects.size() || !IsToRelease(*m_vEffects[i])) {
            continue;
        }
        // Holds the effect until the end of the round, since the erase below may drop the last
        // other reference.
        engine::Ptr<EffectBase> effect = m_vEffects[i];
        // Cleared before the entry is erased, so that KeepAgain will accept a detached effect when
        // its node comes back.
        effect->m_bKept = false;
        if (effect->IsRemove()) {
            effect->removeFromParent();  // onExit: end callback, attributes, members
        }
        // A detached one stays with its parent: should that come back, the effect is kept again.
        effect->SetSkill(nullptr);  // a skill that holds the effect holds no loop
        // Effects appended by an end callback leave index i valid, so the quick test usually
        // succeeds. If the list was cleared or rebuilt meanwhile, the effect is searched for, and
        // nothing is erased when it is gone.
        auto at = i < m_vEffects.size() && m_vEffects[i] == effect
                      ? m_vEffects.begin() + std::ptrdiff_t(i)
                      : std::find(m_vEffects.begin(), m_vEffects.end(), effect);
        if (at != m_vEffects.end()) {
            m_vEffects.erase(at);
        }
    }
    // By index: effects made during the pass are appended and stepped in it too.
    for (std::size_t i = 0; i < m_vEffects.size(); ++i) {
        // The copy keeps the effect alive while it is stepped, even if its own step clears the
        // list or makes it grow.
        engine::Ptr<EffectBase> effect = m_vEffects[i];
        // An effect flagged earlier in this same pass gets no further step, and one that has not
        // entered the scene does not start its chain.
        if (effect->IsEntered() && !effect->IsRemove()) {
            effect->Update(dt);
        }
    }
}

// The list is taken over and the generation raised before the first Discard, so an effect created
// meanwhile goes into the new list and is not discarded by this loop. Effects released earlier
// while detached are not reached here; the generation is what keeps them out if they re-enter.
void EffectManager::ClearAllEffect() {
    std::vector<engine::Ptr<EffectBase>> effects = std::move(m_vEffects);
    m_vEffects.clear();
    ++m_iGeneration;
    for (const engine::Ptr<EffectBase>& effect : effects) {
        effect->m_bKept = false;
        effect->Discard();
    }
}

// Does not look for duplicates: the caller must know that the effect is not in the list, which
// CreateEffect does by having just made it and KeepAgain by testing m_bKept.
void EffectManager::Keep(const engine::Ptr<EffectBase>& effect) {
    effect->m_iGeneration = m_iGeneration;
    effect->m_bKept = true;
    m_vEffects.push_back(effect);
}

void EffectManager::KeepAgain(EffectBase* effect) {
    // A flagged effect is on its way out and is not taken back. An effect made in generation 3
    // that re-enters after a clear raised the number to 4 is refused too, so nothing from an
    // earlier battle gets stepped.
    if (!effect->m_bKept && !effect->IsRemove() && effect->m_iGeneration == m_iGeneration) {
        Keep(std::static_pointer_cast<EffectBase>(effect->getPtr()));
    }
}

// Walks the tables depth first from id, through members and through the effects that NewEffect
// attributes start, and gathers drawable files and sound numbers. An effect is listed before what
// it leads to. Repeats are not filtered, so an effect reached by two branches appears twice. An id
// without an entry adds nothing.
EffectManager::EffectRes EffectManager::GetEffectRes(int id, std::optional<int> fromId) {
    EffectRes res;
    std::vector<int> path;                   // ids on the way down
    std::vector<std::pair<int, int>> steps;  // (id, reached from) on the way down
    // A std::function, because the lambda has to call itself by name. It shares res, path and
    // steps by reference, so it must not outlive this call.
    std::function<void(int, std::optional<int>)> walk = [&](int at, std::optional<int> from) {
        std::optional<EffectInfo> entry = GetEffectConfig(at);
        if (!entry) {
            return;
        }
        path.push_back(at);
        // A start without fromId is recorded as reached from 0. Both stacks are pushed after the
        // entry was found, so the early return above needs no pop.
        steps.emplace_back(at, from.value_or(0));
        res.resources.push_back({entry->type, entry->file});
        for (const MemberInfo& member : entry->members) {
            // For members, an id anywhere on the way down is a loop, matching CreateEffect, which
            // refuses to build such a member.
            if (std::find(path.begin(), path.end(), member.id) != path.end()) {
                engine::log::error("effect {}: its member {} leads back to it; not followed", at,
                                   member.id);
                continue;
            }
            walk(member.id, at);
        }
        for (const AttributeInfo& attribute : entry->attrs) {
            if (attribute.type == td::toInt(td::AttributeType::NewEffect)) {
                // An attribute without newID gives 0, which is then looked up like any other id.
                int next = int(attribute.Number("newID").value_or(0));
                // An effect that starts itself again, or the one it was reached from, is skipped
                // without a message, as its files are already gathered. With 10 starting 11 and 11
                // starting 10, the walk lists 10 and 11 and stops.
                if (next == at || (from && next == *from)) {
                    continue;
                }
                // Compares whole steps and not just ids, so a longer ring is passed a little
                // further before it stops. For 10, 11, 12 and back to 10, the step (10, 12) is new
                // and 10 is listed again; then (11, 10) is found and the chain is cut.
                if (std::find(steps.begin(), steps.end(), std::pair(next, at)) != steps.end()) {
                    engine::log::error(
                        "effect {}: its new effect {} closes an endless chain; "
                        "not followed",
                        at, next);
                    continue;
                }
                walk(next, at);
            } else if (attribute.type == td::toInt(td::AttributeType::PlaySound)) {
                // Only a number that WholeNumber accepts is gathered; a missing sound key adds
                // nothing.
                if (std::optional<int> sound = td::WholeNumber(attribute.Number("sound"))) {
                    res.sounds.push_back(*sound);
                }
            }
        }
        // Taking the id off again limits the loop tests to the current way down; a sibling branch
        // may use the same effect without being reported.
        path.pop_back();
        steps.pop_back();
    };
    walk(id, fromId);
    return res;
}

/*
 * Chains three asynchronous steps: the cast animation, a short delay run as an action on the
 * caster, and the caster's own Transform. Only the end of the last step calls ExecuteOver and the
 * end callback, while Execute itself returns as soon as the first step has started.
 */
#include "app/actor/skill/Transform.h"

#include "app/actor/ActorBase.h"
#include "engine/action/Actions.h"

Transform::Transform(ActorBase* owner, int id, SkillInfo record)
    : SkillBase(owner, id, std::move(record)) {
    // Starts the cool-down count at zero, as a cast does.
    m_fStartTime = 0;
}

bool Transform::Execute(std::function<void()> endCallback) {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return Decline(endCallback);
    }
    m_fStartTime = 0;
    // The callbacks are held by the caster's own animation and actions, so a strong pointer to it
    // here would let the caster keep itself alive.
    std::weak_ptr<SkillBase> weakSelf = shared_from_this();
    std::weak_ptr<ActorBase> weakOwner = owner;
    auto change = [weakSelf, weakOwner, endCallback = std::move(endCallback)] {
        engine::Ptr<ActorBase> caster = weakOwner.lock();
        if (!caster) {
            return;
        }
        // On the caster: the change is lost when it leaves the map first.
        caster->runAction(
            engine::Sequence::create(engine::DelayTime::create(kChangeDelay),
                                     engine::CallFunc::create([weakSelf, weakOwner, endCallback] {
                                         if (engine::Ptr<ActorBase> boss = weakOwner.lock()) {
                                             boss->Transform([weakSelf, endCallback] {
                                                 // The skill may be gone by now; the caller's
                                                 // callback still runs in that case.
                                                 if (auto self = weakSelf.lock()) {
                                                     self->SkillBase::ExecuteOver();
                                                 }
                                                 if (endCallback) {
                                                     endCallback();
                                                 }
                                             });
                                         }
                                     })));
    };
    std::vector<std::string> names = GetAnimationNames();
    // Without an animation to wait for, the delay starts at once.
    if (names.empty() || !owner->GetSkeleton()) {
        change();
    } else {
        owner->PlayAnimation(names.front(), false, change);
    }
    return true;
}

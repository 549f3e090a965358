/*
 * Drains several units at once, tracking each by tag in three collections: the list of drained
 * tags, the total per tag and the shown effects per tag. The cast only picks the tags; totals and
 * links come when the drain starts, and each frame takes a share from every unit still alive. A
 * unit that dies or vanishes leaves all three collections while the others go on, and the drain
 * ends when no tag is left or the time is up.
 */
#include "app/actor/skill/LifeDrawingSuper.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/utils/FunctionUtils.h"

std::vector<int> LifeDrawingSuper::FindTargets() const {
    std::vector<int> tags;
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return tags;
    }
    for (const auto& [tag, actor] : GetOpposingActors()) {
        if (actor->IsCanAttacked() && actor->GetCareerType() == td::CareerType::Saber &&
            (actor->getPosition() - owner->getPosition()).lengthSquared() <= m_iAtkRangeSQ) {
            tags.push_back(tag);
        }
    }
    return tags;
}

bool LifeDrawingSuper::IsTriggered() {
    return SkillBase::IsTriggered() && !FindTargets().empty();
}

bool LifeDrawingSuper::Execute(std::function<void()> endCallback) {
    // Searched anew rather than taken from IsTriggered(), and kept in a local because Clear()
    // empties m_vTags when a running cast is ended.
    std::vector<int> tags = FindTargets();
    Actor* caster = GetUnit();
    if (!caster || tags.empty()) {
        return Decline(endCallback);
    }
    if (m_bRunning) {
        ExecuteOver();  // a new cast ends the running one first
    }
    m_vTags = std::move(tags);
    BeginCast(*caster, std::move(endCallback));
    return true;
}

void LifeDrawingSuper::StartDrain() {
    Actor* caster = GetUnit();
    ActorManager* registry = ActorManager::GetInstance();
    const td::ActorParams params = td::CreateActorParams(*caster);
    // Units gone since the cast are dropped here, so each tag that stays has a total in
    // m_vChangeHp before the first frame uses it.
    std::erase_if(m_vTags, [&](int tag) {
        ActorBase* unit = registry->FindActorByTag(tag);
        if (!unit) {
            return true;
        }
        Draw(unit);
        m_vChangeHp[tag] = td::AttackFormula(params, *unit, m_iSkillRatio, m_iSkillFixed);
        return false;
    });
}

void LifeDrawingSuper::Draw(ActorBase* drained) {
    engine::Ptr<ActorBase> caster = GetActor();
    if (!drained || drained == caster.get()) {
        return;
    }
    std::vector<engine::WeakPtr<EffectBase>>& shown = m_vEffects[drained->getTag()];
    ShowLink(drained, caster.get(), shown);
    ShowMark(drained, shown);
}

void LifeDrawingSuper::Update(float dt) {
    if (!DrainFrame(dt)) {
        return;
    }
    ActorManager* registry = ActorManager::GetInstance();
    // Walks backwards so that erasing entry i does not shift the ones still to visit: three tags
    // are visited as 2, 1, 0.
    for (std::size_t i = m_vTags.size(); i-- > 0;) {
        const int tag = m_vTags[i];
        ActorBase* unit = registry->FindActorByTag(tag);
        if (!unit || unit->IsDead()) {
            RemoveEffects(tag);
            m_vChangeHp.erase(tag);
            m_vTags.erase(m_vTags.begin() + std::ptrdiff_t(i));
            continue;
        }
        unit->ChangeHp(-(GetChangeHp(tag) * dt / MaxTime), false, nullptr);
    }
    if (m_vTags.empty()) {
        ExecuteOver();
        return;
    }
    // The time is added after the drain, so the frame that reaches MaxTime still takes its share.
    m_iTimeInterval += dt;
    if (m_iTimeInterval >= MaxTime) {
        ExecuteOver();
    }
}

double LifeDrawingSuper::GetChangeHp(int tag) const {
    auto found = m_vChangeHp.find(tag);
    return found == m_vChangeHp.end() ? 0 : found->second;
}

void LifeDrawingSuper::RemoveEffects(int tag) {
    auto found = m_vEffects.find(tag);
    if (found != m_vEffects.end()) {
        monsterskill::EndEffects(found->second);
        m_vEffects.erase(found);
    }
}

void LifeDrawingSuper::Clear() {
    // RemoveEffects() erases the entry it is given, so taking the first one each time empties the
    // map without keeping an iterator across the erase.
    while (!m_vEffects.empty()) {
        RemoveEffects(m_vEffects.begin()->first);
    }
    m_vTags.clear();
    m_vChangeHp.clear();
    DrainSkill::Clear();
}

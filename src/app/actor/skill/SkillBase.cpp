#include "app/actor/skill/SkillBase.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"
#include "app/buff/BuffManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/TextUtils.h"

#include <algorithm>

SkillBase::SkillBase(ActorBase* owner, int id, SkillInfo record)
    : m_Id(id),
      m_eType(record.type),
      m_iActorTag(owner ? owner->getTag() : 0),
      m_fCD(record.cd.value_or(0)),
      m_fStartTime(record.cd.value_or(0)),
      m_iSkillRatio(record.damage_ratio.value_or(100)),
      m_iSkillFixed(record.basic_damage.value_or(0)),
      m_iDamageRangeW(record.range_long.value_or(0)),
      m_iDamageRangeH(record.range_high.value_or(0)),
      m_atkEffect(record.atk_effect.value_or(0)),
      m_trackEffect(record.track_effect.value_or(0)),
      m_hurtEffect(record.hurt_effect.value_or(0)),
      m_pData(std::move(record)) {
    if (owner) {
        m_pActor = std::static_pointer_cast<ActorBase>(owner->getPtr());
    }
    double distance = m_pData.atk_distance.value_or(0);
    if (distance == -1) {
        distance = owner ? owner->GetDataView() : 0;
    }
    m_iAttackRange = distance;
    m_iAtkRangeSQ = distance * distance;
}

void SkillBase::OnExit() {
    m_pActor.reset();
    m_vTargets.clear();
}

void SkillBase::Update(float dt) {
    if (m_fStartTime < GetCD()) {
        m_fStartTime += dt;
    }
    if (m_iCheckTime < CHECK_TIME_GAP) {
        m_iCheckTime += dt;
    }
}

bool SkillBase::Execute(std::function<void()> endCallback) {
    m_fStartTime = 0;
    auto self = shared_from_this();
    auto over = [self, endCallback = std::move(endCallback)] {
        self->ExecuteOver();
        if (endCallback) {
            endCallback();
        }
    };
    engine::Ptr<ActorBase> owner = GetActor();
    std::vector<std::string> names = td::SplitText(m_pData.skill_name, "#");
    std::erase(names, std::string());
    if (!owner || names.empty()) {
        over();
        ShowSkillName();
        return true;
    }
    const std::string& name =
        names[GameDataManager::GetInstance()->GetRandom().nextInt(0, int(names.size()) - 1)];
    // The completion handler may come back at once (no such animation), so it is the last step
    // that touches the owner.
    ShowSkillName();
    owner->PlayAnimation(name, false, std::move(over));
    return true;
}

void SkillBase::ShowSkillName() {
    // The floating name needs the battle word of the battle interface; shown once it exists.
}

void SkillBase::ExecuteOver() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (owner && !owner->IsDead() && !owner->IsTrapped() && !owner->IsHex()) {
        owner->PlayAnimation("stand", true);
    }
}

double SkillBase::GetCD() const {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return m_fCD;
    }
    return m_fCD * std::max(0.0, 1 + owner->GetSkillCDVary() / 100);
}

double SkillBase::GetCDTime() const {
    return std::min(m_fStartTime, GetCD());
}

bool SkillBase::IsTriggered() {
    if (m_iCheckTime < CHECK_TIME_GAP) {
        return false;
    }
    return IsCDOver();
}

void SkillBase::Hit() {
    engine::Ptr<ActorBase> owner = GetActor();
    if (!owner) {
        return;
    }
    ActorBase* target = owner->GetEnemy();
    td::ActorParams params = td::CreateActorParams(*owner);
    if (td::HurtEnemy(&params, target, m_iSkillRatio, m_iSkillFixed, IsMustHit())) {
        DidHit(target);
    }
}

void SkillBase::Shoot() {
    // Projectiles are effects; the effect kinds launch them once they exist.
}

void SkillBase::DidHit(ActorBase* target, EffectBase*) {
    if (!target || target->IsDead() || !target->IsCanBuffed() || m_pData.buff_id.empty()) {
        return;
    }
    for (const std::optional<int>& id : m_pData.buff_id.front()) {
        if (id && *id != 0) {
            BuffManager::GetInstance()->AddBuff(target, *id);
        }
    }
}

void SkillBase::DidCollide(const std::vector<ActorBase*>&, EffectBase*) {}

void SkillBase::HitBack(ActorBase*, double) {}

engine::Vec2 SkillBase::GetSkillPos() const {
    GameDataManager* battle = GameDataManager::GetInstance();
    if (battle->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Rob})) {
        engine::Ptr<ActorBase> owner = GetActor();
        ActorBase* enemy = owner ? owner->GetEnemy() : nullptr;
        return enemy ? enemy->getPosition() : engine::Vec2(-1, -1);
    }
    return battle->GetSkillTarget();
}

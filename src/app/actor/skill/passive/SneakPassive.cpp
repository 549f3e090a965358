#include "app/actor/skill/passive/SneakPassive.h"

#include "app/actor/Actor.h"
#include "engine/action/Actions.h"
#include "native/SkeletonUnit.h"

namespace {

/// The fade on the figure, so a new one replaces a running one.
constexpr int kFadeActionTag = 3052;

}  // namespace

bool SneakPassive::CheckCanBeStealthy(std::optional<td::StateType> state) {
    return state != td::StateType::Attack && state != td::StateType::Trapped &&
           state != td::StateType::Dead && state != td::StateType::Hex;
}

void SneakPassive::Update(float dt) {
    SkillBase::Update(dt);
    Actor* unit = skillsteps::UnitWhileActive(*this, m_bActive);
    if (!unit) {
        return;
    }
    // A unit that has just fallen leaves stealth now, before its state machine has seen it.
    bool allowed = !unit->IsDead() && CheckCanBeStealthy(unit->GetCurStateType());
    if (allowed && !m_bStealthy) {
        BeStealthy();
    } else if (!allowed && m_bStealthy) {
        BeNotStealthy();
    }
}

void SneakPassive::Inactive() {
    if (m_bStealthy) {
        BeNotStealthy();
    }
    m_bActive = false;
}

void SneakPassive::BeStealthy() {
    m_buffs.Add(GetUnit(), m_pData.get_buff_id);
    _Fade(kStealthOpacity);
    m_bStealthy = true;
}

void SneakPassive::BeNotStealthy() {
    m_buffs.EndAll();
    _Fade(255);
    m_bStealthy = false;
}

void SneakPassive::_Fade(uint8_t opacity) {
    Actor* unit = GetUnit();
    native::SkeletonUnit* figure = unit ? unit->GetSkeleton() : nullptr;
    if (!figure) {
        return;
    }
    figure->stopActionByTag(kFadeActionTag);
    auto fade = engine::FadeTo::create(kFadeSeconds, opacity);
    fade->setTag(kFadeActionTag);
    figure->runAction(fade);
}

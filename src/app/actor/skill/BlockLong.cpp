/*
 * Runs a block through two phases, entry and standing, each with its own flag. Execute starts the
 * entry animation and the sound, StartBlock gives the buffs when the entry ends, and Update counts
 * the time and calls ExecuteOver. ExecuteOver and OnExit share Stop for the clean-up, but only
 * ExecuteOver reports the end to whoever waits.
 */
#include "app/actor/skill/BlockLong.h"

#include "app/actor/Actor.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/buff/BuffManager.h"
#include "app/utils/SoundUtil.h"

#include <algorithm>

bool BlockLong::IsTriggered() {
    if (!SkillBase::IsTriggered()) {
        return false;
    }
    Actor* unit = GetUnit();
    if (!unit) {
        return false;
    }
    const double ratio = monsterskill::HpRatio(*unit);
    // One fall can pass several thresholds but starts one block: from 1.0 to 0.45 passes 0.8 and
    // 0.5. If that block ends at 0.45, only 0.2 is left, while healing above a threshold before
    // the end arms it again.
    return std::any_of(Condition.begin(), Condition.end(),
                       [&](double v) { return m_iLastHp >= v && ratio < v; });
}

bool BlockLong::Execute(std::function<void()> endCallback) {
    Actor* unit = GetUnit();
    if (!unit) {
        return Decline(endCallback);
    }
    if (m_bEntering || m_bIsExecuting) {
        // This runs the old end callback and stops the old sound, so it must come before the new
        // ones are stored.
        ExecuteOver();  // a new cast ends the running one first
    }
    const std::string names = monsterskill::TableRecord(*this).skill_name;
    const std::string loop = monsterskill::NameAt(names, ";", 1);
    m_entryName = monsterskill::NameAt(names, ";", 0);
    m_hEndCallback = std::move(endCallback);
    m_soundHandle = G_SoundUtil().PlaySound(kSound, true);
    // Flag and cast number are set before the animation starts, because StartBlock tests both and
    // would ignore an end reported at once.
    m_bEntering = true;
    const int cast = ++m_iCast;
    auto self = std::static_pointer_cast<BlockLong>(shared_from_this());
    monsterskill::PlayThen(*unit, m_entryName,
                           [self, cast, loop] { self->StartBlock(cast, loop); });
    return true;
}

void BlockLong::StartBlock(int cast, const std::string& loop) {
    Actor* unit = GetUnit();
    if (cast != m_iCast || !m_bEntering || !unit) {
        return;
    }
    m_bEntering = false;
    for (const std::optional<int>& id : monsterskill::TableRecord(*this).get_buff_id) {
        if (!id || *id == 0) {
            continue;
        }
        if (std::shared_ptr<BuffBase> buff = BuffManager::GetInstance()->AddBuff(unit, *id)) {
            m_vBuffs.push_back(buff);
        }
    }
    if (!loop.empty()) {
        unit->PlayAnimation(loop, true);
    }
    m_iTimeInterval = 0;
    m_bIsExecuting = true;
}

void BlockLong::Update(float dt) {
    SkillBase::Update(dt);
    if (m_bEntering) {
        // The entry is cut off when the caster dies or another animation replaces it: the
        // block does not start, but the cast still ends.
        Actor* unit = GetUnit();
        // Without a skeleton or an entry name there is no animation to compare, so only the
        // caster's death counts as a cut-off.
        if (unit && (unit->IsDead() || (unit->GetSkeleton() && !m_entryName.empty() &&
                                        unit->GetPlayingName() != m_entryName))) {
            ExecuteOver();
        }
        return;
    }
    if (!m_bIsExecuting) {
        return;
    }
    m_iTimeInterval += dt;
    if (m_iTimeInterval >= BlockTime) {
        ExecuteOver();
        m_iTimeInterval = 0;
    }
}

void BlockLong::ExecuteOver() {
    SkillBase::ExecuteOver();
    if (Actor* unit = GetUnit()) {
        m_iLastHp = monsterskill::HpRatio(*unit);
    }
    Stop();
    // The callback is taken out before it runs and after Stop, so it can start a new cast without
    // that cast being stopped or its callback lost.
    if (auto callback = std::exchange(m_hEndCallback, nullptr)) {
        callback();
    }
}

void BlockLong::OnExit() {
    // Stop is called directly, since ExecuteOver would run the callback.
    Stop();
    m_hEndCallback = nullptr;
    SkillBase::OnExit();
}

void BlockLong::Stop() {
    // Makes a StartBlock that is still pending stale, so it cannot give buffs after the end.
    ++m_iCast;
    m_bEntering = false;
    m_bIsExecuting = false;
    monsterskill::EndBuffs(m_vBuffs);
    monsterskill::StopLoop(m_soundHandle);
}

/*
 * Small stateless helpers for monster and boss skills. Those that take a follow-up step run it at
 * once when there is nothing to wait for, so a chain of steps does not stall on an empty name or a
 * missing map.
 */
#include "app/actor/skill/MonsterSkillSupport.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/BossSupport.h"
#include "app/actor/skill/SkillBase.h"
#include "app/buff/BuffBase.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/TextUtils.h"
#include "native/CGameTileMap.h"

namespace monsterskill {

SkillInfo TableRecord(const SkillBase& skill) {
    std::optional<SkillInfo> record = SkillInfoManager::GetInstance()->GetInfo(skill.GetID());
    // Moving out of the optional is fine because it is a local copy of the lookup's result.
    return record ? std::move(*record) : skill.GetData();
}

std::string NameAt(const std::string& names, const char* separator, std::size_t index) {
    std::vector<std::string> pieces = td::SplitText(names, separator);
    // For "a,,b" split at a comma, index 2 gives "b" and index 5 gives an empty string, which
    // PlayThen() takes as nothing to play.
    return index < pieces.size() ? pieces[index] : std::string();
}

void PlayThen(Actor& unit, const std::string& name, std::function<void()> then) {
    if (name.empty()) {
        // Called without a check, so `then` must hold a function.
        then();
        return;
    }
    PlayOnceThen(unit, name, std::move(then));
}

void RunOnMapAfter(float seconds, std::function<void()> step) {
    if (native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap()) {
        map->scheduleOnce(std::move(step), seconds);
    } else {
        // The step may run before this function returns, so callers must have their state ready
        // beforehand.
        step();
    }
}

bool IsFighter(const ActorBase& actor) {
    td::ActorType type = actor.GetType();
    return type == td::ActorType::Hero || type == td::ActorType::Soldier ||
           type == td::ActorType::Monster;
}

void EndBuffs(std::vector<std::weak_ptr<BuffBase>>& buffs) {
    for (const std::weak_ptr<BuffBase>& held : buffs) {
        if (std::shared_ptr<BuffBase> buff = held.lock()) {
            buff->SetRemove();
        }
    }
    buffs.clear();
}

void EndEffects(std::vector<engine::WeakPtr<EffectBase>>& effects) {
    for (const engine::WeakPtr<EffectBase>& held : effects) {
        if (engine::Ptr<EffectBase> effect = held.lock()) {
            effect->SetRemove();
        }
    }
    effects.clear();
}

void StopLoop(engine::AudioHandle& handle) {
    G_SoundUtil().StopSound(handle);
    handle = engine::kNoAudio;
}

bool IsBossInPhase(const SkillBase& skill, VampireBoss::BossState phase) {
    // The cast yields null both for a missing owner and for an owner of another kind, so one test
    // covers the two.
    auto* boss = dynamic_cast<VampireBoss*>(skill.GetActor().get());
    return boss && boss->GetBossState() == phase;
}

double HpRatio(const Actor& unit) {
    double max = unit.GetMaxHp();
    // 150 of 600 gives 0.25; the test keeps a maximum of 0 from being divided by.
    return max > 0 ? unit.GetCurHp() / max : 0;
}

}  // namespace monsterskill

#include "app/actor/skill/MonsterSkillSupport.h"

#include "app/actor/Actor.h"
#include "app/actor/BossSupport.h"
#include "app/actor/skill/SkillBase.h"
#include "app/info/SkillInfoManager.h"
#include "app/utils/TextUtils.h"

namespace monsterskill {

SkillInfo TableRecord(const SkillBase& skill) {
    std::optional<SkillInfo> record = SkillInfoManager::GetInstance()->GetInfo(skill.GetID());
    return record ? std::move(*record) : skill.GetData();
}

std::string NameAt(const std::string& names, const char* separator, std::size_t index) {
    std::vector<std::string> pieces = td::SplitText(names, separator);
    return index < pieces.size() ? pieces[index] : std::string();
}

void PlayThen(Actor& unit, const std::string& name, std::function<void()> then) {
    if (name.empty()) {
        then();
        return;
    }
    PlayOnceThen(unit, name, std::move(then));
}

bool IsBossInPhase(const SkillBase& skill, VampireBoss::BossState phase) {
    auto* boss = dynamic_cast<VampireBoss*>(skill.GetActor().get());
    return boss && boss->GetBossState() == phase;
}

double HpRatio(const Actor& unit) {
    double max = unit.GetMaxHp();
    return max > 0 ? unit.GetCurHp() / max : 0;
}

}  // namespace monsterskill

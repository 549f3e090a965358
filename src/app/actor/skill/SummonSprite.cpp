/*
 * Reads the monster ids, attack ratio and life from the skill record once, at construction, and
 * uses them at each summoning. DoSummon walks the ids, has MakeData turn the monster's table entry
 * into a record tied to the caster, and places the resulting units on a circle. An id that yields
 * no record or no actor is passed over without stopping the others.
 */
#include "app/actor/skill/SummonSprite.h"

#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/buff/BuffManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/PackedCell.h"
#include "app/utils/TextUtils.h"

#include <cmath>
#include <numbers>

SummonSprite::SummonSprite(ActorBase* owner, int id, SkillInfo record)
    : Summon(owner, id, std::move(record)) {
    std::vector<std::string> parts = td::SplitText(m_pData.custom_data, ";");
    if (!parts.empty()) {
        vMonsterId = td::ParseIdListStr(parts[0]);
    }
    // A missing or unreadable field gives nothing, so the member's default stays: "7#8;0.3" sets
    // the ratio to 0.3 and leaves the life at 10.
    auto number = [&](std::size_t index) -> std::optional<double> {
        if (parts.size() <= index) {
            return std::nullopt;
        }
        std::vector<std::optional<double>> fields = td::ParseNumberFields(parts[index]);
        return fields.empty() ? std::nullopt : fields.front();
    };
    atkRatio = number(1).value_or(atkRatio);
    life = number(2).value_or(life);
}

std::optional<ActorData> SummonSprite::MakeData(int monsterId) const {
    std::optional<MonsterInfo> monster = ActorInfoManager::GetInstance()->GetMonsterInfo(monsterId);
    Actor* caster = GetUnit();
    if (!monster || !caster) {
        return std::nullopt;
    }
    ActorData record(*monster);
    const PropertyTable& own = caster->GetData().property;
    auto attack = own.find(td::Property::Atk);
    record.property[td::Property::Atk].value =
        (attack == own.end() ? 0 : attack->second.value) * atkRatio;
    record.life = life;
    record.summonerTag = caster->getTag();
    return record;
}

void SummonSprite::DoSummon() {
    const engine::Vec2 centre = GetSkillPos();
    int index = 0;
    for (const std::optional<int>& id : vMonsterId) {
        // Counted before any id is skipped, so a place on the circle belongs to a position in the
        // list. The offsets are (50, 0), about (-25, 43) and (-25, -43); a skipped second id
        // leaves its place empty, and a fourth id falls on the first place again.
        ++index;
        if (!id || *id == 0) {
            continue;
        }
        std::optional<ActorData> record = MakeData(*id);
        if (!record) {
            continue;
        }
        auto sprite = std::dynamic_pointer_cast<Actor>(ActorManager::GetInstance()->CreateActor(
            td::ActorType::SummonUnit, *id, IsEnemySide(), &*record));
        if (!sprite) {
            continue;
        }
        sprite->SetEnterEffect(kEnterEffect);
        BuffManager::GetInstance()->AddBuff(sprite.get(), kPeaceBuff);
        const double angle = (index - 1) * 120 * std::numbers::pi / 180;
        PlaceSummoned(sprite, centre + engine::Vec2(float(kSpriteDistance * std::cos(angle)),
                                                    float(kSpriteDistance * std::sin(angle))));
    }
}

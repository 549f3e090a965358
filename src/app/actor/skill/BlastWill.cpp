/*
 * Sets the blast off directly in Execute, right after the base cast. The effect gets its ratio and
 * area before it joins the map. If the caster, the map or the effect is missing, the cast still
 * reports success, because its base part has already run.
 */
#include "app/actor/skill/BlastWill.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/skill/SkillTableRecord.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/RangeAttackAttribute.h"
#include "native/CGameTileMap.h"

bool BlastWill::Execute(std::function<void()> endCallback) {
    SkillBase::Execute(std::move(endCallback));
    Actor* caster = GetUnit();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    const int effectId = TableRecordOf(*this).atk_effect.value_or(0);
    if (!caster || !map || effectId == 0) {
        return true;
    }
    const float facing = caster->GetDirType() == td::DirType::Left ? -1.f : 1.f;
    // A caster at x 100 starts the blast at 130 when facing right, at 70 when facing left.
    const engine::Vec2 start = caster->getPosition() + engine::Vec2(kStartDistance * facing, 0);
    engine::Ptr<EffectBase> blast =
        EffectManager::GetInstance()->CreateEffect(effectId, caster, nullptr, start);
    if (!blast) {
        return true;
    }
    // Only the first range attack is set; any further one stays as CreateEffect left it.
    for (const auto& attribute : blast->GetAttributes()) {
        if (auto* range = dynamic_cast<RangeAttackAttribute*>(attribute.get())) {
            range->SetDamage(GetSkillRatio());
            range->SetRange(m_iDamageRangeW, m_iDamageRangeH);
            break;
        }
    }
    blast->AddToMap(map, int(map->GetPiexlSize().height - start.y));
    return true;
}

/*
 * Hands out and takes back buffs as units enter and leave an area. Entry puts an effect on the map
 * whose skill forwards the collision's reports to the halo; each report first ends the buffs of
 * units that left and then gives buffs to newcomers through the BuffManager. The map of given
 * buffs, keyed by unit tag, decides who is a newcomer. Marking the halo empties that map and drops
 * the effect.
 */
#include "app/buff/HaloBuff.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/skill/SkillBase.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "native/CGameTileMap.h"

#include <algorithm>

namespace {

// What the halo's effect takes for its skill: the collision asks a skill for the area and
// hands it the units inside; this one passes them to the halo while the halo is held.
class HaloSkill : public SkillBase {
public:
    // The link to the halo is weak because the halo holds the effect and the effect is given this
    // skill; a shared pointer back could close a ring that keeps all three alive.
    HaloSkill(ActorBase* owner, std::weak_ptr<BuffBase> halo)
        : SkillBase(owner, 0, areaRecord()), m_halo(std::move(halo)) {}

    void DidCollide(const std::vector<ActorBase*>& actors, EffectBase*) override {
        auto halo = m_halo.lock();
        // A marked halo is still held until the next pass, so being alive is not enough: a late
        // report would give buffs that nobody takes back.
        if (halo && !halo->IsRemove()) {
            static_cast<HaloBuff&>(*halo).DidCollide(actors);
        }
    }

private:
    static SkillInfo areaRecord() {
        SkillInfo record;
        record.range_long = HaloBuff::kRangeWidth;
        record.range_high = HaloBuff::kRangeHeight;
        return record;
    }

    std::weak_ptr<BuffBase> m_halo;
};

}  // namespace

HaloBuff::HaloBuff(ActorBase* actor, const BuffInfo& info, std::function<void()> callBackFunc)
    : BuffBase(actor, info, std::move(callBackFunc)) {
    for (const std::optional<int>& id : info.custom_data) {
        if (id) {
            m_vTriggerBuffId.push_back(*id);
        }
    }
}

void HaloBuff::OnEnter() {
    ActorBase* actor = GetActor();
    if (!actor || m_iEffectId == 0) {
        return;
    }
    m_pEffect = EffectManager::GetInstance()->CreateEffect(m_iEffectId, actor, nullptr,
                                                           actor->getPosition());
    if (!m_pEffect) {
        return;  // no area: the halo gives nothing and runs its time
    }
    m_pEffect->setScaleY(m_pEffect->getScaleY() * 0.5f);
    // weak_from_this works only once a shared pointer owns the halo, so this cannot move into the
    // constructor.
    m_pEffect->SetSkill(std::make_shared<HaloSkill>(actor, weak_from_this()));
    m_pEffect->AddToMap(GameDataManager::GetInstance()->GetGameMap());
}

void HaloBuff::SetRemove() {
    BuffBase::SetRemove();
    // Runs after the mark, so a report arriving meanwhile gives nothing new. A second call finds
    // the map empty and the effect null.
    OnClearTerrain();
    if (m_pEffect) {
        m_pEffect->SetRemove();
        m_pEffect = nullptr;
    }
}

void HaloBuff::OnClearTerrain() {
    // The map is emptied before any buff is marked, so a mark that leads back into this halo
    // cannot disturb the loop. The clear is needed because a moved-from map has no guaranteed
    // content.
    auto given = std::move(m_vTerrainBuffs);
    m_vTerrainBuffs.clear();
    for (auto& [tag, buffs] : given) {
        for (const auto& buff : buffs) {
            buff->SetRemove();
        }
    }
}

void HaloBuff::ClearLeavers(const std::vector<ActorBase*>& actors) {
    for (auto it = m_vTerrainBuffs.begin(); it != m_vTerrainBuffs.end();) {
        int tag = it->first;
        bool inside = std::any_of(actors.begin(), actors.end(),
                                  [tag](ActorBase* actor) { return actor && actor->getTag() == tag; });
        if (inside) {
            ++it;
            continue;
        }
        auto buffs = std::move(it->second);
        it = m_vTerrainBuffs.erase(it);
        for (const auto& buff : buffs) {
            buff->SetRemove();
        }
    }
}

void HaloBuff::DidCollide(const std::vector<ActorBase*>& actors) {
    ClearLeavers(actors);
    BuffManager* buffs = BuffManager::GetInstance();
    for (ActorBase* actor : actors) {
        if (IsRemove()) {
            return;  // a given buff's entry ended the halo
        }
        if (!actor || actor->IsDead() || !actor->IsCanBuffed() ||
            m_vTerrainBuffs.count(actor->getTag())) {
            continue;
        }
        std::vector<std::shared_ptr<BuffBase>> added;
        for (int id : m_vTriggerBuffId) {
            if (auto buff = buffs->AddBuff(actor, id)) {
                added.push_back(std::move(buff));
            }
        }
        // Only a unit that took at least one buff is recorded; one that refused them all is tried
        // again at the next report.
        if (!added.empty()) {
            m_vTerrainBuffs[actor->getTag()] = std::move(added);
        }
    }
}

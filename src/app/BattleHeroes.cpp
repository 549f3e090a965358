/*
 * Keeps one record per hero taken into battle and decides which of them is on the field. InitHeros
 * builds the records and AutoSelectHero picks a living hero, whom SetCurHero creates and registers
 * with the actor manager. OnCurHeroDead starts a revive time, UpdateHeroTimers runs it down and
 * fires CHANGE_HERO when a revived hero can fill an empty field. Hero indexes count from 1, and 0
 * means none.
 */
#include "app/BattleHeroes.h"

#include "app/UserDataManager.h"
#include "app/actor/ActorData.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Hero.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/constants/EventNames.h"

#include <algorithm>

namespace {

// A revive time no record reaches, the start of the search for the soonest.
constexpr double kNoRebornTime = 999999;

bool isHudSkill(td::SkillType type) {
    return type == td::SkillType::FixedMagic || type == td::SkillType::RandomMagic;
}

BattleHeroData makeRecord(const HeroData& hero) {
    UserDataManager* player = UserDataManager::GetInstance();
    BattleHeroData record;
    record.hid = hero.hid;
    record.level = hero.level;
    record.heroInfo = StrongInfoManager::GetInstance()->GetHeroFinalInfo(hero);
    record.rebornTime = 0;
    // The revive time grows with the level: a level 10 hero waits 20.
    record.rebornCD = hero.level * 2.0;
    for (const std::optional<int>& id : record.heroInfo.skill) {
        if (!id) {
            continue;
        }
        std::optional<SkillInfo> skill = SkillInfoManager::GetInstance()->GetInfo(*id);
        if (!skill || !isHudSkill(skill->type)) {
            continue;
        }
        double boost = player->GetBoostValue(td::BoostType::Skill, *id);
        // The boost is a percentage off the cooldown: 20 with a boost of 25 gives 15. Timers count
        // up, so the skill starts with its whole shortened cooldown already elapsed.
        double time = skill->cd.value_or(0) * (100 - boost) / 100;
        (*record.skillCD)[*id].time = std::clamp(time, 0.0, BattleHeroes::kMaxTimer);
    }
    for (int64_t weaponUid : {hero.attackSite, hero.defSite}) {
        // A uid of 0 marks an empty weapon slot, so no look-up is made.
        const WeaponData* weapon = weaponUid == 0 ? nullptr : player->GetWeaponData(weaponUid);
        if (weapon && weapon->weaponInfo.skill) {
            record.weaponSkills.push_back(*weapon->weaponInfo.skill);
        }
    }
    return record;
}

}  // namespace

void BattleHeroes::ResetHeroes() {
    m_vHeros.clear();
    m_iCurHeroIndex = 0;
    m_iChangeHeroIndex.reset();
    m_pChangeHeroPos.reset();
    m_iClearCDTime = 0;
}

// Turns a position counted from 1 into a record, or null when out of range. The pointer holds only
// until m_vHeros changes.
BattleHeroData* BattleHeroes::_Record(int index) {
    if (index < 1 || index > int(m_vHeros.size())) {
        return nullptr;
    }
    return &m_vHeros[index - 1];
}

void BattleHeroes::InitHeros(const std::map<int, const HeroData*>& herosData) {
    auto entry = [&](int position) -> const HeroData* {
        auto found = herosData.find(position);
        return found == herosData.end() ? nullptr : found->second;
    };
    if (!entry(1)) {
        return;
    }
    // Stops at the first gap: positions 1, 2 and 4 give two records. Records are appended, so a
    // new battle needs ResetHeroes first.
    for (int position = 1; const HeroData* hero = entry(position); ++position) {
        m_vHeros.push_back(makeRecord(*hero));
    }
    AutoSelectHero();
}

bool BattleHeroes::AutoSelectHero() {
    if (m_iChangeHeroIndex) {
        int requested = *m_iChangeHeroIndex;
        // The request is used up even if that hero is still dead; the choice then falls to the
        // search below.
        m_iChangeHeroIndex.reset();
        BattleHeroData* record = _Record(requested);
        if (record && record->rebornTime <= 0) {
            m_iCurHeroIndex = requested;
            SetCurHero(requested);
            return true;
        }
    }
    const int n = int(m_vHeros.size());
    // A copy, because the loop moves m_iCurHeroIndex while it still counts from the old position.
    const int current = m_iCurHeroIndex;
    double soonest = kNoRebornTime;
    for (int i = 1; i <= n; ++i) {
        // Wraps around and tries the current hero last: with three heroes and current 2 the order
        // is 3, 1, 2.
        int position = current + i > n ? current + i - n : current + i;
        const BattleHeroData& record = m_vHeros[position - 1];
        if (record.rebornTime <= 0) {
            m_iCurHeroIndex = position;
            SetCurHero(position);
            return true;
        }
        // With nobody alive the index rests on the hero who revives soonest, the later one tried
        // on a tie, but no unit is created.
        if (record.rebornTime <= soonest) {
            soonest = record.rebornTime;
            m_iCurHeroIndex = position;
        }
    }
    return false;
}

void BattleHeroes::SetCurHero(int index) {
    BattleHeroData* record = _Record(index);
    if (!record) {
        return;
    }
    ActorManager* registry = ActorManager::GetInstance();
    ActorData data(record->heroInfo);
    auto hero = std::dynamic_pointer_cast<Hero>(
        registry->CreateActor(td::ActorType::Hero, record->hid, false, &data));
    if (!hero) {
        return;
    }
    // The new unit takes over the record's cooldowns before it is registered as the current hero.
    hero->SetInitSkillCD(record->skillCD);
    registry->SetHero(hero);
}

Hero* BattleHeroes::GetCurHero() const {
    return dynamic_cast<Hero*>(
        ActorManager::GetInstance()->FindActorByTag(ActorManager::KEY_HERO, false));
}

BattleHeroData* BattleHeroes::GetCurHeroData() {
    return _Record(m_iCurHeroIndex);
}

const BattleHeroData* BattleHeroes::GetCurHeroData() const {
    return const_cast<BattleHeroes*>(this)->_Record(m_iCurHeroIndex);
}

void BattleHeroes::OnCurHeroDead() {
    if (BattleHeroData* record = GetCurHeroData()) {
        record->rebornTime = record->rebornCD;
    }
}

void BattleHeroes::ClearSkillCD(int skillId) {
    BattleHeroData* record = GetCurHeroData();
    if (!record) {
        return;
    }
    auto timer = record->skillCD->find(skillId);
    if (timer == record->skillCD->end()) {
        return;
    }
    // Timers count up, so the maximum means fully recovered. The record and the unit on the field
    // are both set, and a skill without a timer is not counted as a clear.
    timer->second.time = kMaxTimer;
    ++m_iClearCDTime;
    if (Hero* hero = GetCurHero()) {
        hero->SetSkillCD(skillId, kMaxTimer);
    }
}

void BattleHeroes::SetChangeHeroIndex(int index) {
    if (_Record(index)) {
        m_iChangeHeroIndex = index;
    }
}

void BattleHeroes::UpdateHeroTimers(float dt) {
    // By index: the CHANGE_HERO handler may put a new hero on the field during the pass.
    for (size_t i = 0; i < m_vHeros.size(); ++i) {
        // Cooldowns run for every hero, on the field or not.
        for (auto& [skillId, timer] : *m_vHeros[i].skillCD) {
            timer.time = std::clamp(timer.time + dt, 0.0, kMaxTimer);
        }
        if (m_vHeros[i].rebornTime <= 0) {
            continue;
        }
        // The dead hero's unit is still on the field: its revive time starts once it has left.
        Hero* current = GetCurHero();
        if (current && current->GetID() == m_vHeros[i].heroInfo.id) {
            continue;
        }
        // The clamp ends the countdown at exactly 0, which the next test relies on: 0.5 less 0.6
        // gives 0. Later passes skip the hero, so the event fires at most once per revival, and
        // not while a living hero is on the field.
        m_vHeros[i].rebornTime = std::clamp(m_vHeros[i].rebornTime - dt, 0.0, kMaxTimer);
        if (m_vHeros[i].rebornTime == 0 && (!current || current->IsDead())) {
            td::dispatchEvent(td::CHANGE_HERO);
        }
    }
}

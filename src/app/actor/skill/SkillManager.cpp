/*
 * Owns the skills of one battle owner in two lists, active and passive, and decides which active
 * skill the owner uses next. AddSkill builds a skill through the class tables by its record's
 * type, and AddSkillObject files it in the right list. Passive skills are started on OnEnter and
 * then hear of kills and hurts; active ones are cast through Skill or made current by
 * SelectPriorSkill. Callbacks into a skill may add or drop skills, so loops that call out work on
 * a copy of the list or hold the skill they are stepping.
 */
#include "app/actor/skill/SkillManager.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorBase.h"
#include "app/actor/skill/SkillClassTable.h"
#include "app/info/SkillInfoManager.h"
#include "engine/base/Prefetch.h"
#include "engine/platform/Log.h"

#include <algorithm>

namespace {

// Skills cast on the spot, without a target: summon, cast bomb, transform.
constexpr int kNoTargetSkills[] = {3047, 3107, 3121};

// This split decides a skill's list for good: the lookups, casts and selection of active skills do
// not see the passive types, and kill and hurt events reach only these two.
bool isPassiveType(td::SkillType type) {
    return type == td::SkillType::Passive || type == td::SkillType::BuffPassive;
}

}  // namespace

// The map type is read once, here, so the manager has to be created after the battle's map type is
// known. The owner is used later without a null test and must outlive the manager's calls.
SkillManager::SkillManager(ActorBase* owner) : m_pActor(owner) {
    m_bIsPVP = GameDataManager::GetInstance()->IsMapTypeOneOf(
        {td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Rob});
}

// Starts what is in the passive list at this moment. AddSkillObject does not call Active, so
// passives should be added before the owner enters.
void SkillManager::OnEnter() {
    DoPassiveSkill();
}

// The skills let go of their owner but stay in the lists. Inactive is not called here;
// StopPassiveSkill, RemoveSkill and EmptySkill do that.
void SkillManager::OnExit() {
    for (auto& skill : std::vector<SkillPtr>(m_vActiveSkills)) {
        skill->OnExit();
    }
    for (auto& skill : std::vector<SkillPtr>(m_vPassiveSkills)) {
        skill->OnExit();
    }
}

void SkillManager::Update(float dt) {
    // By index, without a copy of the lists (every unit, every frame): a skill dropped by an
    // update leaves the list, the one held here lives until its step is over.
    for (std::size_t i = 0; i < m_vActiveSkills.size(); ++i) {
        SkillPtr skill = m_vActiveSkills[i];
        skill->Update(dt);
    }
    for (std::size_t i = 0; i < m_vPassiveSkills.size(); ++i) {
        SkillPtr skill = m_vPassiveSkills[i];
        skill->Update(dt);
    }
}

// Each step touches memory whose address the step before has fetched: the manager, then its two
// pointer arrays, then the skills they point to. Run them in the order 0, 1, 2 with other work
// between; an early step 2 would wait for the arrays itself. Other step numbers do nothing.
void SkillManager::PrefetchForUpdate(int step) const {
    switch (step) {
        case 0:
            engine::prefetchLines(this, sizeof(*this));
            break;
        case 1:
            engine::prefetchLines(m_vActiveSkills.data(), m_vActiveSkills.size() * sizeof(SkillPtr));
            engine::prefetchLines(m_vPassiveSkills.data(),
                                  m_vPassiveSkills.size() * sizeof(SkillPtr));
            break;
        case 2:
            for (const std::vector<SkillPtr>* list : {&m_vActiveSkills, &m_vPassiveSkills}) {
                for (const SkillPtr& skill : *list) {
                    // 192 bytes are three cache lines of 64. This relies on SkillBase declaring
                    // its cool-down fields first; moving them behind the record would take them
                    // out of the fetched range.
                    engine::prefetchLines(skill.get(), 192);  // what a skill's update reads first
                }
            }
            break;
        default:
            break;
    }
}

// Tests the cool-down only, not the check gap, so a skill whose target search has just failed can
// still be cast here. When the id is unknown or the cool-down runs, false is returned and
// endCallback is not run; a cast that Execute itself declines also gives false, but by SkillBase's
// rule runs the callback.
bool SkillManager::Skill(int id, std::function<void()> endCallback) {
    SkillBase* found = GetSkill(id);
    if (!found || !found->IsCDOver()) {
        return false;
    }
    SkillPtr keep = found->shared_from_this();  // the cast may remove the skill from the list
    return keep->Execute(std::move(endCallback));
}

// Hero magic is chosen automatically only on the three map types tested in the constructor;
// elsewhere it has to be cast explicitly through Skill.
bool SkillManager::_CheckSkillCanAutoSelect(const SkillBase& skill) const {
    switch (skill.GetType()) {
        case td::SkillType::Normal:
        case td::SkillType::Soldier:
            return true;
        case td::SkillType::FixedMagic:
        case td::SkillType::RandomMagic:
            return m_bIsPVP;
        default:
            return false;
    }
}

// Three stages, the first that applies winning: a skill without target in the nothingness state,
// the normal attack of a zombie, then the ready skill with the lowest priority number. When no
// skill is ready, the last stage leaves the current one as it was.
void SkillManager::SelectPriorSkill() {
    if (m_pActor->IsNothingnessState() && HasSkillNoTarget() && SetCurrSkillNoTarget()) {
        return;
    }
    if (m_pActor->IsZombie()) {
        // A zombie uses a normal attack only; without one it has no current skill at all.
        SkillBase* normal = GetNormalSkill();
        m_pActor->SetCurSkill(normal ? normal->GetID() : 0, false);
        return;
    }
    for (const SkillPtr& skill : std::vector<SkillPtr>(m_vActiveSkills)) {
        if (!_CheckSkillCanAutoSelect(*skill)) {
            continue;
        }
        // Read again on every turn because the turn before may have replaced it. With ready skills
        // of priority 3, 1 and 2 and no ready current one, the first is taken, 1 replaces 3, and 2
        // does not replace 1.
        SkillBase* current = m_pActor->GetCurSkill();
        if (current && current->IsTriggered()) {
            // The cheap number comparison stands first: an overridden IsTriggered may search for
            // targets and close the skill for the check gap, which a skill that cannot win should
            // not go through. Equal priorities keep the current skill.
            if (skill->GetPriority() < current->GetPriority() && skill->IsTriggered()) {
                m_pActor->SetCurSkill(skill->GetID(), false);
            }
        } else if (skill->IsTriggered()) {
            m_pActor->SetCurSkill(skill->GetID(), false);
        }
    }
}

// Picks among all active skills, whatever their type and cool-down, so the caller must check
// readiness itself. 0 stands for "no skill".
int SkillManager::GetRandomSkill() const {
    if (m_vActiveSkills.empty()) {
        return 0;
    }
    int index = GameDataManager::GetInstance()->GetRandom().nextInt(
        0, int(m_vActiveSkills.size()) - 1);
    return m_vActiveSkills[index]->GetID();
}

// With several normal attacks two calls may give different ones, so keep the result rather than
// asking again. Readiness is not considered.
SkillBase* SkillManager::GetNormalSkill() const {
    std::vector<SkillBase*> normals;
    for (const SkillPtr& skill : m_vActiveSkills) {
        if (skill->GetType() == td::SkillType::Normal) {
            normals.push_back(skill.get());
        }
    }
    if (normals.empty()) {
        return nullptr;
    }
    return normals[GameDataManager::GetInstance()->GetRandom().nextInt(0,
                                                                       int(normals.size()) - 1)];
}

// The pointer is borrowed from the list; hold it through shared_from_this, as Skill does, across
// anything that may remove the skill. If an id is present twice, the one added last is found,
// because additions go to the front.
SkillBase* SkillManager::GetSkill(int id) const {
    for (const SkillPtr& skill : m_vActiveSkills) {
        if (skill->GetID() == id) {
            return skill.get();
        }
    }
    return nullptr;
}

SkillBase* SkillManager::GetPassiveSkill(int id) const {
    for (const SkillPtr& skill : m_vPassiveSkills) {
        if (skill->GetID() == id) {
            return skill.get();
        }
    }
    return nullptr;
}

// Runs on a copy, so a reaction may add or remove passives; one removed during the round still
// receives this event.
void SkillManager::OnKillEnemy(int enemyTag) {
    for (const SkillPtr& skill : std::vector<SkillPtr>(m_vPassiveSkills)) {
        skill->OnKillEnemy(enemyTag);
    }
}

void SkillManager::OnGetHurt(ActorBase* attacker) {
    for (const SkillPtr& skill : std::vector<SkillPtr>(m_vPassiveSkills)) {
        skill->OnGetHurt(attacker);
    }
}

// Without a record the id is looked up in SkillInfoManager. If that finds nothing, no skill is
// added and the caller is not told; only CreateSkill's log line shows it.
void SkillManager::AddSkill(int id, std::optional<int> priority, const SkillInfo* record) {
    if (SkillPtr skill = CreateSkill(id, record)) {
        AddSkillObject(std::move(skill), priority);
    }
}

void SkillManager::AddSkillObject(SkillPtr skill, std::optional<int> priority) {
    if (!skill) {
        return;
    }
    // Passives take no priority, and any that was passed is ignored. They are appended, and their
    // place in the list sets their start delay in DoPassiveSkill.
    if (isPassiveType(skill->GetType())) {
        m_vPassiveSkills.push_back(std::move(skill));
        return;
    }
    if (priority) {
        // Makes room at the wanted number: with priorities 1, 2 and 3 and a new skill at 2, the
        // old 2 and 3 become 3 and 4 before the new one takes 2.
        for (const SkillPtr& other : m_vActiveSkills) {
            if (other->GetPriority() >= *priority) {
                other->SetPriority(other->GetPriority() + 1);
            }
        }
        skill->SetPriority(*priority);
    } else {
        // Without a wish the skill ranks by the number already present: the fourth active skill
        // gets 4. Lower numbers are preferred, so it comes late in the choice.
        skill->SetPriority(int(m_vActiveSkills.size()) + 1);
    }
    m_vActiveSkills.insert(m_vActiveSkills.begin(), std::move(skill));
}

// The record's type, not the id, selects the maker. A null result means no record or an unknown
// type, and AddSkillObject ignores null.
SkillManager::SkillPtr SkillManager::CreateSkill(int id, const SkillInfo* record) {
    std::optional<SkillInfo> info =
        record ? std::optional<SkillInfo>(*record) : SkillInfoManager::GetInstance()->GetInfo(id);
    if (!info) {
        engine::log::warn("Skill id = {} is not Exist", id);
        return nullptr;
    }
    switch (info->type) {
        case td::SkillType::Normal:
            return CreateNormalSkill(id, *info);
        case td::SkillType::FixedMagic:
        case td::SkillType::RandomMagic:
            return CreateHeroSkill(id, *info);
        case td::SkillType::Soldier:
            return CreateSoldierSkill(id, *info);
        case td::SkillType::Passive:
        case td::SkillType::BuffPassive:
            return CreatePassiveSkill(id, *info);
    }
    return nullptr;
}

SkillManager::SkillPtr SkillManager::CreateNormalSkill(int id, const SkillInfo& record) {
    return MakeSkillOfClass(SkillTable::Normal, m_pActor, id, record);
}

SkillManager::SkillPtr SkillManager::CreateSoldierSkill(int id, const SkillInfo& record) {
    return MakeSkillOfClass(SkillTable::Soldier, m_pActor, id, record);
}

SkillManager::SkillPtr SkillManager::CreatePassiveSkill(int id, const SkillInfo& record) {
    return MakeSkillOfClass(
        record.type == td::SkillType::BuffPassive ? SkillTable::BuffPassive : SkillTable::Passive,
        m_pActor, id, record);
}

SkillManager::SkillPtr SkillManager::CreateHeroSkill(int id, const SkillInfo& record) {
    return MakeSkillOfClass(SkillTable::Hero, m_pActor, id, record);
}

// Removes one skill at most, looking among the active ones first. It leaves the list before its
// callbacks run, so they already see the list without it, and `dropped` keeps it alive until they
// are done.
void SkillManager::RemoveSkill(int id) {
    auto same = [id](const SkillPtr& s) { return s->GetID() == id; };
    auto active = std::find_if(m_vActiveSkills.begin(), m_vActiveSkills.end(), same);
    if (active != m_vActiveSkills.end()) {
        SkillPtr dropped = *active;
        m_vActiveSkills.erase(active);
        dropped->OnExit();
        return;
    }
    auto passive = std::find_if(m_vPassiveSkills.begin(), m_vPassiveSkills.end(), same);
    if (passive != m_vPassiveSkills.end()) {
        SkillPtr dropped = *passive;
        m_vPassiveSkills.erase(passive);
        // Inactive has to come before OnExit, which drops the owner: afterwards GetActor gives
        // null and the passive could no longer reach the actor it works on.
        dropped->Inactive();
        dropped->OnExit();
    }
}

void SkillManager::EmptySkill() {
    // The lists are emptied before any callback runs, so a skill added by one of them lands in the
    // fresh list and is not exited by these loops.
    std::vector<SkillPtr> actives = std::move(m_vActiveSkills);
    std::vector<SkillPtr> passives = std::move(m_vPassiveSkills);
    m_vActiveSkills.clear();
    m_vPassiveSkills.clear();
    for (const SkillPtr& skill : actives) {
        skill->OnExit();
    }
    for (const SkillPtr& skill : passives) {
        skill->Inactive();
        skill->OnExit();
    }
}

// The first passive starts at once and the others follow one gap apart, the third after 2 *
// kPassiveStagger seconds. The timer holds each skill weakly, so a pending start does not keep a
// removed passive alive.
void SkillManager::DoPassiveSkill() {
    std::vector<SkillPtr> passives = m_vPassiveSkills;
    for (std::size_t i = 0; i < passives.size(); ++i) {
        const SkillPtr& skill = passives[i];
        if (i == 0) {
            skill->Active();
            continue;
        }
        // A passive dropped meanwhile (it has exited: no owner any more) is not started.
        std::weak_ptr<SkillBase> later = skill;
        m_pActor->scheduleOnce(
            [later] {
                if (SkillPtr passive = later.lock(); passive && passive->GetActor()) {
                    passive->Active();
                }
            },
            float(i) * kPassiveStagger);
    }
}

// The passives keep their owner and their place in the list, so DoPassiveSkill can start them
// again.
void SkillManager::StopPassiveSkill() {
    for (const SkillPtr& skill : std::vector<SkillPtr>(m_vPassiveSkills)) {
        skill->Inactive();
    }
}

bool SkillManager::HasSkillNoTarget() const {
    if (m_pActor->IsZombie()) {
        return false;
    }
    for (const SkillPtr& skill : m_vActiveSkills) {
        if (IsSkillNoTarget(skill.get()) && skill->IsTriggered()) {
            return true;
        }
    }
    return false;
}

// Repeats the test so that it can be called on its own and still refuses a zombie. The first ready
// skill in list order is taken, meaning the one added last; priorities are not compared.
bool SkillManager::SetCurrSkillNoTarget() {
    if (!HasSkillNoTarget()) {
        return false;
    }
    for (const SkillPtr& skill : m_vActiveSkills) {
        if (IsSkillNoTarget(skill.get()) && skill->IsTriggered()) {
            m_pActor->SetCurSkill(skill->GetID(), false);
            return true;
        }
    }
    return false;
}

// Goes by id and not by type, so a new skill that needs no target must be entered in
// kNoTargetSkills. Null counts as needing a target.
bool SkillManager::IsSkillNoTarget(const SkillBase* skill) {
    return skill && std::find(std::begin(kNoTargetSkills), std::end(kNoTargetSkills),
                              skill->GetID()) != std::end(kNoTargetSkills);
}

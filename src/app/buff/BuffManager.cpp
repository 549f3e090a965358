/*
 * Keeps the buffs of all actors, filed by actor tag and then by buff type, and runs them through
 * their lives. AddBuff checks whether a buff may be added, has _MakeBuff pick the class and files
 * the object; Update then gives it frame time. Removal has two stages: the remove methods, the
 * conflict rules and the buffs' own timers just set a mark, and a pass of Update later hands
 * marked buffs to RemoveBuff. Buffs may add others or reset the manager from inside their own
 * calls, so storage is looked up again after such calls and a generation counter reveals a reset.
 */
#include "app/buff/BuffManager.h"

#include "app/actor/ActorBase.h"
#include "app/actor/Monster.h"
#include "app/buff/BloodBuff.h"
#include "app/buff/ChanceBuffs.h"
#include "app/buff/FlagBuffs.h"
#include "app/buff/HaloBuff.h"
#include "app/buff/MaxHPVaryBuff.h"
#include "app/buff/ObjectiveBuff.h"
#include "app/buff/ReflectBuff.h"
#include "app/buff/ShieldBuff.h"
#include "app/info/BuffInfoManager.h"
#include "engine/platform/Log.h"

#include <algorithm>

using td::BuffType;

namespace {

// The types whose first value hurts the holder when it is positive (the damage-taken
// multipliers); every other type of the sign rule hurts when it is negative.
static_assert(td::toInt(BuffType::HurtVary_P) == 27 && td::toInt(BuffType::SaberHurtVary) == 31 &&
              td::toInt(BuffType::ArcherHurtVary) == 32 &&
              td::toInt(BuffType::CasterHurtVary) == 33);
bool hurtsWhenPositive(int type) {
    return type == 27 || type == 31 || type == 32 || type == 33;
}

}  // namespace

// Publishes the address of a member, so formula code can read buffs through the link; the manager
// has to stay alive and in place while the link is in use.
BuffManager::BuffManager() {
    td::GetFormulaLinks().buffs = &m_lookup;
}

// Drops the buffs without calling OnExit, so their exit callbacks don't run from here. Raising the
// generation tells an AddBuff or Update still on the call stack that its view of the storage is
// out of date.
void BuffManager::ClearValue() {
    m_Buffs.clear();
    m_bPause = false;
    ++m_iGeneration;
}

// Returns null when nothing was added: no actor, no record, a dead actor, an actor kind that
// refuses the buff, a conflict with held buffs, or a reset during entry. The checks run before the
// buff is built, so a refused buff shows no effect. CheckCanAdd comes last because it also marks
// the buffs that the new one displaces.
std::shared_ptr<BuffBase> BuffManager::AddBuff(ActorBase* actor, int id,
                                               std::function<void()> callBackFunc,
                                               std::optional<int> iActorObjectTag,
                                               bool bIgnoreActorType) {
    if (!actor) {
        engine::log::warn("buff {}: no actor to add it to", id);
        return nullptr;
    }
    const BuffInfo* info = BuffInfoManager::GetInstance()->GetInfo(id);
    if (!info || actor->IsDead()) {
        return nullptr;
    }
    if (!bIgnoreActorType && !_CheckCanAddToActor(id, actor)) {
        return nullptr;
    }
    auto type = static_cast<BuffType>(info->type.value_or(0));
    if (!CheckCanAdd(id, type, actor)) {
        return nullptr;
    }
    std::shared_ptr<BuffBase> buff =
        _MakeBuff(actor, *info, std::move(callBackFunc), iActorObjectTag);
    int tag = actor->getTag();
    // Remembered before OnEnter, which can run code that ends in ClearValue.
    uint64_t generation = m_iGeneration;
    m_Buffs[tag][type];  // the entry and the list exist while the buff enters, still without it
    buff->OnEnter();
    if (generation != m_iGeneration) {
        return nullptr;  // the battle was reset by what the entry set off
    }
    // Looked up afresh instead of through a kept reference, since the entry may have added or
    // dropped lists. From here on readers see the buff, and DidEnter can rely on that.
    m_Buffs[tag][type].push_back(buff);
    buff->DidEnter();
    return buff;
}

// Towers and the base take no buffs at all, while a boss refuses only harmful ones. AddBuff skips
// this test when bIgnoreActorType is set.
bool BuffManager::_CheckCanAddToActor(int id, ActorBase* actor) const {
    td::ActorType kind = actor->GetType();
    if (kind == td::ActorType::FangYuTa || kind == td::ActorType::Home) {
        return false;
    }
    if (kind == td::ActorType::Monster) {
        auto* monster = dynamic_cast<Monster*>(actor);
        if (monster && monster->GetMonsterType() == td::MonsterType::BOSS && _CheckIsDebuff(id)) {
            return false;
        }
    }
    return true;
}

bool BuffManager::_CheckIsDebuff(int id) const {
    BuffInfoManager* infos = BuffInfoManager::GetInstance();
    const BuffInfo* info = infos->GetInfo(id);
    if (!info || !info->type) {
        return false;
    }
    const BuffTypeInfo* typeInfo = infos->GetTypeInfo(*info->type);
    if (!typeInfo) {
        return false;  // refused later for want of its type record
    }
    // 0 means harmful and 2 means the sign of the first value decides; other numbers, and a
    // missing one (read as 1), count as not harmful.
    int isGood = typeInfo->is_good.value_or(1);
    if (isGood == 0) {
        return true;
    }
    if (isGood == 2) {
        std::optional<double> value1 = info->value.empty() ? std::nullopt : info->value.front();
        if (!value1) {
            return false;
        }
        // For type 27 a value of 20 is harmful and -20 is not; for a type outside that group it is
        // the other way round. Zero is harmful for neither.
        return hurtsWhenPositive(*info->type) ? *value1 > 0 : *value1 < 0;
    }
    return false;
}

// More than a query: when the answer is yes, it has also marked the held buffs that the new one
// displaces. The reject types are all tested first, so a refusal marks nothing. A type without a
// type record is refused.
bool BuffManager::CheckCanAdd(int id, BuffType type, ActorBase* actor) {
    const BuffTypeInfo* typeInfo = BuffInfoManager::GetInstance()->GetTypeInfo(td::toInt(type));
    if (!typeInfo) {
        return false;
    }
    auto held = m_Buffs.find(actor->getTag());
    if (held == m_Buffs.end()) {
        return true;
    }
    BuffsOfActor& lists = held->second;
    for (const std::optional<int>& rejecting : typeInfo->reject_type) {
        if (!rejecting) {
            continue;
        }
        auto found = lists.find(static_cast<BuffType>(*rejecting));
        // A marked buff no longer blocks, although it stays in its list until a pass removes it.
        if (found != lists.end() &&
            std::any_of(found->second.begin(), found->second.end(),
                        [](const std::shared_ptr<BuffBase>& buff) { return !buff->IsRemove(); })) {
            return false;
        }
    }
    // Marking changes no list, so the walks below stay valid.
    for (const std::optional<int>& removed : typeInfo->remove_type) {
        if (!removed) {
            continue;
        }
        auto found = lists.find(static_cast<BuffType>(*removed));
        if (found != lists.end()) {
            for (const auto& buff : found->second) {
                buff->SetRemove();
            }
        }
    }
    // Adding the same id again replaces the old buff, while different ids of one type stack. With
    // ids 5 and 6 held, a new 5 marks the old 5 and leaves 6 alone; the old 5 shares the list with
    // the new one until a pass removes it.
    auto own = lists.find(type);
    if (own != lists.end()) {
        for (const auto& buff : own->second) {
            if (buff->GetID() == id) {
                buff->SetRemove();
            }
        }
    }
    return true;
}

// Chooses the class by type alone. Only the taunted and meat-shield buffs receive objectTag; for
// other types it is ignored.
std::shared_ptr<BuffBase> BuffManager::_MakeBuff(ActorBase* actor, const BuffInfo& info,
                                                 std::function<void()> callBackFunc,
                                                 std::optional<int> objectTag) {
    auto cb = std::move(callBackFunc);
    switch (static_cast<BuffType>(info.type.value_or(0))) {
        case BuffType::Trapped:
            return std::make_shared<TrappedBuff>(actor, info, cb);
        case BuffType::Taunted:
            return std::make_shared<TauntedBuff>(actor, info, cb, objectTag);
        case BuffType::MeatShield:
            return std::make_shared<ObjectiveBuff>(actor, info, cb, objectTag);
        case BuffType::Zombie:
            return std::make_shared<ZombieBuff>(actor, info, cb);
        case BuffType::Hurtless:
            return std::make_shared<HurtlessBuff>(actor, info, cb);
        case BuffType::Shield:
        case BuffType::Shield_P:
            return std::make_shared<ShieldBuff>(actor, info, cb);
        case BuffType::HpVary_P:
        case BuffType::HpVary_V:
        case BuffType::HpVaryAC_P:
        case BuffType::HpVaryAC_V:
            return std::make_shared<BloodBuff>(actor, info, cb);
        case BuffType::Hex:
            return std::make_shared<HexBuff>(actor, info, cb);
        case BuffType::Peace:
            return std::make_shared<PeaceBuff>(actor, info, cb);
        case BuffType::Hiding:
            return std::make_shared<HidingBuff>(actor, info, cb);
        case BuffType::Charmed:
            return std::make_shared<CharmedBuff>(actor, info, cb);
        case BuffType::HurtGetBuff:
        case BuffType::AttackCauseBuff:
        case BuffType::HurtCauseBuff:
            return std::make_shared<LinkageBuff>(actor, info, cb);
        case BuffType::SkillCDVary:
            return std::make_shared<SkillCDBuff>(actor, info, cb);
        case BuffType::SkillRatioVary:
            return std::make_shared<SkillRatioBuff>(actor, info, cb);
        case BuffType::AttackCauseSkill:
            return std::make_shared<SkillBuff>(actor, info, cb);
        case BuffType::ReflectCaster:
        case BuffType::ReflectArcher:
        case BuffType::ReflectSaber:
        case BuffType::SaberHurtVary:
        case BuffType::ArcherHurtVary:
        case BuffType::CasterHurtVary:
        case BuffType::Rebound:
            return std::make_shared<ReflectBuff>(actor, info, cb);
        case BuffType::HpMaxAdd:
        case BuffType::HpMaxReduce:
            return std::make_shared<MaxHPVaryBuff>(actor, info, cb);
        case BuffType::Halo:
            return std::make_shared<HaloBuff>(actor, info, cb);
        default:
            // The types that only feed the getters, and numbers that name no type.
            return std::make_shared<BuffBase>(actor, info, cb);
    }
}

// Only marks, so the buffs with this id stay readable until a pass of Update ends them. A dead
// actor is left alone here, but RemoveBuffByTag still works for its tag.
void BuffManager::RemoveActorBuff(ActorBase* actor, int id) {
    if (!actor) {
        engine::log::warn("buff {}: removal asked without an actor", id);
        return;
    }
    if (!BuffInfoManager::GetInstance()->GetInfo(id) || actor->IsDead()) {
        return;
    }
    auto found = m_Buffs.find(actor->getTag());
    if (found == m_Buffs.end()) {
        return;
    }
    for (auto& [type, list] : found->second) {
        for (const auto& buff : list) {
            if (buff->GetID() == id) {
                buff->SetRemove();
            }
        }
    }
}

// Needs only the tag, so it also serves when the actor object is no longer at hand.
void BuffManager::RemoveBuffByTag(int tag) {
    auto found = m_Buffs.find(tag);
    if (found == m_Buffs.end()) {
        return;
    }
    for (auto& [type, list] : found->second) {
        for (const auto& buff : list) {
            buff->SetRemove();
        }
    }
}

// Gives a reference into live storage, or a shared empty map for an unknown tag. Adding or
// removing buffs can change what it refers to, so don't hold it across such calls.
const BuffManager::BuffsOfActor& BuffManager::GetBuffByTag(int tag) const {
    static const BuffsOfActor kNone;
    auto found = m_Buffs.find(tag);
    return found == m_Buffs.end() ? kNone : found->second;
}

void BuffManager::Update(float dt) {
    if (m_bPause) {
        return;
    }
    // The walk of the pass, fixed at its start: each list from its newest buff to its oldest.
    // Buffs added meanwhile wait for the next pass; none held now is skipped or met twice,
    // whatever the buffs' own work adds, marks or ends on the way.
    m_vPass.clear();
    for (const auto& [tag, lists] : m_Buffs) {
        for (const auto& [type, list] : lists) {
            // Copying the pointers keeps each buff alive for the whole pass, even when ClearValue
            // empties the storage in the middle of it.
            m_vPass.insert(m_vPass.end(), list.rbegin(), list.rend());
        }
    }
    const uint64_t generation = m_iGeneration;
    // The generation is compared before each step, so after a reset the rest of the copied buffs
    // are neither updated nor ended.
    for (std::size_t i = 0; i < m_vPass.size() && generation == m_iGeneration; ++i) {
        std::shared_ptr<BuffBase> buff = m_vPass[i];
        // Read at the buff's turn, not at the start of the pass. A buff marked by an earlier one
        // in the walk is removed in this same pass; one that marks itself in its Update waits for
        // the next.
        if (buff->IsRemove()) {
            RemoveBuff(buff);
        } else {
            buff->Update(dt);
        }
    }
    m_vPass.clear();
}

// Ends one buff. If it is no longer in its list the method returns early, so OnExit isn't run a
// second time for it. The caller must hold its own reference, because erasing may drop the
// manager's last one before OnExit is called.
void BuffManager::RemoveBuff(const std::shared_ptr<BuffBase>& buff) {
    const int tag = buff->GetTag();
    const BuffType type = buff->GetType();
    auto held = m_Buffs.find(tag);
    if (held == m_Buffs.end()) {
        return;
    }
    auto listIt = held->second.find(type);
    if (listIt == held->second.end()) {
        return;
    }
    BuffList& list = listIt->second;
    auto found = std::find(list.rbegin(), list.rend(), buff);
    if (found == list.rend()) {
        return;
    }
    // Turns the reverse iterator into a forward one to the same element: in a list A, B, C with B
    // found, std::next gives A, whose base() is B.
    list.erase(std::next(found).base());
    // Out of the list first: during its exit the readers compute the actor without it.
    buff->OnExit();
    // The exit may have added buffs: look the storage up again before dropping empty parts.
    held = m_Buffs.find(tag);
    // The exit may also have reset the manager, in which case there is nothing left to tidy.
    if (held == m_Buffs.end()) {
        return;
    }
    listIt = held->second.find(type);
    // A list that gained a buff during the exit is kept; only empty lists, and then an empty actor
    // entry, are dropped.
    if (listIt != held->second.end() && listIt->second.empty()) {
        held->second.erase(listIt);
    }
    if (held->second.empty()) {
        m_Buffs.erase(held);
    }
}

// Builds a new map of plain pointers on each call, oldest buff first within a type. Marked buffs
// are included until they are removed, and the pointers own nothing, so use the result at once.
td::BuffsByType BuffManager::Lookup::GetBuffByTag(int tag) const {
    td::BuffsByType result;
    for (const auto& [type, list] : m_owner.GetBuffByTag(tag)) {
        auto& out = result[type];
        for (const auto& buff : list) {
            out.push_back(buff.get());
        }
    }
    return result;
}

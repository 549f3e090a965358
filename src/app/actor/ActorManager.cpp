/*
 * Creates the actors of a battle, files them by side and drives them once per frame. CreateActor
 * picks the class from type and id, sets tag, side and behaviour and puts the actor in its side's
 * list; a hero outside the arena maps is listed later, by SetHero. Update renews the search
 * budgets, fills the cell indexes, walks own side, enemies and neutrals, and then takes out the
 * actors that are removed or off the map. Other actors hold an enemy as a tag resolved through
 * these lists, so relations are cleared while the actor is still listed. The path functions place
 * a new unit and need the behaviour CreateActor has set.
 */
#include "app/actor/ActorManager.h"

#include "app/GameDataManager.h"
#include "app/UserDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/Camp.h"
#include "app/actor/Coffers.h"
#include "app/actor/Door.h"
#include "app/actor/FangYuTa.h"
#include "app/actor/GHBoss1.h"
#include "app/actor/GunHero.h"
#include "app/actor/GunMonster.h"
#include "app/actor/GunSoldier.h"
#include "app/actor/Hero.h"
#include "app/actor/Home.h"
#include "app/actor/Monster.h"
#include "app/actor/MonsterMachine.h"
#include "app/actor/MummyBoss.h"
#include "app/actor/Patrol.h"
#include "app/actor/ShadeHole.h"
#include "app/actor/Soldier.h"
#include "app/actor/Stronghold.h"
#include "app/actor/SummonUnit.h"
#include "app/actor/VampireBoss.h"
#include "app/actor/ZiYuan.h"
#include "app/data/ArmyData.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include <algorithm>

namespace {

// On these maps a hero is registered like any other actor, with its own unique tag, so both sides
// can have heroes and more than one. A battle without a map type does not count.
bool isArenaLike(std::optional<td::MapType> type) {
    return type == td::MapType::PVP || type == td::MapType::PVPGuild || type == td::MapType::Rob;
}

// The monster type is tested before the id: a Patrol record becomes a Patrol even if its id is one
// of the special ones below. Ids without a class of their own become a plain Monster.
std::shared_ptr<ActorBase> makeMonster(int id, const MonsterInfo& info) {
    ActorData record(info);
    if (info.monster_type == td::MonsterType::Patrol) {
        return engine::make<Patrol>(record);
    }
    switch (id) {
        case 9000:
        case 9001:
            return engine::make<MummyBoss>(record);
        case 9002:
        case 9003:
        case 9004:
        case 9009:
            return engine::make<MonsterMachine>(record);
        case 9005:
            return engine::make<VampireBoss>(record);
        case 9010:
            return engine::make<GHBoss1>(record);
        default:
            break;
    }
    if (id >= 5105 && id <= 5107) {
        return engine::make<GunMonster>(record);
    }
    return engine::make<Monster>(record);
}

}  // namespace

ActorManager::ActorManager() {
    // The formulas reach actors by tag through this adapter. The link is a plain pointer to a
    // member, so it is valid only as long as this registry lives.
    td::GetFormulaLinks().actors = &m_lookup;
    Init();
}

// Empties the registry and starts the tags again from uniqueKey. m_iPass is left alone: an actor
// that outlives the reset still carries the mark of an old pass, and a restarted count could meet
// that number again and skip its update.
void ActorManager::Init() {
    m_bPause = false;
    m_iUniqueKey = uniqueKey;
    m_SelfVec.Clear();
    m_EnemyVec.Clear();
    m_bIndexLive = false;
    m_selfIndex.Clear();
    m_enemyIndex.Clear();
    m_NeutralityVec.Clear();
    m_iFindPathCount = 0;
    m_vWaitFindPathVec.clear();
    m_iFindEnemyCount = 0;
    m_vWaitFindEnemyVec.clear();
    m_vLogTime = {0, 0, 0};
}

void ActorManager::ClearValue() {
    Init();  // the nodes stay on their map; the registry only lets go of them
}

// ---- creation -------------------------------------------------------------------------------------

std::shared_ptr<ActorBase> ActorManager::_MakeActor(td::ActorType type, int id, bool isEnemy,
                                                    const ActorData* record) {
    // Returns null when the data for the id cannot be found, and CreateActor passes that null on,
    // so callers have to check. A hero or summoned unit without a record is built from a default
    // one instead.
    switch (type) {
        case td::ActorType::Hero: {
            ActorData data = record ? *record : ActorData();
            if (id == 1100 || id == 1200 || id == 1700) {
                return engine::make<GunHero>(data);
            }
            return engine::make<Hero>(data);
        }
        case td::ActorType::Soldier: {
            // A given record wins over the player's own soldier data. This lets a battle field
            // soldiers the player does not have, as the guide soldiers in CreateActorForCamp.
            std::optional<ActorData> data;
            if (record) {
                data = *record;
            } else if (const SoldierData* own = UserDataManager::GetInstance()->GetSoldierData(id)) {
                data = ActorData(own->soldierInfo);
            }
            if (!data) {
                engine::log::warn("battle: the player has no soldier {}", id);
                return nullptr;
            }
            if (id >= 401 && id <= 406) {
                return engine::make<GunSoldier>(*data, isEnemy);
            }
            return engine::make<Soldier>(*data, isEnemy);
        }
        case td::ActorType::Monster: {
            // Monsters are built from the info table alone; `record` is not read for them.
            std::optional<MonsterInfo> info = ActorInfoManager::GetInstance()->GetMonsterInfo(id);
            if (!info) {
                td::alertDebug("monster id not found:" + std::to_string(id));
                return nullptr;
            }
            auto monster = makeMonster(id, *info);
            // Reached after a successful build only: an unknown id has already returned, so it
            // gets no entry.
            GameDataManager::GetInstance()->AddPokedex(td::PokedexType::Monster, id);
            return monster;
        }
        case td::ActorType::Camp: {
            auto camp = engine::make<Camp>();
            camp->SetCanAttacked(false);
            return camp;
        }
        case td::ActorType::Home:
            return engine::make<Home>();
        case td::ActorType::ShadeHole:
            return engine::make<ShadeHole>();
        case td::ActorType::Stronghold:
            return engine::make<Stronghold>();
        case td::ActorType::ZiYuan:
            return engine::make<ZiYuan>();
        case td::ActorType::FangYuTa: {
            std::optional<TowerInfo> info = ActorInfoManager::GetInstance()->GetTowerInfo(id);
            if (!info) {
                engine::log::warn("battle: no tower {}", id);
                return nullptr;
            }
            return engine::make<FangYuTa>(*info, isEnemy);
        }
        case td::ActorType::Door:
            return engine::make<Door>();
        case td::ActorType::Coffers:
            return engine::make<Coffers>();
        case td::ActorType::SummonUnit:
            return engine::make<SummonUnit>(record ? *record : ActorData());
    }
    return nullptr;
}

// The new actor is listed but not yet on the map. The caller has to add it to the scene before its
// side is next walked by Update, which drops listed actors that are not in the scene.
std::shared_ptr<ActorBase> ActorManager::CreateActor(td::ActorType type, std::optional<int> id,
                                                     bool isEnemy, const ActorData* record) {
    std::shared_ptr<ActorBase> actor = _MakeActor(type, id.value_or(0), isEnemy, record);
    if (!actor) {
        return nullptr;
    }
    GameDataManager* battle = GameDataManager::GetInstance();
    std::optional<td::MapType> mapType = battle->GetMapType();
    actor->SetID(id.value_or(0));
    actor->SetBehaveType(GetBehaveType(mapType, type));
    // Buildings that are not an Actor have no move blocks. Units of a type without a column here,
    // such as summoned ones, keep what they were built with.
    if (auto* unit = dynamic_cast<Actor*>(actor.get())) {
        if (const MissionInfo* row = battle->GetGameMapInfo()) {
            const td::IdList* blocks = type == td::ActorType::Hero      ? &row->hero_move_block
                                       : type == td::ActorType::Soldier ? &row->role_move_block
                                       : type == td::ActorType::Monster ? &row->monster_move_block
                                                                         : nullptr;
            if (blocks) {
                std::vector<std::string> ids;
                for (const std::optional<int>& block : *blocks) {
                    // An empty entry of the list becomes "0", so the unit gets as many block ids
                    // as the row has entries.
                    ids.push_back(std::to_string(block.value_or(0)));
                }
                unit->SetCanMoveBlocks(std::move(ids));
            }
        }
    }
    // Returns before a unique tag is used, before the lists are touched and before ACTOR_BORN is
    // sent. The hero takes part in the battle once SetHero registers it under the same fixed tag.
    if (type == td::ActorType::Hero && !isArenaLike(mapType)) {
        actor->setTag(KEY_HERO);
        actor->SetGroupType(td::GroupType::Self);
        return actor;
    }
    // The count goes up by one per registered actor, so a new tag is normally the highest in its
    // list and ActorList can append it at the back.
    int tag = m_iUniqueKey++;
    actor->setTag(tag);
    switch (type) {
        case td::ActorType::Camp:
        case td::ActorType::ShadeHole:
        case td::ActorType::ZiYuan:
        case td::ActorType::Stronghold:
        case td::ActorType::Coffers:
            // These kinds are neutral whatever `isEnemy` says, and they are not put in a cell
            // index, which exists for the two fighting sides only.
            actor->SetGroupType(td::GroupType::Neutrality);
            m_NeutralityVec.Put(tag, actor);
            break;
        default:
            actor->SetGroupType(isEnemy ? td::GroupType::Enemy : td::GroupType::Self);
            (isEnemy ? m_EnemyVec : m_SelfVec).Put(tag, actor);
            // The indexes were filled at the start of the pass. An actor born during it has to be
            // added here, or the searches of the units updated later in the same pass would miss
            // it.
            if (m_bIndexLive) {
                (isEnemy ? m_enemyIndex : m_selfIndex).Put(tag, actor.get());
            }
            break;
    }
    // Sent after the listing, so a listener can look the tag up at once. The actor has no path
    // yet, and CreateActorForCamp places it only after this event.
    td::dispatchEvent(td::ACTOR_BORN, tag);
    return actor;
}

// Puts `hero` in the single hero slot and retires the one that held it. Null just empties the
// slot. The side is not set here; CreateActor has done that.
void ActorManager::SetHero(const std::shared_ptr<ActorBase>& hero) {
    auto previous = m_SelfVec.find(KEY_HERO);
    if (previous != m_SelfVec.end()) {
        // A second owner is needed: RemoveActor takes the entry out of the list, and the old hero
        // must still be alive for the fade.
        std::shared_ptr<ActorBase> old = previous->second;
        RemoveRelation(old.get());
        RemoveActor(old.get());
        FadeOutActorAndRemove(old.get());
    }
    if (hero) {
        hero->setTag(KEY_HERO);
        m_SelfVec.Put(KEY_HERO, hero);
        if (m_bIndexLive) {
            m_selfIndex.Put(KEY_HERO, hero.get());
        }
    }
}

// ---- search budgets ---------------------------------------------------------------------------

bool ActorManager::_IsInWaitVec(const std::vector<WaitEntry>& queue, int tag) {
    return std::any_of(queue.begin(), queue.end(),
                       [tag](const WaitEntry& entry) { return entry.tag == tag; });
}

// Shares out at most `limit` searches per pass and keeps room for those who wait. With limit 5 and
// 3 waiting, a newcomer passes while count is 0 or 1 (3 + 1 < 5) and is refused at 2. A refusal
// does not queue the tag; that takes the AddToWait call.
bool ActorManager::_Grant(int& count, std::vector<WaitEntry>& queue, int limit, int tag) {
    if (count >= limit) {
        return false;
    }
    if (queue.empty()) {
        ++count;
        return true;
    }
    const int waiting = int(queue.size());
    if (!_IsInWaitVec(queue, tag)) {
        if (waiting + count < limit) {
            ++count;
            return true;
        }
        return false;
    }
    // A waiting actor passes only if it stands within the places still free. With limit 5, count 3
    // and 4 waiting, the window is 2: the first two may go, the other two stay queued.
    const int window = std::min(waiting, limit - count);
    // Being granted takes the tag out of the queue. The ones behind move up while `count` grows,
    // so the free places still belong to those next in line.
    for (int i = 0; i < window; ++i) {
        if (queue[i].tag == tag) {
            queue.erase(queue.begin() + i);
            ++count;
            return true;
        }
    }
    return false;
}

bool ActorManager::UpdateFindPathCount(int tag) {
    return _Grant(m_iFindPathCount, m_vWaitFindPathVec, MaxFindPathCount, tag);
}

bool ActorManager::UpdateFindEnemyCount(int tag) {
    return _Grant(m_iFindEnemyCount, m_vWaitFindEnemyVec, MaxFindEnemyCount, tag);
}

void ActorManager::AddToWaitFindPathVec(int tag) {
    // A tag is queued once. Asking again keeps its place and its age.
    if (!_IsInWaitVec(m_vWaitFindPathVec, tag)) {
        m_vWaitFindPathVec.push_back({tag, 0});
    }
}

void ActorManager::AddToWaitFindEnemyVec(int tag) {
    if (!_IsInWaitVec(m_vWaitFindEnemyVec, tag)) {
        m_vWaitFindEnemyVec.push_back({tag, 0});
    }
}

// Clears out waiting actors that had a free place and did not use it, for instance because they
// died. With limit 5 and count 3 the first two are looked at: age 0 becomes 1, and an entry
// already at 1 is dropped. Without this they would block the front for good. Entries further back
// had no chance yet and do not age.
void ActorManager::_Age(std::vector<WaitEntry>& queue, int count, int limit) {
    int e = std::min(int(queue.size()), limit - count);
    // Walks backwards, so an erase shifts only entries already handled.
    for (int i = e - 1; i >= 0; --i) {
        if (queue[i].age >= 1) {
            queue.erase(queue.begin() + i);
        } else {
            ++queue[i].age;
        }
    }
}

// ---- frame ------------------------------------------------------------------------------------------

std::vector<std::pair<int, std::shared_ptr<ActorBase>>> ActorManager::Snapshot(
    const ActorMap& side) {
    // Returned by value: the copy keeps the actors alive and lets the caller run code that changes
    // the list while it walks.
    return side.Ordered();
}

void ActorManager::Update(float dt) {
    if (m_bPause) {
        return;
    }
    m_iFindPathCount = 0;
    m_iFindEnemyCount = 0;
    // The new number must be set before the walk, as MarkUpdated compares against it to update an
    // actor once per pass.
    ++m_iPass;
    BeginIndexedSearches();  // the enemy searches of this pass read the sides by cell
    std::vector<std::shared_ptr<ActorBase>> leaving;
    // The copy of a side is taken when its turn comes. An enemy born while the own side is walked
    // is therefore updated in this same pass, while a new actor of the side being walked waits for
    // the next one.
    for (const ActorMap* side : {&m_SelfVec, &m_EnemyVec, &m_NeutralityVec}) {
        // The copy to walk, in a buffer kept from frame to frame.
        m_vPassActors.assign(side->Ordered().begin(), side->Ordered().end());
        // A crowd's actors and what each update reads lie all over the heap: the actors a few
        // places ahead are asked for in steps (each step what the one before brought in points
        // to), so the waits for memory overlap. The list holds them alive for the pass.
        const std::size_t count = m_vPassActors.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 16 < count) {
                __builtin_prefetch(m_vPassActors[i + 16].second.get());  // its first line
            }
            for (int step = 0; step <= 3; ++step) {
                // Steps 0 to 3 look 12, 9, 6 and 3 places ahead. The actor at place 12 gets step 0
                // when i is 0, step 1 at 3, step 2 at 6, step 3 at 9 and its update at 12. The
                // first actors of a list miss the early steps, which costs time only.
                const std::size_t ahead = i + std::size_t(12 - 3 * step);
                if (ahead < count) {
                    m_vPassActors[ahead].second->PrefetchForUpdate(step);
                }
            }
            const auto& [tag, actor] = m_vPassActors[i];
            // Removed or moved to another side during this pass: only what is still in this
            // list is touched, and nothing twice.
            if (side->Get(tag) != actor.get() || !actor->MarkUpdated(m_iPass)) {
                continue;
            }
            // An actor not on the map when the registry updates is dropped as if removed, also
            // one that was never put there: it would count for its side for good otherwise.
            if (actor->IsInScene() && !actor->IsRemove()) {
                actor->Update(dt);
                // Tells the index where the actor is now, so the units updated after it search
                // with its new place.
                OnActorMoved(actor.get());
            } else {
                // Done at once, while the actor can still be found by tag. The removal itself
                // waits until the walks are over.
                RemoveRelation(actor.get());
                leaving.push_back(actor);
            }
        }
        m_vPassActors.clear();  // holds no actor past its walk
    }
    // Comes before the removals: RemoveActor takes an actor out of its list but not out of the
    // index, which was filled with plain pointers.
    EndIndexedSearches();
    for (const auto& actor : leaving) {
        RemoveActor(actor.get());
        FadeOutActorAndRemove(actor.get());
    }
    // Needs the final counts of the pass, because the places left over decide which waiting
    // entries had their chance.
    _Age(m_vWaitFindPathVec, m_iFindPathCount, MaxFindPathCount);
    _Age(m_vWaitFindEnemyVec, m_iFindEnemyCount, MaxFindEnemyCount);
}

// Makes the others let go of `actor`; the enemy that `actor` itself holds stays as it is. It has
// to run before the actor leaves its list, since GetEnemy finds the enemy by tag and would no
// longer match it.
void ActorManager::RemoveRelation(ActorBase* actor) {
    if (!actor) {
        return;
    }
    auto clear = [actor](const ActorMap& side) {
        for (const auto& [tag, other] : Snapshot(side)) {
            if (other->GetEnemy() == actor) {
                other->SetEnemy(nullptr);
            }
        }
    };
    // A charmed actor counts for the other side while its real side stays. Both are checked: a
    // charmed soldier may be the target of enemies from before and of its own side now, so both
    // lists are cleared.
    td::GroupType effective = actor->GetGroupType();
    std::optional<td::GroupType> real = actor->GetRealGroupType();
    if (effective == td::GroupType::Self || real == td::GroupType::Self) {
        clear(m_EnemyVec);
    }
    if (effective == td::GroupType::Enemy || real == td::GroupType::Enemy) {
        clear(m_SelfVec);
    }
}

ActorManager::ActorMap& ActorManager::_ListOf(std::optional<td::GroupType> side) {
    if (side == td::GroupType::Self) {
        return m_SelfVec;
    }
    if (side == td::GroupType::Enemy) {
        return m_EnemyVec;
    }
    // An actor without a side is looked for among the neutrals.
    return m_NeutralityVec;
}

void ActorManager::RemoveActor(ActorBase* actor) {
    if (!actor) {
        return;
    }
    int tag = actor->getTag();
    // The lists follow the real side. Going by the effective one would look for a charmed actor in
    // the wrong list.
    ActorMap& list = _ListOf(actor->GetRealGroupType());
    auto found = list.find(tag);
    std::shared_ptr<ActorBase> keep;
    // The pointer is compared as well as the tag, because a tag can be held by another actor:
    // every hero set by SetHero has the same one.
    if (found != list.end() && found->second.get() == actor) {
        // The list may hold the last reference, and the actor is still used below the erase.
        keep = found->second;
        list.Erase(found);
    }
    if (auto* unit = dynamic_cast<Actor*>(actor)) {
        unit->MoveOccupancy(std::nullopt);  // nothing stale stays on the tiles
    }
    // Sent after the erase, and also for an actor that was not in the list.
    td::dispatchEvent(td::ACTOR_REMOVE, tag);
}

// Takes the node off the map, after a short fade if it has a skeleton. It does not touch the
// lists; RemoveActor does that.
void ActorManager::FadeOutActorAndRemove(ActorBase* actor) {
    if (!actor || actor->GetType() == td::ActorType::Home || !actor->IsInScene()) {
        return;  // bases stay on the map; an actor off the scene has nothing to fade
    }
    native::SkeletonUnit* skeleton = actor->GetSkeleton();
    if (!skeleton) {
        actor->removeFromParent();
        return;
    }
    constexpr float kFade = 0.3f;
    skeleton->runAction(engine::FadeOut::create(kFade));
    // The fade runs on the skeleton and the removal on the actor, so the delay has to be as long
    // as the fade. The callback gets the node as its argument and needs no reference to the actor.
    actor->runAction(engine::Sequence::create(engine::DelayTime::create(kFade),
                                              engine::CallFuncN::create([](engine::Node* node) {
                                                  node->removeFromParent();
                                              })));
}

// Moves an actor to another side under the same tag, without sending the born or remove events. If
// the new side is walked later in the same pass, the pass mark keeps the actor from being updated
// twice.
void ActorManager::ChangeActorGroup(ActorBase* actor, td::GroupType side) {
    if (!actor || actor->GetRealGroupType() == side) {
        return;
    }
    // Must come before SetGroupType, as it picks the lists to clear by the side the actor still
    // has.
    RemoveRelation(actor);
    ActorMap& from = _ListOf(actor->GetRealGroupType());
    int tag = actor->getTag();
    std::shared_ptr<ActorBase> keep;
    auto found = from.find(tag);
    if (found != from.end()) {
        keep = found->second;
        from.Erase(found);
    } else {
        // An actor that was not listed joins now. Its shared owner comes from the node itself, so
        // it has to be held by a shared pointer already.
        keep = std::static_pointer_cast<ActorBase>(actor->getPtr());
    }
    td::GroupType stored =
        side == td::GroupType::Self || side == td::GroupType::Enemy ? side
                                                                    : td::GroupType::Neutrality;
    actor->SetGroupType(stored);
    _ListOf(stored).Put(tag, keep);
    // Lets the searches of the running pass find the actor on its new side; neutrals have no
    // index.
    if (m_bIndexLive && stored != td::GroupType::Neutrality) {
        (stored == td::GroupType::Enemy ? m_enemyIndex : m_selfIndex).Put(tag, actor);
    }
}

// Fills both indexes from scratch out of the current lists. They are marked live last, and until
// EndIndexedSearches additions and moves have to be passed on to them.
void ActorManager::BeginIndexedSearches() {
    for (auto [list, index] : {std::pair{&m_SelfVec, &m_selfIndex}, {&m_EnemyVec, &m_enemyIndex}}) {
        index->Clear();
        for (const auto& [tag, actor] : list->Ordered()) {
            index->Put(tag, actor.get());
        }
    }
    m_bIndexLive = true;
}

void ActorManager::EndIndexedSearches() {
    m_bIndexLive = false;
    m_selfIndex.Clear();
    m_enemyIndex.Clear();
}

const EnemyIndex* ActorManager::GetIndexOf(const ActorMap& side) const {
    if (!m_bIndexLive) {
        return nullptr;
    }
    // Compares addresses, so `side` has to be the registry's own list. A copy, like the neutral
    // list, gives null, as does a call outside a pass.
    return &side == &m_SelfVec ? &m_selfIndex : &side == &m_EnemyVec ? &m_enemyIndex : nullptr;
}

void ActorManager::OnActorMoved(ActorBase* actor) {
    if (!m_bIndexLive || !actor) {
        return;
    }
    // Both indexes are told; the side of the actor is not looked up first.
    m_selfIndex.Moved(actor->getTag(), actor);
    m_enemyIndex.Moved(actor->getTag(), actor);
}

// ---- lookups ------------------------------------------------------------------------------------

Camp* ActorManager::FindCamp(int slotIndex) const {
    // A camp is found by its info id, so it has to be created with its slot index as id.
    for (const auto& [tag, actor] : m_NeutralityVec) {
        if (actor->GetType() == td::ActorType::Camp && actor->GetID() == slotIndex) {
            return static_cast<Camp*>(actor.get());
        }
    }
    return nullptr;
}

Home* ActorManager::FindHome(bool isEnemy) const {
    for (const auto& [tag, actor] : isEnemy ? m_EnemyVec : m_SelfVec) {
        if (actor->GetType() == td::ActorType::Home) {
            return static_cast<Home*>(actor.get());
        }
    }
    return nullptr;
}

// Without `isEnemy` both sides are searched, enemies first; true or false limits it to one.
// Neutral actors are not found this way.
ActorBase* ActorManager::FindActorByTag(std::optional<int> tag, std::optional<bool> isEnemy) const {
    if (!tag) {
        return nullptr;
    }
    // An empty optional differs from both true and false, so it passes this test and the one
    // below.
    if (isEnemy != false) {
        if (ActorBase* found = m_EnemyVec.Get(*tag)) {
            return found;
        }
    }
    if (isEnemy != true) {
        return m_SelfVec.Get(*tag);
    }
    return nullptr;
}

// Several actors can share an info id. The result is the one with the lowest tag, with enemies
// before the own side when no side is given.
ActorBase* ActorManager::FindActorById(int id, std::optional<bool> isEnemy) const {
    for (bool enemy : {true, false}) {
        if (isEnemy && *isEnemy != enemy) {
            continue;
        }
        for (const auto& [tag, actor] : enemy ? m_EnemyVec : m_SelfVec) {
            if (actor->GetID() == id) {
                return actor.get();
            }
        }
    }
    return nullptr;
}

// Walks the lists themselves, not a copy, so `predicate` must not add or remove actors. The
// pointers returned own nothing and should not be kept beyond the moment.
std::vector<ActorBase*> ActorManager::FindActorByFunc(
    const std::function<bool(ActorBase*)>& predicate, std::optional<bool> isEnemy) const {
    std::vector<ActorBase*> result;
    for (bool enemy : {true, false}) {
        if (isEnemy && *isEnemy != enemy) {
            continue;
        }
        for (const auto& [tag, actor] : enemy ? m_EnemyVec : m_SelfVec) {
            if (predicate(actor.get())) {
                result.push_back(actor.get());
            }
        }
    }
    return result;
}

td::Damageable* ActorManager::Lookup::FindActorByTag(int tag) const {
    return m_owner.FindActorByTag(tag);
}

// ---- paths ----------------------------------------------------------------------------------------

void ActorManager::CreateActorPathById(Actor* actor, int pathId, bool reverse,
                                       std::optional<engine::Vec2> bornPos) {
    if (!actor) {
        return;
    }
    // Set before the map is asked for, so the actor knows its path id even when there is no map to
    // place it on.
    actor->SetPathId(pathId, reverse);
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    if (!map) {
        return;
    }
    native::PulibcFunc* pulibc = native::PulibcFunc::GetInstance();
    std::vector<engine::Vec2> tiles;
    for (int key : map->GetMapPath(pathId)) {
        tiles.push_back(
            map->GetTilePosFromPixelPos(map->GetPixelPosFromTilePos(pulibc->GetPointForInt(key))));
    }
    engine::Vec2 start, next, end;
    std::optional<engine::Vec2> nextTile;
    if (!tiles.empty()) {
        if (reverse) {
            start = tiles.back();
            end = tiles.front();
            if (tiles.size() > 1) {
                nextTile = tiles[tiles.size() - 2];
            }
            // With 5 tiles, a reversed walk starts on tiles[4], faces tiles[3] and has count 5; a
            // forward one starts on tiles[0], faces tiles[1] and has count 1.
            actor->SetCurPathCount(int(tiles.size()));
        } else {
            start = tiles.front();
            end = tiles.back();
            if (tiles.size() > 1) {
                nextTile = tiles[1];
            }
            actor->SetCurPathCount(1);
        }
    }
    // A given birth place replaces the start of the path, and the actor then faces the end of the
    // path instead of its second tile.
    if (bornPos) {
        start = map->GetTilePosFromPixelPos(*bornPos);
        nextTile = end;
    }
    next = nextTile.value_or(start);
    // Tiles with the same x give Right. A path of a single tile has no next one and gives Left.
    actor->SetDirType(nextTile && next.x >= start.x ? td::DirType::Right : td::DirType::Left);
    // Goes through the tile, so a birth place inside a tile is moved to the position the map gives
    // for that tile.
    actor->setPosition(map->GetPixelPosFromTilePos(start));
    actor->SetFinalTargetPos(map->GetPixelPosFromTilePos(end));
    actor->MoveOccupancy(pulibc->GetIntForPoint(start));
    // On these maps the actor gets its place, direction and final target but no tile list.
    if (!battle->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Endless}) &&
        !tiles.empty()) {
        actor->SetPath(std::move(tiles));
    }
}

void ActorManager::CreateActorPath(Actor* actor, const engine::Vec2& bornPos,
                                   const engine::Vec2& targetPos) {
    GameDataManager* battle = GameDataManager::GetInstance();
    native::CGameTileMap* map = battle->GetGameMap();
    if (!actor || !map) {
        return;
    }
    native::PulibcFunc* pulibc = native::PulibcFunc::GetInstance();
    actor->setPosition(bornPos);
    actor->MoveOccupancy(Actor::TileKeyOf(bornPos));
    engine::Vec2 targetTile = map->GetTilePosFromPixelPos(targetPos);
    const MissionInfo* row = battle->GetGameMapInfo();
    // The target tile selects which of the mission's role paths the unit takes.
    int pathId = map->GetPathID(targetTile, row ? row->role_move_path : std::string());
    actor->SetPathId(pathId, false);
    std::vector<int> keys = map->GetMapPath(pathId);
    switch (actor->GetBehaveType()) {
        case td::BehaveType::Defend: {
            if (!keys.empty()) {
                std::vector<engine::Vec2> walk;
                engine::Vec2 previous = actor->getPosition();
                for (int key : keys) {
                    engine::Vec2 tile = pulibc->GetPointForInt(key);
                    engine::Vec2 p = map->GetPixelPosFromTilePos(tile);
                    // Ends the walk at the target when it is no farther from the last point than
                    // the next waypoint is. From x 0 with waypoints at 100 and 200 and the target
                    // at 150, the first is kept (150 is more than 100), then 50 against 100 puts
                    // the target's tile in place of the second. Squared lengths give the same
                    // order as the lengths.
                    if ((targetPos - previous).lengthSquared() <= (p - previous).lengthSquared()) {
                        walk.push_back(targetTile);
                        break;
                    }
                    walk.push_back(map->GetTilePosFromPixelPos(p));
                    if (walk.back() == targetTile) {
                        break;
                    }
                    previous = p;
                }
                actor->SetPath(std::move(walk));
                actor->SetCurPathCount(1);
            }
            // Set even without a path, and it covers a path that ends before the target is
            // reached.
            actor->SetFinalTargetPos(targetPos);
            break;
        }
        case td::BehaveType::Attack:
        case td::BehaveType::Collect: {
            if (!keys.empty()) {
                std::vector<engine::Vec2> tiles;
                for (int key : keys) {
                    tiles.push_back(map->GetTilePosFromPixelPos(
                        map->GetPixelPosFromTilePos(pulibc->GetPointForInt(key))));
                }
                // These units walk the whole path, so their final target is its last tile;
                // `targetPos` only served to choose the path. Read before the move below empties
                // `tiles`.
                engine::Vec2 last = map->GetPixelPosFromTilePos(tiles.back());
                actor->SetPath(std::move(tiles));
                actor->SetCurPathCount(1);
                actor->SetFinalTargetPos(last);
            }
            break;
        }
        default:
            break;
    }
}

// Trains the soldier of a camp slot and sends it towards the touched point. Returns null for an
// unknown slot or a soldier that cannot be made. The caller still has to put the result on the
// map.
std::shared_ptr<Actor> ActorManager::CreateActorForCamp(int slotIndex,
                                                        const engine::Vec2& touchedPoint) {
    Camp* camp = FindCamp(slotIndex);
    if (!camp) {
        return nullptr;
    }
    int soldierId = camp->GetSoldierId();
    GameDataManager* battle = GameDataManager::GetInstance();
    std::shared_ptr<ActorBase> created;
    const MissionInfo* row = battle->GetGameMapInfo();
    if (row && row->id == td::TRAIN_ID) {
        // In the training mission the soldier comes from the guide's records, not from the
        // player's data. One missing there leaves `created` null, and the function returns below.
        auto guide = battle->GetGuideSoldiers().find(soldierId);
        if (guide != battle->GetGuideSoldiers().end()) {
            ActorData record(guide->second.soldierInfo);
            created = CreateActor(td::ActorType::Soldier, soldierId, false, &record);
        }
    } else {
        created = CreateActor(td::ActorType::Soldier, soldierId, false);
    }
    auto soldier = std::dynamic_pointer_cast<Actor>(created);
    if (!soldier) {
        return nullptr;
    }
    // The star conditions are reported once the soldier exists, so a failed creation does not
    // count against them.
    battle->UpdateStarCondition(td::StarLevel::UNIT_LIMIT, int(soldier->GetCareerType()));
    if (camp->GetLevel() > 1) {
        battle->UpdateStarCondition(td::StarLevel::ONLY_PRIMITIVE, 1);
    }
    native::CGameTileMap* map = battle->GetGameMap();
    engine::Vec2 target = map ? map->GetMapPosFromWorldPos(touchedPoint) : touchedPoint;
    CreateActorPath(soldier.get(), camp->GetBornPos(), target);
    return soldier;
}

// ---- side checks ------------------------------------------------------------------------------------

bool ActorManager::IsCreature(const ActorBase* actor) {
    td::ActorType type = actor->GetType();
    return type == td::ActorType::Hero || type == td::ActorType::Soldier ||
           type == td::ActorType::Monster;
}

// An empty side, or one with nothing but buildings and summoned units, counts as dead.
bool ActorManager::IsAllSideDead(bool isEnemy) const {
    for (const auto& [tag, actor] : isEnemy ? m_EnemyVec : m_SelfVec) {
        if (IsCreature(actor.get()) && !actor->IsRemove() && !actor->IsDead()) {
            return false;
        }
    }
    return true;
}

bool ActorManager::IsAllEnemyDeadExceptBoss() const {
    for (const auto& [tag, actor] : m_EnemyVec) {
        if (actor->GetType() != td::ActorType::Monster || actor->IsDead()) {
            continue;
        }
        auto* monster = static_cast<Monster*>(actor.get());
        // Monsters without this mark do not hold up the result, even while they live.
        if (!monster->GetYXWave()) {
            continue;
        }
        // A boss is passed over only in the nothingness state; any other living boss that carries
        // the wave mark still gives false.
        if (monster->GetMonsterType() == td::MonsterType::BOSS && monster->IsNothingnessState()) {
            continue;
        }
        return false;
    }
    return true;
}

td::BehaveType ActorManager::GetBehaveType(std::optional<td::MapType> mapType, td::ActorType type) {
    switch (type) {
        case td::ActorType::Camp:
        case td::ActorType::Door:
        case td::ActorType::FangYuTa:
        case td::ActorType::Home:
        case td::ActorType::ShadeHole:
        case td::ActorType::Stronghold:
        case td::ActorType::ZiYuan:
            return td::BehaveType::Non;
        default:
            break;
    }
    // A missing map type is treated as All, which has no case here and so gives Defend.
    switch (mapType.value_or(td::MapType::All)) {
        case td::MapType::TuiTa:
        case td::MapType::PVP:
        case td::MapType::Trial:
        case td::MapType::PVPGuild:
            return td::BehaveType::Attack;
        case td::MapType::ZiYuan:
        case td::MapType::Rob:
        case td::MapType::Collect:
            // On the resource maps the behaviour depends on the kind of unit: a soldier gets
            // Collect, a monster UFO and a hero Defend.
            if (type == td::ActorType::Soldier) {
                return td::BehaveType::Collect;
            }
            return type == td::ActorType::Monster ? td::BehaveType::UFO : td::BehaveType::Defend;
        default:
            return td::BehaveType::Defend;
    }
}

void ActorManager::LogTime() const {
    engine::log::info("self:{},enemy:{}", m_vLogTime[0], m_vLogTime[1]);
}

// The registry of every actor of the running battle: creates actors by type and info id with
// the right class, tag, side and behave type; keeps them in three tag-ordered lists (own side,
// enemy side, neutral); updates them once per frame and unregisters and fades out those marked
// for removal; spreads path and enemy searches over frames by budget; answers lookups; puts new
// units on their map paths.
#pragma once

#include "app/GameControl.h"
#include "app/actor/ActorData.h"
#include "app/actor/ActorList.h"
#include "app/actor/EnemyIndex.h"
#include "app/utils/FormulaLinks.h"
#include "app/utils/constants/BattleEnums.h"
#include "app/utils/constants/GameEnums.h"
#include "engine/base/Types.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class ActorBase;
class Actor;
class Camp;
class Home;

class ActorManager : public GameControlSingleton<ActorManager, td::GameControlType::EnterMap> {
public:
    static constexpr int KEY_HERO = 1;
    static constexpr int uniqueKey = 2;
    static constexpr int MaxFindPathCount = 100;
    static constexpr int MaxFindEnemyCount = 100;

    /// A side's actors by tag (walked in tag order wherever the order is free).
    using ActorMap = ActorList;
    /// A refused unit waiting for a search: its tag and how many frame ends it has aged.
    struct WaitEntry {
        int tag = 0;
        int age = 0;
    };

    void Init();
    void ClearValue() override;

    /// Creates, registers and returns a new actor, or null (unknown monster id, no class).
    std::shared_ptr<ActorBase> CreateActor(td::ActorType type, std::optional<int> id = std::nullopt,
                                           bool isEnemy = false,
                                           const ActorData* record = nullptr);
    /// Puts `hero` under tag 1 in the own list, removing the previous hero.
    void SetHero(const std::shared_ptr<ActorBase>& hero);

    bool UpdateFindPathCount(int tag);
    void AddToWaitFindPathVec(int tag);
    bool UpdateFindEnemyCount(int tag);
    void AddToWaitFindEnemyVec(int tag);
    static bool _IsInWaitVec(const std::vector<WaitEntry>& queue, int tag);
    const std::vector<WaitEntry>& GetWaitFindPathVec() const { return m_vWaitFindPathVec; }
    const std::vector<WaitEntry>& GetWaitFindEnemyVec() const { return m_vWaitFindEnemyVec; }
    int GetFindPathCount() const { return m_iFindPathCount; }
    int GetFindEnemyCount() const { return m_iFindEnemyCount; }

    /// The frame step: budgets reset, live actors updated, the marked and those not on the map
    /// (an actor must be put on the map in the frame step it is created) unregistered and
    /// faded, the wait queues aged.
    void Update(float dt);
    void RemoveRelation(ActorBase* actor);
    void RemoveActor(ActorBase* actor);
    /// Fades the actor out (0.3 s) and takes it off the map; bases stay.
    static void FadeOutActorAndRemove(ActorBase* actor);
    void ChangeActorGroup(ActorBase* actor, td::GroupType side);

    Camp* FindCamp(int slotIndex) const;
    Home* FindHome(bool isEnemy = false) const;
    /// Without a flag the enemy list first, then the own list; neutral actors are never found.
    ActorBase* FindActorByTag(std::optional<int> tag, std::optional<bool> isEnemy = std::nullopt) const;
    ActorBase* FindActorById(int id, std::optional<bool> isEnemy = std::nullopt) const;
    std::vector<ActorBase*> FindActorByFunc(const std::function<bool(ActorBase*)>& predicate,
                                            std::optional<bool> isEnemy = std::nullopt) const;

    void CreateActorPathById(Actor* actor, int pathId, bool reverse,
                             std::optional<engine::Vec2> bornPos = std::nullopt);
    void CreateActorPath(Actor* actor, const engine::Vec2& bornPos, const engine::Vec2& targetPos);
    /// The soldier of the barracks in `slotIndex`, sent toward the touched (world) point.
    std::shared_ptr<Actor> CreateActorForCamp(int slotIndex, const engine::Vec2& touchedPoint);

    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }
    const ActorMap& GetSelfVec() const { return m_SelfVec; }
    const ActorMap& GetEnemyVec() const { return m_EnemyVec; }
    const ActorMap& GetNeutralityVec() const { return m_NeutralityVec; }
    /// A copy of a list to walk while the registry may change.
    static std::vector<std::pair<int, std::shared_ptr<ActorBase>>> Snapshot(const ActorMap& side);
    /// Builds the cell indexes of the own and the enemy list; the enemy searches read them
    /// until EndIndexedSearches. Each update pass does so around its actors' updates.
    void BeginIndexedSearches();
    void EndIndexedSearches();
    /// The cell index of the own or the enemy list while indexed searches run, else null (a
    /// search then walks the list).
    const EnemyIndex* GetIndexOf(const ActorMap& side) const;
    /// Keeps the index in step with an actor that moved during the pass.
    void OnActorMoved(ActorBase* actor);

    bool IsAllSideDead(bool isEnemy) const;
    static bool IsCreature(const ActorBase* actor);
    bool IsAllEnemyDeadExceptBoss() const;
    static td::BehaveType GetBehaveType(std::optional<td::MapType> mapType, td::ActorType type);
    void LogTime() const;

private:
    friend class GameControlSingleton<ActorManager, td::GameControlType::EnterMap>;
    ActorManager();

    /// The shared formulas' view of the registry.
    class Lookup : public td::ActorLookup {
    public:
        explicit Lookup(const ActorManager& owner) : m_owner(owner) {}
        td::Damageable* FindActorByTag(int tag) const override;

    private:
        const ActorManager& m_owner;
    };

    bool _Grant(int& count, std::vector<WaitEntry>& queue, int limit, int tag);
    static void _Age(std::vector<WaitEntry>& queue, int count, int limit);
    ActorMap& _ListOf(std::optional<td::GroupType> side);
    std::shared_ptr<ActorBase> _MakeActor(td::ActorType type, int id, bool isEnemy,
                                          const ActorData* record);

    bool m_bPause = false;
    int m_iUniqueKey = uniqueKey;
    ActorMap m_SelfVec;
    ActorMap m_EnemyVec;
    ActorMap m_NeutralityVec;
    int m_iFindPathCount = 0;
    std::vector<WaitEntry> m_vWaitFindPathVec;
    int m_iFindEnemyCount = 0;
    std::vector<WaitEntry> m_vWaitFindEnemyVec;
    std::array<double, 3> m_vLogTime{0, 0, 0};
    std::vector<std::pair<int, std::shared_ptr<ActorBase>>> m_vPassActors;  ///< the pass's walk
    uint64_t m_iPass = 0;  ///< number of the update pass, so no actor is updated twice in one
    EnemyIndex m_selfIndex;     ///< of m_SelfVec, built at the start of each update pass
    EnemyIndex m_enemyIndex;    ///< of m_EnemyVec
    bool m_bIndexLive = false;  ///< an update pass runs and keeps the indexes
    Lookup m_lookup{*this};
};

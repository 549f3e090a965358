// Every buff of the battle, held under its actor's tag and its type (oldest first), with the
// rules that add, refuse, replace and end them. Ending a buff is always a mark that the next
// update pass carries out: until then the buff is held and counted by every reader.
#pragma once

#include "app/GameControl.h"
#include "app/buff/BuffBase.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class BuffManager : public GameControlSingleton<BuffManager, td::GameControlType::EnterMap> {
public:
    using BuffList = std::vector<std::shared_ptr<BuffBase>>;
    using BuffsOfActor = std::map<td::BuffType, BuffList>;

    /// Forgets every held buff without running any exit, and ends the pause.
    void ClearValue() override;

    /// Builds, enters and holds the buff `id` on the actor and returns it; null when refused
    /// (no record, dead actor, an actor kind that takes no such buff, no type record, a
    /// rejecting buff held). `iActorObjectTag` binds meat-shield and taunted buffs to that
    /// actor; `bIgnoreActorType` skips the actor-kind test.
    std::shared_ptr<BuffBase> AddBuff(ActorBase* actor, int id,
                                      std::function<void()> callBackFunc = {},
                                      std::optional<int> iActorObjectTag = std::nullopt,
                                      bool bIgnoreActorType = false);
    /// Marks every held buff of that id on the actor (nothing for an unknown id or a dead
    /// actor; a call without an actor is refused with a log line).
    void RemoveActorBuff(ActorBase* actor, int id);
    /// Marks every buff held under the tag.
    void RemoveBuffByTag(int tag);
    /// The actor's buffs by type, the live storage (readers never change it); empty when none.
    const BuffsOfActor& GetBuffByTag(int tag) const;
    /// True when the buff may be added, after marking the buffs it ends (of the types the new
    /// type removes, and of its own id).
    bool CheckCanAdd(int id, td::BuffType type, ActorBase* actor);

    /// One pass: marked buffs leave, the others count their time and act.
    void Update(float dt);
    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }

private:
    friend class GameControlSingleton<BuffManager, td::GameControlType::EnterMap>;
    BuffManager();

    /// The actor-kind test: towers and bases take no buff, a boss no harmful one.
    bool _CheckCanAddToActor(int id, ActorBase* actor) const;
    /// Whether the buff is harmful by its type's rule (and the sign of its first value).
    bool _CheckIsDebuff(int id) const;
    /// The object of the class the buff's type selects.
    static std::shared_ptr<BuffBase> _MakeBuff(ActorBase* actor, const BuffInfo& info,
                                               std::function<void()> callBackFunc,
                                               std::optional<int> objectTag);
    /// Takes a marked buff out of its list, then runs its exit.
    void RemoveBuff(const std::shared_ptr<BuffBase>& buff);

    /// The shared formulas' view of the held buffs.
    class Lookup : public td::BuffLookup {
    public:
        explicit Lookup(const BuffManager& owner) : m_owner(owner) {}
        td::BuffsByType GetBuffByTag(int tag) const override;

    private:
        const BuffManager& m_owner;
    };

    std::map<int, BuffsOfActor> m_Buffs;
    bool m_bPause = false;
    /// The buffs one pass walks, in walking order (kept to spare the allocation).
    std::vector<std::shared_ptr<BuffBase>> m_vPass;
    uint64_t m_iGeneration = 0;  ///< counts resets, so a pass stops when one happens within it
    Lookup m_lookup{*this};
};

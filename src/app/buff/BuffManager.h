// Every buff of the battle, held under its actor's tag and its type (oldest first), with the
// rules that add, refuse, replace and end them.
#pragma once

#include "app/GameControl.h"
#include "app/buff/BuffBase.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class BuffManager : public GameControlSingleton<BuffManager, td::GameControlType::EnterMap> {
public:
    using BuffList = std::vector<std::shared_ptr<BuffBase>>;
    using BuffsOfActor = std::map<td::BuffType, BuffList>;

    void ClearValue() override;

    /// Builds, enters and holds the buff `id` on the actor and returns it; null when refused.
    std::shared_ptr<BuffBase> AddBuff(ActorBase* actor, int id,
                                      std::function<void()> callBackFunc = {},
                                      std::optional<int> iActorObjectTag = std::nullopt,
                                      bool bIgnoreActorType = false);
    /// Marks every held buff of that id on the actor.
    void RemoveActorBuff(ActorBase* actor, int id);
    /// Marks every buff held under the tag.
    void RemoveBuffByTag(int tag);
    /// The actor's buffs by type, the live storage (readers never change it); empty when none.
    const BuffsOfActor& GetBuffByTag(int tag) const;
    /// True when the buff may be added, after marking the buffs it ends.
    bool CheckCanAdd(int id, td::BuffType type, ActorBase* actor);

    void Update(float dt);
    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }

private:
    friend class GameControlSingleton<BuffManager, td::GameControlType::EnterMap>;
    BuffManager();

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
    Lookup m_lookup{*this};
};

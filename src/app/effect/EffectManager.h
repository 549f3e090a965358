// The battle's effects: creates them by id from the effect tables (the class by the entry's
// kind, the attributes by the attribute factory), keeps every one it made, steps them every
// battle frame and releases the ones flagged for removal. It also lists what an effect id needs
// loaded before a battle.
#pragma once

#include "app/GameControl.h"
#include "app/effect/EffectBase.h"
#include "engine/base/Types.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ActorBase;

class EffectManager : public GameControlSingleton<EffectManager, td::GameControlType::EnterMap> {
public:
    /// What an effect id needs loaded: its own file and those of its members and of the effects
    /// it creates (duplicates kept, the effect itself first), and the sounds it plays.
    struct EffectRes {
        struct Resource {
            td::EffectType type;
            std::string file;
        };
        std::vector<Resource> resources;
        std::vector<int> sounds;
    };

    /// Releases every kept effect (taking each off its parent quietly: no end callback, no
    /// EffectEnd) and lifts the pause; a missing entry is logged again once.
    void ClearValue() override;

    /// A new effect of entry `id` at `position`, kept by the manager and not yet attached;
    /// null when the id has no entry (logged once per id) or its kind has no class. With an
    /// owner the effect keeps its tag and a snapshot of its attack values; the caller sets what
    /// it needs and adds it to the map or to an actor.
    engine::Ptr<EffectBase> CreateEffect(int id, ActorBase* ownActor = nullptr,
                                         ActorBase* targetActor = nullptr,
                                         engine::Vec2 position = {});
    /// Appends one attribute per entry of `attrs` to the effect (a type without a class is
    /// skipped); also reprograms a live effect.
    void CreateAttribute(EffectBase* effect, const std::vector<AttributeInfo>& attrs);
    /// The attribute of one entry, or null for a type without a class.
    static std::shared_ptr<AttributeBase> BuildAttribute(EffectBase* effect,
                                                         const AttributeInfo& info);

    /// The first kept effect with that id (a flagged one included), or null.
    EffectBase* GetEffectById(int id) const;
    void RemoveEffect(EffectBase* effect);
    /// Flags every kept effect with that id.
    void RemoveEffectForID(int id);
    /// Every kept effect, in the order of creation (members before their owner).
    const std::vector<engine::Ptr<EffectBase>>& GetEffects() const { return m_vEffects; }

    /// Releases the flagged effects (and those left detached that wait for nobody), last to
    /// first, then steps the entered ones; effects made meanwhile are stepped in the same pass.
    void Update(float dt);
    void SetPause(bool pause) { m_bPause = pause; }
    bool IsPause() const { return m_bPause; }
    /// Lets go of every kept effect, each taken off its parent quietly.
    void ClearAllEffect();

    /// What `id` needs loaded (needs no manager and no battle). `fromId` is the entry it was
    /// reached from; a member that leads back to an entry on the way is not followed.
    static EffectRes GetEffectRes(int id, std::optional<int> fromId = std::nullopt);

    /// Called by an effect that enters the scene: one let go while detached is kept again.
    void KeepAgain(EffectBase* effect);

private:
    friend class GameControlSingleton<EffectManager, td::GameControlType::EnterMap>;
    EffectManager() = default;

    void Keep(const engine::Ptr<EffectBase>& effect);
    static bool IsToRelease(const EffectBase& effect);

    std::vector<engine::Ptr<EffectBase>> m_vEffects;
    bool m_bPause = false;
    unsigned m_iGeneration = 1;     ///< grows with each reset: effects of an earlier battle
    std::vector<int> m_vCreating;   ///< ids whose construction is under way (members)
    std::set<int> m_missingLogged;  ///< ids without entry logged in this battle
};

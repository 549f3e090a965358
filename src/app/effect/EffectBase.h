// An effect of the battle: a node made from one row of the effect tables, placed on the map or
// on an actor, that the effect manager keeps, steps and finally takes off the map.
#pragma once

#include "app/utils/FunctionUtils.h"
#include "app/utils/constants/ScriptEnums.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class ActorBase;
class SkillBase;
namespace native {
class CGameTileMap;
}

namespace td {
/// Depth kind of an effect (row key "zType").
enum class ZType : int { Top = 0, Bottom = 1, Y = 2 };
}  // namespace td

class EffectBase : public engine::Node {
public:
    EffectBase(int id, td::EffectType type);

    int GetID() const { return m_iID; }
    td::EffectType GetType() const { return m_eType; }
    /// The drawable (for the skeletal kind the native skeletal node), or null.
    engine::Node* GetContentNode() const { return m_pContentNode.get(); }
    td::ZType GetZType() const { return m_eZorderType; }

    /// One step of the effect's attributes; called by the effect manager.
    virtual void Update(float dt);

    /// Adds the effect to the battle map at the depth its row asks for.
    virtual void AddToMap(native::CGameTileMap* map, std::optional<int> zOrder = std::nullopt,
                          std::optional<int> tag = std::nullopt);
    /// Attaches it under the actor's bone named by the row, else "root", else the actor node.
    virtual void AddToActor(ActorBase* actor, std::optional<int> zOrder = std::nullopt,
                            std::optional<int> tag = std::nullopt);

    /// Marks the effect for removal (the manager takes it off in its next update) and tells the
    /// triggers (EffectEnd).
    virtual void SetRemove();
    bool IsRemove() const { return m_bRemove; }
    /// Whether the effect removes itself once its attributes are over (row key "overRemove").
    bool IsAutoRemove() const { return m_bAttrOverRemoveSelf; }
    /// Runs when the effect leaves the scene.
    void SetEndCallback(std::function<void()> callback) { m_endCallback = std::move(callback); }

    /// The tint and the scale factor for the actor that carries the effect, if the row has them.
    std::optional<engine::Color3B> GetActorColor() const { return m_pActorColor; }
    std::optional<double> GetActorScale() const { return m_pActorScale; }
    std::optional<std::string> GetBindingBone() const { return m_pBindingBone; }

    void SetSkill(std::shared_ptr<SkillBase> skill) { m_pSkill = std::move(skill); }
    const std::shared_ptr<SkillBase>& GetSkill() const { return m_pSkill; }
    void SetSelfActorParams(std::optional<td::ActorParams> params) { m_pActorParams = params; }
    const std::optional<td::ActorParams>& GetSelfActorParams() const { return m_pActorParams; }
    /// The owner and the target, looked up by tag at each call; null once gone.
    ActorBase* GetSelfActor() const;
    void SetSelfActorTag(std::optional<int> tag) { m_iSelfActorTag = tag; }
    /// Takes the actor's tag; null keeps the target as it was.
    void SetTargetActor(ActorBase* actor);
    ActorBase* GetTargetActor() const;

    void onExit() override;

protected:
    int m_iID;
    td::EffectType m_eType;
    engine::Ptr<engine::Node> m_pContentNode;
    std::optional<int> m_iSelfActorTag;
    std::optional<td::ActorParams> m_pActorParams;
    std::optional<int> m_iTargetActorTag;
    bool m_bAttrOverRemoveSelf = false;
    std::optional<std::string> m_pBindingBone;
    std::optional<engine::Color3B> m_pActorColor;
    std::optional<double> m_pActorScale;
    td::ZType m_eZorderType = td::ZType::Top;
    bool m_bRemove = false;
    std::function<void()> m_endCallback;
    std::shared_ptr<SkillBase> m_pSkill;
};

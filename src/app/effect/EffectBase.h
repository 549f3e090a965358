// An effect of the battle: a node made from one entry of the effect tables, placed on the map or
// on an actor, with one drawable content (made by its kind), member effects that travel with it
// and a chain of attributes that the effect manager steps every battle frame. Its user never
// deletes it: SetRemove flags it and the manager detaches and releases it at its next update.
// Owner and target are kept as tags and looked up again at each use.
#pragma once

#include "app/config/EffectConfig.h"
#include "app/effect/AttributeBase.h"
#include "app/effect/SkillObject.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/constants/ScriptEnums.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Node.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ActorBase;
class EffectBase;
namespace native {
class CGameTileMap;
}

/// One member effect and how it follows its owner.
struct EffectMember {
    engine::Ptr<EffectBase> effect;  ///< held until the owner releases its members
    int id = 0;
    bool noPos = false;     ///< does not follow the owner's movement
    bool noRotate = false;  ///< does not copy the owner's rotation
    int zorder = 0;         ///< offset from the owner's z-order
    std::optional<double> delayRemove;
    engine::Vec2 pos;  ///< offset from the owner's position at entry
};

class EffectBase : public engine::Node {
public:
    using ZType = td::ZType;

    /// Copies what the effect keeps from `entry`; the kinds then build the content and the
    /// members.
    EffectBase(std::optional<int> ownerTag, std::optional<int> targetTag, const EffectInfo& entry);
    /// An effect of that id and kind with the defaults of an entry and no owner or target.
    EffectBase(int id, td::EffectType type);
    ~EffectBase() override;

    /// Starts the chain and places the members (first entry only), refreshes the target point.
    void onEnter() override;
    /// Runs the end callback, then drops the attributes and releases the members.
    void onExit() override;

    /// One step of the chain; called by the effect manager for entered effects.
    virtual void Update(float dt);
    /// The remembered target point, refreshed from the target actor (a copy).
    engine::Vec2 UpdateTargetPos();

    // ---- attributes ---------------------------------------------------------------------------
    void AddAttribute(std::shared_ptr<AttributeBase> attribute);
    /// Takes every occurrence of the object out of the list.
    void RemoveAttribute(const AttributeBase* attribute);
    /// Marks the first attribute of that reported type removed (it gets no more steps).
    void RemoveAttributeByType(td::AttributeType type);
    /// The first attribute of that reported type (and tag, when given), or null.
    AttributeBase* GetAttributeByType(td::AttributeType type,
                                      std::optional<int> tag = std::nullopt) const;
    const std::vector<std::shared_ptr<AttributeBase>>& GetAttributes() const {
        return m_vAttributes;
    }
    void ClearAllAttribute();
    /// Every attribute was found over once (never cleared).
    bool IsAllAttributeOver() const { return m_bAllAttrOver; }
    /// Resets every attribute.
    void Reset();

    // ---- identity and entry values ------------------------------------------------------------
    int GetID() const { return m_iID; }
    td::EffectType GetType() const { return m_eType; }
    /// The drawable (for the skeletal kind the native skeletal node), or null.
    engine::Node* GetContentNode() const { return m_pContentNode.get(); }
    td::ZType GetZType() const { return m_eZorderType; }
    std::optional<std::string> GetBindingBone() const { return m_pBindingBone; }
    /// The tint and the scale factor for the actor that carries the effect, if the entry has them.
    std::optional<engine::Color3B> GetActorColor() const { return m_pActorColor; }
    std::optional<double> GetActorScale() const { return m_pActorScale; }

    // ---- removal ------------------------------------------------------------------------------
    /// Flags the effect for removal (the manager takes it off at its next update) and tells the
    /// triggers once (EffectEnd with the effect's id).
    virtual void SetRemove();
    bool IsRemove() const { return m_bRemove; }
    /// Whether the effect removes itself once its attributes are over (entry key "overRemove").
    bool IsAutoRemove() const { return m_bAttrOverRemoveSelf; }
    /// Runs when the effect leaves the scene.
    void SetEndCallback(std::function<void()> callback) { m_endCallback = std::move(callback); }
    void SetClickCallback(std::function<void()> callback) { m_clickCallback = std::move(callback); }
    /// Runs the click callback, when one is set.
    void OnClicked();

    // ---- owner, target, skill -----------------------------------------------------------------
    void SetSkill(std::shared_ptr<SkillObject> skill) { m_pSkill = std::move(skill); }
    const std::shared_ptr<SkillObject>& GetSkill() const { return m_pSkill; }
    void SetSelfActorParams(std::optional<td::ActorParams> params) { m_pActorParams = params; }
    const std::optional<td::ActorParams>& GetSelfActorParams() const { return m_pActorParams; }
    /// The owner and the target, looked up by tag at each call; null once gone.
    ActorBase* GetSelfActor() const;
    void SetSelfActorTag(std::optional<int> tag) { m_iSelfActorTag = tag; }
    std::optional<int> GetSelfActorTag() const { return m_iSelfActorTag; }
    /// Takes the actor's tag; null keeps the target as it was.
    void SetTargetActor(ActorBase* actor);
    ActorBase* GetTargetActor() const;
    std::optional<int> GetTargetActorTag() const { return m_iTargetActorTag; }

    // ---- placement ----------------------------------------------------------------------------
    /// Adds the effect to the battle map; without a z-order the depth kind gives it.
    virtual void AddToMap(native::CGameTileMap* map, std::optional<int> zOrder = std::nullopt,
                          std::optional<int> tag = std::nullopt);
    /// Attaches it under the actor's bone named by the entry, else "root", else the actor node.
    virtual void AddToActor(ActorBase* actor, std::optional<int> zOrder = std::nullopt,
                            std::optional<int> tag = std::nullopt);
    /// Creates the member effects of an entry (each kind's constructor calls it once).
    void AddMembers(const std::vector<MemberInfo>& members);
    /// Flags the members (after their delay) and lets them go.
    void RemoveMembers();
    const std::vector<EffectMember>& GetMembers() const { return m_vMembers; }

    /// The node's box in its parent's space; the kinds with content give the content's box in
    /// the effect's own space.
    virtual engine::Rect GetBoundingBox() const;
    /// (1, 1) here; the kinds with content give its size.
    virtual engine::Size GetContentSize() const;
    /// Unit vector of the last movement the attributes made.
    engine::Vec2 GetDirection() const { return m_direction; }
    bool IsEntered() const { return m_bIsEntered; }

    /// Scale and rotation of an effect go through these, so that a particle effect can hand
    /// them to its particles (call them on the effect, not on a plain Node pointer to it).
    using engine::Node::setScale;
    virtual void setScale(float scale) { engine::Node::setScale(scale); }
    virtual void setRotation(float degrees) { engine::Node::setRotation(degrees); }
    /// A member whose owner left: a particle effect stops emitting (its particles live on).
    virtual void StopEmitting() {}

    /// The looping sound that the effect started (its StopSound attribute stops it).
    void SetSound(std::optional<engine::AudioHandle> sound) { m_pSound = sound; }
    std::optional<engine::AudioHandle> GetSound() const { return m_pSound; }

    /// Leaves without a trace (the manager's reset): no callbacks, no events, off its parent.
    virtual void Discard();

protected:
    engine::Ptr<engine::Node> m_pContentNode;
    std::optional<int> m_iSelfActorTag;
    std::optional<td::ActorParams> m_pActorParams;
    std::optional<int> m_iTargetActorTag;
    int m_iID;
    td::EffectType m_eType;
    bool m_bAttrOverRemoveSelf = false;
    std::optional<std::string> m_pBindingBone;
    std::optional<engine::Color3B> m_pActorColor;
    std::optional<double> m_pActorScale;
    td::ZType m_eZorderType = td::ZType::Top;
    bool m_bRemove = false;
    bool m_bAllAttrOver = false;
    std::optional<engine::Vec2> m_targetActorPos;
    engine::Vec2 m_direction;
    bool m_bIsEntered = false;
    std::function<void()> m_endCallback;
    std::function<void()> m_clickCallback;
    std::vector<std::shared_ptr<AttributeBase>> m_vAttributes;
    std::vector<EffectMember> m_vMembers;
    std::shared_ptr<SkillObject> m_pSkill;
    std::optional<engine::AudioHandle> m_pSound;

private:
    friend class EffectManager;
    unsigned m_iAttributeListVersion = 0;  ///< grows when the list is emptied
    // The manager's hold: the battle (the manager's generation) the effect was made in, and
    // whether the manager's list holds it now; an effect let go while detached from the scene
    // is kept again when it re-enters.
    unsigned m_iGeneration = 0;
    bool m_bKept = false;
};

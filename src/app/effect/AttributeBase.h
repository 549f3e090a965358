// One link of an effect's chain of attributes (motion, animation, damage, sound, taps...). The
// effect starts its attributes in list order and steps every started one each frame; each
// attribute decides by its timeNext when the next one may start: 0 at its start, a positive
// time once that much of its stepped time has passed, -1 when it reports over. Any other
// negative value holds the rest of the chain for good.
#pragma once

#include "app/utils/constants/ScriptEnums.h"

#include <memory>
#include <optional>

class EffectBase;

class AttributeBase : public std::enable_shared_from_this<AttributeBase> {
public:
    /// `type` is the type the class reports; `effect` owns the attribute.
    AttributeBase(td::AttributeType type, EffectBase* effect, double timeNext);
    virtual ~AttributeBase() = default;
    AttributeBase(const AttributeBase&) = delete;
    AttributeBase& operator=(const AttributeBase&) = delete;

    /// Started; releases the next attribute at once when timeNext is 0.
    virtual void Active();
    /// Counts the stepped time towards a positive timeNext; nothing before the start.
    virtual void Update(float dt);
    /// Finished its work; releases the next attribute when timeNext is -1.
    virtual void SetOver();
    /// Not started and not over again, time counted from 0; a release stays.
    virtual void Reset();

    bool IsActive() const { return m_bActive; }
    bool IsOver() const { return m_bOver; }
    bool IsExecuteNextAttribute() const { return m_bExecuteNextAttribute; }
    /// Removed: the effect gives it no more steps (it still counts in the chain).
    bool IsRemove() const { return m_isRemove; }
    void SetRemove(bool remove) { m_isRemove = remove; }

    td::AttributeType GetType() const { return m_eType; }
    /// A label that code looks for after creation (0 for none).
    void SetTag(std::optional<int> tag) { m_iTag = tag.value_or(0); }
    int GetTag() const { return m_iTag; }
    double GetNextAttributeTime() const { return m_fNextAttributeTime; }
    EffectBase* GetEffect() const { return m_pEffect; }

protected:
    td::AttributeType m_eType;
    int m_iTag = 0;
    bool m_bActive = false;
    bool m_bOver = false;
    EffectBase* m_pEffect;                 ///< the owner; it outlives its attributes' steps
    double m_fNextAttributeStartTime = 0;  ///< stepped time since the start
    double m_fNextAttributeTime;
    bool m_bExecuteNextAttribute = false;
    bool m_isRemove = false;
};

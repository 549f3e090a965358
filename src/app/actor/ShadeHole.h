// An area of the battle map. A resource hole holds one kind of resource that collecting soldiers
// load at the end of their path, and shows what it holds; a cave holds nothing. Own units in a
// force, ammo, crystal or oil hole, and units of both sides in a cave, get an area buff for as
// long as they stay.
#pragma once

#include "app/actor/ActorBase.h"
#include "app/actor/ActorManager.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class BuffBase;

class ShadeHole : public ActorBase {
public:
    /// The area buff of holes and caves.
    static constexpr int kAreaBuff = 3;

    ShadeHole();

    void onEnter() override;
    /// Runs once on entering the map: the tip.
    virtual void Init();
    void Update(float dt) override;
    /// Gives the area buff to the units of the list that are inside and ends it for those that
    /// have left; returns how many non-hero units are inside (dead ones too).
    int Detection(const ActorManager::ActorMap& units);

    /// What the area holds: the amount one collection loads (a capture point: one yield) and,
    /// for a capture point, the total it can yield.
    void SetResource(td::ResourceType type, double singleNum, double maxNum = 0) {
        m_eResource = type;
        m_iSingleNum = singleNum;
        m_iMaxNum = maxNum;
    }
    void SetCapturetime(double seconds) { m_fCaptureTime = seconds; }
    td::ResourceType GetResourceType() const { return m_eResource; }
    double GetSingleNum() const { return m_iSingleNum; }
    double GetMaxNum() const { return m_iMaxNum; }
    /// Whether a map point lies in the area (edges included).
    virtual bool IsInArea(const engine::Vec2& point) const;
    /// The tags of the units now inside that hold the area buff.
    std::set<int> GetUnitsInHole() const;
    engine::Node* GetTip() const { return m_tipSkeleton.get(); }

protected:
    ShadeHole(td::ActorType type, std::string skeleton) : ActorBase(type, std::move(skeleton)) {}

    virtual void ShowTip();
    /// The word the tip of a force, ammo, crystal or oil hole shows; empty for other kinds.
    std::string _GetResName() const;
    /// The item skeleton the tip of an event-item hole shows; empty for other kinds.
    std::string _GetResFile() const;
    /// Ends the buffs of units that were not in the lists walked since the last call.
    void _ForgetDeparted();

    td::ResourceType m_eResource = td::ResourceType::Non;
    double m_iSingleNum = 0;
    double m_iMaxNum = 0;
    double m_fCaptureTime = 0;
    double m_fCaptureSpaceTime = 0;
    std::map<int, std::weak_ptr<BuffBase>> m_inHole;  ///< unit tag to the buff it received
    std::set<int> m_seen;  ///< units met by the detections of the current frame
    engine::Ptr<engine::Node> m_tipSkeleton;
};

// A soldier of the player's troops (trained at a barracks, sent from the conveyor or placed
// before an arena or trial battle) or of the opposing side on arena maps. On resource, robbery
// and collect maps soldiers are carriers: they walk their path to a resource area, load there,
// walk back and hand the load in; one killed under load drops it as a pickup.
#pragma once

#include "app/actor/Actor.h"

#include <optional>
#include <string>
#include <utility>

class Soldier : public Actor {
public:
    /// Seconds a speech bubble stays.
    static constexpr float kSpeakTime = 3;

    /// `isEnemy` is not read: the registry sets the side.
    Soldier(const ActorData& record, bool isEnemy);

    void PlayEnterAni() override;
    /// A word the soldier says when it enters.
    void SetSpeakWord(std::string text) { m_strWord = std::move(text); }
    /// A speech bubble over the soldier for a few seconds.
    void Speak(const std::string& text);
    void InitState() override;
    double GetSpeed() const override;
    void OnDead(ActorBase* attacker) override;

    /// Loads the soldier (carriers only): a collect item as it is, a plain resource times the
    /// carry capacity. A soldier without capacity carries no plain resource.
    void SetCollectionRes(td::ResourceType type, double amount);
    /// The load; (Non, 0) when empty.
    std::pair<td::ResourceType, double> GetCollectionRes() const {
        return {m_eCollectionResType, m_iCollectionRes};
    }
    /// Empties the load and returns what was handed in; (Non, 0) when nothing was.
    std::pair<td::ResourceType, double> HandinCollectionRes();
    /// Takes over a dropped load and carries it back to the start of its path. False for a
    /// soldier that is not a carrier.
    bool PickupCollectionRes(td::ResourceType type, double amount);
    double GetCarryRes() const { return m_iCarryRes; }

    void ActiveFocus() override;
    void InactiveFocus() override;

protected:
    bool _IsCarrier() const { return GetBehaveType() == td::BehaveType::Collect; }
    void _DropLoad();

    td::ResourceType m_eCollectionResType = td::ResourceType::Non;
    double m_iCollectionRes = 0;
    double m_iCarryRes = 0;
    std::optional<std::string> m_strWord;
};

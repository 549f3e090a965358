// A soldier trained in a barracks or placed before the battle.
#pragma once

#include "app/actor/Actor.h"

#include <utility>

class Soldier : public Actor {
public:
    Soldier(const ActorData& record, bool isEnemy);
    void InitState() override;

    /// Loads what a resource hole gives (collecting soldiers).
    void SetCollectionRes(td::ResourceType type, double amount) {
        m_eCarryType = type;
        m_fCarryNum = amount;
    }
    /// The current load; (Non, 0) when empty.
    std::pair<td::ResourceType, double> GetCollectionRes() const {
        return {m_eCarryType, m_fCarryNum};
    }
    /// Takes over a dropped load and carries it back to the path start; false unless the
    /// soldier collects.
    bool PickupCollectionRes(td::ResourceType type, double amount);
    /// Hands the load in at the path start and carries nothing afterwards.
    std::pair<td::ResourceType, double> HandinCollectionRes() {
        auto load = std::make_pair(m_eCarryType, m_fCarryNum);
        m_eCarryType = td::ResourceType::Non;
        m_fCarryNum = 0;
        SetAttractRes(false);
        return load;
    }

protected:
    bool m_bIsEnemy;
    td::ResourceType m_eCarryType = td::ResourceType::Non;
    double m_fCarryNum = 0;
};

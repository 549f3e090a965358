// A resource hole: collecting soldiers load here.
#pragma once

#include "app/actor/ActorBase.h"

#include <optional>
#include <string>

class ShadeHole : public ActorBase {
public:
    ShadeHole();
    /// What a soldier loads here and how much per trip.
    td::ResourceType GetResourceType() const { return m_eResourceType; }
    double GetSingleNum() const { return m_fSingleNum; }
    void SetResource(td::ResourceType type, double single) {
        m_eResourceType = type;
        m_fSingleNum = single;
    }

protected:
    ShadeHole(td::ActorType type, std::string skeleton) : ActorBase(type, std::move(skeleton)) {}

    td::ResourceType m_eResourceType = td::ResourceType::Non;
    double m_fSingleNum = 0;
};

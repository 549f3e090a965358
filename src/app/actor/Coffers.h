// The vault of the robbed player on a rob map: a look and a name plate, nothing else.
#pragma once

#include "app/actor/ActorBase.h"

class Coffers : public ActorBase {
public:
    Coffers();
    /// The look and the robbed player's name plate (on a rob map only).
    void Init();
    /// The name plate, null when none is shown.
    engine::Node* GetNamePlate() const { return m_pNamePlate.get(); }

private:
    engine::Ptr<engine::Node> m_pNamePlate;
};

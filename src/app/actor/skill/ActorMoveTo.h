// A straight move of an actor to a point over a time, placed through the actor's own
// setPosition so that the battle's bookkeeping of where units stand follows (knock-backs,
// charges and dashes of skills).
#pragma once

#include "engine/action/Action.h"
#include "engine/base/Types.h"

namespace engine {
class Node;
}

class ActorMoveTo : public engine::ActionInterval {
public:
    ActorMoveTo(float duration, engine::Vec2 position)
        : ActionInterval(duration), m_end(position) {}
    static engine::Ptr<ActorMoveTo> create(float duration, engine::Vec2 position) {
        return engine::make<ActorMoveTo>(duration, position);
    }
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    engine::Vec2 m_start;
    engine::Vec2 m_end;
};

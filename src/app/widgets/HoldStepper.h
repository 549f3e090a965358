// The hold-to-step quantity of the level-up and item quantity dialogs: touching the add button
// sets the direction to +1, touching the minus button to -1, and the end of that touch, wherever
// the finger is lifted, sets it back to 0. One repeating timer of 0.1 s runs while the dialog is
// open (its first tick 0.1 s after Start); each tick applies one step in the held direction when
// the dialog allows it. A press released before the next tick changes nothing.
#pragma once

#include "engine/core/Node.h"

#include <functional>

namespace engine::ui {
class Widget;
}

class HoldStepper {
public:
    static constexpr float kTick = 0.1f;

    /// Whether a step of +1 or -1 may be applied now.
    using CanStep = std::function<bool(int step)>;
    using Step = std::function<void(int step)>;

    HoldStepper() = default;
    ~HoldStepper();
    HoldStepper(const HoldStepper&) = delete;
    HoldStepper& operator=(const HoldStepper&) = delete;

    /// The two buttons' touches set the hold direction (own handlers: not gated by the guide).
    void Wire(engine::ui::Widget* add, engine::ui::Widget* minus);
    /// Starts the repeating timer on the global scheduler (again: restarts it).
    void Start(CanStep canStep, Step step);
    /// Cancels the timer and lets go of the direction.
    void Stop();

    int GetDirection() const { return m_direction; }
    void SetDirection(int direction) { m_direction = direction; }
    bool IsRunning() const { return m_running; }

private:
    void Tick();

    int m_direction = 0;
    bool m_running = false;
    engine::TimerHandle m_timer{};
    CanStep m_canStep;
    Step m_step;
};

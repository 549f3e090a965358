/*
 * Turns a held button into repeated steps: touch handlers record a direction, and a scheduler
 * timer polls it and calls the owner's callbacks. Both sides meet in m_direction, so the touch
 * code applies no step itself. The handlers capture this, so the wired buttons must not deliver
 * touches after the stepper is destroyed.
 */
#include "app/widgets/HoldStepper.h"

#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Widget.h"

HoldStepper::~HoldStepper() {
    Stop();
}

void HoldStepper::Wire(engine::ui::Widget* add, engine::ui::Widget* minus) {
    const std::pair<engine::ui::Widget*, int> buttons[] = {{add, 1}, {minus, -1}};
    for (const auto& [button, direction] : buttons) {
        if (!button) {
            continue;
        }
        button->addTouchEventListener(
            [this, direction = direction](engine::ui::Widget*, engine::ui::TouchEventType type) {
                switch (type) {
                    case engine::ui::TouchEventType::Began:
                        m_direction = direction;
                        break;
                    case engine::ui::TouchEventType::Ended:
                    case engine::ui::TouchEventType::Canceled:
                        m_direction = 0;
                        break;
                    default:
                        break;
                }
            });
    }
}

void HoldStepper::Start(CanStep canStep, Step step) {
    // Cancels a running timer first, so a second Start cannot leave two timers stepping at double
    // rate.
    Stop();
    m_canStep = std::move(canStep);
    m_step = std::move(step);
    m_running = true;
    m_timer =
        engine::Director::getInstance()->getScheduler()->schedule([this](float) { Tick(); }, kTick);
}

void HoldStepper::Stop() {
    if (m_running) {
        if (auto* director = engine::Director::getInstanceIfExists()) {
            director->getScheduler()->unschedule(m_timer);
        }
    }
    m_running = false;
    m_timer = {};
    m_direction = 0;
}

void HoldStepper::Tick() {
    if (m_direction == 0 || !m_canStep || !m_step) {
        return;
    }
    // Kept in a local so that both callbacks receive the same step even if canStep changes the
    // direction.
    const int step = m_direction;
    if (m_canStep(step)) {
        m_step(step);
    }
}

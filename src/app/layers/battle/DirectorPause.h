// A dialog's own pause of the battle: the director pauses with its own-pause mark (so the
// scene's clock knows the dialog holds it) until the dialog resumes it; each at most once, so
// a dialog that never paused resumes nothing.
#pragma once

#include "engine/core/Director.h"

class DirectorPause {
public:
    void Pause() {
        if (m_paused) {
            return;
        }
        m_paused = true;
        engine::Director* director = engine::Director::getInstance();
        director->pause();
        director->setOwnPause(true);
    }
    void Resume() {
        if (!m_paused) {
            return;
        }
        m_paused = false;
        engine::Director* director = engine::Director::getInstance();
        director->resume();
        director->setOwnPause(false);
    }
    bool IsPaused() const { return m_paused; }

private:
    bool m_paused = false;
};

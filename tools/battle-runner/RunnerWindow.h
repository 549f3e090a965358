// The window a run can be watched in, at real speed (the battle runner's and the journey's).
#pragma once

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <memory>

namespace runner {

/// A window to watch the run in, at real speed.
class Window {
public:
    bool Open() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            engine::log::error("battle-runner: no display ({})", SDL_GetError());
            return false;
        }
        const engine::Size size = engine::Director::kDesignSize;
        m_window = SDL_CreateWindow("Korvat battle runner", SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, int(size.width), int(size.height),
                                    SDL_WINDOW_SHOWN);
        if (!m_window) {
            engine::log::error("battle-runner: cannot open a window ({})", SDL_GetError());
            SDL_Quit();
            return false;
        }
        m_renderer = engine::SdlRenderer::create(m_window);
        engine::useRenderer(m_renderer.get(), {24, 32, 40, 255});
        return true;
    }
    /// Polls the window; false once it is closed.
    bool Poll() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                return false;
            }
        }
        return true;
    }
    ~Window() {
        if (m_window) {
            engine::useRenderer(nullptr);
            m_renderer.reset();
            SDL_DestroyWindow(m_window);
            SDL_Quit();
        }
    }

private:
    SDL_Window* m_window = nullptr;
    std::unique_ptr<engine::SdlRenderer> m_renderer;
};

}  // namespace runner

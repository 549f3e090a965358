// The game's entry point: the game's entry road (GameEntry: start-up steps, then MyApp::run
// into the first scene), then the frame loop in an SDL window (1136 x 640, "Korvat") until it
// is closed, or, with no display, headless for three seconds.
#include "app/MyApp.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool displayAvailable() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        return false;
    }
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        return false;
    }
#endif
    return SDL_Init(SDL_INIT_VIDEO) == 0;
}

void runHeadless(engine::Director* director, double seconds) {
    engine::log::info("no display: running headless for {} seconds", seconds);
    const double start = engine::steadyClock().now();
    while (engine::steadyClock().now() - start < seconds && !director->isEnded()) {
        director->stepWithClock();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
}

int runWindowed(engine::Director* director) {
    const engine::Size size = engine::Director::kDesignSize;
    SDL_Window* window = SDL_CreateWindow(
        "Korvat", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(size.width),
        static_cast<int>(size.height), SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        engine::log::warn("cannot open a window ({})", SDL_GetError());
        SDL_Quit();
        runHeadless(director, 3.0);
        return 0;
    }
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    engine::log::info("window open: {}x{}", size.width, size.height);
    while (!director->isEnded()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                director->end();
            } else if (e.type == SDL_WINDOWEVENT &&
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                director->setFrameSize(
                    {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
            }
        }
        director->stepWithClock();
        if (sdl) {
            SDL_SetRenderDrawColor(sdl, 24, 32, 40, 255);
            SDL_RenderClear(sdl);
            SDL_RenderPresent(sdl);
        } else {
            SDL_Delay(16);
        }
    }
    if (sdl) {
        SDL_DestroyRenderer(sdl);
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    engine::log::info("korvat: starting");
    GameEntry();  // the start-up road of the game, into its first scene
    engine::Director* director = engine::Director::getInstance();
    int rc = 0;
    if (displayAvailable()) {
        rc = runWindowed(director);
    } else {
        runHeadless(director, 3.0);
    }
    engine::Director::reset();
    engine::log::info("korvat: done");
    return rc;
}

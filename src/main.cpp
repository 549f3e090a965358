// The game's entry point: the game's entry road (GameEntry: start-up steps, then MyApp::run
// into the first scene), then the frame loop in an SDL window (1136 x 640, "Korvat") until it
// is closed, or, with no display, headless for three seconds; SIGTERM and SIGINT end either
// loop as closing does. The developer switch --editor opens the map editor in place of the
// first scene; --update runs the hot update before the login; --chat shows the chat bar over
// the home scene.
#include "app/AppConfig.h"
#include "app/MyApp.h"
#include "app/layers/chat/ChatDlg.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Clock.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/Log.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/TextField.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

/// Feeds SDL input to the dispatcher: the mouse is touch 0, fingers are touches 1.., Escape and
/// the Android back key are the back key.
void dispatchInput(engine::Director* director, const SDL_Event& e) {
    engine::EventDispatcher* d = director->getEventDispatcher();
    auto mouse = [&](int x, int y) {
        return director->convertToGL({static_cast<float>(x), static_cast<float>(y)});
    };
    auto finger = [&](float x, float y) {
        engine::Size s = director->getFrameSize();
        return director->convertToGL({x * s.width, y * s.height});
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                d->dispatchTouchBegan(0, mouse(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if ((e.motion.state & SDL_BUTTON_LMASK) && e.motion.which != SDL_TOUCH_MOUSEID) {
                d->dispatchTouchMoved(0, mouse(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                d->dispatchTouchEnded(0, mouse(e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            d->dispatchTouchBegan(1 + static_cast<int>(e.tfinger.fingerId),
                                  finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            d->dispatchTouchMoved(1 + static_cast<int>(e.tfinger.fingerId),
                                  finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            d->dispatchTouchEnded(1 + static_cast<int>(e.tfinger.fingerId),
                                  finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                if (e.type == SDL_KEYDOWN) {
                    d->dispatchKeyPressed(engine::KeyCode::Back);
                } else {
                    d->dispatchKeyReleased(engine::KeyCode::Back);
                }
            }
            break;
        default:
            break;
    }
}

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
    while (engine::steadyClock().now() - start < seconds && !director->isEnded() &&
           !engine::stopRequested()) {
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
    auto renderer = engine::SdlRenderer::create(window);
    engine::useRenderer(renderer.get(), {24, 32, 40, 255});
    engine::log::info("window open: {}x{}", size.width, size.height);
    while (!director->isEnded() && !engine::stopRequested()) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                director->end();
            } else if (e.type == SDL_WINDOWEVENT &&
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                director->setFrameSize(
                    {static_cast<float>(e.window.data1), static_cast<float>(e.window.data2)});
            } else {
                engine::ui::TextField::handleSdlEvent(e);  // typing reaches the focused field
                dispatchInput(director, e);
            }
        }
        director->stepWithClock();
        if (!renderer) {
            SDL_Delay(16);
        }
    }
    engine::useRenderer(nullptr);
    renderer.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

/// The settings of whoever starts the game: the login server's address, the hot update
/// (--update, the update server's base URL, the file of the publisher's public key) and the
/// developer test account.
void readSettings(int argc, char** argv) {
    config::Settings& settings = config::GetSettings();
    for (int i = 1; i < argc; ++i) {
        settings.needUpdate = settings.needUpdate || std::strcmp(argv[i], "--update") == 0;
    }
    auto text = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    if (std::string url = text("KORVAT_SERVER_URL"); !url.empty()) {
        settings.loginServerUrl = url.ends_with('/') ? url : url + "/";
    }
    if (std::string url = text("KORVAT_UPDATE_URL"); !url.empty()) {
        settings.updateServerUrl = url;
    }
    if (std::string keyFile = text("KORVAT_UPDATE_KEY"); !keyFile.empty()) {
        std::ifstream in(keyFile, std::ios::binary);
        if (in) {
            settings.updatePublisherKeyPem.assign(std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>());
        } else {
            engine::log::warn("the update key file {} cannot be read", keyFile);
        }
    }
    settings.testAccountName = text("KORVAT_TEST_ACCOUNT");
    settings.testAccountPassword = text("KORVAT_TEST_PASSWORD");
}

}  // namespace

int main(int argc, char** argv) {
    engine::installStopSignals();  // before SDL, which then leaves them to us
    bool editor = false;
    bool chat = false;
    for (int i = 1; i < argc; ++i) {
        editor = editor || std::strcmp(argv[i], "--editor") == 0;
        chat = chat || std::strcmp(argv[i], "--chat") == 0;
    }
    readSettings(argc, argv);
    engine::log::info("korvat: starting");
    engine::Director* director = engine::Director::getInstance();
    engine::EngineSetup setup;
    setup.generatedResources = TD_GENERATED_RES_DIR;
    if (const char* dataDir = std::getenv("KORVAT_DATA_DIR")) {
        setup.writablePath = dataDir;  // a setting; else the per-user data folder
    }
    engine::installEngineServices(setup);
    GameEntry();  // the start-up road of the game, into its first scene
    if (chat) {
        InstallDeveloperChat();
    }
    if (editor) {
        MyApp::EnterScene("EditorScene");
    }
    int rc = 0;
    if (displayAvailable()) {
        rc = runWindowed(director);
    } else {
        runHeadless(director, 3.0);
    }
    engine::shutdownEngineServices();
    engine::Director::reset();
    if (const int signal = engine::stopSignal()) {
        engine::log::info("korvat: stopped by signal {}", signal);
        rc = 128 + signal;
    }
    engine::log::info("korvat: done");
    engine::log::flush();
    return rc;
}

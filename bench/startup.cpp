// The game's start-up, headless, against a local game server in this process on loopback:
// - BM_LaunchToLoginFrame: the start-up steps and the game's start to the login scene's first
//   frame (aim: under 1 s), and "ratio", that time over one sized read of each file it read
//   (aim: 3 or less), measured in turn;
// - BM_JoinToHomeFrame: from the join reply to the home scene's first frame (the initial loads,
//   the enter button's scene change, the home screen built; aim: under 1 s), and "ratio" as
//   above for the files read meanwhile;
// - BM_OpenHomeDialog: a dialog of the home scene opened from its layout (aim: within one
//   16.7 ms frame).
#include "app/GameControl.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/NoticeDlg.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/LoginScene.h"
#include "app/scenes/MainMenuScene.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"

#include "InTurn.h"
#include "LocalServer.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kPassword = "startup";
constexpr float kDt = 1.f / 60;

using Clock = std::chrono::steady_clock;

/// The files read whole while it is on, with their sizes.
class ReadLog {
public:
    ReadLog() {
        engine::FileUtils::getInstance().setReadObserver(
            [this](const std::string& path, std::size_t bytes) {
                std::lock_guard lock(m_mutex);
                if (m_on) {
                    m_paths.push_back(path);
                    m_bytes += bytes;
                }
            });
    }
    ~ReadLog() { engine::FileUtils::getInstance().setReadObserver({}); }
    void Start() {
        std::lock_guard lock(m_mutex);
        m_paths.clear();
        m_bytes = 0;
        m_on = true;
    }
    void Stop() {
        std::lock_guard lock(m_mutex);
        m_on = false;
    }
    std::vector<std::string> Paths() const {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }
    std::size_t Bytes() const {
        std::lock_guard lock(m_mutex);
        return m_bytes;
    }

private:
    mutable std::mutex m_mutex;
    bool m_on = false;
    std::vector<std::string> m_paths;
    std::size_t m_bytes = 0;
};

/// The floor: each file's bytes into memory with one read of its size.
std::size_t ReadFiles(const std::vector<std::string>& paths, std::string& buffer) {
    std::size_t bytes = 0;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat info {};
        if (fd < 0 || ::fstat(fd, &info) != 0) {
            if (fd >= 0) {
                ::close(fd);
            }
            continue;
        }
        buffer.resize(static_cast<std::size_t>(info.st_size));
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        bytes += got > 0 ? static_cast<std::size_t>(got) : 0;
        ::close(fd);
        benchmark::DoNotOptimize(buffer.data());
    }
    return bytes;
}

bool Step(const std::function<bool()>& done, double seconds = 20) {
    const auto start = Clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(Clock::now() - start).count() > seconds) {
            return false;
        }
        engine::Director::getInstance()->mainLoop(kDt);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

template <typename T>
T* RunningAs() {
    return dynamic_cast<T*>(engine::Director::getInstance()->getRunningScene());
}

/// The login scene has every initial load and shows its notice before the enter button.
bool LoadsDone() {
    LoginScene* login = RunningAs<LoginScene>();
    if (!login) {
        return false;
    }
    for (const auto& child : login->getChildren()) {
        if (dynamic_cast<NoticeDlg*>(child.get())) {
            return true;
        }
    }
    return false;
}

/// Closes what the home screen greets with (a bounded number of times: a due sign-in comes back
/// as long as the player has not signed in).
void CloseDialogs() {
    for (int i = 0; i < 5 && !g_MC().IsAllModuleClose(); ++i) {
        g_MC().CloseTopModule();
    }
}

/// The engine with the shipped and generated resources, a local server with the starter
/// account, and the request layer pointed at it; once per program.
struct Game {
    Game() {
        engine::log::setLevel(engine::LogLevel::Error);
        folder = std::filesystem::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::EngineSetup setup;
        setup.generatedResources = TD_GENERATED_RES_DIR;
        setup.writablePath = folder.string();
        engine::installEngineServices(setup);
        engine::FileUtils::getInstance().addSearchPath(TD_SOURCE_DIR "/res/");
        engine::HttpClient::setInstance(nullptr);
        localserver::LocalServer::Options options;
        options.dataDir = (folder / "players").string();
        options.starterPassword = kPassword;
        server = std::make_unique<localserver::LocalServer>(options);
        ready = server->start();
        for (int group = 1; group <= 5; ++group) {
            GuideManager::GetInstance()->SaveGuideGroup(group);  // past the forced tutorial
        }
    }
    ~Game() {
        GameControl::Logout();
        engine::Director::reset();
        TDHttpRequest::resetInstance();
        engine::shutdownEngineServices();
        engine::HttpClient::setInstance(nullptr);
        server->stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    /// A start of the game as the program does it after its own start, to the login scene's
    /// first frame.
    void Launch() {
        GameControl::Logout();
        GameControl::ClearValueForType(td::GameControlType::ExitGame);
        GameControl::ClearRes();
        engine::Director::reset();
        TDHttpRequest::resetInstance();
        TDHttpRequest::Transport transport;
        transport.loginServerUrl = server->url();
        transport.timeoutSeconds = 10;
        TDHttpRequest::getInstance()->SetTransport(transport);
        MyApp::RunStartupSteps();
        MyApp app;
        app.run();
        engine::Director::getInstance()->mainLoop(kDt);
    }

    std::filesystem::path folder;
    std::unique_ptr<localserver::LocalServer> server;
    bool ready = false;
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_LaunchToLoginFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) {
        state.SkipWithError("the local server did not start");
        return;
    }
    ReadLog reads;
    reads.Start();
    game.Launch();
    reads.Stop();
    if (!RunningAs<LoginScene>()) {
        state.SkipWithError("no login scene");
        return;
    }
    const std::vector<std::string> paths = reads.Paths();
    std::string buffer;
    const InTurn times = timeInTurn(
        state, [&] { game.Launch(); }, [&] { benchmark::DoNotOptimize(ReadFiles(paths, buffer)); });
    state.counters["seconds"] = times.first;
    state.counters["ratio"] = times.ratio();
    state.counters["files"] = double(paths.size());
    state.counters["bytes"] = double(reads.Bytes());
}
BENCHMARK(BM_LaunchToLoginFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_JoinToHomeFrame(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) {
        state.SkipWithError("the local server did not start");
        return;
    }
    ReadLog reads;
    double joinToHome = 0;
    std::vector<std::string> paths;
    std::string buffer;
    double floor = 0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Launch();
        LoginScene* login = RunningAs<LoginScene>();
        if (!login || !Step([] { return RunningAs<LoginScene>()->GetLoginDlg() != nullptr; })) {
            state.SkipWithError("no account box");
            return;
        }
        std::optional<Clock::time_point> joined;
        auto handle = TDHttpRequest::getInstance()->registerCallback(
            td::RequestID::JoinGame,
            [&](const google::protobuf::Message&, const engine::Value&) {
                joined = Clock::now();
                reads.Start();
            });
        RunningAs<LoginScene>()->SendLoginRequest("player", kPassword);
        state.ResumeTiming();
        // The join reply, the initial loads, then the enter button's change of scene.
        const bool entered =
            Step([&] { return joined && LoadsDone(); }) &&
            (RunningAs<LoginScene>()->EnterGame(), Step([] {
                 return RunningAs<MainMenuScene>() != nullptr;
             }));
        engine::Director::getInstance()->mainLoop(kDt);  // the home scene's first frame
        const auto home = Clock::now();
        reads.Stop();
        state.PauseTiming();
        TDHttpRequest::getInstance()->unregisterCallback(td::RequestID::JoinGame, handle);
        if (!entered || !joined) {
            state.SkipWithError("the home scene did not come");
            return;
        }
        joinToHome += std::chrono::duration<double>(home - *joined).count();
        paths = reads.Paths();
        const auto readStart = Clock::now();
        benchmark::DoNotOptimize(ReadFiles(paths, buffer));
        floor += std::chrono::duration<double>(Clock::now() - readStart).count();
        ++runs;
        state.ResumeTiming();
    }
    state.counters["seconds"] = runs ? joinToHome / runs : 0;
    state.counters["ratio"] = floor > 0 ? joinToHome / floor : 0;
    state.counters["files"] = double(paths.size());
}
BENCHMARK(BM_JoinToHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenHomeDialog(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.ready) {
        state.SkipWithError("the local server did not start");
        return;
    }
    game.Launch();
    RegisterGameModules();
    engine::Ptr<MainMenuScene> home = MainMenuScene::create();
    engine::Director::getInstance()->replaceScene(home);
    Step([&] { return home->DidEnter(); });
    CloseDialogs();
    for (auto _ : state) {
        g_MC().OpenModule(td::UIModule::Strengthen);
        engine::Director::getInstance()->mainLoop(kDt);
        state.PauseTiming();
        CloseDialogs();
        engine::Director::getInstance()->mainLoop(kDt);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHomeDialog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

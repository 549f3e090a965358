#include "app/MyApp.h"

#include "app/AppConfig.h"
#include "app/GameControl.h"
#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/actor/BuildingLinks.h"
#include "app/data/ClientLinks.h"
#include "app/info/InfoManagers.h"
#include "app/layers/ModuleRegistry.h"
#include "app/net/InfoRequestBridge.h"
#include "app/net/NetLinks.h"
#include "app/net/TDHttpRequest.h"
#include "app/scenes/SceneRegistry.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LocalDataUtil.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/UpdateUtil.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/platform/WallClock.h"
#include "native/ZGameControl.h"

#include <execinfo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <map>

// The engine draws at the design size the start-up configuration names.
static_assert(engine::Director::kDesignSize.width == config::CONFIG_SCREEN_WIDTH &&
              engine::Director::kDesignSize.height == config::CONFIG_SCREEN_HEIGHT);

namespace {

std::map<std::string, MyApp::SceneFactory>& sceneFactories() {
    static std::map<std::string, MyApp::SceneFactory> factories;
    return factories;
}

void addResourceFolder(const std::string& folder) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    if (std::find(paths.begin(), paths.end(), folder) == paths.end()) {
        files.addSearchPath(folder);
    }
}

/// Files the hot update put in force win over the packaged ones; a commit a stop broke off is
/// finished first, so the game never starts on a mix of old and new files.
void useUpdateFolder() {
    Launcher::finishInterruptedCommit(Launcher::updatePath());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    if (std::find(paths.begin(), paths.end(), Launcher::updatePath()) == paths.end()) {
        files.addSearchPath(Launcher::updatePath(), true);
    }
}

struct StartupStep {
    const char* name;
    void (*load)();  ///< nullptr: the service does its work when first used
};

/// Connects the services that know each other only through links: the native reset, and the
/// request layer's and the player-side managers' toasts, texts and popups.
void linkServices() {
    GameControl::GetLinks().nativeReset = [](td::GameControlType level) {
        native::ZGameControl::ClearValueForType(td::toInt(level));
    };
    NetLinks& net = NetLinks::Get();
    net.alertErrorMsg = [](int code) { td::alertErrorMsg(code); };
    net.alertDebug = [](const std::string& text) { td::alertDebug(text); };
    net.getBy = [](const std::string& code) { return g_LM().getBy(code); };
    net.getWayOut = [] { return GameDataManager::GetInstance()->GetResultWayOut(); };
    // The vault and the towers of a rob battle show the robbed player of the rob record.
    BuildingLinks::Get().robOpponent = []() -> std::optional<RobOpponent> {
        GameDataManager* battle = GameDataManager::GetInstance();
        const std::optional<RobData>& rob = battle->GetRobData();
        if (!rob || !battle->IsMapTypeOneOf({td::MapType::Rob})) {
            return std::nullopt;
        }
        return RobOpponent{rob->name, rob->level};
    };
    ClientLinks& client = ClientLinks::Get();
    client.showToast = [](const std::string& code) { td::alert(g_LM().getBy(code)); };
    client.alertDebug = [](const std::string& text) { td::alertDebug(text); };
    client.showItemPopup = [](const std::map<int, int>& items) {
        InformationManager::GetInstance()->ShowInfoDlg({td::ShowInfo::Item, items, 0});
    };
    client.showHonorPopup = [](int rankId) {
        InformationManager::GetInstance()->ShowInfoDlg({td::ShowInfo::Honor, {}, rankId});
    };
    net.addAchievementText = [](int id) { InformationManager::GetInstance()->addAchievementText(id); };
    GuideManager::InstallLinks();
    RegisterGameScenes();
    RegisterGameModules();
}

/// The module router and what it brings up with it: the player model and the request layer.
/// The info managers' requests go through the request layer, so their bridge comes first; the
/// info managers come last, so that nothing ever asks their tables before they are loaded.
void startModuleControl() {
    linkServices();
    g_MC();
    InstallInfoRequestBridge();
    UserDataManager::GetInstance();
    TDHttpRequest::getInstance();
    BringUpInfoManagers();
}

// The shared services in the order the game brings them up.
const StartupStep kStartupSteps[] = {
    {"UpdateUtil", nullptr},              // hot-update settings, read by the login scene
    {"ConstantUtils", nullptr},           // the td table is compiled in
    {"FunctionUtils", nullptr},           // formulas, events, table literals, time functions
    {"UIUtils", nullptr},                 // UI constants and functions
    {"LanguageManager", [] { g_LM(); }},  // g_LM: loads "Config/strings.csv"
    {"MathUtils", nullptr},               // geometry
    {"LocalDataUtil", [] { g_LD(); }},
    {"SoundUtil", [] { G_SoundUtil(); }},  // the sound table and the stored switches
    {"PlatformUtils", [] { pu(); }},       // the phone bridge
    {"ModuleControl", startModuleControl},
    {"WallClock", nullptr},  // sub-second wall clock: engine::WallClock
};

void onTerminate() {
    std::string message = "the program was ended";
    if (std::exception_ptr current = std::current_exception()) {
        try {
            std::rethrow_exception(current);
        } catch (const std::exception& e) {
            message = e.what();
        } catch (...) {
            message = "an exception of unknown type";
        }
    }
    __G__TRACKBACK__(message);
    std::abort();
}

}  // namespace

void MyApp::run() {
    addResourceFolder("res/");
    td::SeedRandom(static_cast<std::uint32_t>(
        static_cast<std::int64_t>(std::floor(engine::WallClock::get().now()))));
    // Premultiplied alpha of PVR images does not apply: the game ships no PVR images.
    g_LM().Init();
    if (!EnterScene("LoginScene")) {
        // Until the login scene exists the game runs an empty scene, so the loop has a scene.
        engine::log::warn("start-up: no login scene yet; running an empty scene");
        engine::Director::getInstance()->runWithScene(engine::Scene::create());
    }
}

void MyApp::exit() {
    GameControl::ClearValueForType(td::GameControlType::ExitGame);
    engine::Director::getInstance()->end();
}

void MyApp::RestartGame() {
    engine::log::info("start-up: the game starts again on the files now in force");
    GameControl::ClearValueForType(td::GameControlType::ExitGame);
    GameControl::ClearRes();
    useUpdateFolder();
    MyApp app;
    app.run();
}

void MyApp::RegisterScene(const std::string& name, SceneFactory factory) {
    sceneFactories()[name] = std::move(factory);
}

MyApp::SceneFactory MyApp::GetSceneFactory(const std::string& name) {
    auto found = sceneFactories().find(name);
    return found == sceneFactories().end() ? SceneFactory() : found->second;
}

bool MyApp::HasScene(const std::string& name) {
    auto found = sceneFactories().find(name);
    return found != sceneFactories().end() && found->second;
}

engine::Ptr<engine::Scene> MyApp::CreateScene(const std::string& name, const engine::Value& args) {
    auto found = sceneFactories().find(name);
    engine::Ptr<engine::Scene> scene;
    if (found != sceneFactories().end() && found->second) {
        scene = found->second(args);
    }
    if (!scene) {
        engine::log::warn("scenes: no scene named \"{}\"", name);
    }
    return scene;
}

bool MyApp::EnterScene(const std::string& name, const engine::Value& args) {
    engine::Ptr<engine::Scene> scene = CreateScene(name, args);
    if (!scene) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene()) {
        director->replaceScene(scene);
    } else {
        director->runWithScene(scene);
    }
    return true;
}

const std::vector<std::string>& MyApp::GetStartupStepNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const StartupStep& step : kStartupSteps) {
            list.emplace_back(step.name);
        }
        return list;
    }();
    return names;
}

void MyApp::RunStartupSteps() {
    for (const StartupStep& step : kStartupSteps) {
        engine::log::debug("start-up: {}", step.name);
        if (step.load) {
            step.load();
        }
    }
}

void GameEntry() {
    InstallTraceHandler();
    GAME_RELEASE = false;
    GAME_NEED_UPDATE = config::GetSettings().needUpdate;
    engine::log::setLevel(config::LogLevelForDebug(config::DEBUG));
    addResourceFolder("res/");
    useUpdateFolder();
    if (GAME_RELEASE) {
        engine::log::info("start-up: the game's code is compiled in; \"lib/game.zip\" is not read");
    }
    // With GAME_NEED_UPDATE the platform would forget cached file look-ups and loaded modules;
    // the file utilities cache no look-ups and compiled code has no modules, so there is
    // nothing to forget either way, and no module search path to extend. A restart after an
    // update (RestartGame) resets the managers and caches instead.
    MyApp::RunStartupSteps();
    MyApp app;
    app.run();
}

void __G__TRACKBACK__(std::string_view message) {
    const std::string rule(40, '-');
    engine::log::error("{}", rule);
    engine::log::error("GAME ERROR: {}", message);
    engine::log::error("");
    void* frames[64];
    int count = backtrace(frames, 64);
    char** symbols = backtrace_symbols(frames, count);
    // Frame 0 is this handler; the trace starts at its caller.
    for (int i = 1; i < count; ++i) {
        engine::log::error("    {}", symbols ? symbols[i] : "?");
    }
    std::free(symbols);
    engine::log::error("{}", rule);
}

void InstallTraceHandler() {
    std::set_terminate(onTerminate);
}

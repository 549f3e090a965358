// The application object and the entry road of the game: the entry procedure, the start-up
// steps that bring the shared services up in their fixed order, the first scene, the exit,
// scenes entered by name, and the error trace handler.
#pragma once

#include "engine/base/Value.h"
#include "engine/core/Node.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class MyApp {
public:
    MyApp() = default;

    /// Brings the game up: "res/" on the search path, the shared random generator seeded
    /// with the time, the text table loaded again, then the login scene entered.
    void run();
    /// Resets every manager (level ExitGame), then ends the engine's main loop.
    void exit();
    /// The restart after a hot update: every manager reset (their tables load again), the
    /// caches dropped, the update folder first on the search path, then a new login scene.
    static void RestartGame();

    /// Makes the scene of a name; `args` carries its creation arguments (nil for none).
    using SceneFactory = std::function<engine::Ptr<engine::Scene>(const engine::Value& args)>;
    /// Each scene class registers its name once ("LoginScene", "ClearScene", ...); an empty
    /// factory takes the name away again.
    static void RegisterScene(const std::string& name, SceneFactory factory);
    /// The factory registered under `name`, or an empty one.
    static SceneFactory GetSceneFactory(const std::string& name);
    /// Whether a scene of that name is registered.
    static bool HasScene(const std::string& name);
    /// Creates the scene of `name` without entering it; null (and one log line) for a name
    /// without a scene.
    static engine::Ptr<engine::Scene> CreateScene(const std::string& name,
                                                  const engine::Value& args = {});
    /// Creates the scene of `name` and puts it in place of the running one, without
    /// transition (at once when nothing runs yet, else at the start of the next frame). An
    /// unknown name logs one line and changes nothing; false then.
    static bool EnterScene(const std::string& name, const engine::Value& args = {});

    /// The shared services in the order the game loads them; each step logs its name.
    static const std::vector<std::string>& GetStartupStepNames();
    /// Runs the start-up steps in that order.
    static void RunStartupSteps();
};

/// The entry procedure: installs the error trace handler, sets the start-up switches, adds
/// "res/" to the resource search path, applies the switches, runs the start-up steps, creates
/// MyApp and calls run. The caller then runs the engine's main loop.
void GameEntry();

/// The error trace handler: writes a line of forty "-", the error line with the message and an
/// empty line, the call stack, and the line of "-" again to the log. Changes nothing else.
void __G__TRACKBACK__(std::string_view message);

/// Makes __G__TRACKBACK__ report every error that would end the program (an exception nobody
/// caught, std::terminate).
void InstallTraceHandler();

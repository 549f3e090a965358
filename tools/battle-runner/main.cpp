// battle-runner: plays a shipped mission from its loading scene to its result with the automatic
// player, headless at a fixed frame time or in a window, and prints what happened.
//   battle-runner [MISSION_ID] [--mode NAME] [--seed N] [--fps F] [--policy NAME]
//                 [--png DIR --every SECONDS] [--window]
//   battle-runner --journey MISSION_ID|tutorial|arena|trial [--seed N] [--policy NAME] [--png DIR] [--window]
//   battle-runner --journey game [--seed N] [--png DIR] [--faults SPEC] [--until PART] [--window]
// The journey walks the player's road by touches: the login scene, the home screen, the chapter
// map and the mission detail into the battle, the result and back home; "tutorial" walks a new
// account's road through the forced tutorial, led by the guide alone; "game" walks a new
// account through the whole game (GameJourney.h) and prints its summary.
// A mode (bomb, collect, training, arena, duel, rob, trial) sets up what its dialog would and,
// without a mission id, plays the mode's mission. SIGTERM and SIGINT end the run at the next
// frame: it reports "unfinished", cleans up and exits with 128 + the signal.
#include "engine/platform/Log.h"
#include "engine/platform/StopSignals.h"

#include "BattleRunner.h"
#include "GameJourney.h"
#include "Journey.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

int usage() {
    std::string policies;
    for (const std::string& name : runner::PolicyNames()) {
        policies += (policies.empty() ? "" : ", ") + name;
    }
    std::string modes;
    for (const std::string& name : runner::ModeNames()) {
        modes += (modes.empty() ? "" : ", ") + name;
    }
    std::fprintf(stderr,
                 "usage: battle-runner [MISSION_ID] [--mode NAME] [--seed N] [--fps F] "
                 "[--policy NAME] [--png DIR --every SECONDS] [--window]\n"
                 "       battle-runner --journey MISSION_ID|tutorial|arena|trial [--seed N] [--policy NAME] "
                 "[--png DIR] [--window]\n"
                 "       battle-runner --journey game [--seed N] [--png DIR] [--faults SPEC] "
                 "[--until tutorial|chapter1-normal|chapter1|campaign] [--window]\n"
                 "  SPEC: fault kinds in turn, every Nth game post: KIND[,KIND...]@N, KIND one of\n"
                 "        http:STATUS, malformed, lost, error:CODE, delay:SECONDS\n"
                 "  policies: %s\n  modes: %s\n",
                 policies.c_str(), modes.c_str());
    return 2;
}

template <typename T>
bool parse(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

/// A journey's options from argv[3] on: "--window", else an option and its value, which
/// `take` reads ("--seed" and "--png" are read here); false on anything else or a bad value.
bool readJourneyOptions(int argc, char** argv, bool& window, std::uint32_t& seed,
                        std::string& pngDir,
                        const std::function<bool(const std::string& arg, const char* value)>& take) {
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--window") {
            window = true;
            continue;
        }
        const char* value = i + 1 < argc ? argv[++i] : nullptr;
        if (!value) {
            return false;
        }
        if (arg == "--seed") {
            if (!parse(value, seed)) {
                return false;
            }
        } else if (arg == "--png") {
            pngDir = value;
            std::error_code error;
            std::filesystem::create_directories(pngDir, error);
        } else if (!take(arg, value)) {
            return false;
        }
    }
    return true;
}

/// What every journey does before its road: the end signals caught, the log quiet.
void journeyStart() {
    engine::installStopSignals();
    engine::log::setLevel(engine::LogLevel::Warn);
}

/// What every journey prints as it goes: one line per step, at once.
void printLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

/// The exit status of a journey once its summary is printed.
int journeyEnd(bool walked) {
    std::fflush(stdout);
    engine::log::flush();
    if (engine::stopRequested()) {
        return 128 + engine::stopSignal();
    }
    return walked ? 0 : 1;
}

/// The whole game's journey: the exit status is 0 when the road is walked to its end.
int gameJourney(int argc, char** argv) {
    runner::GameJourneyOptions options;
    const bool read = readJourneyOptions(
        argc, argv, options.window, options.seed, options.pngDir,
        [&options](const std::string& arg, const char* value) {
            if (arg == "--faults") {
                options.faults = value;
                return true;
            }
            options.until = value;
            return arg == "--until" &&
                   (options.until == "tutorial" || options.until == "chapter1-normal" ||
                    options.until == "chapter1" || options.until == "campaign");
        });
    if (!read) {
        return usage();
    }
    journeyStart();
    options.print = printLine;
    const runner::GameJourneyResult result = runner::RunGameJourney(options);
    std::printf("%s", result.Summary().c_str());
    return journeyEnd(result.ok);
}

/// The journey's own arguments; the exit status is 0 when the road is walked to its end.
int journey(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[2], "game") == 0) {
        return gameJourney(argc, argv);
    }
    runner::JourneyOptions options;
    options.tutorial = argc >= 3 && std::strcmp(argv[2], "tutorial") == 0;
    if (argc >= 3 && (std::strcmp(argv[2], "arena") == 0 || std::strcmp(argv[2], "trial") == 0)) {
        options.sideMode = argv[2];
    }
    if (argc < 3 ||
        (!options.tutorial && options.sideMode.empty() && !parse(argv[2], options.missionId))) {
        return usage();
    }
    const bool read = readJourneyOptions(argc, argv, options.window, options.seed, options.pngDir,
                                         [&options](const std::string& arg, const char* value) {
                                             options.policy = value;
                                             return arg == "--policy";
                                         });
    if (!read) {
        return usage();
    }
    journeyStart();
    options.print = printLine;
    const runner::JourneyResult result = runner::RunJourney(options);
    // Every road, before its last line: whether a guide pointer trapped the player (the road
    // stops there).
    std::printf("journey: guide pointer that trapped the player: %s\n",
                result.stuckPointer.empty() ? "none" : result.stuckPointer.c_str());
    if (options.tutorial) {
        std::string groups;
        for (int group : result.guideGroups) {
            groups += (groups.empty() ? "" : ", ") + std::to_string(group);
        }
        const auto joined = [](const std::vector<std::string>& parts) {
            std::string text;
            for (const std::string& part : parts) {
                text += (text.empty() ? "" : ", ") + part;
            }
            return text.empty() ? std::string("none") : text;
        };
        std::printf(
            "journey: %s; guide groups %s; battles %s; forced tutorial over %s; red "
            "points %d\n",
            result.ok ? "walked to its end" : ("stopped at " + result.failedStep).c_str(),
            groups.c_str(), joined(result.battles).c_str(), result.forceGuideOver ? "yes" : "no",
            result.redPoints);
    } else if (!options.sideMode.empty()) {
        std::printf("journey: %s; placed by touches %s, under the %s HUD, battle %s, accepted by "
                    "the server %s, back home %s\n",
                    result.ok ? "walked to its end" : ("stopped at " + result.failedStep).c_str(),
                    result.placedByTouches ? "yes" : "no",
                    result.hud.empty() ? "no" : result.hud.c_str(),
                    result.battleResult.empty() ? "none" : result.battleResult.c_str(),
                    result.serverHoldsWin ? "yes" : "no", result.backHome ? "yes" : "no");
    } else {
    std::printf("journey: %s; battle %s, back home %s, marker %s, stored by the server %s\n",
                result.ok ? "walked to its end" : ("stopped at " + result.failedStep).c_str(),
                result.battleResult.empty() ? "none" : result.battleResult.c_str(),
                result.backHome ? "yes" : "no", result.markerShown ? "shown" : "missing",
                result.serverHoldsWin ? "yes" : "no");
    }
    return journeyEnd(result.ok);
}

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--journey") == 0) {
        return journey(argc, argv);
    }
    runner::Options options;
    int first = 1;
    if (argc >= 2 && argv[1][0] != '-') {
        if (!parse(argv[1], options.missionId)) {
            return usage();
        }
        first = 2;
    }
    for (int i = first; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--window") {
            options.window = true;
            continue;
        }
        if (!value) {
            return usage();
        }
        ++i;
        bool ok = true;
        if (arg == "--seed") {
            ok = parse(value, options.seed);
        } else if (arg == "--fps") {
            ok = parse(value, options.fps) && options.fps > 0;
        } else if (arg == "--mode") {
            options.mode = value;
            ok = runner::ModeMission(options.mode).has_value();
        } else if (arg == "--policy") {
            options.policy = value;
        } else if (arg == "--png") {
            options.pngDir = value;
        } else if (arg == "--every") {
            ok = parse(value, options.pngEvery) && options.pngEvery > 0;
        } else {
            ok = false;
        }
        if (!ok) {
            return usage();
        }
    }
    if ((options.missionId <= 0 && options.mode.empty()) ||
        options.pngDir.empty() != (options.pngEvery <= 0)) {
        return usage();
    }
    if (!options.pngDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.pngDir, error);
    }
    engine::installStopSignals();
    engine::log::setLevel(engine::LogLevel::Warn);
    options.print = [](const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);  // a pipe reader sees each event as it happens
    };
    const runner::Result result = runner::RunBattle(options);
    std::printf("%s\n", result.Summary().c_str());
    if (result.result == "win" && result.stored) {
        std::printf("stored by the server: %s (%s)\n", *result.stored ? "yes" : "no",
                    result.storedWhat.c_str());
    } else if (result.result == "win") {
        std::printf("stored by the server: nothing (the mode keeps no result there)\n");
    }
    std::printf("real time %.2f s (%.0fx), digest %s\n", result.realSeconds,
                result.realSeconds > 0 ? result.battleTime / result.realSeconds : 0.0,
                result.digest.c_str());
    std::fflush(stdout);
    engine::log::flush();
    if (engine::stopRequested()) {
        return 128 + engine::stopSignal();
    }
    return result.result == "win" || result.result == "lose" ? 0 : 1;
}

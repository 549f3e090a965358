// The start-up configuration the platform reads before anything else (design size,
// orientation, scaling mode, debug switches) and the two start-up switches of the entry.
#pragma once

#include "app/utils/constants/GameConstants.h"
#include "engine/platform/Log.h"

#include <string>
#include <string_view>

/// Start-up switches, set by the entry before the application is made.
/// GAME_RELEASE: the game's code would come from the packed archive "lib/game.zip". The code is
/// compiled in, so there is nothing to load; the entry only says so.
inline bool GAME_RELEASE = false;
/// GAME_NEED_UPDATE: files refreshed by the hot update must win over cached look-ups, so the
/// entry forgets them before the application is made.
inline bool GAME_NEED_UPDATE = false;

namespace config {

inline constexpr int DEBUG = 0;           ///< debug output: 0 none, 1 less, 2 verbose
inline constexpr bool DEBUG_FPS = false;  ///< frame rate on screen
inline constexpr bool DEBUG_MEM = false;  ///< memory report every 10 seconds
inline constexpr std::string_view CONFIG_SCREEN_ORIENTATION = "landscape";
inline constexpr int CONFIG_SCREEN_WIDTH = 1136;  ///< design width in points
inline constexpr int CONFIG_SCREEN_HEIGHT = 640;  ///< design height in points
/// The design area fills the whole screen.
inline constexpr std::string_view CONFIG_SCREEN_AUTOSCALE = "FILL_ALL";
/// Platform layers: the compatibility layer for deprecated calls is off, the node shortcuts on.
inline constexpr bool USE_DEPRECATED_CALLS = false;
inline constexpr bool USE_NODE_SHORTCUTS = true;

/// The log level that DEBUG stands for: verbose shows debug lines, the others do not.
engine::LogLevel LogLevelForDebug(int debug);

/// What whoever starts the game may set (the entry point reads them from its command line and
/// environment; tests set them directly). None of them is built in.
struct Settings {
    /// GAME_NEED_UPDATE: the hot update runs after the version check.
    bool needUpdate = false;
    /// The login server's base URL (ends in "/"); the servlets are posted below it.
    std::string loginServerUrl{td::SERVER_URL};
    /// The update server's base URL; the file list and the files are fetched below it.
    std::string updateServerUrl = "http://127.0.0.1:8080/dlr/";
    /// The update publisher's public key (PEM); empty: no downloaded file list is accepted.
    std::string updatePublisherKeyPem;
    /// The developer test account of the second login scene; empty: it sends no login.
    std::string testAccountName;
    std::string testAccountPassword;
};
Settings& GetSettings();

}  // namespace config

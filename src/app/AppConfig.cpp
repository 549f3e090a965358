/*
 * Turns the debug number into a log level and holds the shared settings.
 */
#include "app/AppConfig.h"

namespace config {

engine::LogLevel LogLevelForDebug(int debug) {
    return debug >= 2 ? engine::LogLevel::Debug : engine::LogLevel::Info;
}

Settings& GetSettings() {
    static Settings settings;
    return settings;
}

}  // namespace config

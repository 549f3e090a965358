// Feeds arbitrary bytes to the guide table reader; every group it accepts must be one the guide
// manager can run: a positive id, at least one step, each step of a kind from 1 to 4, a tip card
// with a style, a speech with content with its portrait, and conditions of the known kinds with
// the fields of their kind.
#include "app/config/guide_config.h"
#include "engine/platform/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::log::setLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const auto& [id, group] : config::ReadGuideConfig(text, "fuzz")) {
        if (id <= 0 || group.steps.empty()) {
            std::abort();
        }
        for (const config::GuideStep& step : group.steps) {
            if (step.type < 1 || step.type > 4 || (step.type == 3 && !step.style) ||
                (step.type == 1 && !step.content.empty() && !step.icon) || step.delay < 0) {
                std::abort();
            }
        }
        for (const config::GuideCondition& condition : group.conditions) {
            const bool city = condition.type == 1 || condition.type == 2;
            const bool level = condition.type == 3 || condition.type == 9 || condition.type == 11 ||
                               condition.type == 13;
            if (condition.type < 1 || condition.type > 14 || city != condition.cityId.has_value() ||
                level != condition.level.has_value() ||
                (condition.type == 4) != condition.taskId.has_value() ||
                (condition.type == 11) != condition.soldierId.has_value() ||
                (condition.type == 14) != condition.achieveId.has_value() ||
                (condition.type == 7 && id == 5)) {
                std::abort();
            }
        }
    }
    return 0;
}

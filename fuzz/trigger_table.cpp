// Feeds arbitrary bytes to the trigger table reader; whatever entry it accepts must name a known
// action class and known condition kinds, and every field it keeps must be one that class or
// kind reads.
#include "app/trigger/TriggerClasses.h"
#include "app/trigger/TriggerConfig.h"
#include "app/trigger/condition/Conditions.h"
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
    for (const auto& [id, info] : ReadTriggerConfig(text, "fuzz")) {
        const TriggerClass* triggerClass = FindTriggerClass(info.className);
        if (!triggerClass || id != info.id) {
            std::abort();
        }
        for (const auto& [key, value] : info.fields.entries()) {
            const FieldRule* rule = FindField(triggerClass->fields, key.string());
            if (!rule || !IsFieldKind(value, rule->kind)) {
                std::abort();
            }
        }
        for (const ConditionInfo& condition : info.conditions) {
            const ConditionClass* conditionClass = FindConditionClass(condition.type);
            if (!conditionClass) {
                std::abort();
            }
            for (const auto& [key, value] : condition.fields.entries()) {
                const FieldRule* rule = FindField(conditionClass->fields, key.string());
                if (!rule || !IsFieldKind(value, rule->kind)) {
                    std::abort();
                }
            }
        }
    }
    return 0;
}

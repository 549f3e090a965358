// Feeds arbitrary text to the wave plan's reader. A refused plan holds no waves and names the
// piece that is wrong; an accepted one holds no group without a path, and every id it lists
// comes from its groups.
#include "app/scenes/MonsterPlan.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ParsedMonsterPlan plan = ParseMonsterPlan(text);
    if (plan.error) {
        if (!plan.waves.empty() || plan.error->reason.empty() ||
            DescribePlanError(1, *plan.error).empty()) {
            std::abort();
        }
        return 0;
    }
    std::set<int> groupIds;
    for (const MonsterPlan& wave : plan.waves) {
        if (wave.tipInfo.empty() || wave.monstInfos.empty()) {
            std::abort();
        }
        for (const SubWave& sub : wave.monstInfos) {
            for (const MonsterGroup& group : sub.subMonstInfos) {
                if (group.paths.empty() || group.count != 0) {
                    std::abort();
                }
                groupIds.insert(group.id);
            }
        }
    }
    for (int id : PlanMonsterIds(plan.waves)) {
        if (!groupIds.count(id)) {
            std::abort();
        }
    }
    return 0;
}

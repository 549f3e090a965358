/*
 * Loads the rank and portrait tables at construction and the name pieces on demand, then answers
 * lookups with pointers into its own maps. Those pointers hold only until Init clears the maps
 * again. The income and attack getters both go through GetHonorInfoByRepu, so they agree on which
 * rank a reputation has reached.
 */
#include "app/info/WardenInfoManager.h"

#include "app/utils/PackedCell.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/TextUtils.h"
#include "engine/platform/Log.h"

WardenInfoManager::WardenInfoManager() {
    Init();
}

void WardenInfoManager::Init() {
    m_honors.clear();
    m_portraits.clear();
    info::ForEachRow("Config/honor.csv", [&](const info::Row& row, int id) {
        // Only the second field of the cell is kept. A cell with a single field leaves the limit
        // empty, which GetMaxProfitByRepu reports as 0.
        std::vector<std::optional<double>> limit = td::ParseNumberFields(row.Text("limit"), "#");
        m_honors[id] = {id,
                        row.Whole("level"),
                        row.Translated("military_rank"),
                        row.Number("honor_need"),
                        limit.size() > 1 ? limit[1] : std::nullopt,
                        row.Number("atk_increase"),
                        row.Text("image")};
    });
    info::ForEachRow("Config/portrait.csv", [&](const info::Row& row, int id) {
        PortraitInfo portrait{id, row.Text("file"), row.Text("unlock"), {}};
        if (portrait.unlock == "0") {
            portrait.condition.always = true;
        } else {
            std::vector<std::optional<double>> fields = td::ParseNumberFields(portrait.unlock, "#");
            std::optional<int> kind =
                fields.size() >= 2 ? td::WholeNumber(fields[0]) : std::nullopt;
            std::optional<int> conditionId = kind ? td::WholeNumber(fields[1]) : std::nullopt;
            // Kind and id are stored together or not at all: "2#15" gives kind 2 and id 15, while
            // "2" or "2#x" leaves both empty with `always` false.
            if (conditionId) {
                portrait.condition.kind = *kind;
                portrait.condition.id = *conditionId;
            }
        }
        m_portraits.insert_or_assign(m_portraits.end(), id, std::move(portrait));
    });
}

const HonorInfo* WardenInfoManager::GetHonorInfo(int id) const {
    auto it = m_honors.find(id);
    return it == m_honors.end() ? nullptr : &it->second;
}

// Walks the ranks in id order and stops at the first one whose need is too high, so needs must not
// fall as ids rise. With needs 0, 100 and 300, a reputation of 150 passes ranks 1 and 2, stops at
// 3 and returns rank 2. A rank without a need counts as needing 0.
const HonorInfo* WardenInfoManager::GetHonorInfoByRepu(double repuaction) const {
    const HonorInfo* result = GetHonorInfo(1);
    for (const auto& [id, honor] : m_honors) {
        if (repuaction < honor.honor_need.value_or(0)) {
            break;
        }
        result = &honor;
    }
    return result;
}

double WardenInfoManager::GetMaxProfitByRepu(double repuaction) const {
    const HonorInfo* honor = GetHonorInfoByRepu(repuaction);
    return honor ? honor->limit.value_or(0) : 0;
}

double WardenInfoManager::GetSoldierByRepu(double repuaction) const {
    const HonorInfo* honor = GetHonorInfoByRepu(repuaction);
    return honor ? honor->atk_increase.value_or(0) : 0;
}

const PortraitInfo* WardenInfoManager::GetPortraitInfo(int id) const {
    auto it = m_portraits.find(id);
    if (it == m_portraits.end()) {
        it = m_portraits.find(1);
    }
    return it == m_portraits.end() ? nullptr : &it->second;
}

std::string WardenInfoManager::GetRandomName() {
    // The optional tells "not read yet" from "read but empty", so the files are read once. Init
    // leaves these pieces alone.
    if (!m_nameParts) {
        m_nameParts.emplace();
        for (const char* file : {"Config/name_1.csv", "Config/name_2.csv"}) {
            std::vector<NamePart>& parts = m_nameParts->emplace_back();
            info::ForEachRecord(file, [&](const info::Row& row) {
                parts.push_back({row.Text("name"), row.Whole("length").value_or(0)});
            });
        }
    }
    std::string name;
    int length = 0;
    for (std::size_t table = 0; table < m_nameParts->size() && length < kMaxNameLength; ++table) {
        const std::vector<NamePart>& parts = (*m_nameParts)[table];
        bool fitted = false;
        for (int draw = 0; draw < kMaxNameDraws && !parts.empty(); ++draw) {
            const NamePart& part = parts[td::RandomInt(1, static_cast<int>(parts.size())) - 1];
            // With 4 of the 6 units used, a piece of length 2 is taken and one of length 3 is
            // drawn again.
            if (length + part.length <= kMaxNameLength) {
                name += part.name;
                length += part.length;
                fitted = true;
                break;
            }
        }
        // An empty table also ends here, without a single draw. If the first table fails, the
        // second is not tried and the name comes back empty.
        if (!fitted) {
            engine::log::warn("info: name table {} has no piece of length {} or less; name \"{}\"",
                              table + 1, kMaxNameLength - length, name);
            break;
        }
    }
    return name;
}

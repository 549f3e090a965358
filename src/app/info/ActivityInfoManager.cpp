/*
 * Fills three maps by id, one for each reward table, when the manager is built. Lookups hand out
 * pointers or references into these maps, so a pointer got before another Init must not be used
 * after it.
 */
#include "app/info/ActivityInfoManager.h"

#include "app/utils/PackedCell.h"

namespace {

// Takes the shared base, so one reader serves all three row types. "5#20" gives item 5 and num 20;
// a lone "5" leaves num unset, and further fields are ignored.
void ReadReward(const info::Row& row, RewardPair& reward) {
    std::vector<std::optional<double>> fields = td::ParseNumberFields(row.Text("reward"), "#");
    if (std::optional<int> item = td::WholeNumber(fields[0])) {
        reward.itemId = *item;
    }
    if (std::optional<int> num = fields.size() > 1 ? td::WholeNumber(fields[1]) : std::nullopt) {
        reward.num = *num;
    }
}

}  // namespace

ActivityInfoManager::ActivityInfoManager() {
    Init();
}

void ActivityInfoManager::Init() {
    m_signs.clear();
    m_online.clear();
    m_invites.clear();
    info::ForEachRow("Config/check_in.csv", [&](const info::Row& row, int id) {
        // Assigning a fresh record keeps a repeated id from inheriting fields of the earlier row.
        SignInfo& sign = m_signs[id] = SignInfo{};
        sign.id = id;
        ReadReward(row, sign);
    });
    info::ForEachRow("Config/online_activity.csv", [&](const info::Row& row, int id) {
        OnlineInfo& online = m_online[id] = OnlineInfo{};
        online.id = id;
        ReadReward(row, online);
    });
    info::ForEachRow("Config/invite.csv", [&](const info::Row& row, int id) {
        InviteInfo& invite = m_invites[id] = InviteInfo{};
        invite.id = id;
        ReadReward(row, invite);
        invite.type = row.Whole("type");
        invite.value = row.Number("value");
    });
}

const SignInfo* ActivityInfoManager::GetSignInfo(int id) const {
    auto it = m_signs.find(id);
    return it == m_signs.end() ? nullptr : &it->second;
}

const OnlineInfo* ActivityInfoManager::GetOnlineInfo(int id) const {
    auto it = m_online.find(id);
    return it == m_online.end() ? nullptr : &it->second;
}

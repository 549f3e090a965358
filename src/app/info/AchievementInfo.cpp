/*
 * Reads the achievement table into a map by id when the manager is built. GetInfo returns a
 * pointer into that map, or null for an unknown id; Init clears the map, so pointers must not be
 * kept across it.
 */
#include "app/info/AchievementInfo.h"

#include "app/utils/PackedCell.h"

AchievementInfo::AchievementInfo() {
    Init();
}

void AchievementInfo::Init() {
    m_infos.clear();
    info::ForEachRow("Config/achievement.csv", [&](const info::Row& row, int id) {
        AchieveInfo info;
        info.id = id;
        info.type = row.Whole("type");
        info.name = row.Translated("name");
        info.descrip = row.Translated("descrip");
        std::vector<std::optional<double>> getType =
            td::ParseNumberFields(row.Text("get_type"), "#");
        // For type 0 a cell "3#50" gives childType 3 and maxNum 50; without a second part maxNum
        // stays unset.
        if (std::optional<int> childType = td::WholeNumber(getType[0])) {
            info.childType = *childType;
        }
        if (info.type == 0) {
            if (std::optional<int> maxNum =
                    getType.size() > 1 ? td::WholeNumber(getType[1]) : std::nullopt) {
                info.maxNum = *maxNum;
            }
        } else {
            info.maxNum = 1;
        }
        for (const td::ItemEntry& entry : td::ParseItemList(row.Text("award"))) {
            info.award.push_back({entry.itemId, entry.num});
        }
        info.image = row.Text("image");
        // The end hint only saves time when ids rise; a repeated id replaces the earlier row.
        m_infos.insert_or_assign(m_infos.end(), id, std::move(info));
    });
}

const AchieveInfo* AchievementInfo::GetInfo(int id) const {
    auto it = m_infos.find(id);
    return it == m_infos.end() ? nullptr : &it->second;
}

// The achievement manager: the achievements of "Config/achievement.csv", grouped by the player
// model into the three tabs of the achievement dialog.
#pragma once

#include "app/info/InfoManager.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// One reward of an achievement (the item key is `id` here).
struct AchieveAward {
    std::optional<int> id;
    std::optional<int> num;
};

/// A row of "Config/achievement.csv".
struct AchieveInfo {
    int id = 0;                    ///< the server's achievement id
    std::optional<int> type;       ///< td::AchieveType: 0 Mixed, 1 Mission, 2 Explore
    std::string name;              ///< display text
    std::string descrip;           ///< display text
    std::optional<int> childType;  ///< sub-kind (first part of "get_type")
    std::optional<int> maxNum;     ///< target count for type 0, else 1
    std::vector<AchieveAward> award;
    std::string image;  ///< icon path without extension
};

class AchievementInfo : public InfoManager<AchievementInfo> {
public:
    void Init();

    const AchieveInfo* GetInfo(int id) const;
    const std::map<int, AchieveInfo>& GetInfos() const { return m_infos; }

private:
    friend class GameControlSingleton<AchievementInfo, td::GameControlType::ExitGame>;
    AchievementInfo();  ///< reads the tables; only GetInstance builds one

    std::map<int, AchieveInfo> m_infos;
};

// The daily-reward manager: the 7-day sign-in rewards ("Config/check_in.csv"), the online-time
// rewards ("Config/online_activity.csv") and the invite rewards ("Config/invite.csv").
#pragma once

#include "app/info/InfoManager.h"

#include <map>
#include <optional>

/// A reward of one item: the first pair of a "reward" cell (item id 1 is a hero card whose hero
/// id is `num`; the sign-in screens apply that rule).
struct RewardPair {
    std::optional<int> itemId;
    std::optional<int> num;
};

/// A row of "Config/check_in.csv": the reward of one sign-in day (1 to 7).
struct SignInfo : RewardPair {
    int id = 0;
};

/// A row of "Config/online_activity.csv".
struct OnlineInfo : RewardPair {
    int id = 0;
};

/// A row of "Config/invite.csv" (ids 1 to n without gaps).
struct InviteInfo : RewardPair {
    int id = 0;
    std::optional<int> type;      ///< kind of invite condition
    std::optional<double> value;  ///< invites needed
};

class ActivityInfoManager : public InfoManager<ActivityInfoManager> {
public:
    void Init();

    const SignInfo* GetSignInfo(int id) const;
    const std::map<int, SignInfo>& GetSignInfos() const { return m_signs; }
    const OnlineInfo* GetOnlineInfo(int id) const;
    const std::map<int, OnlineInfo>& GetOnlineInfos() const { return m_online; }
    const std::map<int, InviteInfo>& GetInviteInfos() const { return m_invites; }

private:
    friend class GameControlSingleton<ActivityInfoManager, td::GameControlType::ExitGame>;
    ActivityInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, SignInfo> m_signs;
    std::map<int, OnlineInfo> m_online;
    std::map<int, InviteInfo> m_invites;
};

// The player's view of the limited-time activities: the two tabs of the activity dialog, the
// hidden activities (gift packs, adverts, rating), claimed award lines, the video-advert
// counters and the rating flag, with the load chain list -> logs -> completions.
#pragma once

#include "app/GameControl.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/base/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace google::protobuf {
class Message;
}
namespace korvat {
class ActivityProto;
}

struct ActivityAward {
    int itemId = 0;
    int num = 0;
};

struct ActivityCondition {
    int id = 0;  ///< td::ActConditionType
    int value = 0;
};

/// One award line of an activity.
struct ActivityItem {
    int id = 0;
    std::vector<ActivityAward> award;
    std::optional<ActivityCondition> condition;  ///< the first of the server's conditions
    int result = 0;                              ///< gift packs: 1 when bought
};

/// One activity as the client keeps it.
struct ActivityEntry {
    int id = 0;
    int type = 0;  ///< td::ActType, or the id itself for kinds the lines do not name
    std::string name;
    int icon = 0;
    std::string desc;
    std::optional<std::int64_t> from;  ///< both absent: always open
    std::optional<std::int64_t> to;
    std::vector<ActivityItem> items;
    bool bBuy = false;  ///< the growth fund bought in this login (its page sets it)
};

/// A log request of a charge or consume activity.
struct UserLogRequest {
    int itemId = 0;
    int type = 0;  ///< 1 diamonds bought, 0 diamonds spent
    std::optional<std::int64_t> from;
    std::optional<std::int64_t> to;
};

class ActivityDataManager
    : public GameControlSingleton<ActivityDataManager, td::GameControlType::Login> {
public:
    static constexpr int kHiddenFrom = 10000;  ///< ids from here have no place in the list
    static constexpr int kAdFrom = 50000;
    static constexpr int kVideoAdId = 50000;
    static constexpr int kRateId = 50001;
    static constexpr int kMaxVideoAdViews = 5;
    static constexpr std::int64_t kVideoAdGap = 300;

    /// Starts the load chain.
    void GetActivityListRequest() const;
    void GetActivityListCallback(const google::protobuf::Message& reply);
    /// Sends the next log request of the chain (the last collected), or the completion list.
    void GetUserLogs();
    void GetCompleteActListRequest() const;
    void GetCompleteActListCallback(const google::protobuf::Message& reply);

    /// [0] tab-1 entries open now without gift packs; [1] tab 2.
    std::pair<std::vector<ActivityEntry>, std::vector<ActivityEntry>> GetActivityData() const;
    /// (flag, marked positions) of tab 1, tab 2 or both (none).
    std::pair<bool, std::vector<int>> CheckRP(std::optional<int> tab = {}) const;
    bool CheckCondition(const ActivityCondition& condition, std::optional<std::int64_t> from,
                        std::optional<std::int64_t> to) const;
    bool IsRewardReceived(int actId, int itemId) const;
    /// The growth fund of this id was bought: its listed entry keeps bBuy for later pages.
    void MarkFundBought(int actId);

    void GetActivityAwardRequest(int actId, int itemId) const;
    void GetActivityAwardCallback(const google::protobuf::Message& reply,
                                  const engine::Value& cbData);
    void UpdateCompleteList(int actId, int itemId, std::int64_t time);
    void UpdateActivityAward(int actId, int itemId);

    bool CanShowVideoAd() const;
    /// The first open gift pack not yet bought, from the hidden list.
    std::optional<ActivityEntry> GetSoldierBagActivityData() const;

    std::int64_t GetViewVideoAdTime() const { return m_viewVideoAdTime; }
    void SetViewVideoAdTime(std::int64_t v) { m_viewVideoAdTime = v; }
    int GetViewVideoAdCount() const { return m_viewVideoAdCount; }
    void SetViewVideoAdCount(int v) { m_viewVideoAdCount = v; }
    bool GetDidRate() const { return m_didRate; }
    void SetDidRate(bool v) { m_didRate = v; }

    const std::vector<ActivityEntry>& GetHiddenList() const { return m_hidden; }
    const std::vector<UserLogRequest>& GetPendingLogRequests() const { return m_logRequests; }

    void ClearValue() override { Init(); }

private:
    friend class GameControlSingleton<ActivityDataManager, td::GameControlType::Login>;
    ActivityDataManager();

    void Init();
    /// The entry of a server activity; a charge or consume kind adds its log request.
    ActivityEntry _MakeActivity(const korvat::ActivityProto& proto);
    bool _CheckTime(const ActivityEntry& entry) const;
    void _ShowGetAwardMsg(const ActivityItem& item) const;

    std::vector<ActivityEntry> m_tab1;
    std::vector<ActivityEntry> m_tab2;
    std::vector<ActivityEntry> m_hidden;
    std::vector<UserLogRequest> m_logRequests;
    std::map<std::string, std::int64_t> m_completeKeys;  ///< "actId_itemId" to completion time
    std::int64_t m_viewVideoAdTime = 0;
    int m_viewVideoAdCount = 0;
    bool m_didRate = false;
};

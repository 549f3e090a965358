// The shop's red points: the daily store refresh and the free single card draws paid in
// diamonds or gold.
#pragma once

#include "app/GameControl.h"
#include "app/utils/constants/ServerEnums.h"

#include <cstdint>
#include <utility>
#include <vector>

class StoreDataManager : public GameControlSingleton<StoreDataManager, td::GameControlType::Login> {
public:
    /// Seconds reported when no free draw of a kind can be worked out.
    static constexpr std::int64_t kNoFreeDraw = 99999999;

    /// (flag, indexes): 1 when the store refresh is due, 2 when a free draw is ready.
    std::pair<bool, std::vector<int>> CheckRP() const;
    /// True when "openStore" is absent or 0, or a new day has begun since that visit.
    bool CheckStoreRefresh() const;
    /// Stores the current server time under "openStore".
    void UpdateOpenStoreDate() const;
    bool CheckDiamondLottery() const;
    bool CheckGoldLottery() const;
    /// Seconds until the next free single draw of the kind, clamped to 0 .. its gap.
    std::int64_t GetFreeLotteryGap(td::LotteryType type) const;

private:
    friend class GameControlSingleton<StoreDataManager, td::GameControlType::Login>;
    StoreDataManager() = default;
};

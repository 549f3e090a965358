// The daily attempt counters of the five side modes (kept in the VIP record) and the be-robbed
// lock of the city income (kept with the player's records).
#pragma once

#include "app/utils/constants/UiEnums.h"

#include <cstdint>

class SideModeRecords {
public:
    /// Seconds after the start of a robbery from which the robber counts as gone.
    static constexpr std::int64_t kRobberTimeout = 240;

    /// Attempts left today of a side mode; 0 for any other module.
    static int GetDungeonTime(td::UIModule module);
    static void UpdateDungeonTime(td::UIModule module, int add);
    /// Attempt purchases left today of a side mode; 0 for any other module.
    static int GetDungeonBuyTime(td::UIModule module);
    static void UpdateDungeonBuyTime(td::UIModule module, int add);

    /// The be-robbed state of the account record at join.
    void SetPlunder(int plunderItem, std::int64_t plunderTime);
    void SetProfitLock(int itemId, bool bIsLock);
    /// Locked while that item is being robbed; a robbery started 240 s ago or more is cleared.
    bool IsProfitLock(int itemId);
    /// true: unlocks; false: stamps the robbery start while unlocked.
    void UpdateBeRobedTime(bool bIsReset);
    int GetPlunderItem() const { return m_plunderItem; }
    std::int64_t GetPlunderTime() const { return m_plunderTime; }

private:
    int m_plunderItem = 0;
    std::int64_t m_plunderTime = 0;
};

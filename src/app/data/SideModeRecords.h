// The daily attempt counters of the five side modes (kept in the VIP record) and the be-robbed
// lock of the city income (kept with the player's records).
#pragma once

#include "app/utils/constants/UiEnums.h"

#include <cstdint>
#include <map>
#include <optional>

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
    /// What the local wealth gave up when a raid on that item was announced; the report of its
    /// end gives back no more than this.
    void HoldForRaid(int itemId, int amount) { m_raidHeld[itemId] = amount; }
    /// The amount held for the raid on that item, forgotten with this call; none when no start
    /// was shown in this login.
    std::optional<int> ReleaseRaid(int itemId);
    int GetPlunderItem() const { return m_plunderItem; }
    std::int64_t GetPlunderTime() const { return m_plunderTime; }

private:
    int m_plunderItem = 0;
    std::int64_t m_plunderTime = 0;
    std::map<int, int> m_raidHeld;
};

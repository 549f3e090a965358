// The player's won missions (cities) with their income state, the daily attempt counters of
// the five side modes, and the be-robbed lock of the city income. The player model keeps one
// and answers the city part of ProgressModel with it.
#pragma once

#include "app/data/CityData.h"
#include "app/utils/constants/UiEnums.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>

class CityRecords {
public:
    /// Seconds after the start of a robbery from which the robber counts as gone.
    static constexpr std::int64_t kRobberTimeout = 240;

    /// At join: empties the table, zeroes the rates of gold, experience, 20003, 20006, 20007,
    /// and reads the collection time and the "itemId#amount,..." amounts left.
    void InitCityData(std::optional<std::int64_t> receiveTime, std::string_view remains);
    /// Stores under its mission id; a record without num gets 10 attempts and the VIP row's
    /// mission purchases.
    void UpdateCityData(const CityData& data);
    void UpdateCityState(const CityData& data);
    void UpdateCityStar(const CityData& data);
    const std::map<int, CityData>& GetAllCitiesData() const { return m_vCitiesData; }
    CityData* GetCityData(int missionId);

    void UpdateProfitTime(std::int64_t t) { m_profitTime = t; }
    std::int64_t GetProfitTime() const { return m_profitTime; }
    void UpdateRestProfit(int itemId, double num) { m_cityProfits[itemId] = num; }
    const std::map<int, double>& GetRestProfits() const { return m_cityProfits; }
    void UpdateProfitSpeed(int itemId, double speed) { m_cityProfitsSpeed[itemId] = speed; }
    const std::map<int, double>& GetProfitSpeed() const { return m_cityProfitsSpeed; }
    /// The income cap of the player's reputation, raised by the MaxGold boost.
    std::optional<double> GetMaxProfit() const;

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

    void Clear();

private:
    std::map<int, CityData> m_vCitiesData;
    std::int64_t m_profitTime = 0;
    std::map<int, double> m_cityProfits;
    std::map<int, double> m_cityProfitsSpeed;
    int m_plunderItem = 0;
    std::int64_t m_plunderTime = 0;
};

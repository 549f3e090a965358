// A won campaign mission as the player model keeps it (stars, occupation, daily attempts), and
// what the campaign, codex and task rules read and change of the player model besides the army.
// The player model implements ProgressModel and installs itself; tests install a fake.
#pragma once

#include "app/utils/constants/BattleEnums.h"
#include "app/utils/constants/ServerEnums.h"

#include <cstdint>
#include <map>
#include <optional>

/// A city: a campaign mission the player has won.
struct CityData {
    int missionId = 0;
    std::map<int, int> star;  ///< star index (1 to 3) to 1 for every star won
    td::OccupState occupation = td::OccupState::Normal;
    std::optional<int> num;      ///< attempts left today
    std::optional<int> buy_num;  ///< attempt purchases left today
};

/// The player's city records, city income state, codex cards and the few other values the
/// static-data rules need.
class ProgressModel {
public:
    virtual ~ProgressModel() = default;

    /// The city table, by mission id.
    virtual const std::map<int, CityData>& GetAllCitiesData() const = 0;
    /// The record of a mission; null while it was never won.
    virtual CityData* GetCityData(int missionId) = 0;
    /// Stores a record under its mission id, filling absent attempts and purchases.
    virtual void UpdateCityData(const CityData& data) = 0;
    /// Sets the occupation of an existing record.
    virtual void UpdateCityState(const CityData& data) = 0;
    /// Adds the stars of `data` to an existing record.
    virtual void UpdateCityStar(const CityData& data) = 0;

    virtual std::int64_t GetProfitTime() const = 0;  ///< 0 while nothing was ever collected
    virtual void UpdateProfitTime(std::int64_t time) = 0;
    virtual const std::map<int, double>& GetRestProfits() const = 0;  ///< item id to amount
    virtual void UpdateRestProfit(int itemId, double num) = 0;
    virtual const std::map<int, double>& GetProfitSpeed()
        const = 0;  ///< item id to amount per tick
    virtual void UpdateProfitSpeed(int itemId, double speed) = 0;
    /// The most city income that can be stored; nothing when it cannot be worked out.
    virtual std::optional<double> GetMaxProfit() const = 0;

    virtual std::int64_t GetServerTime() const = 0;  ///< whole server seconds
    virtual int GetVipLevel() const = 0;
    /// Spends stamina; false (and nothing spent) on a shortage.
    virtual bool ConsumeStamina(int amount) = 0;

    /// The codex cards: page (0 to 3) to card id to 1 for an unlocked card.
    virtual std::map<int, std::map<int, int>>& GetPokedex() = 0;
};

/// The model in force; nothing until one is installed.
ProgressModel* GetProgressModel();
/// Installs the model (nullptr removes it).
void SetProgressModel(ProgressModel* model);

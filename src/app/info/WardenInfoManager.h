// The player-card manager: military ranks earned by reputation ("Config/honor.csv"), portraits
// ("Config/portrait.csv") and the two name-part tables of the random player name, which are
// read only at the first random name.
#pragma once

#include "app/info/InfoManager.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

/// A row of "Config/honor.csv": one military rank.
struct HonorInfo {
    int id = 0;                          ///< rank, 1 upwards in ascending order of honor_need
    std::optional<int> level;            ///< rank number
    std::string military_rank;           ///< display text of the rank's name
    std::optional<double> honor_need;    ///< reputation needed
    std::optional<double> limit;         ///< most city income that can be stored
    std::optional<double> atk_increase;  ///< attack added to every soldier type
    std::string image;                   ///< badge path without extension
};

/// The unlock condition of a portrait ("0" always open, else kind and id).
struct PortraitUnlock {
    bool always = false;      ///< "0"
    std::optional<int> kind;  ///< 1 soldier owned, 2 mission won, 3 hero owned
    std::optional<int> id;
};

/// A row of "Config/portrait.csv".
struct PortraitInfo {
    int id = 0;
    std::string file;          ///< image path without extension
    std::string unlock;        ///< the cell as read
    PortraitUnlock condition;  ///< parsed; fewer than two fields (and not "0") counts as locked
};

/// A row of a name-part table.
struct NamePart {
    std::string name;
    int length = 0;  ///< length in display characters
};

class WardenInfoManager : public InfoManager<WardenInfoManager> {
public:
    /// Longest random name by the length column.
    static constexpr int kMaxNameLength = 6;
    /// Draws before GetRandomName gives up on a table that has no piece that fits.
    static constexpr int kMaxNameDraws = 100;

    void Init();

    const HonorInfo* GetHonorInfo(int id) const;
    std::map<int, HonorInfo> GetAllHonorInfo() const { return m_honors; }
    /// The rank a reputation reaches; rank 1 below its need. Null for an empty table.
    const HonorInfo* GetHonorInfoByRepu(double repuaction) const;
    /// The storable city income at the rank of the reputation (0 without ranks).
    double GetMaxProfitByRepu(double repuaction) const;
    /// The soldier attack bonus at the rank of the reputation (0 without ranks).
    double GetSoldierByRepu(double repuaction) const;

    /// The portrait of `id`, portrait 1 for an id without row; null when neither exists.
    const PortraitInfo* GetPortraitInfo(int id) const;
    std::map<int, PortraitInfo> GetAllPortraitInfo() const { return m_portraits; }

    /// One piece of the first table, followed by one of the second while the length allows.
    /// Reads the name tables on the first call. Gives up on a table after kMaxNameDraws draws
    /// without a fitting piece, with a log line, and returns what it has.
    std::string GetRandomName();

private:
    friend class GameControlSingleton<WardenInfoManager, td::GameControlType::ExitGame>;
    WardenInfoManager();  ///< reads the tables; only GetInstance builds one

    std::map<int, HonorInfo> m_honors;
    std::map<int, PortraitInfo> m_portraits;
    std::optional<std::vector<std::vector<NamePart>>> m_nameParts;
};

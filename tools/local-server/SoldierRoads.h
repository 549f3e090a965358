// The local server's soldier road: soldier and hero level-ups with experience items, soldier
// star-ups, soldier skill upgrades and soldier unlocks. Each request is checked against the
// account's stored state by the rules the soldier dialogs show (experience by the curves, up to
// the level cap of star x 10), applied to it, its costs taken, and answered with its state
// followed by the new item counts and wallet; a refusal is Fail and changes nothing. The next
// login loads every change.
#pragma once

#include <map>
#include <optional>
#include <vector>

namespace localserver {

class LocalServer;
class PlayerRoads;

class SoldierRoads {
public:
    /// Reads the role, experience item and soldier skill tables and adds the message handlers;
    /// before the server starts.
    void install(LocalServer& server, PlayerRoads& players);

private:
    struct Cost {
        int item = 0;
        int num = 0;
    };
    struct Unlock {
        int soldier = 0;
        int level = 1;
        std::vector<Cost> items;
    };
    struct Role {
        int quality = 1;
        std::vector<std::vector<Cost>> starCost;  ///< index s - 1: rising from star s
        std::optional<Unlock> unlock;
        int skill = 0;  ///< the upgradable skill: the first of the role's skills
    };

    void readTables();
    /// The highest skill level the role's skill has texts for (1 without a skill row).
    int topSkillLevel(int skill) const;

    std::map<int, Role> m_roles;
    std::map<int, std::pair<int, int>> m_expItems;  ///< item id to (use type, experience)
    std::map<int, int> m_skillLevels;               ///< soldier skill id to its last level
};

}  // namespace localserver

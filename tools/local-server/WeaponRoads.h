// The local server's weapon road: putting a piece on a hero or taking it off, feeding a piece
// with equipment-experience items and idle pieces, raising its star, and breaking an idle piece
// down into its yield. Each request is checked against the account's stored state by the rules
// the equipment dialog shows, applied to it, its costs taken, and answered with its state
// followed by the new item counts and wallet; a refusal is Fail and changes nothing. The next
// login loads every change.
#pragma once

#include "app/utils/PackedCell.h"
#include "app/utils/constants/BattleEnums.h"

#include <map>
#include <vector>

namespace localserver {

class LocalServer;
class PlayerRoads;

class WeaponRoads {
public:
    /// Reads the weapon, hero, experience-item and break-down tables and adds the message
    /// handlers; before the server starts.
    void install(LocalServer& server, PlayerRoads& players);

private:
    struct Weapon {
        int quality = 1;
        td::CareerType career = td::CareerType::Non;
        int type = 0;  ///< td::WeaponType
        std::vector<std::vector<td::ItemEntry>> starCost;  ///< index s - 1: rising from star s
    };
    struct Yield {
        int item = 0;
        int num = 0;
    };

    void readTables();

    std::map<int, Weapon> m_weapons;
    std::map<int, td::CareerType> m_heroCareers;  ///< hero config id to career
    std::map<int, double> m_foodExp;              ///< equipment-experience item to its experience
    std::map<int, Yield> m_yields;                ///< weapon definition to its break-down yield
};

}  // namespace localserver

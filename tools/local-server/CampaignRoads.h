// The local server's answers to the campaign's sweeps and attempt purchases and to the side-mode
// entries: the endless group's standings from the waves each run held, the trial tower's floors
// and their chests, and the five extra-attempt tickets, read from and written to each account's
// stored state. Wallet and item changes ride in the same reply.
#pragma once

#include "app/utils/constants/ServerEnums.h"

#include <vector>

namespace korvat {
class AddMissionRequest;
class AddMissionResponse;
class MallBuyRequest;
}  // namespace korvat

namespace localserver {

class LocalServer;
class PlayerRoads;
struct GameReply;

class CampaignRoads {
public:
    /// Adds the message handlers; before the server starts.
    static void install(LocalServer& server, PlayerRoads& players);

    /// A sweep (AddMission type 0) of a city won with all three stars and not occupied: takes
    /// the stamina, the sweep tickets (or 10 diamonds a sweep while tickets are short) and, on
    /// hard and nightmare cities, the attempts, and gives the mission's awards for each sweep.
    static void sweep(PlayerRoads& players, long long account,
                      const korvat::AddMissionRequest& request, GameReply& reply);
    /// Answers a won battle whose stars are stored: with `takesStamina` the mission's stamina
    /// is taken (what is left when it holds less), the mission row's "award_1" (gold,
    /// experience and items) goes to the account and into the answer's award lines, then the
    /// wallet and item pushes follow the answer. Refused, with no awards, when the account
    /// cannot be stored.
    static void answerWin(PlayerRoads& players, long long account, int missionId,
                          bool takesStamina, korvat::AddMissionResponse& answer, GameReply& reply);
    /// Whether the mission is of a difficulty with daily attempts (hard, nightmare).
    static bool limitedAttempts(int missionId);
    /// A MallBuy of one of the five side-mode tickets at the entry dialogs' price; false (and
    /// nothing answered) for any other shop entry.
    static bool buyTicket(PlayerRoads& players, long long account,
                          const korvat::MallBuyRequest& request, GameReply& reply);
    /// A won trial floor joins the stored floors with its chest waiting (a floor stored already
    /// keeps its state).
    static void storeTrialWin(PlayerRoads& players, long long account, int floorId);
    /// Collects the store of the cities' income (gold only): what it holds by now, capped by
    /// the rank's limit, goes to the wallet and the store starts again empty. Refused when
    /// less than 1 is held.
    static void collectStore(PlayerRoads& players, long long account, int item, GameReply& reply);
    /// Sets the occupation of a won city in every account that holds it; the accounts whose
    /// record changed.
    static std::vector<long long> setOccupation(PlayerRoads& players, int missionId,
                                                td::OccupState state);
    /// Takes one of today's attempts of a side mode (its VIP field "vice1" to "vice5"); false
    /// when none is left.
    static bool spendAttempt(PlayerRoads& players, long long account, int viceField);
};

}  // namespace localserver

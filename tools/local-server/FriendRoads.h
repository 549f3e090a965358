// The local server's friends between its accounts: recommendations (the other accounts and a few
// stand-in players), a search by nickname, a friend request filed on the other account, accept,
// refuse and remove on both sides, another player's card, the assist request of the day and an
// assist sent to a friend (the item moves from the sender to the asker, once a day per friend,
// at most two per request, the asker told at its next heartbeat). A player's id is the account
// number.
#pragma once

namespace localserver {

class LocalServer;
class PlayerRoads;

/// Adds the friend handlers; before the server starts.
void InstallFriendRoads(LocalServer& server, PlayerRoads& players);

}  // namespace localserver

// The local server's answers to the ends of battles: campaign results and sweeps, codex cards,
// friend duels, arena and guild-war results and collect rewards, read from and written to each
// account's stored state, so that the next login loads what a battle won.
#pragma once

namespace localserver {

class LocalServer;
class PlayerRoads;

class BattleRoads {
public:
    /// Adds the message handlers; before the server starts.
    static void install(LocalServer& server, PlayerRoads& players);
};

}  // namespace localserver

// The local server's answers to the two base-skill steps: the mission and the arena starting
// force rise by one level when the base camp stands above the skill and the gold pays the price
// of the skill's current level; the wallet push follows. A refusal is Fail with its error.
#pragma once

namespace localserver {

class LocalServer;
class PlayerRoads;

/// Adds the base-skill message handlers.
void InstallBaseRoads(LocalServer& server, PlayerRoads& players);

}  // namespace localserver

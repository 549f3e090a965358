// The local server's answer to an achievement grant (a map prop's, a trigger's): success for an
// achievement of the table, failure for any other id. Progress reports by kind (a hero skill
// cast is kind 16) are answered with success and counted for the account; they grant nothing.
#pragma once

namespace localserver {

class LocalServer;
class PlayerRoads;

/// Adds the grant's handler; before the server starts (it reads the achievement table).
void InstallAchievementRoads(LocalServer& server, PlayerRoads& players);

}  // namespace localserver

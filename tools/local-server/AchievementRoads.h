// The local server's answer to an achievement grant (a map prop's, a trigger's): success for an
// achievement of the table, failure for any other id.
#pragma once

namespace localserver {

class LocalServer;

/// Adds the grant's handler; before the server starts (it reads the achievement table).
void InstallAchievementRoads(LocalServer& server);

}  // namespace localserver

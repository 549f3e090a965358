// The local server's answers to the leaderboards, the arena and robbing, from the stored state
// of every account of its store and a fixed set of stand-in players: the four leaderboards, the
// arena's rivals around the asker's rank with the logs its fights wrote, the players that can
// be robbed with their defenders, and the start of a raid, which takes an attempt.
#pragma once

namespace localserver {

class LocalServer;
class PlayerRoads;

class RankRoads {
public:
    /// Adds the message handlers; after the loads of PlayerRoads (it answers the arena's load).
    static void install(LocalServer& server, PlayerRoads& players);
};

}  // namespace localserver

// The local server's answers to the side modes: the bombardment's monster list and kill
// reports, the arena formation, fight start and rival army, friend duels, robbery reports,
// trial wins and shop purchases, read from and written to each account's stored state.
#pragma once

namespace localserver {

class LocalServer;
class PlayerRoads;

class ModeRoads {
public:
    /// Adds the message handlers; before the server starts.
    static void install(LocalServer& server, PlayerRoads& players);
};

}  // namespace localserver

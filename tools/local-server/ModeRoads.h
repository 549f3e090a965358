// The local server's answers to the side modes: the bombardment's monster list and kill
// reports, the arena formation, fight start and rival army, friend duels, robbery reports,
// trial wins and shop purchases (a hero card gives its hero through the hero road), read from and
// written to each account's stored state.
#pragma once

namespace localserver {

class HeroRoads;
class LocalServer;
class PlayerRoads;

class ModeRoads {
public:
    /// Adds the message handlers; before the server starts.
    static void install(LocalServer& server, PlayerRoads& players, const HeroRoads& heroes);
};

}  // namespace localserver

// The player's account record from the join-game reply (the fields the static-data rules read;
// the player model keeps the whole record).
#pragma once

/// The account record of the logged-in player.
struct UserDetail {
    int camp = 1;           ///< base-camp level
    int campExp = 0;        ///< base-camp experience (the hero upgrade resource)
    int arena_level = 0;    ///< arena level
    int mission_level = 0;  ///< mission level
    int honor = 0;          ///< honour rank
    int reputation = 0;     ///< reputation
    int gold = 0;
};

// The local server's answers to the item actions of the backpack: use, open a chest, learn a
// skill from its book, compose fragments, stones and books, and break an item down.
#pragma once

namespace localserver {

class LocalServer;

/// Adds the item message handlers; before the server starts (it reads the skill-book table).
void InstallItemRoads(LocalServer& server);

}  // namespace localserver

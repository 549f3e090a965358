// The local server's answers to the item actions: use an item, open a chest, learn a skill from
// its book, compose gems, break gems and items down, sell items, and the older item panel's
// compose of fragments, stones and books. Each checks the account's stored state, changes it and
// answers with the item and wallet pushes; a refusal is Fail with its error.
#pragma once

namespace korvat {
class DecomposeRequest;
}

namespace localserver {

struct GameReply;
class LocalServer;
class PlayerRoads;

/// Adds the item message handlers; before the server starts (it reads the item tables).
void InstallItemRoads(LocalServer& server, PlayerRoads& players);

/// The break-down of `request.num()` gems (type 2) or items (type 3) of the id
/// `request.id()` into their yield; the weapon roads hand these types over.
void AnswerItemBreakDown(PlayerRoads& players, long long account,
                         const korvat::DecomposeRequest& request, GameReply& reply);

}  // namespace localserver

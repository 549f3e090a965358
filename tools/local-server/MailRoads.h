// The local server's mailbox: a mail read, its attachments claimed (paid once, into the wallet
// and the backpack), every attachment claimed at once, and a handled mail deleted; an unhandled
// mail cannot be deleted. The account's stored mail list changes with each, so the next login
// and the next fetch show it.
#pragma once

namespace localserver {

class LocalServer;
class PlayerRoads;

/// Adds the mail handlers; before the server starts.
void InstallMailRoads(LocalServer& server, PlayerRoads& players);

}  // namespace localserver

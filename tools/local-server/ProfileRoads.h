// The local server's answers to the player's own dialogs: claiming an achievement's award,
// changing the portrait and the nickname, and the chat (world shared by every account, private
// by pair, guild by guild id), all from the accounts' stored state.
#pragma once

#include <cstddef>

namespace localserver {

class LocalServer;
class PlayerRoads;

/// Longest nickname and chat message, in characters.
inline constexpr std::size_t kMaxNicknameChars = 18;
inline constexpr std::size_t kMaxChatChars = 200;
/// Messages kept per conversation (a channel, a pair, a guild); older ones are dropped.
inline constexpr std::size_t kKeptChatMessages = 200;
/// Diamonds a rename takes once the account has a nickname.
inline constexpr int kRenameCost = 200;

/// Adds the handlers; before the server starts (it reads the achievement and portrait tables).
void InstallProfileRoads(LocalServer& server, PlayerRoads& players);

}  // namespace localserver

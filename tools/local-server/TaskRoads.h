// The local server's tasks and liveness chests: a finished task's award claimed once (a
// finished main-line task offers the next one of the task table), and a chest claimed once when
// the day's liveness reaches its row of the liveness table. The awards go to the wallet and
// the backpack of the account's stored state, with the pushes that report them.
#pragma once

namespace localserver {

class LocalServer;
class PlayerRoads;
struct GameReply;

/// Adds the task award and chest handlers; before the server starts.
void InstallTaskRoads(LocalServer& server, PlayerRoads& players);

/// A won campaign battle: the account's open tasks of winning that mission (target kind 21 and
/// the mission id) are finished, stored, and the task list rides in `reply`; nothing changes
/// when no open task asks for the mission.
void FinishWinTasks(PlayerRoads& players, long long account, int missionId, GameReply& reply);

}  // namespace localserver

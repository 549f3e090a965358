// The scalar constants of the table: switches, item, map and shop ids, limits and tuning numbers,
// and the protocol constants. Values the server or the data tables also use are marked so.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace td {

// Switches.
inline constexpr bool Debug_Tag = false;  ///< developer toasts, unit dumps, state history
inline constexpr bool Guide_Flag = true;  ///< guide groups start only while true
inline constexpr int APP_VERSION = 4;     ///< compared with the login server's version
/// The one value that changes at run time: false once the player's total top-up reaches 240
/// diamonds; it never turns true again within a run.
inline bool ShowAds = true;

// Item ids (shared with the item table and the server).
inline constexpr int ItemID_Exp = 20000;  ///< base-camp experience (the battle's "energy")
inline constexpr int ItemID_Gold = 20001;
inline constexpr int ItemID_Diamond = 50000;  ///< also the id of diamond spending in the user log
inline constexpr int ItemID_Stamina = 50003;
inline constexpr int ItemID_Check = 20010;       ///< arena currency; an item-table row
inline constexpr int ItemId_FriendNote = 20011;  ///< friendship points; an item-table row

// Map and mission ids (rows of the mission table).
inline constexpr int TRAIN_ID = 999;     ///< first tutorial battle; not 1000 or 8010
inline constexpr int ARENA_ID = 6000;    ///< arena and friend duels
inline constexpr int COLLECT_ID = 6001;  ///< the collect maps are 6001 .. 6009
inline constexpr int ENDLESS_ID = 6010;
inline constexpr int ROB_GOLD_ID = 6020;  ///< the robbery's map and stamina cost
inline constexpr int BOMB_ID = 6030;

// Shop entries bought for one more attempt or amount (shared with the server's shop).
inline constexpr int BuyGoldId = 8999;
inline constexpr int BuyStaminaId = 9000;
inline constexpr int BuyEndlessId = 9011;  ///< 9001 .. 9006 are taken by other shop entries
inline constexpr int BuyBombId = 9012;
inline constexpr int BuyCollectId = 9013;
inline constexpr int BuyTrialId = 9014;
inline constexpr int BuyRobId = 9015;

// Draws.
inline constexpr int GoldLotteryTimeGap = 600;       ///< seconds between free gold draws
inline constexpr int DiamondLotteryTimeGap = 86400;  ///< seconds between free diamond draws
struct LotteryPrices {
    int Normal;  ///< diamonds for the gold draw
    int Super;   ///< diamonds for the diamond draw
};
inline constexpr LotteryPrices LotteryPrice{30, 280};

// Limits.
inline constexpr int MaxLevel = 60;     ///< highest hero, arena and mission level
inline constexpr int MissionTime = 10;  ///< daily attempts of a mission city
inline constexpr int MAX_FRIEND_NUM = 50;
inline constexpr int MAX_LIVENESS = 100;
/// Liveness thresholds of the four daily chests (chest 1 is [0]); equal to "active" of the
/// liveness table's rows 1 to 4.
inline constexpr std::array<int, 4> AwardLiveness{25, 50, 75, 100};
inline constexpr int MAX_CLEAR_CD_TIME = 3;  ///< skill cool-down clears bought in one battle
inline constexpr float NewActorGap = 1.f;    ///< seconds between two spawns of a wave

// Protocol.
inline constexpr std::string_view SERVER_URL = "http://127.0.0.1:8080/";  ///< ends in "/"
/// Session id sent before login. Session ids travel without a length, so every session id the
/// servers hand out has the same 32 characters.
inline constexpr std::string_view ORI_SESSION = "00000000000000000000000000000000";
inline constexpr std::size_t SHORT_LEN = 2;  ///< bytes of a 16-bit header field
/// The shortest valid message block: a header (length and id) without body.
inline constexpr std::size_t PACK_HEAD_LEN = 2 * SHORT_LEN;
inline constexpr float HEARTBEAT_INTERVAL = 30.f;     ///< seconds between heartbeats
inline constexpr float SHOW_WAITING_DIG_DELAY = 1.f;  ///< seconds before the waiting dialog

// Display.
/// Action tag of a knock-back move, so a new knock-back stops the old one.
inline constexpr int HitBackActionTag = 3001;

}  // namespace td

// Enumerations whose numbers travel to and from the game server and the login server: heartbeat
// notices, reply states, error codes and the kinds carried in request and reply fields. The
// local game server uses the same header.
#pragma once

#include "app/utils/constants/EnumTraits.h"

namespace td {

/// "type" of a heartbeat notice.
// clang-format off
#define TD_HB_TYPE(X) X(Occupying, 1) X(Occupyed, 2) X(Task, 3) X(BeRobed, 4) X(Assisted, 5) \
    X(Mail, 6) X(Friend, 7) X(Assist, 8) X(Achieve, 9) X(Backpack, 10) X(Kick, 11) X(Promote, 12) \
    X(Reject, 13) X(Recruit, 14) X(Apply, 15) X(Quit, 16) X(BUpgrade, 17) X(Chat, 18) \
    X(GuildPVPOver, 19) X(GuildPVPUp, 20) X(GuildBossHp, 21)
// clang-format on
TD_ENUM(HBType, int, TD_HB_TYPE);

/// "state" of game replies and servlet replies. Success is not 0, so a reply without a state is
/// no success; Fail is 0, so a join reply without "sysTime" reads as a failed join.
#define TD_RESPONSE_STATE(X) X(Success, 1) X(Fail, 0)
TD_ENUM(ResponseState, int, TD_RESPONSE_STATE);

/// Error codes: texts "errormsg" + code and "tipmsg" + code. Every code but SUCCESS is above
/// 10000, because the server's error channel reports these above 10000 (10000 itself is the lost
/// session, lower numbers are achievement ids).
// clang-format off
#define TD_ERROR_CODE(X) X(SUCCESS, 0) X(BASE_LEVEL_LOW, 10001) X(CODE_INVALID, 10002) \
    X(CODE_REDEEMED, 10003) X(DATE_WRONG, 10004) X(DIAMOND_NOT_ENOUGH, 10005) \
    X(ENERGY_NOT_ENOUGH, 10006) X(EVOLUTION_LOW, 10007) X(EXP_NOT_ENOUGH, 10008) \
    X(FORCE_NOT_ENOUGH, 10009) X(FRIEND_NUM_MAX, 10010) X(GOLD_NOT_ENOUGH, 10011) \
    X(HERO_LEVEL_LOW, 10012) X(INCOMPLETE, 10013) X(JQ_NOT_ENOUGH, 10014) X(LEARN_ALREADY, 10015) \
    X(LEVEL_LOW, 10016) X(LEVEL_MAX, 10017) X(LIVENESS_NOT_ENOUGH, 10018) \
    X(MATERIAL_NOT_ENOUGH, 10019) X(MISSION_LOCKED, 10020) X(MISSION_OCCUPED, 10021) \
    X(MISSION_TIME_NOT_ENOUGH, 10022) X(NICKNAME_EXIST, 10023) X(NICKNAME_LONG, 10024) \
    X(NOT_EXIST_GEM, 10025) X(NOT_LOGIN, 10026) X(NOT_SIGNIN, 10027) X(NO_ITEM_SELECTED, 10028) \
    X(POPU_MAX, 10029) X(RECEIVED_ALREADY, 10030) X(RESOURCE_NOT_ENOUGH, 10031) \
    X(SERVER_FULL, 10032) X(SKILL_STATE_LOW, 10033) X(STAMINA_NOT_ENOUGH, 10034) \
    X(STAR_LOW, 10035) X(STAR_LOW_SWEEP, 10036) X(STAR_MAX, 10037) X(SWEEP_NOT_ENOUGH, 10038) \
    X(TIME_NOT_ENOUGH, 10039) X(TL_NOT_ENOUGH, 10040) X(USERNAME_EXIST, 10041) X(U_P_WRONG, 10042) \
    X(VIP_LOW, 10043)
// clang-format on
TD_ENUM(ErrorCode, int, TD_ERROR_CODE);

/// Task kinds of the task request and the task table; All is asked for at login only.
#define TD_TASK_TYPE(X) X(All, 0) X(MainLine, 1) X(Daily, 2) X(Common, 3)
TD_ENUM(TaskType, int, TD_TASK_TYPE);

#define TD_TASK_STATE(X) X(Incomplete, 0) X(Complete, 1) X(Received, 2)
TD_ENUM(TaskState, int, TD_TASK_STATE);

/// "receive" of an achievement record.
#define TD_ACHIEVEMENT_STATE(X) X(Incomplete, 0) X(Complete, 1) X(Received, 2)
TD_ENUM(AchievementState, int, TD_ACHIEVEMENT_STATE);

/// Achievement categories ("type" of the achievement table): 0 is the general tab.
#define TD_ACHIEVE_TYPE(X) X(Mixed, 0) X(Mission, 1) X(Explore, 2)
TD_ENUM(AchieveType, int, TD_ACHIEVE_TYPE);

/// "type" of a friend record.
#define TD_FRIEND_TYPE(X) X(Mine, 1) X(Recommend, 2) X(Apply, 3) X(Applyed, 4) X(Search, 5)
TD_ENUM(FriendType, int, TD_FRIEND_TYPE);

/// Activity kinds. Fund, NewSignIn, Invite and Charge are also the server's activity ids of those
/// activities, so all stay below 10000 (the listed range) and apart from the other activity ids.
// clang-format off
#define TD_ACT_TYPE(X) X(Ad, 9001) X(Arena, 9002) X(Charge, 9003) X(Consume, 9004) X(Fund, 9005) \
    X(Invite, 9006) X(Level, 9007) X(Mission, 9008) X(MonthCard, 9009) X(MonthSignIn, 9010) \
    X(NewSignIn, 9011) X(Notice, 9012) X(OnlineTime, 9013) X(Redeem, 9014) X(SoldierBag, 9015) \
    X(TotalCharge, 9016)
// clang-format on
TD_ENUM(ActType, int, TD_ACT_TYPE);

/// "id" of an activity award line's condition.
// clang-format off
#define TD_ACT_CONDITION_TYPE(X) X(Base, 1) X(Mission, 2) X(Arena, 3) X(Online, 4) X(Charge, 5) \
    X(Consume, 6)
// clang-format on
TD_ENUM(ActConditionType, int, TD_ACT_CONDITION_TYPE);

/// "type" of the "GetPayId" servlet request.
#define TD_PAY_TYPE(X) X(Charge, 1) X(Prop, 2) X(RewardBag, 3)
TD_ENUM(PayType, int, TD_PAY_TYPE);

/// Shop kinds: the server's shop ids ("store_id").
// clang-format off
#define TD_BUY_TYPE(X) X(Normal, 1) X(Diamond, 2) X(Gold, 3) X(Arena, 4) X(Friend, 5) X(Gem, 6) \
    X(Skill, 7) X(Weapon, 8)
// clang-format on
TD_ENUM(BuyType, int, TD_BUY_TYPE);

/// Ranking tabs; the tab index is the value.
#define TD_RANK_TYPE(X) X(General, 1) X(Hero, 2) X(Arena, 3) X(Endless, 4)
TD_ENUM(RankType, int, TD_RANK_TYPE);

/// "type" of the rob-list request.
#define TD_ROB_TYPE(X) X(Gold, 1) X(Exp, 2)
TD_ENUM(RobType, int, TD_ROB_TYPE);

/// "type" of the draw request.
#define TD_LOTTERY_TYPE(X) X(DiamondOne, 1) X(GoldOne, 2)
TD_ENUM(LotteryType, int, TD_LOTTERY_TYPE);

/// "occupation" of a city record.
#define TD_OCCUP_STATE(X) X(Normal, 0) X(Occupieding, 1) X(Occupieded, 2)
TD_ENUM(OccupState, int, TD_OCCUP_STATE);

/// City state compared by the city-state trigger condition; Occupieded equals
/// OccupState::Occupieded.
#define TD_MISSION_STATE(X) X(Locked, 0) X(Occupieded, 2)
TD_ENUM(MissionState, int, TD_MISSION_STATE);

/// "type" of a guild member; 0 means the member has left, so no position is 0.
#define TD_GUILD_POS(X) X(Master, 1) X(ViceMaster, 2) X(Member, 3) X(Pending, 4)
TD_ENUM(GuildPos, int, TD_GUILD_POS);

/// "battleState" of a guild war.
#define TD_GUILD_PVP_STATE(X) X(NotOver, 0) X(Win, 1) X(Lose, 2)
TD_ENUM(GuildPVPState, int, TD_GUILD_PVP_STATE);

/// "use_type" lists of the item and gem tables; 0 means no button, so no member is 0.
// clang-format off
#define TD_ITEM_USE_TYPE(X) X(Use, 1) X(Open, 2) X(Sell, 3) X(Compose, 4) X(ComposeBook, 5) \
    X(ComposeBook2, 6) X(Learn, 7) X(Break, 8)
// clang-format on
TD_ENUM(ItemUseType, int, TD_ITEM_USE_TYPE);

/// What a gain or a cost of the player model is paid in.
// clang-format off
#define TD_WEALTH_TYPE(X) X(GOLD, 1) X(EXP, 2) X(DIAMOND, 3) X(STAMINA, 4) X(REPUTATION, 5) \
    X(ITEM, 6)
// clang-format on
TD_ENUM(WealthType, int, TD_WEALTH_TYPE);

/// Codex pages; sent with the card report and used for the codex table's id ranges.
#define TD_POKEDEX_TYPE(X) X(Soldier, 0) X(Hero, 1) X(Monster, 2) X(Item, 3)
TD_ENUM(PokedexType, int, TD_POKEDEX_TYPE);

}  // namespace td

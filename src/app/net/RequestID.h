// Message ids of the game protocol: the 16-bit id in the header of every message block, and the
// keys of the message table (ProtobufMsgConfig). The local game server uses the same numbers.
#pragma once

#include "app/utils/constants/EnumTraits.h"

#include <cstdint>

namespace td {

// 1, 2, 100-103, 110-112 and 999-1003 are the fixed rows of the message table; 1003 is the
// pushed wallet update. 1004 stays free. From 1005 on the ids are ours, the power ranking first,
// the others in alphabetical order (1105 is free: the wallet update took 1003).
// clang-format off
#define TD_REQUEST_ID(X) X(ServerInfo, 1) X(SendHeartBeat, 2) X(Achieventment, 100) \
    X(AddAchieventment, 101) X(GetAchievementAward, 102) X(UpAchieventment, 103) X(Topup, 110) \
    X(Validation, 111) X(CheckUpdate, 112) X(Register_req, 999) X(GetServerList, 1000) \
    X(Login, 1001) X(JoinGame, 1002) X(UpdateUser_req, 1003) X(RankZhanli_req, 1005) \
    X(AddCardRequest, 1006) X(AddFriend_req, 1007) X(AddMission_req, 1008) X(ArenaExchange, 1009) \
    X(ArenaFightAfter, 1010) X(ArenaFightBefore, 1011) X(AskForAssist, 1012) \
    X(BaseCampUpgrade_req, 1013) X(BattleHero_req, 1014) X(BombMonster, 1015) X(BombStart, 1016) \
    X(BuyBattleItem, 1017) X(BuyMissionTime, 1018) X(ComposeGem, 1019) X(CreateGuild, 1020) \
    X(Decompose, 1021) X(DeleteMail, 1022) X(DoAssist, 1023) X(DrawCard, 1024) \
    X(EndlessFight, 1025) X(EndlessFightStart, 1026) X(EquipGem, 1027) X(EquipSkill_req, 1028) \
    X(EquipWeapon_req, 1029) X(EvoHeroSkill, 1030) X(EvoHero_req, 1031) X(EvoSoldier, 1032) \
    X(FenJieItem_req, 1033) X(FriendFight, 1034) X(FriendFightBefore, 1035) \
    X(GetActivityAward, 1036) X(GetActivityList, 1037) X(GetAllMissionReward_req, 1038) \
    X(GetAllReward_req, 1039) X(GetArenaShops, 1040) X(GetCards, 1041) X(GetChatList_req, 1042) \
    X(GetCollectReward, 1043) X(GetCompleteActivityList, 1044) X(GetEndless, 1045) \
    X(GetEndlessRank, 1046) X(GetFriends_req, 1047) X(GetGems, 1048) X(GetGuild, 1049) \
    X(GetGuildPVPDetail, 1050) X(GetGuildPVPInfo, 1051) X(GetHeros_req, 1052) X(GetItem, 1053) \
    X(GetLivenessAward, 1054) X(GetMails_req, 1055) X(GetMissions_req, 1056) \
    X(GetMonthSignList, 1057) X(GetPVPData_req, 1058) X(GetPack, 1059) \
    X(GetPlayerAreanaInfo, 1060) X(GetReward_req, 1061) X(GetRobDetail, 1062) X(GetRobList, 1063) \
    X(GetSkillLib, 1064) X(GetSoldiers, 1065) X(GetTaskAward_req, 1066) X(GetTrial, 1067) \
    X(GetTrialReward, 1068) X(GetUserLog, 1069) X(GetWeapons_req, 1070) X(GuildPVPAfter, 1071) \
    X(HeChengItem_req, 1072) X(HeChengSkill1, 1073) X(HeChengSkill2, 1074) X(LearnSkill, 1075) \
    X(MFriend_req, 1076) X(MallBuy, 1077) X(ModifyGuild, 1078) X(ModifyMemberPosition, 1079) \
    X(ModifyUserDetails, 1080) X(MonthSignIn, 1081) X(NewSignIn, 1082) X(OnlineReward, 1083) \
    X(OpenBox_req, 1084) X(PlayerDetail, 1085) X(RankArena_req, 1086) X(RankHero_req, 1087) \
    X(RecommendFriends, 1088) X(Redeem, 1089) X(RobAfter, 1090) X(RobBefore, 1091) \
    X(SearchPlayer, 1092) X(SellItem, 1093) X(SendChatMsg_req, 1094) X(SetFormation, 1095) \
    X(TaskRequest, 1096) X(TrialBefore, 1097) X(TrialWin, 1098) X(UnlockHero, 1099) \
    X(UnlockSoldier, 1100) X(UpHeroSkill, 1101) X(UpSoldierSkill, 1102) X(UpSoldiers, 1103) \
    X(UpdateItems, 1104) X(UpgradeArenaRes, 1106) X(UpgradeHero_req, 1107) \
    X(UpgradeMissionRes, 1108) X(UseItem_req, 1109) X(WeaponStreng_req, 1110)
// clang-format on
TD_ENUM(RequestID, std::uint16_t, TD_REQUEST_ID);

}  // namespace td

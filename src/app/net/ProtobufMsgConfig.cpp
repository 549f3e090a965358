/*
 * Pairs each RequestID with the names of its request and reply messages in a constant table, and
 * finds a row by binary search. Three checks at compile time guard the table: the ids rise
 * strictly, each enum member has a row, and there are as many rows as members. An edit that breaks
 * one of these rules stops the build instead of showing up as a failed lookup in the running game.
 * The table and the list of descriptor files are constants, so lookups need no set-up call and can
 * be made at any time.
 */
#include "app/net/ProtobufMsgConfig.h"

#include <algorithm>

namespace {

using td::RequestID;

// Stands in a row where a side has no message named. SendHeartBeat has it as its request, and
// NetManager sends that id with a null body; BaseCampUpgrade_req has it on both sides. The names
// do not always follow the id: UpdateUser_req pairs korvat.LoginRequest with
// korvat.UpgradeResponse, and CreateGuild is answered with korvat.GetGuildResponse. A name
// therefore has to be read from the row and cannot be put together from the id's spelling.
constexpr std::string_view kNone;
// The plain status reply of every request answered only with a ResponseState.
constexpr std::string_view kState = "korvat.StateResponse";

// clang-format off
constexpr ProtobufMsgNames kRows[] = {
    {RequestID::ServerInfo, kNone, "korvat.ErrorProto"},
    {RequestID::SendHeartBeat, kNone, "korvat.ToolProtoResponse"},
    {RequestID::Achieventment, kNone, "korvat.AchieventmentResponse"},
    {RequestID::AddAchieventment, "korvat.AddAchievementRequest", "korvat.AddAchievementResponse"},
    {RequestID::GetAchievementAward, "korvat.GetAchievementAwardRequest", kNone},
    {RequestID::UpAchieventment, "korvat.AddByTypeRequest", "korvat.AddByTypeResponse"},
    {RequestID::Topup, "korvat.PayRequest", "korvat.PayResponse"},
    {RequestID::Validation, "korvat.IOSPayRequest", "korvat.IOSPayResponse"},
    {RequestID::CheckUpdate, kNone, "korvat.IsDebugResponse"},
    {RequestID::Register_req, "korvat.RegisterRequest", "korvat.RegisterResponse"},
    {RequestID::GetServerList, kNone, "korvat.SelectServerResponse"},
    {RequestID::Login, "korvat.UserLoginRequest", "korvat.UserLoginResponse"},
    {RequestID::JoinGame, "korvat.JoinGameRequest", "korvat.JoinGameResponse"},
    {RequestID::UpdateUser_req, "korvat.LoginRequest", "korvat.UpgradeResponse"},
    {RequestID::RankZhanli_req, kNone, "korvat.RankZhanliResponse"},
    {RequestID::AddCardRequest, "korvat.AddCardRequest", kState},
    {RequestID::AddFriend_req, "korvat.AddFriendRequest", kState},
    {RequestID::AddMission_req, "korvat.AddMissionRequest", "korvat.AddMissionResponse"},
    {RequestID::ArenaExchange, "korvat.ArenaExchangeRequest", kState},
    {RequestID::ArenaFightAfter, "korvat.ArenaFightAfterRequest", "korvat.ArenaFightAfterResponse"},
    {RequestID::ArenaFightBefore, "korvat.ArenaFightBeforeRequest", "korvat.ArenaFightBeforeResponse"},
    {RequestID::AskForAssist, "korvat.AskForAssistRequest", kState},
    {RequestID::BaseCampUpgrade_req, kNone, kNone},
    {RequestID::BattleHero_req, "korvat.BattleHeroRequest", kState},
    {RequestID::BombMonster, "korvat.BombMonsterRequest", kNone},
    {RequestID::BombStart, "korvat.BombStartRequest", "korvat.BombStartResponse"},
    {RequestID::BuyBattleItem, "korvat.BuyBattleItemRequest", kState},
    {RequestID::BuyMissionTime, "korvat.BuyMissionTimeRequest", kState},
    {RequestID::ComposeGem, "korvat.ComposeGemRequest", kState},
    {RequestID::CreateGuild, "korvat.CreateGuildRequest", "korvat.GetGuildResponse"},
    {RequestID::Decompose, "korvat.DecomposeRequest", kState},
    {RequestID::DeleteMail, "korvat.DeleteMailRequest", kState},
    {RequestID::DoAssist, "korvat.DoAssistRequest", kState},
    {RequestID::DrawCard, "korvat.DrawCardRequest", "korvat.DrawCardResponse"},
    {RequestID::EndlessFight, "korvat.EndlessFightRequest", kNone},
    {RequestID::EndlessFightStart, kNone, kNone},
    {RequestID::EquipGem, "korvat.EquipGemRequest", kState},
    {RequestID::EquipSkill_req, kNone, kNone},
    {RequestID::EquipWeapon_req, "korvat.EquipWeaponRequest", kState},
    {RequestID::EvoHeroSkill, "korvat.EvoHeroSkillRequest", kState},
    {RequestID::EvoHero_req, "korvat.EvoHeroRequest", kState},
    {RequestID::EvoSoldier, "korvat.EvoSoldierRequest", kState},
    {RequestID::FenJieItem_req, "korvat.FenJieItemRequest", kState},
    {RequestID::FriendFight, "korvat.FriendFightRequest", kNone},
    {RequestID::FriendFightBefore, "korvat.FriendFightBeforeRequest", kNone},
    {RequestID::GetActivityAward, "korvat.GetActivityAwardRequest", kState},
    {RequestID::GetActivityList, kNone, "korvat.GetActivityListResponse"},
    {RequestID::GetAllMissionReward_req, "korvat.GetAllMissionRewardRequest", "korvat.GetAllMissionRewardResponse"},
    {RequestID::GetAllReward_req, kNone, kState},
    {RequestID::GetArenaShops, "korvat.GetArenaShopsRequest", "korvat.GetArenaShopsResponse"},
    {RequestID::GetCards, kNone, "korvat.GetCardsResponse"},
    {RequestID::GetChatList_req, "korvat.GetChatListRequest", "korvat.GetChatListResponse"},
    {RequestID::GetCollectReward, "korvat.GetCollectRewardRequest", kState},
    {RequestID::GetCompleteActivityList, kNone, "korvat.GetCompleteActivityListResponse"},
    {RequestID::GetEndless, kNone, "korvat.GetEndlessResponse"},
    {RequestID::GetEndlessRank, kNone, "korvat.GetEndlessRankResponse"},
    {RequestID::GetFriends_req, kNone, "korvat.GetFriendsResponse"},
    {RequestID::GetGems, kNone, "korvat.GetGemsResponse"},
    {RequestID::GetGuild, kNone, "korvat.GetGuildResponse"},
    {RequestID::GetGuildPVPDetail, "korvat.GetGuildPVPDetailRequest", "korvat.GetGuildPVPDetailResponse"},
    {RequestID::GetGuildPVPInfo, "korvat.GetGuildPVPInfoRequest", "korvat.GetGuildPVPInfoResponse"},
    {RequestID::GetHeros_req, kNone, "korvat.GetHerosResponse"},
    {RequestID::GetItem, "korvat.GetItemRequest", kState},
    {RequestID::GetLivenessAward, "korvat.GetLivenessAwardRequest", kState},
    {RequestID::GetMails_req, kNone, "korvat.GetMailsResponse"},
    {RequestID::GetMissions_req, kNone, "korvat.GetMissionsResponse"},
    {RequestID::GetMonthSignList, kNone, "korvat.GetMonthSignListResponse"},
    {RequestID::GetPVPData_req, kNone, "korvat.GetPVPDataResponse"},
    {RequestID::GetPack, kNone, "korvat.GetPackResponse"},
    {RequestID::GetPlayerAreanaInfo, "korvat.GetPlayerAreanaInfoRequest", "korvat.GetPlayerAreanaInfoResponse"},
    {RequestID::GetReward_req, "korvat.GetRewardRequest", kState},
    {RequestID::GetRobDetail, "korvat.GetRobDetailRequest", "korvat.GetRobDetailResponse"},
    {RequestID::GetRobList, "korvat.GetRobListRequest", "korvat.GetRobListResponse"},
    {RequestID::GetSkillLib, kNone, "korvat.GetSkillLibResponse"},
    {RequestID::GetSoldiers, kNone, "korvat.GetSoldiersResponse"},
    {RequestID::GetTaskAward_req, "korvat.GetTaskAwardRequest", kState},
    {RequestID::GetTrial, kNone, "korvat.GetTrialResponse"},
    {RequestID::GetTrialReward, "korvat.GetTrialRewardRequest", kState},
    {RequestID::GetUserLog, "korvat.GetUserLogRequest", "korvat.GetUserLogResponse"},
    {RequestID::GetWeapons_req, kNone, "korvat.GetWeaponsResponse"},
    {RequestID::GuildPVPAfter, "korvat.GuildPVPAfterRequest", kState},
    {RequestID::HeChengItem_req, "korvat.HeChengItemRequest", "korvat.HeChengItemResponse"},
    {RequestID::HeChengSkill1, "korvat.HeChengSkill1Request", "korvat.HeChengSkill1Response"},
    {RequestID::HeChengSkill2, "korvat.HeChengSkill2Request", "korvat.HeChengSkill2Response"},
    {RequestID::LearnSkill, "korvat.LearnSkillRequest", "korvat.LearnSkillResponse"},
    {RequestID::MFriend_req, "korvat.MFriendRequest", "korvat.MFriendResponse"},
    {RequestID::MallBuy, "korvat.MallBuyRequest", kState},
    {RequestID::ModifyGuild, "korvat.ModifyGuildRequest", kState},
    {RequestID::ModifyMemberPosition, "korvat.ModifyMemberPositionRequest", kState},
    {RequestID::ModifyUserDetails, "korvat.ModifyUserDetailsRequest", kState},
    {RequestID::MonthSignIn, kNone, kState},
    {RequestID::NewSignIn, kNone, kState},
    {RequestID::OnlineReward, "korvat.OnlineRewardRequest", kState},
    {RequestID::OpenBox_req, "korvat.OpenBoxRequest", "korvat.OpenBoxResponse"},
    {RequestID::PlayerDetail, "korvat.PlayerDetailRequest", "korvat.PlayerDetailResponse"},
    {RequestID::RankArena_req, kNone, "korvat.RankArenaResponse"},
    {RequestID::RankHero_req, kNone, "korvat.RankHeroResponse"},
    {RequestID::RecommendFriends, kNone, "korvat.RecommendFriendsResponse"},
    {RequestID::Redeem, kNone, kState},
    {RequestID::RobAfter, "korvat.RobAfterRequest", "korvat.RobAfterResponse"},
    {RequestID::RobBefore, "korvat.RobBeforeRequest", kState},
    {RequestID::SearchPlayer, "korvat.SearchPlayerRequest", "korvat.SearchPlayerResponse"},
    {RequestID::SellItem, "korvat.SellItemRequest", kState},
    {RequestID::SendChatMsg_req, "korvat.SendChatMsgRequest", kNone},
    {RequestID::SetFormation, "korvat.SetFormationRequest", kNone},
    {RequestID::TaskRequest, "korvat.TaskRequest", "korvat.TaskResponse"},
    {RequestID::TrialBefore, "korvat.TrialBeforeRequest", kNone},
    {RequestID::TrialWin, "korvat.TrialWinRequest", kState},
    {RequestID::UnlockHero, "korvat.UnlockHeroRequest", kState},
    {RequestID::UnlockSoldier, "korvat.UnlockSoldierRequest", kState},
    {RequestID::UpHeroSkill, "korvat.UpHeroSkillRequest", kState},
    {RequestID::UpSoldierSkill, "korvat.UpSoldierSkillRequest", kState},
    {RequestID::UpSoldiers, "korvat.UpSoldiersRequest", kState},
    {RequestID::UpdateItems, kNone, "korvat.UpdateItemsResponse"},
    {RequestID::UpgradeArenaRes, kNone, kState},
    {RequestID::UpgradeHero_req, "korvat.UpgradeHeroRequest", kState},
    {RequestID::UpgradeMissionRes, kNone, kState},
    {RequestID::UseItem_req, "korvat.UseItemRequest", kState},
    {RequestID::WeaponStreng_req, "korvat.WeaponStrengRequest", kState},
};
// clang-format on

constexpr bool rowsRiseById() {
    // Starts at 1 because each step compares a row with the one before it.
    for (std::size_t i = 1; i < std::size(kRows); ++i) {
        // Equal ids fail as well as falling ones, which rules out two rows for one id: 5, 7
        // passes, while 7, 5 and 5, 5 do not. Gaps between ids are allowed.
        if (td::toInt(kRows[i - 1].id) >= td::toInt(kRows[i].id)) {
            return false;
        }
    }
    return true;
}

// Looks through the whole table once for each enum member. The cost falls on the compiler alone,
// since the result is used just in a static_assert. A row too many goes unnoticed here; the count
// check below finds it.
constexpr bool everyMemberHasARow() {
    // The members come from EnumTraits, so the check reaches as far as that list does.
    for (const auto& member : td::EnumTraits<RequestID>::members) {
        // A linear search does not depend on the order of the rows, so a misplaced row fails the
        // order check alone and is not also reported as missing.
        if (std::none_of(std::begin(kRows), std::end(kRows),
                         [&](const ProtobufMsgNames& row) { return row.id == member.value; })) {
            return false;
        }
    }
    return true;
}

// Get relies on this order: with a row out of place, the binary search could miss ids that do have
// a row. A new row goes where its number falls, not simply at the end.
static_assert(rowsRiseById(), "rows of the message table must rise by id, one row per id");
// A new request without any message still needs its row, with kNone on both sides as
// EndlessFightStart has.
static_assert(everyMemberHasARow(), "every RequestID member needs a row in the message table");
// Equal counts prove this only together with the two checks above. As no id occurs twice and each
// member is covered, a stray row must raise the count: members 1, 2, 3 with rows 1, 2, 3, 9 give 4
// against 3.
static_assert(std::size(kRows) == td::EnumTraits<RequestID>::members.size(),
              "the message table has a row that is no RequestID member");

// The count is part of the type and is repeated in the return type of GetDescriptorFiles, so
// adding a file means changing 21 in both places. One name too many does not compile, but one too
// few does and leaves an empty name at the end.
constexpr std::array<std::string_view, 21> kDescriptorFiles{
    "pb/FriendProto.pb",      "pb/HeroProto.pb",   "pb/ItemProto.pb",  "pb/MailProto.pb",
    "pb/UserProto.pb",        "pb/WeaponProto.pb", "pb/ErrorProto.pb", "pb/MissionProto.pb",
    "pb/ArenaProto.pb",       "pb/ToolProto.pb",   "pb/MallProto.pb",  "pb/EndlessProto.pb",
    "pb/AchievementProto.pb", "pb/RankProto.pb",   "pb/TaskProto.pb",  "pb/GuildProto.pb",
    "pb/SkillProto.pb",       "pb/RoleProto.pb",   "pb/PayProto.pb",   "pb/GuildBattleProto.pb",
    "pb/GemstoneProtos.pb"};

}  // namespace

// The span looks at the static table itself, so it stays valid for the whole run and gives the
// rows in rising order of id.
std::span<const ProtobufMsgNames> ProtobufMsgConfig::GetAll() {
    return kRows;
}

// Gives null for an id without a row, which can still happen when a bare number is cast to
// RequestID. A pointer that is not null refers into the static table: the caller may keep it and
// must not free it.
const ProtobufMsgNames* ProtobufMsgConfig::Get(td::RequestID id) {
    // Finds the first row whose id is not below the wanted one, comparing as numbers just as the
    // order check does. With rows 10, 20, 30, a search for 20 stops at 20, one for 25 stops at 30,
    // and one for 35 runs to the end.
    const auto* row = std::lower_bound(
        std::begin(kRows), std::end(kRows), td::toInt(id),
        [](const ProtobufMsgNames& r, auto value) { return td::toInt(r.id) < value; });
    // Both tests are needed, in this order: the end must not be dereferenced, and a search that
    // stopped at the next higher id, such as 30 for 25, is no match.
    return row != std::end(kRows) && row->id == id ? row : nullptr;
}

// Returns a reference to the constant array, with the names in the order written above.
const std::array<std::string_view, 21>& ProtobufMsgConfig::GetDescriptorFiles() {
    return kDescriptorFiles;
}

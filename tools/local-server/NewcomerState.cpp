/*
 * Builds the first set of stored replies for a new account, as serialized protobuf bodies paired
 * with their request ids. The account record is the starter's with some fields overwritten, so
 * whatever is not set here, such as stamina 40, carries over; the other replies are built from
 * nothing. Nothing is stored here: PlayerRoads::storeNewcomer passes the starter's record in and
 * writes the result. The add helper serializes a message on the spot, so each one must be complete
 * before it is added.
 */
#include "NewcomerState.h"

#include "app/info/InfoManager.h"
#include "app/utils/constants/ServerEnums.h"

#include "HeroRoads.h"
#include "pb/AchievementProto.pb.h"
#include "pb/ArenaProto.pb.h"
#include "pb/FriendProto.pb.h"
#include "pb/GemstoneProtos.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/ItemProto.pb.h"
#include "pb/MailProto.pb.h"
#include "pb/MissionProto.pb.h"
#include "pb/RoleProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/TaskProto.pb.h"
#include "pb/ToolProto.pb.h"
#include "pb/UserProto.pb.h"
#include "pb/WeaponProto.pb.h"

namespace localserver {

std::vector<std::pair<td::RequestID, std::string>> NewcomerReplies(
    const std::string& starterDetail, const std::vector<int>& heroSkills) {
    using td::RequestID;
    std::vector<std::pair<RequestID, std::string>> replies;
    auto add = [&](RequestID id, const google::protobuf::Message& message) {
        replies.emplace_back(id, message.SerializeAsString());
    };

    korvat::UserDetail detail;
    detail.ParseFromString(starterDetail);
    detail.set_camp(1);
    detail.set_campexp(0);
    detail.set_gold(2000);  // soldier 302's unlock takes 1000
    detail.set_diamond(100);
    detail.set_arena_rank(0);
    // A new player's day holds the exchanges of VIP level 0, no more: each one already made
    // (the total less those left) raises the next one's price.
    info::ForEachRecord("Config/VIP.csv", [&detail](const info::Row& row) {
        // Without a row for VIP 0 both counters keep the starter's 3; a row with no whole number
        // in a column sets that counter to 0.
        if (row.Whole("vip") == 0) {
            detail.mutable_vipproto()->set_gold_change_num(row.Whole("gold_numbers").value_or(0));
            detail.mutable_vipproto()->set_vit_change_num(row.Whole("vit_numbers").value_or(0));
        }
    });
    add(RequestID::JoinGame, detail);

    korvat::GetPackResponse pack;
    pack.set_state(td::toInt(td::ResponseState::Success));
    add(RequestID::GetPack, pack);
    // The empty replies are needed: PlayerRoads::loadReply answers a missing row by storing the
    // starter's replies, so leaving this id out would give the newcomer the starter's weapons 1001
    // and 1002.
    add(RequestID::GetWeapons_req, korvat::GetWeaponsResponse());
    add(RequestID::GetGems, korvat::GetGemsResponse());

    korvat::GetSoldiersResponse soldiers;
    for (auto [roleId, level] : {std::pair{101, 1}, {201, 1}, {301, 5}}) {
        korvat::RoleProto* role = soldiers.add_roleprotos();
        role->set_role_id(roleId);
        role->set_level(level);
        role->set_star(1);
        role->set_skill_level(1);
    }
    add(RequestID::GetSoldiers, soldiers);

    korvat::GetHerosResponse heroes;
    korvat::HeroProto* hero = heroes.add_heroprotos();
    // The id tells this hero apart within the account; hid is its row in the hero table.
    hero->set_id(1);
    hero->set_hid(kNewcomerHero);
    hero->set_level(1);
    hero->set_star(1);
    hero->set_battle(1);
    // A hero joins with its five skills in the library and its slots; at level 1 its first
    // active slot is open, so the tutorial's battles offer that skill.
    korvat::GetSkillLibResponse skills;
    // Works on the hero and the library together, so both replies are added only after it.
    GiveHeroSkills(*hero, skills, heroSkills);
    add(RequestID::GetSkillLib, skills);
    add(RequestID::GetHeros_req, heroes);

    add(RequestID::GetFriends_req, korvat::GetFriendsResponse());

    korvat::TaskResponse tasks;
    tasks.set_type(td::toInt(td::TaskType::All));
    korvat::TaskProto* task = tasks.add_taskproto();
    task->set_tid(100);
    task->set_state(td::toInt(td::TaskState::Incomplete));
    task->set_target(0);
    add(RequestID::TaskRequest, tasks);

    add(RequestID::Achieventment, korvat::AchieventmentResponse());
    add(RequestID::GetCards, korvat::GetCardsResponse());
    korvat::GetPVPDataResponse arena;
    // The same rank 0 as arena_rank in the account record above.
    arena.mutable_arenaproto()->set_rank(0);
    add(RequestID::GetPVPData_req, arena);
    add(RequestID::GetActivityList, korvat::GetActivityListResponse());
    add(RequestID::GetMissions_req, korvat::GetMissionsResponse());
    add(RequestID::GetMails_req, korvat::GetMailsResponse());
    return replies;
}

}  // namespace localserver

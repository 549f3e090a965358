/*
 * Keeps each account's login state in SQLite, one serialized reply per request id, and answers the
 * join and the loads from it. Reads go through loadReply, which seeds a starter player when the
 * row is missing; later changes go through storeReply, which replaces the row and tells the
 * watcher of that id. A load handler passes the stored body through the filter of its id, lets a
 * failure set by failLoad take its place, and puts the queued pushes in front. install has to run
 * before storeNewcomer, because it reads the hero skills a newcomer receives.
 */
#include "PlayerRoads.h"

#include "app/info/InfoManager.h"
#include "app/net/MessageFraming.h"
#include "app/net/ProtobufMsgConfig.h"
#include "app/utils/constants/ServerEnums.h"
#include "engine/platform/Log.h"

#include "HeroRoads.h"
#include "LocalServer.h"
#include "NewcomerState.h"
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

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <iterator>

namespace localserver {

namespace {

using td::RequestID;

// Wall-clock milliseconds. The join answer sends them as they are, while the stored creation and
// mail times are in seconds, so those callers divide by 1000: 1700000000123 becomes 1700000000.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The starter player: ids are rows of the shipped tables (heroes 1000 and 1100, soldiers 101,
// 102 and 302, weapons 1001 and 1002, gems 80001 and 80002, hero skill 2050, tasks 100,
// 101 and 200, achievement 1, items of the item table, missions 1000 to 1002). It stands where a
// player stands after the forced tutorial: the tutorial's three missions won, soldier 302
// unlocked, main-line task 100 claimed and 101 (the win of 1001) ready to claim, so that no
// tutorial group starts for it.
std::vector<std::pair<RequestID, std::string>> starterReplies(int64_t createdSeconds) {
    // This list is all that loadReply can seed: the account record and one reply for each id in
    // kLoads. An id added to kLoads but not here would be answered with an empty body for an
    // account that has no row for it.
    std::vector<std::pair<RequestID, std::string>> replies;
    auto add = [&](RequestID id, const google::protobuf::Message& message) {
        replies.emplace_back(id, message.SerializeAsString());
    };

    // The body stored under JoinGame is this bare UserDetail, not a JoinGameResponse; the join
    // handler wraps it when it answers, and the wallet handler parses it directly.
    korvat::UserDetail detail;
    detail.set_nickname("");
    detail.set_image_id(1);
    detail.set_c_time(createdSeconds);
    detail.set_camp(3);
    detail.set_campexp(50);
    detail.set_gold(5000);
    detail.set_diamond(200);
    detail.set_stamina(40);
    detail.set_reputation(0);
    detail.set_honor(1);
    detail.set_mission_level(1);
    detail.set_arena_level(1);
    detail.set_arena_rank(500);
    detail.set_liveness_award("");
    detail.set_money_type("");
    detail.set_friend_name("");
    korvat::VipProto* vip = detail.mutable_vipproto();
    vip->set_level(0);
    vip->set_diamond(0);
    vip->set_gold_change_num(3);
    vip->set_vit_change_num(3);
    vip->set_store_refresh(1);
    vip->set_fund(-1);  // the growth fund not bought
    // Today's attempts of the five side modes and the extra ones for sale: the "dungeon" and
    // "dungeon_numbers" of VIP row 0.
    int attempts = 0;
    int forSale = 0;
    // If the table has no row for VIP 0, both numbers stay 0 and the five modes start with no
    // attempts and none for sale.
    info::ForEachRecord("Config/VIP.csv", [&](const info::Row& row) {
        if (row.Whole("vip") == 0) {
            attempts = row.Whole("dungeon").value_or(0);
            forSale = row.Whole("dungeon_numbers").value_or(0);
        }
    });
    // Each pair holds two setters of one mode, its attempts and its extra attempts for sale,
    // called through member pointers so that all five modes get the same two values.
    for (auto [set, setForSale] :
         {std::pair{&korvat::VipProto::set_vice1, &korvat::VipProto::set_vice_num1},
          {&korvat::VipProto::set_vice2, &korvat::VipProto::set_vice_num2},
          {&korvat::VipProto::set_vice3, &korvat::VipProto::set_vice_num3},
          {&korvat::VipProto::set_vice4, &korvat::VipProto::set_vice_num4},
          {&korvat::VipProto::set_vice5, &korvat::VipProto::set_vice_num5}}) {
        (vip->*set)(attempts);
        (vip->*setForSale)(forSale);
    }
    vip->set_practice_num1(600);  // the trial modes' starting force
    vip->set_practice_num2(500);
    vip->set_practice_num3(400);
    add(RequestID::JoinGame, detail);

    korvat::GetPackResponse pack;
    pack.set_state(td::toInt(td::ResponseState::Success));
    for (auto [item, num] : {std::pair{21001, 5}, {20007, 3}, {50003, 2}}) {
        korvat::ItemProto* entry = pack.add_itemproto();
        entry->set_itemid(item);
        entry->set_num(num);
    }
    add(RequestID::GetPack, pack);

    korvat::GetSkillLibResponse skills;
    korvat::SkillProto* skill = skills.add_skillproto();
    // The id 31 marks this entry within the account, while 2050 is the table row. Weapons, gems
    // and heroes below keep the same two kinds of id apart.
    skill->set_id(31);
    skill->set_skill_id(2050);
    skill->set_star(1);
    add(RequestID::GetSkillLib, skills);

    korvat::GetWeaponsResponse weapons;
    // The third value is the id of the hero that holds the weapon, 0 for none. It is the account's
    // hero id 1, not the table id 1000.
    for (auto [id, weaponId, hero] : {std::tuple{11, 1001, 1}, {12, 1002, 0}}) {
        korvat::WeaponProto* weapon = weapons.add_weaponproto();
        weapon->set_id(id);
        weapon->set_weaponid(weaponId);
        weapon->set_level(1);
        weapon->set_star(1);
        weapon->set_hero_id(hero);
    }
    add(RequestID::GetWeapons_req, weapons);

    korvat::GetGemsResponse gems;
    // Gems 21 and 22 are two copies of table row 80001, told apart by their own ids; 23 is held by
    // hero 1.
    for (auto [id, gemId, hero] : {std::tuple{21, 80001, 0}, {22, 80001, 0}, {23, 80002, 1}}) {
        korvat::GemstoneProto* gem = gems.add_gemstone();
        gem->set_id(id);
        gem->set_gemstoneid(gemId);
        gem->set_hero_id(hero);
    }
    add(RequestID::GetGems, gems);

    korvat::GetSoldiersResponse soldiers;
    for (auto [roleId, level] : {std::pair{101, 3}, {102, 1}, {302, 1}}) {
        korvat::RoleProto* role = soldiers.add_roleprotos();
        role->set_role_id(roleId);
        role->set_level(level);
        role->set_star(1);
        role->set_skill_level(1);
    }
    add(RequestID::GetSoldiers, soldiers);

    korvat::GetHerosResponse heroes;
    for (auto [id, hid, level, battle] : {std::tuple{1, 1000, 5, 1}, {2, 1100, 3, 0}}) {
        korvat::HeroProto* hero = heroes.add_heroprotos();
        hero->set_id(id);
        hero->set_hid(hid);
        hero->set_level(level);
        hero->set_star(1);
        hero->set_battle(battle);
        // The other side of the links set above: weapon 11 and gem 23 name hero 1, and hero 1
        // names them. An id changed in one place has to be changed in the other.
        if (id == 1) {
            hero->set_attacksite(11);
            hero->set_gemstone1(23);
        }
    }
    add(RequestID::GetHeros_req, heroes);

    korvat::GetFriendsResponse friends;
    korvat::FriendProto* mate = friends.add_friendproto();
    mate->set_fid("2_kestro");
    mate->set_uname("Rook");
    mate->set_level(4);
    mate->set_type(td::toInt(td::FriendType::Mine));
    add(RequestID::GetFriends_req, friends);

    korvat::TaskResponse tasks;
    tasks.set_type(td::toInt(td::TaskType::All));
    for (auto [tid, state] : {std::pair{100, td::TaskState::Received},
                              {101, td::TaskState::Complete},
                              {200, td::TaskState::Incomplete}}) {
        korvat::TaskProto* task = tasks.add_taskproto();
        task->set_tid(tid);
        task->set_state(td::toInt(state));
        // The target is 1 for tasks already fulfilled and 0 for the open one: 100 (Received) and
        // 101 (Complete) get 1, 200 (Incomplete) gets 0.
        task->set_target(state == td::TaskState::Incomplete ? 0 : 1);
    }
    add(RequestID::TaskRequest, tasks);

    korvat::AchieventmentResponse achievements;
    korvat::AchieventmentProto* achievement = achievements.add_achieventmentproto();
    achievement->set_id(1);
    achievement->set_num(3);
    achievement->set_receive(td::toInt(td::AchievementState::Incomplete));
    add(RequestID::Achieventment, achievements);

    add(RequestID::GetCards, korvat::GetCardsResponse());

    korvat::GetPVPDataResponse arena;
    korvat::ArenaProto* own = arena.mutable_arenaproto();
    // The rank is stored twice, here and as arena_rank in the account record, and both start at
    // 500.
    own->set_rank(500);
    own->set_max_rank(500);
    own->set_hero_item("1000:5:5");
    own->set_soldier_item("101:3:3;102:4:4");
    add(RequestID::GetPVPData_req, arena);

    add(RequestID::GetActivityList, korvat::GetActivityListResponse());

    korvat::GetMissionsResponse missions;
    for (auto [id, stars] : {std::pair{1000, "1,2,3"}, {1001, "1,2"}, {1002, "1"}}) {
        korvat::MissionProto* mission = missions.add_missions();
        mission->set_missionid(id);
        mission->set_star(stars);
        mission->set_occupation(td::toInt(td::OccupState::Normal));
    }
    add(RequestID::GetMissions_req, missions);

    korvat::GetMailsResponse mails;
    // The order of this list fixes the indexes used after the loop: mail 41, a minute older, is
    // mailproto(0) and mail 42 is mailproto(1). Swapping the entries would move the gift to the
    // older mail.
    for (auto [id, time] : {std::pair{41, createdSeconds - 60}, {42, createdSeconds}}) {
        korvat::MailProto* mail = mails.add_mailproto();
        mail->set_id(id);
        mail->set_type(1);
        mail->set_fname("Rook");
        mail->set_title("Welcome");
        mail->set_time(time);
    }
    // The newer mail carries a welcome gift; the older one is a plain letter.
    mails.mutable_mailproto(1)->set_affix("20001#500|50004#2");
    mails.mutable_mailproto(1)->set_content("Welcome+to+the+front%2C+commander%21+Here+is+a+gift.");
    mails.mutable_mailproto(0)->set_content("The+camp+is+yours.+Build%2C+train+and+hold+the+line.");
    add(RequestID::GetMails_req, mails);
    return replies;
}

// The thirteen loads of a login, and the mail box.
constexpr RequestID kLoads[] = {
    RequestID::GetPack,         RequestID::GetSkillLib,    RequestID::GetWeapons_req,
    RequestID::GetGems,         RequestID::GetSoldiers,    RequestID::GetHeros_req,
    RequestID::GetFriends_req,  RequestID::TaskRequest,    RequestID::Achieventment,
    RequestID::GetCards,        RequestID::GetPVPData_req, RequestID::GetActivityList,
    RequestID::GetMissions_req, RequestID::GetMails_req,
};

}  // namespace

// The handle is null when no method has needed the store or the last attempt to open it failed.
// SQLite refuses to close a connection with unfinished statements, so the methods here finalize
// theirs before they return.
PlayerRoads::~PlayerRoads() {
    if (m_db != nullptr) {
        sqlite3_close(m_db);
    }
}

// Opens the store on first use and keeps the one connection until destruction. The public methods
// that touch the database call this first.
bool PlayerRoads::openStore() {
    if (m_db != nullptr) {
        return true;
    }
    const std::string path = (std::filesystem::path(m_dataDir) / "players.sqlite").string();
    // The primary key allows one row per account and message id. INSERT OR IGNORE in storeState
    // and INSERT OR REPLACE in storeReply both depend on it to notice a row that is already there.
    if (sqlite3_open(path.c_str(), &m_db) != SQLITE_OK ||
        sqlite3_exec(m_db,
                     "CREATE TABLE IF NOT EXISTS player_state (account INTEGER NOT NULL, "
                     "msg INTEGER NOT NULL, body BLOB NOT NULL, PRIMARY KEY (account, msg))",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        engine::log::error("local server: cannot open the player state in {}", m_dataDir);
        // sqlite3_open can leave a handle behind even when it fails, so it is closed here too.
        // Setting the pointer back to null makes the next call try again instead of taking the
        // store for open.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // A statement that meets another connection's lock waits up to two seconds before it gives up
    // with SQLITE_BUSY.
    sqlite3_busy_timeout(m_db, 2000);
    return true;
}

// Expects an open store; loadReply, its only caller, has seen to that.
void PlayerRoads::storeStarter(long long account) {
    storeState(account, starterReplies(nowMs() / 1000));
}

void PlayerRoads::storeNewcomer(long long account) {
    if (openStore()) {
        // The whole starter state is built just for its account record, which NewcomerReplies
        // takes as its base; the other starter replies are dropped.
        for (const auto& [id, body] : starterReplies(nowMs() / 1000)) {
            if (id == RequestID::JoinGame) {
                storeState(account, NewcomerReplies(body, m_newcomerHeroSkills));
            }
        }
    }
}

// Adds only the rows the account lacks. If it has a changed backpack but no gems row, the backpack
// stays and the gems are filled in. The store must already be open, as it is in both callers.
void PlayerRoads::storeState(long long account,
                             const std::vector<std::pair<td::RequestID, std::string>>& replies) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "INSERT OR IGNORE INTO player_state VALUES (?, ?, ?)", -1, &stmt,
                       nullptr);
    for (const auto& [id, body] : replies) {
        // One prepared statement serves all rows: it has to be reset before it can run again, and
        // the three parameters are then bound anew.
        sqlite3_reset(stmt);
        sqlite3_bind_int64(stmt, 1, account);
        sqlite3_bind_int(stmt, 2, td::toInt(id));
        sqlite3_bind_blob(stmt, 3, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
        sqlite3_step(stmt);
    }
    sqlite3_finalize(stmt);
}

// A read that may also write: the first request for an account without the row stores the starter
// state. An empty string comes back when the store cannot be opened.
std::string PlayerRoads::loadReply(long long account, td::RequestID id) {
    if (!openStore()) {
        return {};
    }
    // The optional keeps a missing row apart from a stored empty body. A cards reply with nothing
    // in it serializes to zero bytes and is still a valid answer that needs no seeding.
    auto read = [&]() -> std::optional<std::string> {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, "SELECT body FROM player_state WHERE account = ? AND msg = ?", -1,
                           &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, account);
        sqlite3_bind_int(stmt, 2, td::toInt(id));
        std::optional<std::string> body;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            // SQLite gives a null pointer for a zero-length blob, hence the empty literal. The
            // bytes are copied before the statement is finalized, because the pointer is not valid
            // after that.
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 0));
            body =
                std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return body;
    };
    if (auto body = read()) {
        return *body;
    }
    // Seeds all the starter's replies, not just the one asked for. The second read still finds
    // nothing for an id the starter has no reply for, and the answer is then empty.
    storeStarter(account);
    return read().value_or(std::string());
}

std::vector<long long> PlayerRoads::accounts() {
    std::vector<long long> found;
    if (!openStore()) {
        return found;
    }
    sqlite3_stmt* stmt = nullptr;
    // An account has one row per message id, so a fully seeded one has fifteen; DISTINCT reduces
    // them to a single entry.
    if (sqlite3_prepare_v2(m_db, "SELECT DISTINCT account FROM player_state ORDER BY account", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        return found;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        found.push_back(sqlite3_column_int64(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return found;
}

// Unlike loadReply this seeds nothing, so accounts without a row for the id are simply left out.
std::vector<std::pair<long long, std::string>> PlayerRoads::loadAll(td::RequestID id) {
    std::vector<std::pair<long long, std::string>> all;
    if (!openStore()) {
        return all;
    }
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "SELECT account, body FROM player_state WHERE msg = ?", -1, &stmt,
                       nullptr);
    sqlite3_bind_int(stmt, 1, td::toInt(id));
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, 1));
        all.emplace_back(sqlite3_column_int64(stmt, 0),
                         std::string(bytes ? bytes : "",
                                     static_cast<size_t>(sqlite3_column_bytes(stmt, 1))));
    }
    sqlite3_finalize(stmt);
    return all;
}

// Reads the old body, replaces the row and then tells the watcher, in that order, since the old
// body is gone once the row is replaced. For an account with nothing stored, the old body is the
// starter's, just seeded by loadReply.
bool PlayerRoads::storeReply(long long account, td::RequestID id,
                             const google::protobuf::Message& reply) {
    if (!openStore()) {
        return false;
    }
    // A first change keeps the rest of the starter's state.
    const std::string before = loadReply(account, id);
    const std::string body = reply.SerializeAsString();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO player_state VALUES (?, ?, ?)", -1, &stmt,
                       nullptr);
    sqlite3_bind_int64(stmt, 1, account);
    sqlite3_bind_int(stmt, 2, td::toInt(id));
    sqlite3_bind_blob(stmt, 3, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    // An INSERT returns no rows, so SQLITE_DONE is its only success result.
    const bool stored = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_finalize(stmt);
    if (!stored) {
        engine::log::error("local server: cannot store reply {} of account {}", td::toInt(id),
                           account);
    } else if (auto watcher = m_watchers.find(id); watcher != m_watchers.end()) {
        // Called only after the row is written, so a loadReply inside the watcher already sees the
        // new body. It is also called when both bodies are equal, and a watcher that stores the
        // same id again would be called once more from within itself.
        watcher->second(account, before, body);
    }
    return stored;
}

// Uses up one of the failures set by failLoad. With a count of 2 the first call leaves 1 and the
// second leaves 0, both returning true; the third finds 0 and returns false.
bool PlayerRoads::takeFailure(td::RequestID id) {
    std::lock_guard lock(m_mutex);
    auto failure = m_failures.find(id);
    if (failure == m_failures.end() || failure->second == 0) {
        return false;
    }
    --failure->second;
    return true;
}

void PlayerRoads::failLoad(td::RequestID id, int count) {
    std::lock_guard lock(m_mutex);
    // Replaces the count left from an earlier call instead of adding to it, so a count of 0
    // cancels pending failures.
    m_failures[id] = count;
}

// The message is serialized right away, so the caller may change or destroy it afterwards.
void PlayerRoads::queuePush(td::RequestID id, const google::protobuf::Message& message) {
    std::lock_guard lock(m_mutex);
    m_pushes.emplace_back(td::toInt(id), message.SerializeAsString());
}

void PlayerRoads::install(LocalServer& server) {
    // Read once and handed to each newcomer. Before this line has run the list is empty, and
    // storeNewcomer would pass on no skills.
    m_newcomerHeroSkills = HeroBasicSkills(kNewcomerHero);
    // Pushed replies ride before the block of the message that carries them: the load reads
    // the state they changed, so a pushed item change is not counted again on top of the
    // backpack it has already changed.
    auto withPushes = [this](GameReply& reply) {
        // One lock covers both the move and the clear, so a push queued from another thread
        // meanwhile waits and stays for the next reply. The mutex is not recursive: takeFailure
        // must have released it before this runs.
        std::lock_guard lock(m_mutex);
        // Inserting at the front as one range keeps the queue's order: pushes A and B with a load
        // L go out as A, B, L.
        reply.blocks.insert(reply.blocks.begin(), std::make_move_iterator(m_pushes.begin()),
                            std::make_move_iterator(m_pushes.end()));
        m_pushes.clear();
    };

    server.addGameHandler(
        RequestID::JoinGame,
        [this, withPushes](const GameRequest& from, const MessageBlock&, GameReply& reply) {
            korvat::JoinGameResponse joined;
            std::string detail = loadReply(*from.accountId, RequestID::JoinGame);
            // The filter works on the serialized UserDetail, before it is wrapped. The map is read
            // without m_mutex, so filters have to be set before requests arrive.
            if (auto filter = m_filters.find(RequestID::JoinGame); filter != m_filters.end()) {
                detail = filter->second(*from.accountId, std::move(detail));
            }
            // takeFailure stands first, so a planned failure is used up whether or not the record
            // would parse. A record that does not parse is answered in the same way as a planned
            // failure.
            if (takeFailure(RequestID::JoinGame) ||
                !joined.mutable_userdetail()->ParseFromString(detail)) {
                // Drops whatever the parse has already put into the detail, so that a failed join
                // carries no account data.
                joined.Clear();
                // The one field systime has two uses: the Fail state here, the server's time in
                // milliseconds when the join succeeds.
                joined.set_systime(td::toInt(td::ResponseState::Fail));
            } else {
                joined.set_systime(nowMs());
            }
            reply.add(RequestID::JoinGame, joined);
            withPushes(reply);
        });

    for (RequestID id : kLoads) {
        // The id and withPushes are captured by value because the handlers outlive this loop and
        // this method. They also hold the object's own pointer, so it has to live as long as the
        // server may call them.
        server.addGameHandler(id, [this, id, withPushes](const GameRequest& from,
                                                         const MessageBlock&, GameReply& reply) {
            std::string body = loadReply(*from.accountId, id);
            if (auto filter = m_filters.find(id); filter != m_filters.end()) {
                body = filter->second(*from.accountId, std::move(body));
            }
            // Checked after the load and the filter, so a failing request still seeds a missing
            // state and still runs the filter; only the body they made is replaced.
            if (takeFailure(id)) {
                // The reply's type is known only by its name here, so the failed reply is built
                // through protobuf's descriptors: the name gives the descriptor, the descriptor a
                // prototype, and New an empty message that the unique_ptr owns. A step that finds
                // nothing leaves it null.
                const ProtobufMsgNames* names = ProtobufMsgConfig::Get(id);
                const auto* type =
                    names
                        ? google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(
                              std::string(names->reply))
                        : nullptr;
                std::unique_ptr<google::protobuf::Message> failed(
                    type ? google::protobuf::MessageFactory::generated_factory()
                               ->GetPrototype(type)
                               ->New()
                         : nullptr);
                const auto* state =
                    failed ? failed->GetDescriptor()->FindFieldByName("state") : nullptr;
                // Leaving here skips withPushes as well, so queued pushes wait for a later reply,
                // while the planned failure is already used up.
                if (!state) {
                    return;  // a reply without a state fails by not coming
                }
                // SetInt32 accepts only an int32 field, so a reply type that declares its state
                // differently cannot be failed in this way.
                failed->GetReflection()->SetInt32(failed.get(), state,
                                                  td::toInt(td::ResponseState::Fail));
                body = failed->SerializeAsString();
            }
            // The body goes out as stored or filtered, without being parsed again.
            reply.blocks.emplace_back(td::toInt(id), std::move(body));
            withPushes(reply);
        });
    }

    // The wallet as stored; the client does not ask for it, the server sends it after changes.
    server.addGameHandler(
        RequestID::UpdateUser_req,
        [this, withPushes](const GameRequest& from, const MessageBlock&, GameReply& reply) {
            // The wallet has no row of its own but is taken from the account record at each
            // request, so a change stored under JoinGame shows at once. The load filter is not
            // applied, and these are the stored amounts.
            korvat::UserDetail detail;
            detail.ParseFromString(loadReply(*from.accountId, RequestID::JoinGame));
            korvat::UpgradeResponse wallet;
            wallet.set_diamond(detail.diamond());
            wallet.set_gold(detail.gold());
            wallet.set_liveness(detail.liveness());
            wallet.set_reputation(detail.reputation());
            reply.add(RequestID::UpdateUser_req, wallet);
            withPushes(reply);
        });
}

}  // namespace localserver

/*
 * Answers the leaderboard, arena and robbery requests from one common list of competitors.
 * everyone builds that list afresh whenever a handler needs it, merging what the accounts have
 * stored with the fixed players of standIns. An arena fight takes two requests: ArenaFightBefore
 * files the rival under a new log id, and ArenaFightAfter uses that id up and writes the ranks.
 * Accounts keep their ranks in the store, while the moved ranks of the fixed players and the open
 * fights live in a Ladder in memory, guarded by its mutex. The handlers refer to the PlayerRoads
 * object, which must outlive them.
 */
#include "RankRoads.h"

#include "app/utils/PlatformUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/ServerEnums.h"

#include "CampaignRoads.h"
#include "LocalServer.h"
#include "PlayerRoads.h"
#include "RoadMessages.h"
#include "pb/ArenaProto.pb.h"
#include "pb/EndlessProto.pb.h"
#include "pb/HeroProto.pb.h"
#include "pb/RankProto.pb.h"
#include "pb/SkillProto.pb.h"
#include "pb/UserProto.pb.h"
#include "pb/WeaponProto.pb.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace localserver {

namespace {

using td::RequestID;

constexpr int kSuccess = static_cast<int>(td::ResponseState::Success);
constexpr int kFail = static_cast<int>(td::ResponseState::Fail);
constexpr int kRivals = 4;       ///< rivals offered around the asker's arena rank
constexpr int kKeptLogs = 20;    ///< arena log entries kept per account
constexpr int kRobViceField = 1; ///< the robbery's attempts in the VIP record
// Rank 1 is the best. This value lies behind every starting rank in standIns, the last of which is
// 502, so a new account starts below all the fixed players.
constexpr int kUnranked = 1000;  ///< the arena rank of an account that has none stored

/// Someone on the leaderboards: an account of the store or a stand-in player.
struct Competitor {
    std::string uid;
    std::string name;
    int image = 1;
    int vip = 0;
    int level = 1;
    int reputation = 0;
    int power = 0;
    int heroPower = 0;
    int heroes = 0;
    int maxWave = 0;
    int rank = kUnranked;
    int loot = 0;
    // Set for accounts and empty for the fixed players. robDetail and ArenaFightAfter choose
    // between stored data and the fixed rows by it.
    std::optional<long long> account;
    std::vector<int> defenders;  ///< stand-ins: the hero config ids that defend their gold
};

// The rows of standIns fill this by position. Most fields are plain ints, so two values in the
// wrong order would still compile and just end up in each other's place.
struct StandIn {
    const char* uid;
    const char* name;
    // The rank here is only the starting one; everyone prefers a rank found in
    // Ladder::standInRanks.
    int image, vip, level, reputation, power, heroPower, heroes, maxWave, rank, loot;
    std::vector<int> defenders;
};

/// Fixed players so that every board holds more than one batch of rows; one has no nickname
/// yet, and some offer more loot than their level lets a raid take.
const std::vector<StandIn>& standIns() {
    // Built once on the first call and handed out by reference. These ids start with letters and
    // those of userId with the account number, so the two kinds cannot collide in find.
    static const std::vector<StandIn> all = {
        {"npc_1", "Vesna", 2, 12, 28, 5200, 9800, 7400, 6, 41, 1, 3200, {1000, 1100}},
        {"npc_2", "Rook", 3, 8, 25, 4100, 8700, 6100, 5, 35, 2, 1800, {1100}},
        {"npc_3", "Tamsin", 4, 5, 22, 3300, 7600, 5200, 5, 30, 3, 2600, {1000}},
        {"npc_4", "Oren", 5, 3, 19, 2500, 6300, 4300, 4, 26, 4, 900, {}},
        {"npc_5", "Brann", 1, 2, 16, 1800, 5100, 3500, 4, 21, 120, 1200, {1000, 1100}},
        {"npc_6", "", 2, 0, 12, 900, 3900, 2600, 3, 15, 497, 700, {1100}},
        {"npc_7", "Ilse", 3, 1, 9, 600, 2800, 1900, 3, 11, 498, 950, {1000}},
        {"npc_8", "Corvin", 4, 0, 6, 300, 1900, 1200, 2, 7, 499, 400, {}},
        {"npc_9", "Maren", 5, 0, 4, 100, 1100, 700, 2, 4, 502, 0, {1100}},
    };
    return all;
}

/// The user id the game knows an account by: the account id and the channel of the game's own
/// accounts.
std::string userId(long long account) {
    return std::to_string(account) + "_" + PlatformUtils::kOwnChannel;
}

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

/// What the store and the stand-ins' moved arena ranks say about one account.
Competitor accountCompetitor(PlayerRoads& players, long long account) {
    Competitor who;
    who.account = account;
    who.uid = userId(account);
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    who.name = detail.nickname();
    who.image = detail.image_id();
    who.vip = detail.vipproto().level();
    // An account without progress still counts as level 1, which also keeps its power above zero.
    who.level = std::max(1, detail.camp());
    who.reputation = detail.reputation();
    const auto heroes =
        storedReply<korvat::GetHerosResponse>(players, account, RequestID::GetHeros_req);
    for (const korvat::HeroProto& hero : heroes.heroprotos()) {
        ++who.heroes;
        // A hero of level 10 with 2 stars adds 200 + 10 * 2 * 60 = 1400. One without stars is
        // counted as having one, so its level still matters.
        who.heroPower += 200 + hero.level() * std::max(1, hero.star()) * 60;
    }
    // At level 20 with a hero power of 1400 the total is 3000 + 1400 = 4400.
    who.power = who.level * 150 + who.heroPower;
    who.maxWave =
        storedReply<korvat::GetEndlessResponse>(players, account, RequestID::GetEndless)
            .endlessproto()
            .max_wave();
    const auto arena =
        storedReply<korvat::GetPVPDataResponse>(players, account, RequestID::GetPVPData_req);
    // An unset rank reads as 0, so zero and below are taken to mean that no rank is stored.
    who.rank = arena.arenaproto().rank() > 0 ? arena.arenaproto().rank() : kUnranked;
    // A fifth of the gold, rounded down: 1234 gives 246 and 4 gives 0. A negative balance also
    // gives 0.
    who.loot = std::max(0, detail.gold() / 5);
    return who;
}

/// The shared state of the roads: the stand-ins' arena ranks as fights moved them and the
/// arena fights announced but not yet reported.
struct Ladder {
    // Held for every access to the members below. It is not recursive, so code that holds it must
    // not call everyone.
    std::mutex mutex;
    // Has entries only for fixed players whose rank a fight has changed; for the others the rank
    // in standIns still holds.
    std::map<std::string, int> standInRanks;
    struct Fight {
        // The account that announced the fight, and the only one whose report of the result is
        // accepted.
        long long account = 0;
        std::string otherId;
    };
    std::map<long long, Fight> fights;  ///< by log id
    // Raised before use, so the first fight gets 1 and no fight has the id 0.
    long long nextLogId = 0;
};

// The result is a snapshot: ranks written later do not show in it. Accounts are read before the
// lock is taken, so the mutex is not held during the calls to the store.
std::vector<Competitor> everyone(PlayerRoads& players, Ladder& ladder) {
    std::vector<Competitor> all;
    for (long long account : players.accounts()) {
        all.push_back(accountCompetitor(players, account));
    }
    std::lock_guard lock(ladder.mutex);
    for (const StandIn& row : standIns()) {
        Competitor who;
        who.uid = row.uid;
        who.name = row.name;
        who.image = row.image;
        who.vip = row.vip;
        who.level = row.level;
        who.reputation = row.reputation;
        who.power = row.power;
        who.heroPower = row.heroPower;
        who.heroes = row.heroes;
        who.maxWave = row.maxWave;
        auto moved = ladder.standInRanks.find(row.uid);
        who.rank = moved != ladder.standInRanks.end() ? moved->second : row.rank;
        who.loot = row.loot;
        who.defenders = row.defenders;
        all.push_back(std::move(who));
    }
    return all;
}

// The pointer leads into the given vector and is valid only while that vector lives unchanged, so
// callers keep the list in a local variable for as long as they use the result. An unknown id
// gives null.
const Competitor* find(const std::vector<Competitor>& all, const std::string& uid) {
    for (const Competitor& who : all) {
        if (who.uid == uid) {
            return &who;
        }
    }
    return nullptr;
}

// Leaves attack unset, because its meaning differs from board to board; the boards that use it
// fill it in themselves.
korvat::RankProto rankEntry(const Competitor& who) {
    korvat::RankProto entry;
    entry.set_uid(who.uid);
    entry.set_nickname(who.name);
    entry.set_image_id(who.image);
    entry.set_vip_level(who.vip);
    entry.set_level(who.level);
    entry.set_reputation(who.reputation);
    entry.set_myrank(who.rank);
    entry.set_max_wave(who.maxWave);
    entry.set_max_attack(who.power);
    entry.set_num(who.heroes);
    return entry;
}

korvat::OtherArenaProto rivalEntry(const Competitor& who) {
    korvat::OtherArenaProto rival;
    rival.set_uid(who.uid);
    rival.set_name(who.name);
    rival.set_rank(who.rank);
    rival.set_max_attack(who.power);
    rival.set_image_id(who.image);
    rival.set_vip_level(who.vip);
    rival.set_reputation(who.reputation);
    return rival;
}

/// The rivals offered to `self`: the nearest ranks above it (below when too few stand above),
/// and the asker's own entry, by rank.
std::vector<const Competitor*> rivalsAround(const std::vector<Competitor>& all,
                                            const Competitor& self) {
    // Above means a smaller number. Someone with the same rank as the asker goes to the lower
    // group.
    std::vector<const Competitor*> above, below;
    for (const Competitor& who : all) {
        if (who.uid == self.uid) {
            continue;
        }
        (who.rank < self.rank ? above : below).push_back(&who);
    }
    auto byRank = [](const Competitor* a, const Competitor* b) { return a->rank < b->rank; };
    std::sort(above.begin(), above.end(), byRank);
    std::sort(below.begin(), below.end(), byRank);
    std::vector<const Competitor*> chosen;
    // Runs backwards, since the nearest better ranks are at the end of the sorted list. For an
    // asker at 500 among the fixed players at their starting ranks, it picks 499, 498, 497 and
    // 120.
    for (auto it = above.rbegin(); it != above.rend() && chosen.size() < kRivals; ++it) {
        chosen.push_back(*it);
    }
    // Fills the places still free, nearest first. An asker at rank 1 has nobody above and gets the
    // four next ranks below.
    for (auto it = below.begin(); it != below.end() && chosen.size() < kRivals; ++it) {
        chosen.push_back(*it);
    }
    // The asker comes on top of the rivals, so up to kRivals + 1 entries are returned. They point
    // into the caller's list and must not outlive it.
    chosen.push_back(&self);
    std::sort(chosen.begin(), chosen.end(), byRank);
    return chosen;
}

/// Adds a log entry (newest first, a bounded number kept) and sets the stored rank.
void writeArena(PlayerRoads& players, long long account, int rank,
                std::optional<korvat::ArenaLogProto> log) {
    auto arena = storedReply<korvat::GetPVPDataResponse>(players, account, RequestID::GetPVPData_req);
    korvat::ArenaProto& own = *arena.mutable_arenaproto();
    own.set_rank(rank);
    // The best rank is the smallest number, and zero or less means that none is recorded. With a
    // best of 120, a new rank of 500 leaves it alone and a new rank of 4 replaces it.
    if (own.max_rank() <= 0 || rank < own.max_rank()) {
        own.set_max_rank(rank);
    }
    if (log) {
        // Repeated fields grow only at the end, so the list is rebuilt with the new entry in
        // front. When 20 are stored, the new one and the first 19 stay and the oldest drops out.
        std::vector<korvat::ArenaLogProto> logs{*log};
        for (const korvat::ArenaLogProto& old : arena.arenglogs()) {
            if (static_cast<int>(logs.size()) < kKeptLogs) {
                logs.push_back(old);
            }
        }
        // Cleared only after the old entries were copied out above; any earlier and they would be
        // lost.
        arena.clear_arenglogs();
        for (const korvat::ArenaLogProto& entry : logs) {
            *arena.add_arenglogs() = entry;
        }
    }
    players.storeReply(account, RequestID::GetPVPData_req, arena);
    // The rank is stored in two replies, the arena data and the user detail, and both must be
    // written or they would disagree.
    auto detail = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    detail.set_arena_rank(rank);
    players.storeReply(account, RequestID::JoinGame, detail);
}

// The other player is the opponent of the account that owns the log, and the two ranks are the
// owner's before and after the fight. The result is 1 or 0 for an attacker who won or lost, and 3
// or 2 for the attacked account in the same two cases.
korvat::ArenaLogProto logEntry(int result, const Competitor& other, int srank, int erank) {
    korvat::ArenaLogProto log;
    log.set_result(result);
    log.set_other_name(other.name);
    log.set_other_id(other.uid);
    log.set_srank(srank);
    log.set_erank(erank);
    log.set_time(nowSeconds());
    return log;
}

/// The defenders of a player's gold with what they wear and cast, or nothing for a player
/// nobody knows.
std::optional<korvat::GetRobDetailResponse> robDetail(PlayerRoads& players, const Competitor& who) {
    korvat::GetRobDetailResponse detail;
    detail.set_state(kSuccess);
    if (!who.account) {
        // Fixed players have no stored heroes, so they are made up from the config ids. The
        // running number 1, 2, ... serves both as the hero's id and as its place in the defence.
        // An empty list still gives a successful answer, only without heroes.
        int id = 0;
        for (int hid : who.defenders) {
            korvat::HeroProto* hero = detail.add_arenaheroproto();
            hero->set_id(++id);
            hero->set_hid(hid);
            // A third of the player's level, rounded down but at least 1: level 28 gives heroes of
            // level 9, level 4 gives level 1.
            hero->set_level(std::max(1, who.level / 3));
            hero->set_star(1);
            hero->set_plunder_battle(id);
        }
        return detail;
    }
    const long long account = *who.account;
    std::vector<korvat::HeroProto> defenders;
    const auto heroes =
        storedReply<korvat::GetHerosResponse>(players, account, RequestID::GetHeros_req);
    for (const korvat::HeroProto& hero : heroes.heroprotos()) {
        // A value above zero marks a hero as a defender, and the sort below uses the same value as
        // the order in the line-up.
        if (hero.plunder_battle() > 0) {
            defenders.push_back(hero);
        }
    }
    std::sort(defenders.begin(), defenders.end(), [](const auto& a, const auto& b) {
        return a.plunder_battle() < b.plunder_battle();
    });
    // Collected from the defenders to pick out the weapons and skills that belong to them; the
    // rest of what the account owns is not sent.
    std::set<long long> heroIds, skillIds;
    for (const korvat::HeroProto& hero : defenders) {
        *detail.add_arenaheroproto() = hero;
        heroIds.insert(hero.id());
        skillIds.insert(hero.activeskill().begin(), hero.activeskill().end());
        skillIds.insert(hero.passiveskill().begin(), hero.passiveskill().end());
    }
    const auto weapons =
        storedReply<korvat::GetWeaponsResponse>(players, account, RequestID::GetWeapons_req);
    for (const korvat::WeaponProto& weapon : weapons.weaponproto()) {
        // A weapon with hero_id 0 is left out whatever the set holds.
        if (weapon.hero_id() != 0 && heroIds.count(weapon.hero_id())) {
            *detail.add_weaponproto() = weapon;
        }
    }
    const auto skills =
        storedReply<korvat::GetSkillLibResponse>(players, account, RequestID::GetSkillLib);
    for (const korvat::SkillProto& skill : skills.skillproto()) {
        if (skillIds.count(skill.id())) {
            *detail.add_friendskillproto() = skill;
        }
    }
    // Guild skills belong to the account and not to a hero, so they are copied without a filter.
    const auto owner = storedReply<korvat::UserDetail>(players, account, RequestID::JoinGame);
    for (const auto& skill : owner.guildskillproto()) {
        *detail.add_guildskillproto() = skill;
    }
    return detail;
}

}  // namespace

void RankRoads::install(LocalServer& server, PlayerRoads& players) {
    // All the handlers share this one ladder and keep it alive after install returns. It is not
    // stored: after a restart the fixed players are back at their starting ranks, while accounts
    // keep the ranks they won.
    auto ladder = std::make_shared<Ladder>();

    // The four leaderboards: every account and stand-in; the client sorts them.
    auto board = [&players, ladder](auto fill) {
        // Turns a fill function into a handler that passes it a fresh list. The request itself is
        // not looked at, so each board sends all its rows every time.
        return [&players, ladder, fill](const GameRequest&, const MessageBlock&, GameReply& reply) {
            fill(everyone(players, *ladder), reply);
        };
    };
    server.addGameHandler(RequestID::RankZhanli_req,
                          board([](const std::vector<Competitor>& all, GameReply& reply) {
                              korvat::RankZhanliResponse list;
                              for (const Competitor& who : all) {
                                  korvat::RankProto entry = rankEntry(who);
                                  entry.set_attack(who.power);
                                  *list.add_attackproto() = entry;
                              }
                              reply.add(RequestID::RankZhanli_req, list);
                          }));
    server.addGameHandler(RequestID::RankHero_req,
                          board([](const std::vector<Competitor>& all, GameReply& reply) {
                              korvat::RankHeroResponse list;
                              for (const Competitor& who : all) {
                                  korvat::RankProto entry = rankEntry(who);
                                  // Here attack is the power of the heroes alone, while max_attack
                                  // from rankEntry still carries the total.
                                  entry.set_attack(who.heroPower);
                                  *list.add_herorankproto() = entry;
                              }
                              reply.add(RequestID::RankHero_req, list);
                          }));
    server.addGameHandler(RequestID::RankArena_req,
                          board([](const std::vector<Competitor>& all, GameReply& reply) {
                              korvat::RankArenaResponse list;
                              for (const Competitor& who : all) {
                                  korvat::RankProto entry = rankEntry(who);
                                  // The arena rank itself travels as myrank, set in rankEntry.
                                  entry.set_attack(who.power);
                                  *list.add_arenarankproto() = entry;
                              }
                              reply.add(RequestID::RankArena_req, list);
                          }));
    server.addGameHandler(RequestID::GetEndlessRank,
                          board([](const std::vector<Competitor>& all, GameReply& reply) {
                              korvat::GetEndlessRankResponse list;
                              for (const Competitor& who : all) {
                                  *list.add_otherendlessproto() = rankEntry(who);
                              }
                              reply.add(RequestID::GetEndlessRank, list);
                          }));

    // The arena: the stored entry and logs with the rivals around the asker's rank.
    server.addGameHandler(
        RequestID::GetPVPData_req,
        [&players, ladder](const GameRequest& from, const MessageBlock&, GameReply& reply) {
            auto arena = storedReply<korvat::GetPVPDataResponse>(players, *from.accountId,
                                                                 RequestID::GetPVPData_req);
            const std::vector<Competitor> all = everyone(players, *ladder);
            const Competitor* self = find(all, userId(*from.accountId));
            // Rivals are worked out anew for each request from the current ranks, so whatever list
            // the stored reply holds is dropped. The result is only sent, not written back.
            arena.clear_otherarena();
            // An asker missing from the list gets the stored entry and logs with no rivals.
            if (self) {
                for (const Competitor* rival : rivalsAround(all, *self)) {
                    *arena.add_otherarena() = rivalEntry(*rival);
                }
            }
            reply.add(RequestID::GetPVPData_req, arena);
        });

    // An arena fight gets a log id that names the rival until its result comes.
    server.addGameHandler(
        RequestID::ArenaFightBefore,
        [ladder](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::ArenaFightBeforeRequest request;
            korvat::ArenaFightBeforeResponse answer;
            if (parseBody(block, request)) {
                // The lock covers both the new id and the entry filed under it. The id comes from
                // one counter for all accounts, so two fights cannot share one. An unreadable
                // request is answered without a log id.
                std::lock_guard lock(ladder->mutex);
                const long long id = ++ladder->nextLogId;
                // The rival's id is kept as sent; ArenaFightAfter looks it up, and an id that
                // matches nobody then changes no rank.
                ladder->fights[id] = {*from.accountId, request.otherid()};
                answer.set_log_id(id);
            }
            reply.add(RequestID::ArenaFightBefore, answer);
        });

    // A won fight against a better-ranked rival swaps the two ranks; both sides get a log.
    server.addGameHandler(
        RequestID::ArenaFightAfter,
        [&players, ladder](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::ArenaFightAfterRequest request;
            std::optional<Ladder::Fight> fight;
            if (parseBody(block, request)) {
                std::lock_guard lock(ladder->mutex);
                auto found = ladder->fights.find(request.log_id());
                // A log id counts only for the account that announced the fight. Looking it up and
                // erasing it under one lock means that a result sent twice finds nothing the
                // second time and moves no rank.
                if (found != ladder->fights.end() && found->second.account == *from.accountId) {
                    fight = found->second;
                    ladder->fights.erase(found);
                }
            }
            // The lock above has been released by now, which is necessary because everyone takes
            // the same mutex.
            const std::vector<Competitor> all = everyone(players, *ladder);
            const Competitor* self = find(all, userId(*from.accountId));
            const Competitor* rival = fight ? find(all, fight->otherId) : nullptr;
            if (self && rival) {
                const bool won = request.state() == 1;
                const int srank = self->rank;
                // Only a win over a better rank moves the attacker. From 500 against 120, a win
                // gives 120; a loss, or a win over someone at 700, leaves 500.
                const int erank = won && rival->rank < srank ? rival->rank : srank;
                writeArena(players, *from.accountId, erank,
                           logEntry(won ? 1 : 0, *rival, srank, erank));
                // A changed rank means the two were swapped, so the rival takes the attacker's old
                // one: 500 in the example above. Otherwise the rival stays put.
                const int rivalRank = erank != srank ? srank : rival->rank;
                if (rival->account) {
                    // The attacker and the rival still show their ranks from before the fight,
                    // since the list is a snapshot, so the write for the attacker does not disturb
                    // this one. The rival gets a log entry even when no rank moved.
                    writeArena(players, *rival->account, rivalRank,
                               logEntry(won ? 3 : 2, *self, rival->rank, rivalRank));
                } else if (rivalRank != rival->rank) {
                    // Fixed players have no log; only a rank that changed is remembered for them.
                    std::lock_guard lock(ladder->mutex);
                    ladder->standInRanks[rival->uid] = rivalRank;
                }
            }
            // Read again after the writes, so the answer carries the new ranks. When no fight was
            // found, it reports the stored ranks unchanged.
            auto arena = storedReply<korvat::GetPVPDataResponse>(players, *from.accountId,
                                                                 RequestID::GetPVPData_req);
            korvat::ArenaFightAfterResponse answer;
            answer.set_max_rank(arena.arenaproto().max_rank());
            answer.set_rank_num(arena.arenaproto().rank());
            reply.add(RequestID::ArenaFightAfter, answer);
        });

    // Robbing: the other players with the gold a raid may take.
    server.addGameHandler(
        RequestID::GetRobList,
        [&players, ladder](const GameRequest& from, const MessageBlock&, GameReply& reply) {
            korvat::GetRobListResponse list;
            const std::string self = userId(*from.accountId);
            for (const Competitor& who : everyone(players, *ladder)) {
                if (who.uid == self) {
                    continue;
                }
                korvat::PlunderProto* entry = list.add_zplunderproto();
                entry->set_fid(who.uid);
                entry->set_uname(who.name);
                entry->set_reputation(who.reputation);
                entry->set_attack(who.power);
                entry->set_level(who.level);
                // For an account this is a fifth of its gold, for a fixed player the amount in its
                // row.
                entry->set_num(who.loot);
            }
            reply.add(RequestID::GetRobList, list);
        });

    server.addGameHandler(
        RequestID::GetRobDetail,
        [&players, ladder](const GameRequest&, const MessageBlock& block, GameReply& reply) {
            korvat::GetRobDetailRequest request;
            std::optional<korvat::GetRobDetailResponse> detail;
            if (parseBody(block, request)) {
                const std::vector<Competitor> all = everyone(players, *ladder);
                // The competitor points into the list above, so its details are gathered while
                // that list is still in scope.
                if (const Competitor* who = find(all, request.fid())) {
                    detail = robDetail(players, *who);
                }
            }
            // An unreadable request and an unknown id both end here and are answered with a failed
            // state.
            if (!detail) {
                detail.emplace();
                detail->set_state(kFail);
            }
            reply.add(RequestID::GetRobDetail, *detail);
        });

    // The start of a raid takes one of the day's attempts; none left, or nobody by that id:
    // refused.
    server.addGameHandler(
        RequestID::RobBefore,
        [&players, ladder](const GameRequest& from, const MessageBlock& block, GameReply& reply) {
            korvat::RobBeforeRequest request;
            // The body must be parsed before the id is compared. Naming oneself is refused before
            // any attempt is taken.
            bool ok = parseBody(block, request) && request.fid() != userId(*from.accountId);
            if (ok) {
                const std::vector<Competitor> all = everyone(players, *ladder);
                // The target is looked up first, so a raid on an id that nobody has does not cost
                // an attempt.
                ok = find(all, request.fid()) != nullptr &&
                     CampaignRoads::spendAttempt(players, *from.accountId, kRobViceField);
            }
            reply.add(RequestID::RobBefore, stateReply(ok ? kSuccess : kFail));
        });
}

}  // namespace localserver

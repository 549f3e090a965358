// Guild data: storing a guild with its buildings, the new-member rule, position changes, the
// war's start time, results, battle points and formation.
#include "app/GuildDataManager.h"

#include "Player2Fixture.h"
#include "pb/ArenaProto.pb.h"
#include "pb/ErrorProto.pb.h"
#include "pb/GuildBattleProto.pb.h"

namespace player2test {
namespace {

// Feeds server replies straight into the guild manager's callbacks and checks what its getters,
// its war data and the raised events show afterwards. The builder below makes a level 3 guild with
// id 77 and one member per uid. "me" is the uid of the fake account, so that member stands for the
// player and gets the Master position. Most tests load this reply first, since own record,
// positions and war all build on a held guild. Later steps in a test act on the state left by the
// earlier ones, so their order matters.
korvat::GetGuildResponse guildReply(const std::vector<std::string>& uids) {
    korvat::GetGuildResponse reply;
    korvat::GuildProto* guild = reply.mutable_guildproto();
    guild->set_id(77);
    guild->set_guild_name("Kestrels");
    guild->set_level(3);
    guild->set_armor_level(2);
    guild->set_armor_num(40);
    for (const std::string& uid : uids) {
        korvat::GuildMemberProto* member = reply.add_guildmemberproto();
        member->set_uid(uid);
        member->set_type(
            static_cast<int>(uid == "me" ? td::GuildPos::Master : td::GuildPos::Member));
        if (uid == "me") {
            // The middle piece lacks the id:x:y shape on purpose. Parsing should leave two heroes:
            // 101 at (3, 4) and 102 at (5, 6).
            member->set_hero_item("101:3:4;bad;102:5:6");
            member->set_contribute(500);
        }
    }
    return reply;
}

class GuildTest : public Player2Fixture {
protected:
    void SetUp() override {
        Player2Fixture::SetUp();
        // Fetched after the base SetUp, so the manual clock, the fake account and the client links
        // are in place before a test uses the manager.
        manager = GuildDataManager::GetInstance();
    }
    GuildDataManager* manager = nullptr;
};

TEST_F(GuildTest, StoresTheGuildWithBuildingsAndOwnRecord) {
    manager->SendGetGuildCallback(guildReply({"a", "me"}), false);
    ASSERT_NE(manager->GetGuildData(), nullptr);
    EXPECT_EQ(manager->GetGuildLevel(), 3);
    // The reply has no building list: armor_level 2 and armor_num 40 surface as the level and num
    // of building 3.
    EXPECT_EQ(manager->GetBuildingLevel(3), 2);
    EXPECT_EQ(manager->GetBuildData(3)->num, 40);
    ASSERT_NE(manager->GetSelfData(), nullptr);
    EXPECT_EQ(manager->GetSelfData()->contribute(), 500);
    EXPECT_EQ(events.count(td::GUILD_UPDATE), 1u);

    const engine::Value& heroes = manager->GetGuildPVPData()->GetValue("hero_item");
    ASSERT_EQ(heroes.length(), 2);  // the malformed piece is skipped
    // Positions in the value list count from 1, so get(2) is the last of the two heroes and comes
    // from "102:5:6".
    EXPECT_EQ(heroes.get(2).get("id").asInt(), 102);
    EXPECT_EQ(heroes.get(2).get("y").asInt(), 6);

    // An empty reply with the flag set drops the held guild. The level getter then answers 0
    // instead of needing a guild, and the lists event is raised.
    manager->SendGetGuildCallback(korvat::GetGuildResponse{}, true);
    EXPECT_EQ(manager->GetGuildData(), nullptr);
    EXPECT_EQ(manager->GetGuildLevel(), 0);
    EXPECT_EQ(events.count(td::GUILD_LISTS_REFRESH), 1u);
}

TEST_F(GuildTest, NewMembersOnlyWhenTheListGrowsAfterAHeldList) {
    manager->SendGetGuildCallback(guildReply({"me", "a"}), false);
    EXPECT_TRUE(manager->GetRPMembers().empty());  // the first reply never fills it
    // Three members against the two held: the difference, "c", becomes the new-member mark.
    manager->SendGetGuildCallback(guildReply({"me", "a", "c"}), false);
    EXPECT_EQ(manager->GetRPMembers(), std::vector<std::string>{"c"});
    // A shrinking list adds no mark, but it does not clear the pending one either. "c" stays until
    // RemoveRPMember takes it out.
    manager->SendGetGuildCallback(guildReply({"me", "a"}), false);
    EXPECT_EQ(manager->GetRPMembers(), std::vector<std::string>{"c"});
    manager->RemoveRPMember("c");
    EXPECT_TRUE(manager->GetRPMembers().empty());
}

TEST_F(GuildTest, HandingOverAndRemovingMembers) {
    manager->SendGetGuildCallback(guildReply({"me", "x", "y"}), false);
    korvat::StateResponse ok;
    // State 1 means the server accepted the change. The default-built response further down leaves
    // the state unset and takes the refusal path.
    ok.set_state(1);
    engine::Value sent = engine::Value::table();
    sent.set("uid", "x");
    sent.set("type", static_cast<int>(td::GuildPos::Master));
    // Making x the Master also demotes the previous holder: "me" becomes ViceMaster in the same
    // callback, so the guild does not end up with two Masters.
    manager->ModifyPositionCallback(ok, sent);
    EXPECT_EQ(manager->GetMemberData("x")->type(), static_cast<int>(td::GuildPos::Master));
    EXPECT_EQ(manager->GetMemberData("me")->type(), static_cast<int>(td::GuildPos::ViceMaster));

    sent.set("uid", "y");
    // Type 0 is no position but a removal, so y's record is gone afterwards and its lookup gives
    // null.
    sent.set("type", 0);
    manager->ModifyPositionCallback(ok, sent);
    EXPECT_EQ(manager->GetMemberData("y"), nullptr);

    std::vector<std::string> debug;
    // The lambda refers to a local vector. The fixture empties the client links in TearDown,
    // before another test can reach it.
    ClientLinks::Get().alertDebug = [&](const std::string& text) { debug.push_back(text); };
    manager->ModifyPositionCallback(korvat::StateResponse{}, sent);
    EXPECT_EQ(debug.size(), 1u);
    // The expected total equals the number of ModifyPositionCallback calls in this test, the
    // refused one included.
    EXPECT_EQ(events.count(td::GUILD_RANK_CHANGED), 3u);
}

TEST_F(GuildTest, WarStartTime) {
    struct Case {
        int h, m, s;
        bool started;
        int left;
    };
    // The second value counts the seconds left until 20:00: from 19:45:30 that is 14 x 60 + 30 =
    // 870. One second before 19:00 the war has not started and the count is 0. From 20:00 on it
    // still reads as started, with nothing left.
    for (Case c : {Case{19, 45, 30, true, 870}, Case{18, 59, 59, false, 0}, Case{20, 0, 0, true, 0},
                   Case{23, 30, 0, true, 0}}) {
        // The clock only converts the local time into a timestamp here. What moves is the
        // account's server time.
        account.now = clock.fromLocal(2026, 12, 28, c.h, c.m, c.s);
        EXPECT_EQ(manager->IsGuildPVPStart(), std::make_pair(c.started, c.left)) << c.h << c.m;
    }
}

TEST_F(GuildTest, WarResultAndBattlePoints) {
    manager->SendGetGuildCallback(guildReply({"me"}), false);
    // Builds a war reply with the player's guild and one opponent. Id 77 must match the one in
    // guildReply, while 88 marks the other side. Both share team id 9, which later shows as the
    // battle id.
    auto info = [&](int ownWins, int enemyWins) {
        korvat::GetGuildPVPInfoResponse reply;
        korvat::GuildWarProto* own = reply.add_guild1proto();
        own->set_guild_id(77);
        own->set_win(ownWins);
        own->set_team_id(9);
        own->set_guild_num(300);
        korvat::GuildWarProto* enemy = reply.add_guild1proto();
        enemy->set_guild_id(88);
        enemy->set_win(enemyWins);
        enemy->set_name("Owls");
        enemy->set_team_id(9);
        enemy->set_guild_num(200);
        korvat::GuildMemberProto* member = reply.add_guildmemberproto();
        member->set_uid("z");
        member->set_guild_id(88);
        manager->SetGuildPVPData(reply);
    };
    // The pointer is taken once and read after each later reply, so the manager has to update this
    // object in place rather than replace it.
    GuildPVPData* war = manager->GetGuildPVPData();
    // Equal wins leave the war undecided; 2 to 1 in the next call gives the player's guild the
    // win.
    info(1, 1);
    EXPECT_EQ(war->GetValue("battleState").asInt(), static_cast<int>(td::GuildPVPState::NotOver));
    info(2, 1);
    EXPECT_EQ(war->GetValue("battleState").asInt(), static_cast<int>(td::GuildPVPState::Win));
    EXPECT_EQ(war->GetValue("enemyGuild").get("name").asString(), "Owls");
    EXPECT_EQ(war->GetValue("totalRes").asInt(), 300);
    EXPECT_EQ(war->GetValue("totalEnemyRes").asInt(), 200);
    EXPECT_EQ(war->GetValue("battleId").asInt(), 9);
    // Member z belongs to guild 88. Passing true as the fallback makes the check fail for a
    // missing flag as well as for a wrong one.
    EXPECT_FALSE(war->GetMemberData("z").get("isSelf").asBool(true));

    korvat::GetGuildPVPDetailResponse detail;
    korvat::GuildBattleProto* point = detail.add_guildbattleproto();
    point->set_index(3);
    point->set_uid("me");
    // The player's uid on point 3 sets both the general isIn mark and the isSelf mark of that
    // point.
    point->set_guild_id(77);
    manager->GetPVPDetailCallback(detail);
    EXPECT_TRUE(war->GetValue("isIn").asBool());
    EXPECT_TRUE(war->GetValue("battlePos").get(3).get("isSelf").asBool());
    // The point still lives inside detail, so the second callback gets the same message with the
    // holder removed. An empty uid clears position 3, and isIn falls back to false.
    point->set_uid("");
    manager->GetPVPDetailCallback(detail);
    EXPECT_TRUE(war->GetValue("battlePos").get(3).isNil());
    EXPECT_FALSE(war->GetValue("isIn").asBool(true));
}

TEST_F(GuildTest, ContributionAndLearnedSkills) {
    manager->SendGetGuildCallback(guildReply({"me"}), false);
    EXPECT_DOUBLE_EQ(manager->CalContribution(123456, 5), 0);  // no exchange row
    account.guildSkills[3] = 1;                                // skill 3 costs 150#300#600
    // At level 1 the next step costs the second price, 300, so 500 - 300 leaves 200. The new level
    // goes to the account model, the contribution to the own member record.
    manager->LearnSkill(3);
    EXPECT_EQ(manager->GetSelfData()->contribute(), 200);
    EXPECT_EQ(account.guildSkills[3], 2);
}

TEST_F(GuildTest, EnemyWithoutFormationGetsTheDefaultArenaFormation) {
    manager->SendGetGuildCallback(guildReply({"me"}), false);
    GuildPVPData* war = manager->GetGuildPVPData();
    // No heroes are set, which selects the default formation with its 7 soldier entries.
    // Reputation is still taken from the opponent.
    korvat::OtherArenaProto opponent;
    opponent.set_reputation(12);
    war->SetEnemyPVPData(&opponent);
    ASSERT_TRUE(war->GetEnemyData());
    EXPECT_EQ(war->GetEnemyData()->reputation, 12);
    EXPECT_EQ(war->GetEnemyData()->soldier_item.size(), 7u);

    // One hero is enough to switch from the default to the opponent's own formation. It has no
    // soldiers, so the earlier 7 must disappear rather than be kept beside the hero.
    korvat::HeroProto* hero = opponent.add_heros();
    hero->set_hid(1000);
    hero->set_x(3);
    hero->set_y(4);
    // The message numbers gem slots from 1 and the gems array counts from 0, so gemstone2 is read
    // back as gems[1].
    hero->set_gemstone2(77);
    war->SetEnemyPVPData(&opponent);
    EXPECT_TRUE(war->GetEnemyData()->soldier_item.empty());
    ASSERT_EQ(war->GetEnemyData()->hero_item.size(), 1u);
    EXPECT_EQ(war->GetEnemyData()->hero_item[0].x, 3);
    ASSERT_TRUE(war->GetEnemyData()->heros.contains(1000));
    // The opponent's hero keeps the gems it wears.
    EXPECT_EQ(war->GetEnemyData()->heros.at(1000).gems[1], 77);
}

}  // namespace
}  // namespace player2test

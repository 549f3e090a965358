// The values of the constant table that data, triggers and the server depend on. Distinct values
// within each family are checked at compile time by the family's own definition.
#include "app/utils/ConstantUtils.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// Gives the number of the first entry in an enum's member list. It is constexpr, so the assertions
// below can use it and a wrong start stops the build instead of failing a test at run time.
template <typename E>
constexpr int first() {
    return td::toInt(td::EnumTraits<E>::members.front().value);
}

// Families whose numbering is fixed start where the data expects them to start.
static_assert(first<td::StarLevel>() == 1);
// These five families start at 0. The check covers the start alone; values further along are
// pinned row by row in the table below.
static_assert(first<td::SceneType>() == 0 && first<td::GameControlType>() == 0 &&
              first<td::ShowInfo>() == 0 && first<td::PlayMode>() == 0 &&
              first<td::MapType>() == 0);

// Each row sets the number taken from the enum or constant beside a literal written by hand.
// Inserting or reordering a member in one of these families shifts the later values, and the rows
// that pin them then fail.
TEST(Constant, FixedValuesMatchTheData) {
    struct Case {
        const char* what;
        int value;
        int expected;
    };
    const Case cases[] = {
        {"MapType::All keys every map type", td::toInt(td::MapType::All), 100},
        {"MapType::Bomb", td::toInt(td::MapType::Bomb), 11},
        {"StarLevel::BARRACK_LIMIT", td::toInt(td::StarLevel::BARRACK_LIMIT), 11},
        {"SceneType::GuildPVP", td::toInt(td::SceneType::GuildPVP), 6},
        {"GameControlType::EnterMap", td::toInt(td::GameControlType::EnterMap), 3},
        {"ShowInfo::Achieve", td::toInt(td::ShowInfo::Achieve), 6},
        {"PlayMode::Pipeline", td::toInt(td::PlayMode::Pipeline), 1},
        {"StateType::BuildingAttack", td::toInt(td::StateType::BuildingAttack), 13},
        {"ConditionType::UnlockModule", td::toInt(td::ConditionType::UnlockModule), 30},
        {"AttributeType::Talk", td::toInt(td::AttributeType::Talk), 32},
        {"EffectType::Frames", td::toInt(td::EffectType::Frames), 3},
        {"PokedexType::Monster is codex page 2", td::toInt(td::PokedexType::Monster), 2},
        {"RankType::Endless", td::toInt(td::RankType::Endless), 4},
        {"Rating::SS", td::toInt(td::Rating::SS), 6},
        {"DirType::Left is the sign of x", td::toInt(td::DirType::Left), -1},
        {"CareerType::Fly", td::toInt(td::CareerType::Fly), 4},
        {"UIModule::Strengthen", td::toInt(td::UIModule::Strengthen), 65},
        {"UIModule::MissionDetail", td::toInt(td::UIModule::MissionDetail), 44},
        {"ItemID_Stamina", td::ItemID_Stamina, 50003},
        {"ItemID_Gold", td::ItemID_Gold, 20001},
        {"ItemID_Diamond", td::ItemID_Diamond, 50000},
        {"ItemID_Exp", td::ItemID_Exp, 20000},
        {"APP_VERSION", td::APP_VERSION, 4},
        {"RequestID::ServerInfo", td::toInt(td::RequestID::ServerInfo), 1},
        {"RequestID::JoinGame", td::toInt(td::RequestID::JoinGame), 1002},
        {"RequestID::RankZhanli_req", td::toInt(td::RequestID::RankZhanli_req), 1005},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every row that differs, each labelled
    // with its text.
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, c.expected) << c.what;
    }
}

// Both names of a pair are enumerators with one value. A switch therefore cannot have a case for
// each of them, since the language rejects duplicate case values.
TEST(Constant, AliasesNameTheSameConditionKind) {
    EXPECT_EQ(td::ConditionType::MonsterBirth_Condition, td::ConditionType::MonsterBirth);
    EXPECT_EQ(td::ConditionType::MonsterStop_Condition, td::ConditionType::MonsterStop);
    EXPECT_EQ(td::ConditionType::SacrificeMonster_Condition, td::ConditionType::SacrificeMonster);
}

TEST(Constant, ServerCodesNeverMeetTheErrorChannelsOtherMeanings) {
    // The error channel reads 10000 as a lost session and lower numbers as achievement ids.
    for (const auto& member : td::EnumTraits<td::ErrorCode>::members) {
        // SUCCESS is exempt from the range rule. Every other code has to be 10001 or more, because
        // the comparison is strict and 10000 itself already has a meaning.
        if (member.value != td::ErrorCode::SUCCESS) {
            EXPECT_GT(td::toInt(member.value), 10000) << member.name;
        }
    }
    // A reply without a state (0) must not read as a success.
    EXPECT_NE(td::toInt(td::ResponseState::Success), 0);
}

// The order is small, medium, large within energy balls, then medals, then star stones. Each value
// must be one above its predecessor, so a new resource type cannot be placed between them. The
// first value itself is left open.
TEST(Constant, BattleResourcePickupsAreConsecutive) {
    using td::ResourceType;
    const ResourceType pickups[] = {
        ResourceType::EnergyBall_s, ResourceType::EnergyBall_m, ResourceType::EnergyBall_l,
        ResourceType::Medal_s,      ResourceType::Medal_m,      ResourceType::Medal_l,
        ResourceType::StarStone_s,  ResourceType::StarStone_m,  ResourceType::StarStone_l};
    for (std::size_t i = 1; i < std::size(pickups); ++i) {
        EXPECT_EQ(td::toInt(pickups[i]), td::toInt(pickups[i - 1]) + 1);
    }
}

// The spelling is part of the value, including the mixed case of ON_All_DLG_CLOSE and the letters
// of ADD_BUIDING_EVENT, so changing a text alone breaks this test.
TEST(Constant, EventTextsAreTheirNames) {
    EXPECT_EQ(td::FIGHT_WIN, "FIGHT_WIN");
    EXPECT_EQ(td::ON_All_DLG_CLOSE, "ON_All_DLG_CLOSE");
    EXPECT_EQ(td::ADD_BUIDING_EVENT, "ADD_BUIDING_EVENT");
}

TEST(Constant, MemberListsCarryTheNamesAsWritten) {
    const auto& members = td::EnumTraits<td::GameControlType>::members;
    // ASSERT ends the test here if the count differs, so the index 2 below stays inside the list.
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[2].name, "SwichScene");
    EXPECT_EQ(members[2].value, td::GameControlType::SwichScene);
}

// The head length is tied to SHORT_LEN rather than to a literal, so the two must change together.
// For the session text the length of 32 characters is checked, not its content.
TEST(Constant, ProtocolHeadIsOneEmptyBlock) {
    EXPECT_EQ(td::PACK_HEAD_LEN, 2 * td::SHORT_LEN);
    EXPECT_EQ(td::ORI_SESSION.size(), 32u);
}

}  // namespace

// What is tested: the trigger table reader, the copies it hands out, and the shipped table.
// Setup: table texts as the file writes them; the shipped res/Config/trigger.json.
// Expected: a bad entry is skipped with one line naming it while the others load; every load
// works on its own copy; the shipped table loads whole and its map entries name shipped maps.
#include "TriggerFixture.h"

#include "app/trigger/BattleTriggers.h"
#include "engine/net/Json.h"
#include "engine/platform/Log.h"
#include "support/TestSupport.h"

#include <fstream>
#include <set>
#include <sstream>

namespace triggertest {
namespace {

// A path that cannot be opened gives an empty text instead of an error, so a missing file shows up
// only in the checks of the calling test.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Each case pairs one faulty entry with a piece of the warning it must cause. The entry is read
// next to a good one, which shows that a refusal drops that entry alone and not the whole list.
TEST(TriggerTable, ABadEntryIsSkippedWithALineThatNamesIt) {
    // The good entry has id 1 and comes first, so the case that ends in "twice" only has to use id
    // 1 again to collide with it.
    const std::string good =
        R"({"id": 1, "triggerType": 1, "mapType": 100, "className": "TroopTrigger"})";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"id": 5, "triggerType": 1, "mapType": 0, "className": "NoSuchTrigger"})",
         "no action class"},
        {R"({"id": 5, "triggerType": 1, "mapType": 0, "className": "TroopTrigger",
             "conditions": [{"type": 31}]})",
         "no known kind"},
        {R"({"id": 5, "triggerType": 1, "mapType": 0, "className": "TroopTrigger",
             "pause": true})",
         "\"pause\""},
        {R"({"id": 5, "triggerType": 1, "mapType": 0, "className": "TroopTrigger",
             "conditions": [{"type": 6, "monsterID": 5001}]})",
         "\"monsterID\""},
        {R"({"id": 5, "triggerType": 1, "mapType": 0, "className": "GamePauseTrigger",
             "pause": 1})",
         "wrong kind"},
        {R"({"id": 5, "triggerType": 1, "className": "TroopTrigger"})", "without mapType"},
        {R"({"id": 5, "triggerType": 0, "mapId": [1, "x"], "className": "TroopTrigger"})",
         "mapId"},
        {R"({"id": 1, "triggerType": 1, "mapType": 0, "className": "TroopTrigger"})", "twice"},
        {R"({"triggerType": 1, "mapType": 0, "className": "TroopTrigger"})", "id"},
    };
    for (const auto& [entry, reason] : cases) {
        SCOPED_TRACE(entry);
        engine::log::Capture capture;
        TriggerTable table = ReadTriggerConfig("[" + good + "," + entry + "]", "test");
        EXPECT_EQ(table.size(), 1u);
        // The good entry's four keys are not kept among the extra fields, so an entry that has
        // nothing else leaves the field list empty.
        EXPECT_EQ(table.at(1).fields.entries().size(), 0u);
        // Exactly one warning is asserted before the text is looked at, so there is a first line
        // to print if the reason does not match.
        ASSERT_EQ(capture.count(engine::LogLevel::Warn), 1u);
        EXPECT_EQ(capture.countContaining(reason), 1u) << capture.lines().front().text;
    }
    engine::log::Capture capture;
    // A text whose outermost value is an object and not a list gives an empty table and one
    // warning.
    EXPECT_TRUE(ReadTriggerConfig("{\"id\": 1}", "test").empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 1u);
}

// Kind 30 is known to the reader and is kept with its "uiId" of 4, whereas kind 31 in the test
// above is unknown and costs the whole entry. The warning here is advice, not a refusal.
TEST(TriggerTable, AConditionNothingSendsLoadsWithAWarning) {
    engine::log::Capture capture;
    TriggerTable table = ReadTriggerConfig(
        R"([{"id": 3, "triggerType": 2, "className": "TroopTrigger",
             "conditions": [{"type": 30, "uiId": 4}]}])",
        "test");
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at(3).conditions.front().Get("uiId").asInt(), 4);
    EXPECT_EQ(capture.countContaining("nothing sends"), 1u);
}

// The action removes effect ids from its own list while a battle runs. If that list were shared
// with the table, the next battle would start with one effect fewer.
TEST_F(TriggerTest, EveryLoadWorksOnItsOwnCopy) {
    useTable(R"([{"id": 10, "triggerType": 1, "mapType": 0, "className": "NewEffectTrigger",
      "effectIds": [2213, 2214], "conditions": [{"type": 6, "monsterId": 1}]}])");
    setMap(MissionOf(td::MapType::TuiTa));
    loadBattleTriggers();
    auto* first = dynamic_cast<NewEffectTrigger*>(manager()->GetTriggerById(10));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->RemoveNewEffectId(2213));
    // The id is already gone, so a second removal reports false and the count stays at 1.
    EXPECT_FALSE(first->RemoveNewEffectId(2213));
    EXPECT_EQ(first->GetNewEffectIdCnt(), 1);
    // The table entry still lists both effects after the loaded trigger has lost one.
    EXPECT_EQ(GetTriggerConfig(10)->Get("effectIds").length(), 2);
    // The first trigger has to go before the second load, or the lookup by id 10 could find the
    // used one again.
    manager()->RemoveTriggerByType(td::TriggerType::MapType);
    loadBattleTriggers();
    auto* again = dynamic_cast<NewEffectTrigger*>(manager()->GetTriggerById(10));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->GetNewEffectIdCnt(), 2);
}

TEST(TriggerTable, TheShippedTableLoadsWholeAndNamesShippedMaps) {
    const std::filesystem::path res = testsupport::sourceDir() / "res";
    const std::string text = ReadFile(res / "Config" / "trigger.json");
    engine::log::Capture capture;
    const TriggerTable table = ReadTriggerConfig(text, "res/Config/trigger.json");
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 0u);
    // The reader skips bad or repeated entries, so a table as long as the raw JSON list proves
    // that none was dropped.
    EXPECT_EQ(table.size(), engine::parseJson(text)->size());

    std::set<int> missions;
    std::stringstream rows(ReadFile(res / "Config" / "mission.csv"));
    std::string row;
    while (std::getline(rows, row)) {
        // Rows that begin with a letter, such as column names and types, are passed over. The cast
        // is needed because isdigit is undefined for negative char values.
        if (!row.empty() && std::isdigit(static_cast<unsigned char>(row.front()))) {
            // The conversion stops at the first comma, so a row starting "1100,m" gives 1100.
            missions.insert(std::stoi(row));
        }
    }
    for (const auto& [id, info] : table) {
        for (int mapId : info.mapId) {
            EXPECT_TRUE(missions.count(mapId)) << "entry " << id << " names map " << mapId;
        }
    }
    // The table is const and is read with at(), which throws for a missing id, so both entries are
    // asserted first.
    ASSERT_TRUE(table.count(1) && table.count(2));
    EXPECT_EQ(table.at(1).conditions.size(), 16u);
    EXPECT_EQ(table.at(2).conditions.size(), 17u);
}

}  // namespace
}  // namespace triggertest

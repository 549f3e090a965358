// What is tested: reading the effect tables (each bad entry skipped with a message naming the
// entry and the field, the rest kept), the validator's refusals of endless walks, the split of
// the ids between the two tables, private copies, and the preloading list of an id.
// Setup: tables written as text in each test.
#include "app/config/EffectConfig.h"

#include "EffectFixture.h"

#include <ostream>
#include <string>
#include <vector>

namespace effecttest {
namespace {

// Feeds table text to the effect configuration and checks what comes out at each stage: Read turns
// text into a table and collects messages, Validate takes entries out of tables already read, and
// useTables or Use install tables that GetEffectConfig, GetEffectRes and CreateEffect then draw
// on. The text is mostly put together by this helper, which writes the smallest entry the reader
// accepts. Whatever is passed as `more` lands right after the attrs, so it has to begin with a
// comma. Tests of Read and Validate work on local tables, and those that need installed ones use
// the EffectTest fixture.
std::string entry(int id, const std::string& more = "") {
    return R"({"id": )" + std::to_string(id) +
           R"(, "type": "Skeleton", "file": "f", "scale": 1, "attrs": [])" + more + "}";
}

// Both pointers refer to string literals, so the values can be copied into the parameter list and
// outlive it.
struct BadEntry {
    const char* text;     ///< one entry, read beside the good entry 1
    const char* message;  ///< a part of the one message
};

// GoogleTest finds this function by the namespace of its argument when it prints a parameter, so
// it has to stay beside BadEntry. Without it a failing case would be shown as raw bytes.
void PrintTo(const BadEntry& bad, std::ostream* os) {
    *os << bad.message;
}

class EffectTableReader : public ::testing::TestWithParam<BadEntry> {};

TEST_P(EffectTableReader, SkipsABadEntryWithItsFieldAndKeepsTheRest) {
    std::vector<std::string> errors;
    // The `false` selects the first table: the case with id 2500 is refused under it because that
    // id belongs in the second one.
    EffectConfig::Table table =
        EffectConfig::Read("[" + entry(1) + ", " + GetParam().text + "]", "t.json", false, errors);
    // An ASSERT, since errors[0] is read below and must exist.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(GetParam().message), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("t.json"), std::string::npos);
    // The good entry stands first and survives whatever follows it, even a second entry with its
    // own id 1.
    EXPECT_EQ(table.size(), 1u);
    EXPECT_TRUE(table.count(1));
}

// Each case breaks one thing, so that exactly one message is due, and the expected text starts
// with the entry and the field. Positions count from 1: the bad entry follows the good one and is
// "#2" when it has no id to be named by, and the first member or attribute is "[1]". Keys are
// matched by case, so "overremove" is refused as an unknown key and not read as overRemove.
// Required keys depend on the type: a NewEffect without newID is refused, while a Delay would not
// need one.
INSTANTIATE_TEST_SUITE_P(
    Entries, EffectTableReader,
    ::testing::Values(
        BadEntry{R"({"id": 2, "type": 0, "file": "f", "attrs": []})", "entry 2 \"scale\""},
        BadEntry{R"({"id": 2, "type": 0, "file": "f", "scale": 1})", "entry 2 \"attrs\""},
        BadEntry{R"({"id": 2, "type": 9, "file": "f", "scale": 1, "attrs": []})",
                 "entry 2 \"type\""},
        BadEntry{R"({"id": 2, "type": "Group", "file": "f", "scale": 1, "attrs": []})",
                 "entry 2 \"type\""},
        BadEntry{R"({"id": 2, "type": 0, "scale": 1, "attrs": []})", "entry 2 \"file\""},
        BadEntry{R"({"id": 2, "type": 0, "file": "f", "scale": [1], "attrs": []})",
                 "entry 2 \"scale\""},
        BadEntry{
            R"({"id": 2, "type": 0, "file": "f", "scale": 1, "attrs": [], "overremove": true})",
            "entry 2 \"overremove\""},
        BadEntry{
            R"({"id": 2, "type": 0, "file": "f", "scale": 1, "attrs": [], "color": [1, 2, 300]})",
            "entry 2 \"color\""},
        BadEntry{R"({"id": 2, "type": 0, "file": "f", "scale": 1, "attrs": [],
                     "members": [{"id": 1}]})",
                 "entry 2 \"members[1].zorder\""},
        BadEntry{R"({"id": 2, "type": 0, "file": "f", "scale": 1, "attrs": [],
                     "members": [{"id": 1, "zorder": 0, "posRange": [200, 0]}]})",
                 "entry 2 \"members[1].posRange\""},
        BadEntry{R"({"id": 2, "type": 0, "file": "f", "scale": 1,
                     "attrs": [{"type": "Animate"}]})",
                 "entry 2 \"attrs[1].timeNext\""},
        BadEntry{R"({"id": 2, "type": 0, "file": "f", "scale": 1,
                     "attrs": [{"type": "NewEffect", "timeNext": 0}]})",
                 "entry 2 \"attrs[1].newID\""},
        BadEntry{R"({"id": 2, "type": 0, "file": "f", "scale": 1,
                     "attrs": [{"type": "Jump", "timeNext": 0}]})",
                 "entry 2 \"attrs[1].type\""},
        BadEntry{R"({"id": 2500, "type": 0, "file": "f", "scale": 1, "attrs": []})",
                 "entry 2500 \"id\" belongs in the second table"},
        BadEntry{R"({"id": 1, "type": 0, "file": "g", "scale": 1, "attrs": []})",
                 "entry 1 \"id\" is given twice"},
        BadEntry{R"({"type": 0, "file": "f", "scale": 1, "attrs": []})", "entry #2 \"id\""},
        BadEntry{R"([1, 2])", "entry #2 the entry is not an object"}));

TEST(EffectTableFile, ThatIsNoListGivesOneMessageAndNoEntries) {
    // Text cut off in the middle, an object where a list is due, and no text at all.
    for (const char* text : {"[{\"id\": 1,", "{\"id\": 1}", ""}) {
        std::vector<std::string> errors;
        EXPECT_TRUE(EffectConfig::Read(text, "t.json", false, errors).empty()) << text;
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find("t.json"), std::string::npos);
    }
}

TEST(EffectTableFile, KeepsAttributeTypesWithoutAClassAndTheKeysOfEachType) {
    std::vector<std::string> errors;
    EffectConfig::Table table = EffectConfig::Read(
        R"([{"id": 3, "type": "Image", "file": "f", "scale": [-1, 1], "zType": -3,
             "attrs": [{"type": 77, "timeNext": 0},
                       {"type": "Place", "timeNext": 0, "tag": 1, "x": 5, "y": 6,
                        "range": [1000, 0], "list": [[1, 2], [3, 4]], "r": {"min": 0, "max": 1}}]}])",
        "t", false, errors);
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(errors.empty()) << errors.front();
    const EffectInfo& e = table.at(3);
    // A scale written as a pair is kept as separate x and y; a single number would be uniform.
    EXPECT_FALSE(e.scale.uniform);
    EXPECT_EQ(e.scale.x, -1);
    EXPECT_EQ(int(e.zType), -3);
    ASSERT_EQ(e.attrs.size(), 2u);
    // The type is held as a plain number, so one without a class passes through unchanged, while a
    // name such as "Place" is turned into the number of its enumerator.
    EXPECT_EQ(e.attrs[0].type, 77);
    const AttributeInfo& place = e.attrs[1];
    EXPECT_EQ(place.type, int(td::AttributeType::Place));
    EXPECT_EQ(place.tag, 1);
    EXPECT_EQ(place.Pos(), engine::Vec2(5, 6));
    EXPECT_EQ(place.Point("range"), engine::Vec2(1000, 0));
    // Lists inside the keys count from 1, unlike the vectors around them: get(2) is the pair [3,
    // 4] and get(1) its first number, 3.
    EXPECT_EQ(place.Get("list").get(2).get(1).asNumber(), 3);
    EXPECT_EQ(place.Get("r").get("max").asNumber(), 1);
}

TEST(EffectTableValidator, RefusesWalksThatNeverEndAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::string table;
        // The ids that the validator takes out; empty when the spawning is allowed to go on.
        std::vector<int> refused;
    };
    auto member = [](int id) {
        return R"(, "members": [{"id": )" + std::to_string(id) + R"(, "zorder": 0}])";
    };
    auto spawn = [](int id) {
        return R"(, "attrs": [{"type": "NewEffect", "newID": )" + std::to_string(id) +
               R"(, "timeNext": -1}])";
    };
    // Written out in full and not through entry(), which already puts an empty attrs list into its
    // text.
    auto spawning = [&](int id, int next) {
        return R"({"id": )" + std::to_string(id) + R"(, "type": 0, "file": "f", "scale": 1)" +
               spawn(next) + "}";
    };
    // A loop of members would have to be built in a single creation, so even a loop of one is
    // refused. Spawns are spread over time: an effect that spawns itself, or two that spawn each
    // other, are accepted, but a ring of three is not. The last case mixes both kinds, going from
    // 1 by spawn to 2, by member to 3 and by spawn back to 1. One refusal is enough for each loop,
    // because with entry 1 gone the others lead nowhere.
    const Case cases[] = {
        {"member of itself", "[" + entry(1, member(1)) + "," + entry(2) + "]", {1}},
        {"members of each other", "[" + entry(1, member(2)) + "," + entry(2, member(1)) + "]", {1}},
        {"spawns itself", "[" + spawning(1, 1) + "]", {}},
        {"two that spawn each other", "[" + spawning(1, 2) + "," + spawning(2, 1) + "]", {}},
        {"a ring of three spawns",
         "[" + spawning(1, 2) + "," + spawning(2, 3) + "," + spawning(3, 1) + "]",
         {1}},
        {"a member that spawns its owner's spawner",
         "[" + spawning(1, 2) + "," + entry(2, member(3)) + "," + spawning(3, 1) + "]",
         {1}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        EffectConfig::Table first = EffectConfig::Read(c.table, "t", false, errors);
        EffectConfig::Table second;
        // Reading alone finds no fault with these tables, so each message counted below comes from
        // Validate.
        ASSERT_TRUE(errors.empty()) << c.name;
        // Taken after reading and before validating, because Validate removes entries from the
        // table it is given.
        std::size_t before = first.size();
        EffectConfig::Validate(first, second, errors);
        EXPECT_EQ(errors.size(), c.refused.size()) << c.name;
        EXPECT_EQ(first.size(), before - c.refused.size()) << c.name;
        for (int id : c.refused) {
            EXPECT_FALSE(first.count(id)) << c.name << ": " << id;
        }
    }
}

TEST_F(EffectTest, IdsAbove2000ComeFromTheSecondTable) {
    // The boundary lies between 2000 and 2001, and the names tell which table answered. Id 2002 is
    // left out between two that exist, so its lookup has to come back empty and not with a
    // neighbour.
    useTables("[" + entry(2000, R"(, "name": "first")") + "]",
              "[" + entry(2001, R"(, "name": "second")") + "," + entry(2003) + "]");
    ASSERT_TRUE(GetEffectConfig(2000));
    EXPECT_EQ(GetEffectConfig(2000)->name, "first");
    ASSERT_TRUE(GetEffectConfig(2001));
    EXPECT_EQ(GetEffectConfig(2001)->name, "second");
    EXPECT_TRUE(GetEffectConfig(2003));
    EXPECT_FALSE(GetEffectConfig(2002));
    EXPECT_FALSE(GetEffectConfig(0));
}

TEST_F(EffectTest, CopiesAreIndependentOfTheTable) {
    // entry() has already written an empty attrs list, and this text adds a second one under the
    // same key. The single attribute expected below comes from the later one.
    useTables("[" + entry(5, R"(, "overRemove": false, "attrs": [{"type": "Place", "timeNext": 0,
        "x": 1, "y": 2, "range": [3, 4]}], "members": [{"id": 6, "zorder": 1}])") +
              "]");
    std::optional<EffectInfo> copy = GetEffectConfig(5);
    ASSERT_TRUE(copy);
    copy->overRemove = true;
    // The range is a list nested inside the keys. A copy that shared it with the table would carry
    // the 99, set at position 1, into the next lookup.
    copy->attrs[0].keys.at("range").set(1, 99);
    copy->attrs[0].keys.set("x", 50);
    copy->members[0].zorder = 7;
    // Cleared last, since the changes above still need attrs[0].
    copy->attrs.clear();
    std::optional<EffectInfo> again = GetEffectConfig(5);
    EXPECT_FALSE(again->overRemove);
    ASSERT_EQ(again->attrs.size(), 1u);
    EXPECT_EQ(again->attrs[0].Point("range"), engine::Vec2(3, 4));
    EXPECT_EQ(again->attrs[0].Pos(), engine::Vec2(1, 2));
    EXPECT_EQ(again->members[0].zorder, 1);
}

TEST_F(EffectTest, PreloadListFollowsMembersAndSpawnsButNotBackToItsWay) {
    // 10 (a member 11 twice, then a sound, a spawn of itself, of 12 and a sound); 12 spawns 10
    // (where it came from) and 13; 11 plays 7 each time.
    useTables(R"([
      {"id": 10, "type": "Skeleton", "file": "s10", "scale": 1,
       "members": [{"id": 11, "zorder": 0, "count": 2}],
       "attrs": [{"type": "PlaySound", "sound": 1, "timeNext": 0},
                 {"type": "NewEffect", "newID": 10, "timeNext": 0},
                 {"type": "NewEffect", "newID": 12, "timeNext": 0},
                 {"type": "PlaySound", "sound": 2, "timeNext": 0}]},
      {"id": 11, "type": "Particle", "file": "p11", "scale": 1,
       "attrs": [{"type": "PlaySound", "sound": 7, "timeNext": 0}]},
      {"id": 12, "type": "Image", "file": "#i12", "scale": 1,
       "attrs": [{"type": "NewEffect", "newID": 10, "timeNext": 0},
                 {"type": "NewEffect", "newID": 13, "timeNext": 0},
                 {"type": "PlaySound", "sound": 7, "timeNext": 0}]},
      {"id": 13, "type": "Frames", "file": "f13", "scale": 1, "attrs": []}])");
    // The walk lists an entry, then its members, then its attributes in order. From 10 it takes
    // s10, then member 11 with p11 and sound 7, listed once for its count of 2. Then come sound 1,
    // the spawn of itself, which is passed over, and the spawn of 12 with #i12. Entry 12 skips the
    // way back to 10, goes on to 13 with f13 and adds sound 7, and the walk returns to 10 for
    // sound 2. Sounds may therefore repeat, here 7, 1, 7, 2.
    EffectManager::EffectRes res = EffectManager::GetEffectRes(10);
    std::vector<std::string> files;
    for (const auto& r : res.resources) {
        files.push_back(r.file);
    }
    EXPECT_EQ(files, (std::vector<std::string>{"s10", "p11", "#i12", "f13"}));
    EXPECT_EQ(res.resources[1].type, td::EffectType::Particle);
    EXPECT_EQ(res.sounds, (std::vector<int>{7, 1, 7, 2}));
    // An id without an entry gives an empty list and not an error.
    EXPECT_TRUE(EffectManager::GetEffectRes(99).resources.empty());
}

TEST_F(EffectTest, EntriesThatLeadBackToThemselvesStopCreationAndPreloading) {
    // Installed without the validator: the readers' own guards hold.
    std::vector<std::string> problems = EffectConfig::Use(
        "[" + entry(1, R"(, "members": [{"id": 2, "zorder": 0}])") + "," +
            entry(2, R"(, "members": [{"id": 1, "zorder": 0}])") + "," +
            R"({"id": 3, "type": 0, "file": "f3", "scale": 1, "attrs": [{"type": "NewEffect",
                "newID": 4, "timeNext": 0}]},
               {"id": 4, "type": 0, "file": "f4", "scale": 1, "attrs": [{"type": "NewEffect",
                "newID": 5, "timeNext": 0}]},
               {"id": 5, "type": 0, "file": "f5", "scale": 1, "attrs": [{"type": "NewEffect",
                "newID": 3, "timeNext": 0}]}])",
        "[]", false);
    ASSERT_TRUE(problems.empty());
    engine::Ptr<EffectBase> owner = manager()->CreateEffect(1);
    ASSERT_TRUE(owner);
    ASSERT_EQ(owner->GetMembers().size(), 1u);
    // Entry 2 names 1 as its member, but 1 is the owner being made, so the chain stops there and
    // the member has none of its own.
    EXPECT_TRUE(owner->GetMembers()[0].effect->GetMembers().empty());
    EXPECT_EQ(EffectManager::GetEffectRes(1).resources.size(), 2u);
    EXPECT_EQ(EffectManager::GetEffectRes(3).resources.size(), 4u);  // 3, 4, 5 and 3 again
}

}  // namespace
}  // namespace effecttest

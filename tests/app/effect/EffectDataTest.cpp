// What is tested: the effect tables that ship with the game, as data.
// Setup: res/Config/EffectConfig.json and EffectConfig2.json read as the game reads them; the
// shipped skill, buff, easter-egg and trigger tables and maps; the stand-in skeletons and
// particles. Expected: no problem while reading; the entries that code relies on carry the kinds,
// scales, depth kinds, bones and chains it relies on; every id that code, the tables, skills, buffs
// maps and triggers name resolves; and every entry can show what its chain plays.
#include "app/config/EffectConfig.h"
#include "app/utils/CSVLoader.h"
#include "engine/net/Json.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "native/SkeletonUnit.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The shipped resources are set up once for the whole suite, because every test here only reads
// them. The config is reset around each test instead: tables that another suite installed must not
// answer GetEffectConfig here, and nothing read here may linger for the suite that runs next.
// After a reset the tests call GetEffectConfig directly, without a Load of their own.
class EffectData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shipped.emplace(); }
    static void TearDownTestSuite() { shipped.reset(); }
    // An optional lets the suite decide the lifetime: emplace builds the object in SetUpTestSuite
    // and reset destroys it in TearDownTestSuite. A plain static object would be built before main
    // and would stay in force for the other suites of the same program.
    static inline std::optional<testsupport::ShippedResourcesFirst> shipped;
    void SetUp() override { EffectConfig::Reset(); }
    void TearDown() override { EffectConfig::Reset(); }

    /// Every entry of both shipped tables.
    static std::map<int, EffectInfo> all() {
        // Ids are probed one by one from 1 to 3000, and a gap in the numbering gives an empty
        // optional that is skipped. An entry with a higher id would stay out of this map, so
        // EveryNamedIdResolves would report it as unresolved; raise the bound when the tables grow
        // past it.
        std::map<int, EffectInfo> entries;
        for (int id = 1; id <= 3000; ++id) {
            if (std::optional<EffectInfo> e = GetEffectConfig(id)) {
                entries.emplace(id, std::move(*e));
            }
        }
        return entries;
    }
};

TEST_F(EffectData, ShippedTablesReadWithoutProblems) {
    // The same list is handed to both reads and to Validate, so the loop below reports whatever
    // any of the three steps found.
    std::vector<std::string> errors;
    engine::FileUtils& files = engine::FileUtils::getInstance();
    EffectConfig::Table first = EffectConfig::Read(files.getStringFromFile(EffectConfig::kFile),
                                                   EffectConfig::kFile, false, errors);
    EffectConfig::Table second = EffectConfig::Read(files.getStringFromFile(EffectConfig::kFile2),
                                                    EffectConfig::kFile2, true, errors);
    // Taken before Validate and compared again after it, so an entry that Validate drops fails the
    // test even when no message comes with it.
    std::size_t count = first.size() + second.size();
    EffectConfig::Validate(first, second, errors);
    // ADD_FAILURE does not stop the test, so one run lists every problem.
    for (const std::string& e : errors) {
        ADD_FAILURE() << e;
    }
    EXPECT_EQ(first.size() + second.size(), count);
    // The reads above go straight to the two files; this checks the call that loads them as a
    // whole.
    EXPECT_TRUE(EffectConfig::Load());
}

// The entries that code and other entries rely on, with the values they rely on.
TEST_F(EffectData, FixedEntriesCarryTheirValues) {
    using T = td::EffectType;
    using Z = td::ZType;
    // The rows below fill this struct by position, so a new field belongs at the end or has to be
    // added to each row. The chain and members texts must match character for character what the
    // loop builds from the entry, including the comma and space between items.
    struct Fixed {
        int id;
        T type;
        const char* file;  ///< empty: a skeleton of its own
        float sx, sy;
        Z z;
        const char* bone;
        bool overRemove;
        const char* chain;    ///< attribute types with their timeNext
        const char* members;  ///< id x count @ z, one per member entry
    };
    // The scales are float literals because EXPECT_EQ compares them exactly, without a tolerance.
    // A chain is written in playing order, so swapping two attributes in the shipped table fails
    // here even if their values stay the same.
    const Fixed fixed[] = {
        {2, T::Particle, "Effect/paodanyanwu", 1, 1, Z::Top, "", false, "", ""},
        {5, T::Image, "#Effect/EFT_paodan_01", 1, 1, Z::Top, "", true,
         "Parabola -1, Visible -1, Attack 0, RangeAttack 0, NewEffect -1", "2x1@-1"},
        {6, T::Frames, "Effect/baozha", 1.4f, 1.4f, Z::Top, "", true,
         "Animate 0, Delay 0.1, NewEffect -1", ""},
        {1010, T::Skeleton, "", 1.5f, 1.5f, Z::Top, "root", false, "Animate 0", ""},
        {1011, T::Skeleton, "", 2, 2, Z::Top, "root", false, "Animate 0", ""},
        {1020, T::Skeleton, "", 1, 1, Z::Top, "bone_beiji", true, "Animate -1", ""},
        {1031, T::Particle, "Effect/canying2", 1, 1, Z::Y, "", false, "Follow 0", ""},
        {1067, T::Skeleton, "", 2.5f, 2.5f, Z::Top, "bone_beiji", true, "Animate 0", ""},
        {2003, T::Skeleton, "", 3, 3, Z::Top, "", true, "Animate 0", ""},
        {2004, T::Skeleton, "", 1, 1, Z::Bottom, "", true, "Animate -1", ""},
        {2005, T::Skeleton, "", 1.2f, 1.2f, Z::Top, "", false, "Animate 0", ""},
        {2006, T::Skeleton, "", 0.5f, 0.5f, Z::Top, "", true, "Animate 0", ""},
        {2007, T::Skeleton, "", 1.5f, 1.5f, Z::Bottom, "", true, "Animate 0", ""},
        {2008, T::Skeleton, "", 3, 3, Z::Top, "", true, "Animate 0", ""},
        {2019, T::Skeleton, "", -1, 1, Z::Y, "", false, "Animate 0", ""},
        {2020, T::Skeleton, "", 1, 1, Z::Y, "", false, "Animate 0", ""},
        {2021, T::Skeleton, "", 3, 1, Z::Top, "", false, "Animate 0", ""},
        {2022, T::Skeleton, "", 3, 1, Z::Top, "", false, "Animate 0", ""},
        {2055, T::Skeleton, "", -0.5f, 0.5f, Z::Top, "", true,
         "Place 0, Animate 0, PlaySound 0, Move -1", "2056x8@-1"},
        {2056, T::Skeleton, "", -0.5f, 0.5f, Z::Top, "", false, "Delay 1, Animate 0", ""},
        {2059, T::Particle, "Effect/shachenbao", 1, 1, Z::Top, "", true, "Delay 20", ""},
        {2060, T::Particle, "Effect/piaoxue", 1, 1, Z::Top, "", false, "", ""},
        {2061, T::Particle, "Effect/yinghua1", 1, 1, Z::Top, "", false, "", ""},
        {2062, T::Particle, "Effect/yinghua2", 1, 1, Z::Top, "", false, "", ""},
        {2063, T::Skeleton, "", 1, 1, Z::Top, "", true, "PlaySound 0, Animate 0", ""},
        {2064, T::Skeleton, "", 3, 3, Z::Top, "", true, "Animate 0", ""},
        {2065, T::Particle, "Effect/leaf", 1, 1, Z::Top, "", false, "", ""},
        {2066, T::Skeleton, "", 1, 1, Z::Top, "", true, "Animate 0", ""},
        {2213, T::Skeleton, "", 0.5f, 0.5f, Z::Y, "", false, "Place 0, Animate 0", ""},
        {2216, T::Skeleton, "", 0.5f, 0.5f, Z::Y, "", true,
         "Delay 2, Place 0, Walk 0, Click -1, OverAchievement -1", ""},
        {2217, T::Skeleton, "", 0.5f, 0.5f, Z::Y, "", true,
         "Delay 2, Place 0, Walk 0, Click -1, OverAchievement -1", ""},
        {2218, T::Skeleton, "", 1, 1, Z::Y, "", true,
         "Place 0, Animate -1, Walk -1, Walk -1, Delay 15, NewEffect -1", ""},
        {2219, T::Skeleton, "", 1, 1, Z::Y, "", true, "Place 0, Walk -1, Walk -1, NewEffect -1",
         ""},
        {2312, T::Skeleton, "", 1.5f, 1.5f, Z::Top, "", true, "Animate 0", ""},
        {2313, T::Image, "Effect/shadow_ship", 2, 2, Z::Bottom, "", true, "Delay 1, Move -1", ""},
        {2316, T::Image, "Effect/snow_shadow", 1, 1, Z::Bottom, "", false, "", ""},
    };
    for (const Fixed& f : fixed) {
        SCOPED_TRACE("entry " + std::to_string(f.id));
        std::optional<EffectInfo> e = GetEffectConfig(f.id);
        // Fatal, because the lines below dereference e. The first missing entry therefore ends the
        // test and the rows after it are not checked, while a wrong value only adds a failure and
        // lets the loop go on.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->type, f.type);
        if (*f.file) {
            EXPECT_EQ(e->file, f.file);
        }
        EXPECT_EQ(e->scale.x, f.sx);
        EXPECT_EQ(e->scale.y, f.sy);
        // The flag has to agree with the numbers: 0.5 and 0.5 count as uniform, while -1 and 1
        // (entry 2019, mirrored) or 3 and 1 (entry 2021) do not.
        EXPECT_EQ(e->scale.uniform, f.sx == f.sy);
        EXPECT_EQ(e->zType, f.z);
        // An entry without a bone and one with an empty bone name compare alike here.
        EXPECT_EQ(e->bone.value_or(""), f.bone);
        EXPECT_EQ(e->overRemove, f.overRemove);
        std::ostringstream chain, members;
        for (const AttributeInfo& a : e->attrs) {
            // The type is stored as a number, so its name is found by going through the enum's
            // members. A number that matches no member adds nothing to the text, which then
            // differs from the expected chain. Entry 6 gives "Animate 0, Delay 0.1, NewEffect -1";
            // tellp() is 0 before the first item, so no comma leads.
            for (const auto& member : td::EnumTraits<td::AttributeType>::members) {
                if (td::toInt(member.value) == a.type) {
                    chain << (chain.tellp() > 0 ? ", " : "") << member.name << " " << a.timeNext;
                }
            }
        }
        // Entry 2055 has one member entry for id 2056 with count 8 and z-order -1, which becomes
        // "2056x8@-1".
        for (const MemberInfo& m : e->members) {
            members << (members.tellp() > 0 ? ", " : "") << m.id << "x" << m.count << "@"
                    << m.zorder;
        }
        EXPECT_EQ(chain.str(), f.chain);
        EXPECT_EQ(members.str(), f.members);
    }
    // A few keys that the code and the catalogue spell out.
    std::optional<EffectInfo> shell = GetEffectConfig(5);
    // The indexes count from 0 along the chains listed above: attrs[3] of entry 5 is its
    // RangeAttack and attrs[4] its NewEffect. A changed chain order needs both places updated. A
    // missing key gives an empty optional, which is unequal to any number and so fails the check.
    EXPECT_EQ(shell->attrs[0].Number("value"), 0.7);
    EXPECT_EQ(shell->attrs[3].Number("damage"), 50);
    EXPECT_EQ(shell->attrs[4].Number("newID"), 6);
    EXPECT_EQ(shell->members[0].delayRemove, 1.0);
    EXPECT_TRUE(shell->members[0].noRotate);
    EXPECT_EQ(GetEffectConfig(6)->attrs[2].Number("newID"), 12);
    EXPECT_EQ(GetEffectConfig(2003)->attrs[0].Text("animation"), "chubing");
    EXPECT_EQ(GetEffectConfig(2055)->members[0].posRange, std::pair(200, 200));
    EXPECT_EQ(GetEffectConfig(2055)->attrs[3].Pos(), engine::Vec2(6000, 3000));
    EXPECT_EQ(GetEffectConfig(2216)->attrs[2].Number("overNewEffectId"), 2217);
    EXPECT_EQ(GetEffectConfig(2218)->attrs[1].Number("cnt"), 25);
    // Entries 2218 and 2219 end by naming each other as the new effect, so the pair alternates;
    // changing either id breaks the cycle.
    EXPECT_EQ(GetEffectConfig(2218)->attrs[5].Number("newID"), 2219);
    EXPECT_EQ(GetEffectConfig(2219)->attrs[3].Number("newID"), 2218);
    EXPECT_EQ(GetEffectConfig(2313)->attrs[1].Pos(), engine::Vec2(2000, 0));
}

TEST_F(EffectData, EveryNamedIdResolves) {
    std::map<int, std::string> named;
    // Id 0 stands for no effect and is dropped. emplace keeps the first source given for an id, so
    // a failure names only that one: 101 is noted as "code" and a later call for 101 leaves the
    // note unchanged.
    auto name = [&named](int id, const std::string& by) {
        if (id != 0) {
            named.emplace(id, by);
        }
    };
    // Named by code.
    for (int id :
         {17,   18,   62,   66,   67,   68,   83,   84,   101,  112,  113,  114,  115,  128,
          129,  141,  142,  164,  187,  188,  193,  1001, 1010, 1011, 1020, 1031, 1048, 1067,
          2003, 2004, 2005, 2006, 2007, 2008, 2019, 2020, 2021, 2022, 2048, 2049, 2050, 2051,
          2055, 2059, 2060, 2061, 2062, 2063, 2064, 2065, 2066, 2312, 2313}) {
        name(id, "code");
    }
    // The map props that maps may name by small ids.
    for (int id = 1; id <= 20; ++id) {
        name(id, "map prop id");
    }
    // Named by skills, buffs and the easter-egg lists.
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/skill.csv")) {
        for (const char* column : {"atk_effect", "track_effect", "hurt_effect"}) {
            name(int(row[column].asInt()), "skill " + std::to_string(row["id"].asInt()));
        }
    }
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/buff.csv")) {
        name(int(row["effect_id"].asInt()), "buff " + std::to_string(row["id"].asInt()));
    }
    for (const CSVLoader::Record& row : CSVLoader::loadCSV("Config/mission_caidan.csv")) {
        // One cell holds several ids separated by '#': "12#13" names 12 and 13. A piece that does
        // not start with a number makes std::stoi throw, which also fails the test.
        std::stringstream list(row["effectId"].asString());
        for (std::string id; std::getline(list, id, '#');) {
            name(std::stoi(id), "easter eggs of map " + std::to_string(row["id"].asInt()));
        }
    }
    // Named by the "caidan" objects of the shipped maps (object name = effect id).
    for (const auto& file :
         std::filesystem::directory_iterator(testsupport::sourceDir() / "res/Map")) {
        // Every .tmx file in the folder is taken, so a new map is covered without touching this
        // test. The folder is listed through the source tree, but each map is loaded by its
        // resource path.
        if (file.path().extension() != ".tmx") {
            continue;
        }
        std::string mapFile = "Map/" + file.path().filename().string();
        std::optional<engine::TMXMapInfo> map = engine::TMXMapInfo::load(mapFile);
        ASSERT_TRUE(map) << mapFile;
        // A map without this group gives a null pointer and names nothing.
        if (const engine::TMXObjectGroup* group = map->findObjectGroup("caidan")) {
            for (const engine::TMXObject& object : group->objects) {
                name(std::stoi(object.name), mapFile);
            }
        }
    }
    // Named by the trigger table (effects it creates, finds on the map or waits for).
    std::function<void(const nlohmann::json&)> scan = [&](const nlohmann::json& j) {
        if (j.is_object()) {
            for (const auto& [key, value] : j.items()) {
                if (key == "caidanEffectId" || key == "newEffectId" || key == "effectID" ||
                    key == "effectIds") {
                    // Both spellings go through one loop: a lone 5 is treated like [5], and [5, 6]
                    // names 5 and 6. An item that is not a number becomes 0, which name() ignores.
                    for (const nlohmann::json& id :
                         value.is_array() ? value : nlohmann::json{value}) {
                        name(id.is_number() ? id.get<int>() : 0, "the trigger table");
                    }
                }
                // Runs for matching keys too, so objects nested below them are still searched.
                scan(value);
            }
        } else if (j.is_array()) {
            for (const nlohmann::json& item : j) {
                scan(item);
            }
        }
    };
    std::optional<nlohmann::json> triggers = engine::parseJson(
        engine::FileUtils::getInstance().getStringFromFile("Config/trigger.json"));
    ASSERT_TRUE(triggers);
    scan(*triggers);
    // Named by the entries: members, new effects, the next stage of a walk, another's animation.
    std::map<int, EffectInfo> entries = all();
    for (const auto& [id, e] : entries) {
        std::string by = "entry " + std::to_string(id);
        for (const MemberInfo& m : e.members) {
            name(m.id, by);
        }
        for (const AttributeInfo& a : e.attrs) {
            // A key that an attribute lacks counts as 0 and is dropped by name(), so the keys can
            // be tried on every attribute whatever its type.
            for (const char* key : {"newID", "overNewEffectId", "effectId"}) {
                name(int(a.Number(key).value_or(0)), by);
            }
        }
    }
    // Named by the chains that code writes (the bounce and the click bomb).
    name(101, "the bounce's chain");
    name(115, "the click bomb's chain");
    for (const auto& [id, by] : named) {
        EXPECT_TRUE(entries.count(id)) << "effect " << id << " named by " << by;
    }
}

// Every entry shows something: its skeleton loads and has each animation its chain plays, its
// particle file and its frame sheet load. (Images fall back to the placeholder.)
TEST_F(EffectData, EveryEntryCanShowWhatItsChainPlays) {
    std::map<int, EffectInfo> entries = all();
    // Gathers each animation the entry's own skeleton must have: from Animate itself, from the
    // single-name keys and from the lists. The set makes a name used by several attributes count
    // once.
    auto animations = [](const EffectInfo& e) {
        std::set<std::string> names;
        for (const AttributeInfo& a : e.attrs) {
            if (a.type == int(td::AttributeType::Animate)) {
                names.insert(a.Text("animation").value_or(""));
            }
            for (const char* key : {"runAnim", "touchAnim", "defAnim"}) {
                if (std::optional<std::string> n = a.Text(key)) {
                    names.insert(*n);
                }
            }
            for (const char* key : {"freeAnim", "animations"}) {
                // These lists count from 1, hence the loop from 1 up to and including length().
                // Each item is a list in turn, with the animation's name in its first place.
                const engine::Value& list = a.Get(key);
                for (int64_t i = 1; i <= list.length(); ++i) {
                    names.insert(list.get(i).get(1).asString());
                }
            }
            // A Walk that names no runAnim is held to "run", so a skeleton without that animation
            // fails even though the table never mentions it.
            if (a.type == int(td::AttributeType::Walk) && !a.Text("runAnim")) {
                names.insert("run");
            }
        }
        return names;
    };
    for (const auto& [id, e] : entries) {
        SCOPED_TRACE("entry " + std::to_string(id) + " (" + e.file + ")");
        switch (e.type) {
            case td::EffectType::Skeleton: {
                engine::Ptr<native::SkeletonUnit> skeleton = native::SkeletonUnit::create(e.file);
                ASSERT_TRUE(skeleton);
                for (const std::string& animation : animations(e)) {
                    EXPECT_TRUE(skeleton->FindAnimation(animation)) << animation;
                }
                for (const AttributeInfo& a : e.attrs) {
                    // The animation is looked up in the other entry's skeleton, since that is
                    // where it plays; animations() leaves it out for this reason. entries.at
                    // throws for an unknown id, which fails the test.
                    if (a.type == int(td::AttributeType::AnimateOther)) {
                        const EffectInfo& other = entries.at(int(*a.Number("effectId")));
                        EXPECT_TRUE(native::SkeletonUnit::create(other.file)
                                        ->FindAnimation(a.Text("animation").value_or("")));
                    }
                }
                break;
            }
            case td::EffectType::Particle:
                EXPECT_TRUE(engine::ParticleSystem::create(e.file + ".plist"));
                break;
            case td::EffectType::Frames:
                // The sheet has to be in the cache before the loop below asks for its frames by
                // name.
                EXPECT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                    e.file + ".plist"));
                for (const AttributeInfo& a : e.attrs) {
                    if (a.type != int(td::AttributeType::Animate)) {
                        continue;
                    }
                    // Frame names are the animation text followed by a four-digit number from 1:
                    // "Effect/baozha" with n = 1 gives "Effect/baozha0001.png". Without a "frames"
                    // key only the first is required.
                    for (int n = 1; n <= int(a.Number("frames").value_or(1)); ++n) {
                        char frame[16];
                        std::snprintf(frame, sizeof frame, "%04d.png", n);
                        EXPECT_TRUE(engine::SpriteFrameCache::getInstance().getSpriteFrameByName(
                            a.Text("animation").value_or("") + frame));
                    }
                }
                break;
            default:
                break;
        }
    }
}

}  // namespace

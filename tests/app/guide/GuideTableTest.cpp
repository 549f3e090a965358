// What is tested: the guide table reader (a malformed group is left out with a line that names
// the group and the field, the others load; lookups are copies), and the shipped table as data:
// its groups, the fixed screen numbers, one bubble text per target, complete tip cards whose
// layouts carry their nodes, portraits and texts that ship, and the target nodes of every screen
// that is built (screens still missing are left out and named in the trace); the training
// battle's placements on the training map.
// Setup: the shipped tables and texts; for the screens, the game's module registrations.
// Expected: every shipped group loads and its data resolves.
#include "app/config/guide_tables.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/ModuleRegistry.h"
#include "app/layers/battle/BattleUILayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutLoader.h"
#include "native/CGameTileMap.h"

#include "GuideFixture.h"

#include <set>
#include <tuple>

namespace guidetest {
namespace {

using GuideTableTest = GuideTest;

// Each row pairs one broken group with words its log line must hold. The first row has no usable
// id to report, so its message states the rule for ids; the others name the group, the step or the
// field at fault.
TEST_F(GuideTableTest, AMalformedGroupIsLeftOutWithTheGroupAndTheField) {
    struct Case {
        const char* group;
        const char* named;  ///< what the log line names
    };
    // Unknown keys count as errors too: "colour" in a step and "stepz" in a group each cost the
    // whole group, so a misspelt key cannot pass as a field left at its default.
    const Case cases[] = {
        {R"({"id": 0, "steps": [{"type": 1}]})", "positive whole-number \"id\""},
        {R"({"id": 3, "steps": []})", "group 3 field \"steps\""},
        {R"({"id": 3, "steps": [{"type": 5}]})", "group 3 step 1 field \"type\""},
        {R"({"id": 3, "steps": [{"type": 1}, {"type": 3}]})", "group 3 step 2 field \"style\""},
        {R"({"id": 3, "steps": [{"type": 1, "content": "wo00023"}]})", "step 1 field \"icon\""},
        {R"({"id": 3, "steps": [{"type": 2, "childId": [1, true]}]})", "field \"childId\""},
        {R"({"id": 3, "steps": [{"type": 2, "pos": {"x": 1}}]})", "field \"pos\""},
        {R"({"id": 3, "steps": [{"type": 2, "delay": -1}]})", "field \"delay\""},
        {R"({"id": 3, "steps": [{"type": 2, "colour": 2}]})", "field \"colour\" is no field"},
        {R"({"id": 3, "stepz": [{"type": 1}]})", "field \"stepz\""},
        {R"({"id": 3, "conditions": [{"type": 1}], "steps": [{"type": 1}]})", "needs \"cityId\""},
        {R"({"id": 3, "conditions": [{"type": 15}], "steps": [{"type": 1}]})", "type from 1 to 14"},
        {R"({"id": 3, "conditions": [{"type": 3, "level": 2, "cityId": 1}], "steps": [{"type": 1}]})",
         "no \"cityId\""},
        {R"({"id": 5, "conditions": [{"type": 7}], "steps": [{"type": 1}]})", "its own end"},
    };
    // The capture is made anew in each round, so the count of one warning below belongs to this
    // row alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        engine::log::Capture capture;
        // The broken group stands before group 9, so finding 9 in the result proves that the
        // reader goes on after a rejected group.
        const config::GuideTable table = config::ReadGuideConfig(
            std::string("[") + c.group + R"(, {"id": 9, "steps": [{"type": 1}]}])", "test");
        // A size of one together with an entry for 9 shows that the broken group left nothing
        // behind, not even an empty entry under its own id.
        EXPECT_EQ(table.size(), 1u);
        EXPECT_EQ(table.count(9), 1u) << "the other group loads";
        // Exactly one warning per broken group. This has to be an assertion that stops the test,
        // because the next check takes the first captured line.
        ASSERT_EQ(capture.count(engine::LogLevel::Warn), 1u);
        EXPECT_NE(capture.lines().front().text.find(c.named), std::string::npos)
            << capture.lines().front().text;
    }
    // This capture spans the next two calls. The first text is valid JSON but an object where a
    // list of groups is needed, the second is no JSON at all; each gives an empty table and one
    // warning, two together.
    engine::log::Capture capture;
    EXPECT_TRUE(config::ReadGuideConfig(R"({"id": 1})", "test").empty());
    EXPECT_TRUE(config::ReadGuideConfig("not json", "test").empty());
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 2u);
    // When an id comes twice the first entry wins: both groups claim id 4, and the step that
    // remains has type 1, from the first.
    const config::GuideTable twice = config::ReadGuideConfig(
        R"([{"id": 4, "steps": [{"type": 1}]}, {"id": 4, "steps": [{"type": 2}]}])", "test");
    ASSERT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice.at(4).steps.front().type, 1);
}

TEST_F(GuideTableTest, ALookupIsACopyAndGroupsWithoutEntryGiveNothing) {
    // An id without an entry gives an empty optional, so a caller has to test the result before
    // using it.
    EXPECT_FALSE(config::GetGuideConfig(114));
    for (int weakHome : {51, 52, 53}) {
        EXPECT_FALSE(config::GetGuideConfig(weakHome));
    }
    // The copy goes from four steps to none while a fresh lookup still finds four. If lookups
    // handed out shared data, one caller's change would reach every later guide.
    std::optional<config::GuideGroup> five = config::GetGuideConfig(5);
    ASSERT_TRUE(five);
    ASSERT_EQ(five->steps.size(), 4u);
    five->steps.clear();  // the copy may change
    EXPECT_EQ(config::GetGuideConfig(5)->steps.size(), 4u);
}

// The shipped file goes through the reader directly, not through the lookup by id, so that the
// whole table can be walked and the reader's warnings counted.
TEST_F(GuideTableTest, TheShippedGroupsResolve) {
    engine::log::Capture capture;
    const config::GuideTable table = config::ReadGuideConfig(
        engine::FileUtils::getInstance().getStringFromFile(config::GUIDE_CONFIG_FILE), "shipped");
    // A rejected group would show twice, as a warning here and as a smaller size below. Adding or
    // removing a shipped group means changing the 38.
    EXPECT_EQ(capture.count(engine::LogLevel::Warn), 0u);
    EXPECT_EQ(table.size(), 38u);

    // The screen numbers the table fixes are the module ids the screens offer themselves with.
    using M = td::UIModule;
    // The table stores screens as plain numbers, so renumbering the enum would silently point its
    // steps at other screens. A new screen used by the table needs a row here.
    const std::map<int, M> screens = {
        {1, M::Mission},        {2, M::Task},           {3, M::PVP},
        {6, M::Camp},           {17, M::WeaponUpgrade}, {26, M::MainMenu},
        {28, M::BattleScene},   {29, M::Rob},           {31, M::BattleUI},
        {36, M::PVPBattleUI},   {44, M::MissionDetail}, {49, M::RobSetting},
        {50, M::SoldierUnlock}, {54, M::SoldierUp},     {64, M::Playground},
        {65, M::Strengthen}};
    for (const auto& [number, module] : screens) {
        EXPECT_EQ(td::toInt(module), number);
    }
    // Text keys are gathered over all groups and looked up once at the end, so a key shared by
    // several steps is reported once.
    std::set<std::string> keys;
    for (const auto& [id, group] : table) {
        SCOPED_TRACE("group " + std::to_string(id));
        for (const config::GuideStep& step : group.steps) {
            // Number 57 is accepted in group 117 alone; in any other group it fails like an
            // unknown screen.
            if (step.uiId) {
                EXPECT_TRUE(screens.count(*step.uiId) || (*step.uiId == 57 && id == 117))
                    << "screen " << *step.uiId;
            }
            // Bubbles aim either at named nodes or at positions, and the names take precedence
            // when there are any. Two positions and no names, for instance, call for exactly two
            // texts.
            if (step.type == 2 && step.style == 3) {
                const std::size_t targets =
                    step.nodeNames.empty() ? step.pos.size() : step.nodeNames.size();
                EXPECT_EQ(step.text.size(), targets) << "one bubble text per target";
            }
            if (step.type == 3) {
                // A card of another style ends the whole test here, since the branches below know
                // only the fields of styles 3 and 4.
                ASSERT_TRUE(step.style == 3 || step.style == 4) << "a card the table uses";
                EXPECT_TRUE(step.title);
                EXPECT_FALSE(step.content.empty());
                if (step.style == 3) {
                    EXPECT_EQ(step.image.size(), 1u);
                    // Card pictures are named without their ending, so it is added for the check;
                    // a step's icon, further down, already carries its full file name.
                    for (const std::string& picture : step.image) {
                        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(picture + ".png"))
                            << picture;
                    }
                } else {
                    ASSERT_TRUE(step.layout);
                    engine::Ptr<engine::ui::Widget> layout =
                        engine::ui::LayoutLoader::load(*step.layout);
                    ASSERT_TRUE(layout) << *step.layout;
                    std::vector<std::string> names = {"Image_title", "Button_yes"};
                    // The text nodes count from 1, one for each content entry: a card with four
                    // contents needs Text_1 to Text_4 in its layout.
                    for (std::size_t i = 1; i <= step.content.size(); ++i) {
                        names.push_back("Text_" + std::to_string(i));
                    }
                    for (const std::string& name : names) {
                        EXPECT_NE(engine::ui::LayoutLoader::find(*layout, name), nullptr)
                            << *step.layout << " " << name;
                    }
                }
                for (const config::GuideSkeleton& skeleton : step.skeletons) {
                    EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(
                        "spine/" + skeleton.file + ".json"))
                        << skeleton.file;
                }
            }
            if (step.icon) {
                EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(*step.icon)) << *step.icon;
            }
            keys.insert(step.content.begin(), step.content.end());
            keys.insert(step.text.begin(), step.text.end());
            // Both fields are optional, and an empty one has no text to look up, so it is passed
            // over.
            for (const auto& key : {step.name, step.title}) {
                if (key && !key->empty()) {
                    keys.insert(*key);
                }
            }
        }
    }
    for (const std::string& key : keys) {
        // The check relies on a lookup that returns the key itself when no text exists, so a text
        // spelled exactly like its key would also be reported.
        EXPECT_NE(g_LM().getBy(key), key) << "the text " << key << " is missing";
    }
}

// The screens that are built offer the nodes the table names; those not built yet are named.
TEST_F(GuideTableTest, TheTargetNodesStandInTheScreensThatAreBuilt) {
    RegisterGameModules();
    model->SetBaseCampLevel(99);
    std::map<int, std::set<std::string>> named;  // screen -> node names (first path step)
    // Groups are fetched by trying each id, so one numbered 10000 or higher would go unchecked
    // here.
    for (int id = 1; id < 10000; ++id) {
        if (std::optional<config::GuideGroup> group = config::GetGuideConfig(id)) {
            for (const config::GuideStep& step : group->steps) {
                if (step.uiId && step.nodeName) {
                    named[*step.uiId].insert(*step.nodeName);
                }
                for (const std::string& name : step.nodeNames) {
                    named[*step.uiId].insert(name);
                }
            }
        }
    }
    std::vector<int> notBuilt;
    for (auto& [number, names] : named) {
        const auto module = td::UIModule(number);
        // The HUD is created outside any parent, so this pointer owns it and keeps the raw root
        // valid until the round ends.
        engine::Ptr<engine::Node> keep;
        engine::Node* root = nullptr;
        if (module == td::UIModule::BattleUI) {
            auto hud = BattleUILayer::create();
            keep = hud;
            root = hud.get();
            // The skill buttons and the resource meter join the interface in battle.
            for (const char* made : {"Button_skill1", "Button_skill2", "Button_skill3",
                                     "Button_skill4", "Button_hero", "ResNode"}) {
                // The names are a reference into the map, so erasing here takes these nodes out of
                // the check at the end of the round.
                names.erase(made);
            }
        } else if (ModuleControl::FindModuleRow(module)) {
            // Where a screen opens only after a mission, that mission is recorded as won first;
            // this must happen before the module is asked to open.
            if (const OpenInfo* open = BaseInfoManager::GetInstance()->GetOpenInfo(number);
                open && open->missionId) {
                CityData won;
                won.missionId = *open->missionId;
                model->UpdateCityData(won);
            }
            root = g_MC().OpenModule(module);
        }
        // A null root means either that the module has no row or that opening it gave nothing.
        // Both are listed in the report and do not fail the test.
        if (!root) {
            notBuilt.push_back(number);
            continue;
        }
        // The recursive search looks below the root, so the root's own name is compared separately
        // for steps that target the screen itself.
        for (const std::string& name : names) {
            EXPECT_TRUE(root->getName() == name || root->findChildRecursive(name))
                << "screen " << number << " has no " << name;
        }
    }
    std::string missing;
    for (int number : notBuilt) {
        missing += " " + std::to_string(number);
    }
    RecordProperty("screens_not_built", missing);
    SUCCEED() << "screens not built yet:" << missing;
}


// The training battle's placements: both soldier waves of twelve, the first monster wave only
// preloaded (no places), the second of sixteen ending with the machine that flies off; every
// unit has a record and every place stands on open ground of the training map.
TEST_F(GuideTableTest, TheTrainingPlacementsStandOnTheTrainingField) {
    using config::GuideUnit;
    // A multiset keeps repeated ids but ignores their order, so the first monster wave is compared
    // by how many of each unit it has: 2, 2, 3, 2 and 6, fifteen in all.
    const auto ids = [](const std::vector<GuideUnit>& units) {
        std::multiset<int> found;
        for (const GuideUnit& unit : units) {
            found.insert(unit.id);
        }
        return found;
    };
    // The coordinates are compared exactly, which is sound for floats here because the expected
    // values are whole numbers that a float holds without rounding.
    const auto placeOf = [](const GuideUnit& unit) {
        return std::make_tuple(unit.id, unit.x, unit.y);
    };
    // The sizes are asserted first because the first and last units are read right after, which
    // needs lists that are not empty.
    ASSERT_EQ(config::guide_soldiers(1).size(), 12u);
    ASSERT_EQ(config::guide_soldiers(2).size(), 12u);
    ASSERT_EQ(config::guide_monsters(2).size(), 16u);
    EXPECT_EQ(placeOf(config::guide_soldiers(1).front()), std::make_tuple(301, 1250.f, 470.f));
    EXPECT_EQ(placeOf(config::guide_soldiers(2).back()), std::make_tuple(105, 1150.f, 730.f));
    EXPECT_EQ(placeOf(config::guide_monsters(2).front()), std::make_tuple(5004, 2070.f, 850.f));
    EXPECT_EQ(placeOf(config::guide_monsters(2).back()), std::make_tuple(9009, 1850.f, 680.f));
    EXPECT_EQ(ids(config::guide_monsters(1)),
              (std::multiset<int>{5109, 5109, 5110, 5110, 6000, 6000, 6000, 5107, 5107, 5007,
                                  5007, 5007, 5007, 5007, 5007}));
    // A wave number past the last gives an empty list, so callers can loop over the result without
    // checking the number.
    EXPECT_TRUE(config::guide_soldiers(3).empty());

    const MissionInfo* training = MissionInfoManager::GetInstance()->GetMissionInfo(td::TRAIN_ID);
    ASSERT_NE(training, nullptr);
    auto map = native::CGameTileMap::create(training->map, td::toInt(*training->type));
    ASSERT_NE(map, nullptr);
    const std::map<int, SoldierData> soldiers = StrongInfoManager::GetInstance()->GetGuideSoldiers();
    for (int wave : {1, 2}) {
        for (const GuideUnit& unit : config::guide_soldiers(wave)) {
            EXPECT_TRUE(soldiers.count(unit.id)) << "soldier " << unit.id;
            EXPECT_TRUE(unit.placed);
            // Placements are in pixels while walkability is kept per tile, so each point is
            // converted first. Moving a unit or changing the training map can fail this check.
            EXPECT_TRUE(map->IsWalkable(map->GetTilePosFromPixelPos({unit.x, unit.y})))
                << "soldier " << unit.id << " at " << unit.x << ", " << unit.y;
        }
        for (const GuideUnit& unit : config::guide_monsters(wave)) {
            EXPECT_TRUE(ActorInfoManager::GetInstance()->GetMonsterInfo(unit.id))
                << "monster " << unit.id;
            // Wave 1 must be unplaced and wave 2 placed. The ground check is skipped for unplaced
            // units, whose coordinates carry no position.
            EXPECT_EQ(unit.placed, wave == 2);
            if (unit.placed) {
                EXPECT_TRUE(map->IsWalkable(map->GetTilePosFromPixelPos({unit.x, unit.y})))
                    << "monster " << unit.id << " at " << unit.x << ", " << unit.y;
            }
        }
    }
}

}  // namespace
}  // namespace guidetest

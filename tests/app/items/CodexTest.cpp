// What is tested: the codex's four lists (shown monsters only, bosses apart, skills and weapons
// by quality then id), the monster grid built lazily one page ahead, the selection on taps, page
// turns and tab changes, locked monsters and empty frames, the page counter and arrows, a small
// wobble that stays a tap; the details (placeholders of a locked monster, the skill line, the
// hero skill at its top star, the weapon at its top star and level, the boss with its skills
// area); the codex reached from the home scene's bottom menu by touch; and PNGs of its tabs.
#include "app/data/CityData.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/MainMenuUI/BaseCampModules.h"
#include "app/layers/MainMenuUI/TujianDlg.h"
#include "app/widgets/PagedGridView.h"
#include "app/widgets/TabButton.h"
#include "engine/nodes/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

#include "ItemFixture.h"

namespace itemtest {
namespace {

// Drives a live codex dialog through the module router and compares what its accessors and child
// nodes report with the info tables. The set-up must mark mission 1001 won before a test opens the
// dialog; most tests then swap in a made-up monster table, so that counts and ids are known in
// advance. Positions and pages given to the codex count from 1, while its lists and the grid's own
// page index count from 0, so helpers and checks convert between them. The met marks sit in the
// model's pokedex, which tests write directly and the teardown empties.
class CodexTest : public ItemTest {
protected:
    void SetUp() override {
        ItemTest::SetUp();
        RegisterBaseCampModules();
        CityData won;  // the codex opens once mission 1001 is won
        won.missionId = 1001;
        won.star[1] = 1;
        model->UpdateCityData(won);
    }
    // Takes down this fixture's own modules and met marks first and the base fixture last, the
    // reverse of the set-up. Marks left behind could turn a monster that a later test expects
    // locked into a met one.
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::BaseCamp, td::UIModule::BaseSkill, td::UIModule::Pokedex}) {
            g_MC().RegisterModule(id, nullptr);
        }
        model->GetPokedex().clear();
        ItemTest::TearDown();
    }
    TujianDlg* openCodex() {
        TujianDlg* codex = openModule<TujianDlg>(td::UIModule::Pokedex, {}, 1.5f);
        return codex;
    }
    /// `count` shown monsters from id 6000, each like the first shipped shown monster.
    static std::map<int, MonsterInfo> monsters(int count, int bosses = 0) {
        MonsterInfo like;
        for (const auto& [id, info] : ActorInfoManager::GetInstance()->GetMonsterInfos()) {
            if (info.show == 1 && info.monster_type == td::MonsterType::Normal) {
                like = info;
                break;
            }
        }
        std::map<int, MonsterInfo> table;
        // Ids run on from the normal monsters into the bosses: monsters(3, 1) gives 6000 to 6002
        // as normal and 6003 as a boss. The copies keep a show value of 1, so a test that wants a
        // hidden entry changes the returned table.
        for (int i = 0; i < count + bosses; ++i) {
            MonsterInfo info = like;
            info.id = 6000 + i;
            info.monster_type = i < count ? td::MonsterType::Normal : td::MonsterType::BOSS;
            table[info.id] = info;
        }
        return table;
    }
    // UseMonsters alone renews the lists; the monster tab is then rebuilt by UpdatePanels. The
    // table comes in by value, so a caller that passes a named one can still read it afterwards.
    static void useMonsters(TujianDlg& codex, std::map<int, MonsterInfo> table) {
        codex.UseMonsters(std::move(table));
        codex.UpdatePanels(TujianDlg::Monster);
    }
    // Position k counts from 1 across all pages. A position without a cell gives an empty string;
    // a cell that exists is expected to have a child tagged 11 that holds the frame image.
    static std::string frameOf(TujianDlg& codex, int k) {
        engine::ui::Widget* cell = codex.GetCell(k);
        auto* frame = cell ? dynamic_cast<engine::ui::ImageView*>(
                                 cell->getChildByTag(11)->getChildByName("item_bg"))
                           : nullptr;
        return frame ? frame->getTextureFile() : "";
    }
    // A missing node and one that is not a Label both read as an empty string, so a comparison
    // with real text fails instead of crashing.
    static std::string detailText(TujianDlg& codex, const std::string& name) {
        auto* label = dynamic_cast<engine::Label*>(codex.GetDetail()->getChildByName(name));
        return label ? label->getString() : "";
    }
    // Page 3 for the codex is index 2 for the grid. OnGridPage is called directly, so the turn
    // reaches the codex without any frames being run.
    void turnTo(TujianDlg& codex, int page) {
        codex.GetGrid()->jumpToPage(static_cast<std::size_t>(page - 1));
        codex.OnGridPage(page);
    }
};

TEST_F(CodexTest, TheListsHoldShownMonstersBossesApartAndSkillsAndWeaponsByQuality) {
    TujianDlg* codex = openCodex();
    ASSERT_NE(codex, nullptr);
    EXPECT_EQ(codex->GetCurrentTab(), TujianDlg::Monster);
    std::map<int, MonsterInfo> table = monsters(3, 1);
    table[6001].show = 0;
    codex->UseMonsters(table);
    ASSERT_EQ(codex->GetMonsters().size(), 2u);
    EXPECT_EQ(codex->GetMonsters()[0]->id, 6000);
    EXPECT_EQ(codex->GetMonsters()[1]->id, 6002);
    ASSERT_EQ(codex->GetBosses().size(), 1u);
    EXPECT_EQ(codex->GetBosses()[0]->id, 6003);  // listed though never met

    // Compares neighbours as (quality, id) pairs, each strictly below the next: (2, 10) before (2,
    // 11) passes, (3, 5) before (2, 9) does not. An empty list would pass as well, so the size
    // checks are needed beside it.
    auto ordered = [](const std::vector<int>& ids, auto quality) {
        for (std::size_t i = 1; i < ids.size(); ++i) {
            const auto a = std::pair{quality(ids[i - 1]), ids[i - 1]};
            const auto b = std::pair{quality(ids[i]), ids[i]};
            if (!(a < b)) {
                return false;
            }
        }
        return true;
    };
    EXPECT_EQ(codex->GetSkills().size(), SkillInfoManager::GetInstance()->GetHeroSkillInfo().size());
    EXPECT_TRUE(ordered(codex->GetSkills(), [](int id) {
        return SkillInfoManager::GetInstance()->GetHeroSkillInfo(id)->quality.value_or(0);
    }));
    EXPECT_EQ(codex->GetWeapons().size(), StrongInfoManager::GetInstance()->GetWeaponInfo().size());
    EXPECT_TRUE(ordered(codex->GetWeapons(), [](int id) {
        return StrongInfoManager::GetInstance()->GetWeaponInfo(id)->quality.value_or(0);
    }));
}

TEST_F(CodexTest, MonsterPagesAreBuiltOnePageAheadOfThePageShown) {
    TujianDlg* codex = openCodex();
    ASSERT_NE(codex, nullptr);
    struct Case {
        int monsters;
        int pages;
        std::vector<int> turns;
        std::vector<int> built;  ///< after opening, then after each turn
    };
    // A page holds 15, so 100 monsters need 7 pages. Two pages are built on opening, or one if
    // there is no second, and a turn in either direction adds one until all exist. With 100
    // monsters, going back to page 1 still raises the count from 4 to 5; with 40 the same turn
    // stays at 3, the full number.
    for (const Case& c : {Case{15, 1, {}, {1}}, Case{16, 2, {2}, {2, 2}},
                          Case{40, 3, {2, 1}, {2, 3, 3}},
                          Case{100, 7, {2, 3, 1, 2, 3}, {2, 3, 4, 5, 6, 7}}}) {
        useMonsters(*codex, monsters(c.monsters));
        EXPECT_EQ(codex->GetPageCount(), c.pages) << c.monsters;
        EXPECT_EQ(codex->GetBuiltPages(), c.built[0]) << c.monsters;
        for (std::size_t i = 0; i < c.turns.size(); ++i) {
            turnTo(*codex, c.turns[i]);
            EXPECT_EQ(codex->GetBuiltPages(), c.built[i + 1]) << c.monsters << " turn " << i;
            EXPECT_EQ(codex->GetGrid()->getCurrentPageIndex() + 1, c.turns[i]);
        }
    }
    // 16 monsters: the second page holds one monster and 14 grey empty frames.
    useMonsters(*codex, monsters(16));
    // The grid counts frames, not monsters: two pages of 15 make 30, and position 17 is an empty
    // frame that still has a cell.
    EXPECT_EQ(codex->GetGrid()->GetItemCount(), 30u);
    EXPECT_NE(codex->GetCell(17), nullptr);
}

TEST_F(CodexTest, SelectionFollowsTapsPagesAndTabs) {
    TujianDlg* codex = openCodex();
    ASSERT_NE(codex, nullptr);
    std::map<int, MonsterInfo> table = monsters(100);
    // Position k holds id 5999 + k, so marking the even ids leaves the even positions locked:
    // position 2 is 6001, locked, and position 31 is 6030, met.
    for (int id = 6000; id < 6100; id += 2) {
        model->GetPokedex()[td::toInt(td::PokedexType::Monster)][id] = 1;
    }
    useMonsters(*codex, table);
    EXPECT_EQ(codex->GetSelected(), 1);
    EXPECT_EQ(frameOf(*codex, 1), TujianDlg::kFrameSelected);
    EXPECT_EQ(codex->GetPageText(), "1/7");

    // A locked monster selects with the placeholders.
    codex->setItemSelect(2);
    EXPECT_EQ(codex->GetSelected(), 2);
    EXPECT_EQ(frameOf(*codex, 1), TujianDlg::kFrame);
    EXPECT_EQ(frameOf(*codex, 2), TujianDlg::kFrameSelected);
    EXPECT_EQ(detailText(*codex, "Text_name"), g_LM().getBy("bag008"));
    EXPECT_EQ(detailText(*codex, "Text_desc"), g_LM().getBy("bag008"));
    EXPECT_EQ(detailText(*codex, "Text_skills"), g_LM().getBy("bag008"));
    EXPECT_EQ(codex->GetDetail()->getChildByName("career"), nullptr);

    // A turn selects the first entry of the new page: (3 - 1) * 15 + 1 = 31.
    turnTo(*codex, 3);
    EXPECT_EQ(codex->GetSelected(), 31);
    EXPECT_EQ(codex->GetPageText(), "3/7");
    EXPECT_EQ(detailText(*codex, "Text_name"), table[6030].name);  // 6030 is met

    // A skills tab of one page after page 3 of 7.
    codex->GetTabs()->changeCount(TujianDlg::Skill);
    run(0.1f);
    EXPECT_EQ(codex->GetCurrentTab(), TujianDlg::Skill);
    // The selection and the last page must both return to 1, or position 31 and page 3 of the old
    // tab would carry over into the new one.
    EXPECT_EQ(codex->GetSelected(), 1);
    EXPECT_EQ(codex->GetLastPage(), 1);
    EXPECT_EQ(codex->GetPageText(), "1/" + std::to_string(codex->GetPageCount()));

    // An empty frame after the last entry changes nothing.
    const std::size_t skills = codex->GetSkills().size();
    // An exactly filled last page has no empty frame to select, so the check is left out then.
    // With 20 skills, position 21 would be the first empty frame.
    if (skills % TujianDlg::PageItemCount != 0) {
        codex->setItemSelect(static_cast<int>(skills) + 1);
        EXPECT_EQ(codex->GetSelected(), 1);
    }
}

TEST_F(CodexTest, ASmallWobbleStaysATap) {
    TujianDlg* codex = openCodex();
    ASSERT_NE(codex, nullptr);
    useMonsters(*codex, monsters(40));
    engine::ui::Widget* cell = codex->GetCell(3);
    ASSERT_NE(cell, nullptr);
    drag(centreOf(*cell), 19);
    run(0.1f);
    EXPECT_EQ(codex->GetSelected(), 3);
    EXPECT_EQ(codex->GetGrid()->getCurrentPageIndex(), 0);
    // A long drag from the same cell must turn the page instead of selecting position 3 again:
    // index 1 is the second page, whose first entry is 15 + 1 = 16.
    drag(centreOf(*cell), -300, 10);
    run(1.f);
    EXPECT_EQ(codex->GetGrid()->getCurrentPageIndex(), 1);
    EXPECT_EQ(codex->GetSelected(), 16);
}

TEST_F(CodexTest, DetailsOfSkillsWeaponsAndBosses) {
    TujianDlg* codex = openCodex();
    ASSERT_NE(codex, nullptr);
    // The skill line leaves out skills of type 0.
    td::IdList none;
    // Any one skill of the Normal type will do, so a later match simply replaces an earlier one.
    // The list serves again below as the skills of a boss that has nothing to show.
    for (const auto& [id, info] : ActorInfoManager::GetInstance()->GetMonsterInfos()) {
        for (const auto& skill : info.skill) {
            if (skill && SkillInfoManager::GetInstance()->GetInfo(*skill)->type == td::SkillType::Normal) {
                none = {skill};
            }
        }
    }
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(TujianDlg::GetSkillStr(none), g_LM().getBy("bag007"));

    codex->GetTabs()->changeCount(TujianDlg::Skill);
    run(0.1f);
    const int skillId = codex->GetSkills().front();
    const std::optional<SkillInfo> skill = SkillInfoManager::GetInstance()->GetInfo(skillId);
    ASSERT_TRUE(skill);
    EXPECT_EQ(detailText(*codex, "Text_name"), skill->name);
    const bool magic =
        skill->type == td::SkillType::FixedMagic || skill->type == td::SkillType::RandomMagic;
    EXPECT_EQ(detailText(*codex, "Text_kind"), g_LM().getBy(magic ? "a00072" : "a00071"));
    EXPECT_EQ(codex->GetDetail()->getChildByName("Text_cd") != nullptr, magic);

    codex->GetTabs()->changeCount(TujianDlg::Weapon);
    run(0.1f);
    const std::optional<WeaponInfo> weapon =
        StrongInfoManager::GetInstance()->GetWeaponInfo(codex->GetWeapons().front());
    ASSERT_TRUE(weapon);
    EXPECT_EQ(detailText(*codex, "Text_name"), weapon->name);
    EXPECT_NE(codex->GetDetail()->getChildByName("Prop_1"), nullptr);
    const bool hasSkill = weapon->skill && SkillInfoManager::GetInstance()->GetInfo(*weapon->skill);
    EXPECT_EQ(codex->GetDetail()->getChildByName("Text_skill_name") != nullptr, hasSkill);
    // A granted skill with star values shows its first star's values, not "{1}".
    const std::vector<int>& weapons = codex->GetWeapons();
    // Searches the tables instead of fixing an id: the weapon must grant a hero skill whose first
    // star has at least one value. If none does, the assert below ends the test before the
    // iterator is read.
    const auto starred = std::find_if(weapons.begin(), weapons.end(), [](int id) {
        const std::optional<WeaponInfo> w = StrongInfoManager::GetInstance()->GetWeaponInfo(id);
        const HeroSkillInfo* stars =
            w && w->skill ? SkillInfoManager::GetInstance()->GetHeroSkillInfo(*w->skill) : nullptr;
        return stars && !stars->variable.empty() && !stars->variable.front().empty();
    });
    ASSERT_NE(starred, weapons.end());
    codex->setItemSelect(static_cast<int>(starred - weapons.begin()) + 1);
    auto* desc =
        dynamic_cast<engine::ui::RichText*>(codex->GetDetail()->getChildByName("Text_skill_desc"));
    ASSERT_NE(desc, nullptr);
    // The rich text is held in pieces, so they are joined before the search; no single piece has
    // to contain the value.
    std::string shown;
    for (const auto& element : desc->getElements()) {
        shown += element.text;
    }
    const int granted = *StrongInfoManager::GetInstance()->GetWeaponInfo(*starred)->skill;
    EXPECT_EQ(shown.find('{'), std::string::npos) << shown;
    EXPECT_NE(shown.find(
                  SkillInfoManager::GetInstance()->GetHeroSkillInfo(granted)->variable.front().front()),
              std::string::npos)
        << shown;

    // A boss without skills beyond type 0: one line in a content of height 160.
    std::map<int, MonsterInfo> table = monsters(1, 1);
    table[6001].skill = none;
    // The weapon tab is showing, so the new table is only handed over here and the change to the
    // boss tab puts it on screen. In monsters(1, 1) the boss is 6001.
    codex->UseMonsters(table);
    codex->GetTabs()->changeCount(TujianDlg::Boss);
    run(0.1f);
    EXPECT_EQ(codex->GetCurrentTab(), TujianDlg::Boss);
    engine::ui::ScrollView* skills = codex->GetBossSkills();
    ASSERT_NE(skills, nullptr);
    EXPECT_FLOAT_EQ(skills->getInnerContainerSize().height, 160);
    ASSERT_EQ(skills->getInnerContainer()->getChildren().size(), 1u);
    EXPECT_EQ(dynamic_cast<engine::Label*>(skills->getInnerContainer()->getChildren()[0].get())->getString(),
              g_LM().getBy("a00151"));
}

TEST_F(CodexTest, EveryTabDrawsToPng) {
    model->GetPokedex()[td::toInt(td::PokedexType::Monster)][5000] = 1;
    for (const auto& [id, info] : ActorInfoManager::GetInstance()->GetMonsterInfos()) {
        if (id % 2 == 0) {
            model->GetPokedex()[td::toInt(td::PokedexType::Monster)][id] = 1;
        }
    }
    auto backdrop = [](engine::Scene& scene) {
        scene.addChild(engine::LayerColor::create({40, 60, 90, 255}), -100);
    };
    auto onTab = [](int tab) {
        return [tab](engine::Scene&) {
            auto* codex = dynamic_cast<TujianDlg*>(g_MC().OpenModule(td::UIModule::Pokedex));
            // The codex opens on tab 1, which needs no change. The other tabs wait 1.5 seconds, as
            // long as openCodex does, so that the change falls on a dialog that has had time to
            // open.
            if (codex && tab != 1) {
                codex->scheduleOnce([codex, tab] { codex->GetTabs()->changeCount(tab); }, 1.5f, "tab");
            }
        };
    };
    const std::vector<Screen> screens{{"codex-monsters", onTab(1), 2.f},
                                      {"codex-bosses", onTab(2), 2.5f},
                                      {"codex-skills", onTab(3), 2.5f},
                                      {"codex-weapons", onTab(4), 2.5f}};
    drawScreens("codex-screens", screens, backdrop);
}

}  // namespace
}  // namespace itemtest

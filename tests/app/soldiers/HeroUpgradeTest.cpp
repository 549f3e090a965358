// What is tested: the older hero level-up: an empty frame until it is given a hero, this level's
// and the next level's values from the hero's final records, and its check in order (the top
// level, the base camp above the hero, the force), a passed check handing over to the level-up
// with experience items for that hero.
#include "app/layers/MainMenuUI/HeroUpgradeDlg.h"

#include "SoldierFixture.h"

namespace soldiertest {
namespace {

class HeroUpgradeTest : public SoldierTest {
protected:
    void joinWith(int camp, int force) {
        korvat::UserDetail detail;
        detail.set_camp(camp);
        detail.set_campexp(force);
        detail.set_gold(5000);
        detail.set_mission_level(1);
        detail.set_arena_level(1);
        join(1000000, detail);
    }
};

TEST_F(HeroUpgradeTest, AFrameUntilAHeroIsGivenThenBothLevelsValues) {
    joinWith(20, 5000);
    setHeroes({herotest::heroProto(1, 1000, 5)});
    auto dialog = HeroUpgradeDlg::create();
    td::popView(dialog, false);
    run(0.1f);
    EXPECT_FALSE(dialog->HasData());
    EXPECT_EQ(textOf(*dialog, "Text_prop_name1"), "");
    EXPECT_EQ(textOf(*dialog, "Text_prop_cur2"), "");
    dialog->SetData(*model->GetHeroData(1));
    EXPECT_EQ(textOf(*dialog, "Text_prop_name2"), g_LM().getBy("a00035"));
    const std::string now = textOf(*dialog, "Text_prop_cur2");
    EXPECT_EQ(now.size(), std::max<std::size_t>(5, now.find_last_not_of(' ') + 1))
        << "padded on the right to 5";
    EXPECT_NE(textOf(*dialog, "Text_prop_next2"), "");
    EXPECT_GT(std::stoi(textOf(*dialog, "Text_prop_next2")), std::stoi(now))
        << "the next level's hit points are higher";
    EXPECT_EQ(textOf(*dialog, "Text_prop_cur6").back(), '%');
}

TEST_F(HeroUpgradeTest, APassedCheckOpensTheLevelUpWithItemsForThatHero) {
    struct Case {
        const char* name;
        int camp, force, level;
        bool passes;
    };
    const Case cases[] = {
        {"everything holds", 20, 5000, 5, true},
        {"the base camp is not above the hero", 20, 5000, 20, false},
        {"too little force for level 5 (700)", 20, 699, 5, false},
        {"the top level", 70, 900000, td::MaxLevel, false},
    };
    registerModule(td::UIModule::UpgradeHeroOrSoldier);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        built[td::UIModule::UpgradeHeroOrSoldier] = 0;
        joinWith(c.camp, c.force);
        setHeroes({herotest::heroProto(7, 1000, c.level, 6)});
        auto dialog = HeroUpgradeDlg::create();
        td::popView(dialog, false);
        run(0.1f);
        dialog->SetData(*model->GetHeroData(7));
        dialogEvents.raised.clear();
        touchNode(*find(*dialog, "Button_get_2"));
        run(0.2f);
        EXPECT_EQ(built[td::UIModule::UpgradeHeroOrSoldier], c.passes ? 1 : 0);
        EXPECT_EQ(guideReports(td::UIModule::HeroUpgrade), c.passes ? 2u : 0u)
            << "the passed check, then the close";
        EXPECT_EQ(dialog->getParent() == nullptr, c.passes);
        if (c.passes) {
            auto* opened = childrenOf<dialogtest::ModuleDlg>().at(0);
            EXPECT_EQ(opened->data.get("type").asInt(), 1);
            EXPECT_EQ(opened->data.get("id").asInt(), 7);
            opened->close();
        } else {
            dialog->close();
        }
        run(0.2f);
    }
}

}  // namespace
}  // namespace soldiertest

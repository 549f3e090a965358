// What is tested: the strengthen menu's red points (worked out once when it is built, none
// before the forced tutorial is over, the base camp's only when both base skills can rise), its
// buttons (each reports to the guide, then opens its target), and the road a player takes from
// it by touches to every hero dialog: the hub, the skill and gem dialogs, the star-up, the
// unlock and the level-up.
#include "app/layers/MainMenuUI/GemDlg.h"
#include "app/layers/MainMenuUI/HeroEquipSkillDlg.h"
#include "app/layers/MainMenuUI/HeroEvoDlg.h"
#include "app/layers/MainMenuUI/HeroUnlockDlg.h"
#include "app/layers/MainMenuUI/StrengthenLayer.h"
#include "engine/ui/ListView.h"

#include "HeroFixture.h"

namespace herotest {
namespace {

constexpr int kHeroExpItem = 20008;  ///< 100 experience each

class StrengthenTest : public HeroTest {
protected:
    StrengthenLayer* open() {
        auto* menu = dynamic_cast<StrengthenLayer*>(g_MC().OpenModule(td::UIModule::Strengthen));
        run(0.5f);
        return menu;
    }
    static bool redPoint(StrengthenLayer& menu, td::UIModule target) {
        return menu.GetButton(target)->getChildByName("RedPoint") != nullptr;
    }
};

TEST_F(StrengthenTest, RedPointsFollowTheChecksOnceTheTutorialIsOver) {
    struct Case {
        const char* name;
        bool tutorialOver;
        int arenaLevel;
        int expItems;
        bool hero, base;
    };
    const Case cases[] = {
        {"both base skills can rise", true, 1, 0, false, true},
        {"the arena skill stands at the camp level", true, 20, 0, false, false},
        {"a hero could level up", true, 20, 3, true, false},
        {"before the tutorial's end", false, 1, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        korvat::UserDetail detail;
        detail.set_camp(20);
        detail.set_gold(5000);
        detail.set_mission_level(1);
        detail.set_arena_level(c.arenaLevel);
        join(1000000, detail);
        testsupport::SetForcedTutorialOver(c.tutorialOver);
        setHeroes({heroProto(1, 1000, 3)});  // needs 250 to rise
        setItems({{kHeroExpItem, c.expItems}});
        StrengthenLayer* menu = open();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(redPoint(*menu, td::UIModule::Hero), c.hero);
        EXPECT_EQ(redPoint(*menu, td::UIModule::BaseCamp), c.base);
        EXPECT_FALSE(redPoint(*menu, td::UIModule::Camp));
        menu->close();
        run(0.1f);
    }
}

TEST_F(StrengthenTest, EachButtonReportsToTheGuideThenOpensItsTarget) {
    setHeroes({heroProto(1, 1000, 3)});
    setItems({{kHeroExpItem, 3}});
    registerModule(td::UIModule::BaseCamp);
    registerModule(td::UIModule::Camp);
    StrengthenLayer* menu = open();
    for (td::UIModule target : {td::UIModule::BaseCamp, td::UIModule::Camp}) {
        dialogEvents.raised.clear();
        touchNode(*menu->GetButton(target));
        EXPECT_EQ(guideReports(td::UIModule::Strengthen), 1u);
        EXPECT_EQ(built[target], 1);
        for (auto* opened : childrenOf<dialogtest::ModuleDlg>()) {
            opened->close();
        }
    }
    ASSERT_TRUE(redPoint(*menu, td::UIModule::Hero));
    touchNode(*menu->GetButton(td::UIModule::Hero));
    auto hubs = childrenOf<HeroInfoNewDlg>();
    ASSERT_EQ(hubs.size(), 1u);
    run(2.5f);
    EXPECT_EQ(hubs[0]->GetCurrTabIndex(), 1);
    hubs[0]->close();
    run(0.1f);
    // The tap took the red point; it comes back only when the menu is built again.
    EXPECT_FALSE(redPoint(*menu, td::UIModule::Hero));
    menu->close();
    EXPECT_TRUE(redPoint(*open(), td::UIModule::Hero));
}

TEST_F(StrengthenTest, APlayerReachesEveryHeroDialogByTouches) {
    korvat::HeroProto hero = heroProto(1, 1000, 20, 2);
    hero.add_activeskill(34);
    setHeroes({hero});
    setSkills({skillProto(34, 2055, 1)});
    registerModule(td::UIModule::UpgradeHeroOrSoldier);
    StrengthenLayer* menu = open();
    touchNode(*menu->GetButton(td::UIModule::Hero));
    run(2.5f);
    HeroInfoNewDlg* hub = childrenOf<HeroInfoNewDlg>().at(0);

    touchNode(*find(*hub, "Tab_skill"));
    touchNode(*find(*hub, "Button_skill4"));
    ASSERT_EQ(childrenOf<HeroEquipSkillDlg>().size(), 1u);
    EXPECT_EQ(childrenOf<HeroEquipSkillDlg>()[0]->GetSkillUid(), 34);
    run(3.f);
    touch({4, 4});
    run(0.3f);
    EXPECT_TRUE(childrenOf<HeroEquipSkillDlg>().empty());

    touchNode(*find(*hub, "Tab_gem"));
    touchNode(*find(*hub, "Button_gem1"));
    ASSERT_EQ(childrenOf<GemDlg>().size(), 1u);
    childrenOf<GemDlg>()[0]->close();

    touchNode(*find(*hub, "Button_evo_1"));
    ASSERT_EQ(childrenOf<HeroEvoDlg>().size(), 1u);
    childrenOf<HeroEvoDlg>()[0]->close();

    touchNode(*find(*hub, "Button_up_3"));
    EXPECT_EQ(built[td::UIModule::UpgradeHeroOrSoldier], 0);  // at the level cap: disabled
    touchNode(*hub->GetHeroList()->getItem(1));               // a hero to unlock
    EXPECT_EQ(hub->GetCurHeroIndex(), 1u);
    touchNode(*find(*hub, "Button_up_3"));
    ASSERT_EQ(childrenOf<HeroUnlockDlg>().size(), 1u);
}

}  // namespace
}  // namespace herotest

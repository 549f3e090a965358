// Every hero screen drawn headless to build/.../hero-screens/NAME.png, for a look: the strengthen
// menu, the hero hub on each page (an owned hero and one to unlock), the unlock, star-up, skill
// (open ring and closed slot), gem (info and list) and purchase dialogs.
#include "app/layers/MainMenuUI/HeroBuyDlg.h"
#include "app/layers/MainMenuUI/HeroEvoDlg.h"
#include "app/layers/MainMenuUI/HeroUnlockDlg.h"
#include "engine/nodes/LayerColor.h"

#include "HeroFixture.h"

namespace herotest {
namespace {

// Sets up one account on which the screens have something to show. Ids must agree across the
// calls: the skills and gem named in Aldric's record are the uids delivered by setSkills and
// setGems, so change them together.
class HeroScreensTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        // Level 20 opens the third passive, the second active and the second gem socket, so the
        // pages show filled, open and closed places side by side.
        korvat::HeroProto aldric = heroProto(1, 1000, 20, 2, 1);
        for (std::int64_t skill : {31, 32, 33}) {
            aldric.add_passiveskill(skill);
        }
        aldric.add_activeskill(34);
        aldric.add_activeskill(35);
        aldric.set_gemstone1(21);
        setHeroes({aldric, heroProto(2, 1100, 12)});
        setSkills({skillProto(31, 2001, 1, "22017#1"), skillProto(32, 2016, 2),
                   skillProto(33, 2030, 1), skillProto(34, 2055, 1, "22002#1"),
                   skillProto(35, 4019, 3)});
        // Each entry is uid, gem id and the uid of the hero wearing it. Gem 21 is worn by hero 1,
        // matching set_gemstone1 above; the others have 0 and are idle.
        setGems({{21, 80002, 1}, {22, 80001, 0}, {23, 80001, 0}, {24, 80003, 0}});
        setItems({{60001, 12}, {20003, 25}, {22002, 3}});
    }
};

TEST_F(HeroScreensTest, EveryHeroScreenDrawsToPng) {
    auto backdrop = [](engine::Scene& scene) {
        scene.addChild(engine::LayerColor::create({40, 60, 90, 255}), -100);
    };
    // Returns the function that opens the hub, to be run later when its screen is drawn. The tab
    // and selection are therefore captured by value, as this call has ended by then.
    auto openHub = [](int tab, std::optional<std::size_t> select) {
        return [tab, select](engine::Scene&) {
            auto* hub = dynamic_cast<HeroInfoNewDlg*>(
                g_MC().OpenModule(td::UIModule::Hero, {}, std::vector<int>{tab}));
            if (hub && select) {
                // The hero is picked at 2.4 s, just after the 2.35 s entry during which the hub
                // takes no input.
                hub->scheduleOnce([hub, select] { hub->SetHeroItemSelect(*select); }, 2.4f, "pick");
            }
        };
    };
    const std::vector<Screen> screens{
        {"strengthen", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::Strengthen); }, 0.8f},
        {"hub-equipment", openHub(1, {}), 3.f},
        {"hub-skills", openHub(2, {}), 3.f},
        {"hub-gems", openHub(3, {}), 3.f},
        {"hub-locked-hero", openHub(2, 3), 3.f},
        {"hero-unlock",
         [](engine::Scene&) {
             td::popView(HeroUnlockDlg::create(1200, {100, 400}), true);
         },
         1.f},
        {"hero-star-up", [](engine::Scene&) { td::popView(HeroEvoDlg::create(1), false); }, 0.6f},
        {"skill-ring",
         [](engine::Scene&) {
             // Builds by hand the entry that the hub passes on for a tapped skill slot. Uid 34 and
             // skill 2055 match the first active skill from SetUp.
             engine::Value skill = engine::Value::table();
             skill.set("skillUid", 34);
             skill.set("skillId", 2055);
             skill.set("unlock", true);
             skill.set("unlockLevel", 1);
             engine::Value data = engine::Value::table();
             data.set("skillData", skill);
             g_MC().OpenModule(td::UIModule::HeroSkill, data);
         },
         3.f},
        {"skill-closed",
         [](engine::Scene&) {
             engine::Value skill = engine::Value::table();
             // Uid 0 stands for a slot without an owned skill; together with unlock set to false
             // this gives the closed view, with 15 as the level that opens it.
             skill.set("skillUid", 0);
             skill.set("skillId", 4019);
             skill.set("unlock", false);
             skill.set("unlockLevel", 15);
             engine::Value data = engine::Value::table();
             data.set("skillData", skill);
             g_MC().OpenModule(td::UIModule::HeroSkill, data);
         },
         0.5f},
        {"gem-info",
         [](engine::Scene&) {
             engine::Value data = engine::Value::table();
             data.set("heroId", 1);
             // Socket 1 holds gem 21, so the dialog opens on the gem's information. The next
             // screen asks for socket 2, open at level 20 but empty, and gets the list.
             data.set("slotId", 1);
             g_MC().OpenModule(td::UIModule::Gem, data);
         },
         1.5f},
        {"gem-list",
         [](engine::Scene&) {
             engine::Value data = engine::Value::table();
             data.set("heroId", 1);
             data.set("slotId", 2);
             g_MC().OpenModule(td::UIModule::Gem, data);
         },
         1.5f},
        {"hero-buy", [](engine::Scene&) { td::popView(HeroBuyDlg::create(1300), false); }, 0.5f},
    };
    drawScreens("hero-screens", screens, backdrop);
}

}  // namespace
}  // namespace herotest

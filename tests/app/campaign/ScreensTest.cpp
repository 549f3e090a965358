// Every screen of the campaign and the side-mode entries drawn to PNG, as a player with some
// progress sees it, for a person to look at.
#include "app/GuideManager.h"
#include "app/layers/MainMenuUI/BombDlg.h"
#include "app/layers/MainMenuUI/EndlessDlg.h"
#include "app/layers/MainMenuUI/MissionChooseLayer.h"
#include "app/layers/MainMenuUI/MissionLayer.h"
#include "app/layers/MainMenuUI/TrialDlg.h"
#include "app/widgets/BombSkillUI.h"

#include "CampaignFixture.h"
#include "pb/EndlessProto.pb.h"

namespace {

using campaigntest::CampaignTest;

// Sets up one player whose data reaches as many looks as possible: won cities with differing
// stars, an occupied city, and heroes with open, locked and empty skill slots.
class CampaignScreensTest : public CampaignTest {
protected:
    /// Whether the hard tabs' guide counts as seen.
    void seeGuide(bool seen) {
        // The two lists differ in entry 101 alone, which stands for the hard tabs' guide. The
        // string is stored before ClearValue so that the manager starts over from the new one.
        g_LD().SetStr("guide", seen ? "1,2,3,4,5,101" : "1,2,3,4,5");
        GuideManager::GetInstance()->ClearValue();
    }
    void SetUp() override {
        CampaignTest::SetUp();
        campaigntest::PlayerSetup setup;
        // 25 lies between 20 and 30, so the side modes draw their second difficulty open and their
        // third locked.
        setup.camp = 25;
        setup.vip = 3;
        setup.purchases = 2;
        joinAs(setup);
        // The star strings give cities with three, two and one star, and 1002 is occupied so that
        // its detail opens as a counter-attack.
        giveCities({city(1000), city(1001, "1,3"), city(1003, "1"), city(2000, "1", 4, 1),
                    city(1002, "1,2,3", 10, 1, td::OccupState::Occupieded)});
        giveItems({{50004, 3}, {21001, 2}});
        korvat::GetSkillLibResponse skills;
        // Naming the type of the first pair is enough for the list; the other entries are
        // converted to it.
        for (auto [id, skill] : {std::pair{1, 2050}, {2, 2055}, {3, 2070}, {4, 4001}}) {
            korvat::SkillProto* entry = skills.add_skillproto();
            entry->set_id(id);
            entry->set_skill_id(skill);
            entry->set_star(2);
        }
        // The heroes below refer to these skills by entry id, 1 to 4, so the library is delivered
        // first.
        deliver(td::RequestID::GetSkillLib, skills);
        korvat::GetHerosResponse heroes;
        for (auto [id, hid, level] : {std::tuple{7, 1000, 12}, {8, 1300, 4}}) {
            korvat::HeroProto* hero = heroes.add_heroprotos();
            hero->set_id(id);
            hero->set_hid(hid);
            hero->set_level(level);
            hero->set_star(1);
            // The 0 leaves the third passive slot empty. On the hero of level 12 the first two
            // passive slots, which open at 5 and 10, are unlocked.
            for (int skill : {1, 2, 0}) {
                hero->add_passiveskill(skill);
            }
            for (int skill : {3, 4}) {
                hero->add_activeskill(skill);
            }
        }
        deliver(td::RequestID::GetHeros_req, heroes);
    }
};

TEST_F(CampaignScreensTest, EveryEntryDrawsReadably) {
    // Id and data are captured by value because the returned function runs later, after this
    // helper's parameters are gone.
    auto module = [](td::UIModule id, engine::Value data = {}) {
        return [id, data](engine::Scene&) { g_MC().OpenModule(id, data); };
    };
    std::vector<Screen> screens = {
        {"chapter-map",
         [this](engine::Scene&) {
             // Each map entry sets the guide itself, so neither picture depends on which one is
             // drawn first.
             seeGuide(true);
             g_MC().OpenModule(td::UIModule::Mission);
         },
         2.5f},
        {"chapter-map-hard-guide",
         [this](engine::Scene&) {
             seeGuide(false);  // hard is open: its guide points at the tab
             g_MC().OpenModule(td::UIModule::Mission);
         },
         2.5f},
        {"mission-detail",
         [this](engine::Scene&) {
             seeGuide(true);
             // City 1001 has two stars, so the detail is drawn with a star missing and the sweeps
             // refused.
             g_MC().OpenModule(td::UIModule::MissionDetail, 1001);
         },
         2.f},
        {"mission-counter-attack", module(td::UIModule::MissionDetail, 1002), 2.5f},
        {"play-hub", module(td::UIModule::Playground), 0.5f},
        {"dungeon-hub", module(td::UIModule::Dungeon), 0.5f},
        {"collect", module(td::UIModule::Collect), 0.5f},
        {"bomb", module(td::UIModule::Bombard), 1.f},
        {"endless",
         [this](engine::Scene&) {
             // The dialog opens before the reply is built, since answer() serves the request that
             // the opening sends.
             g_MC().OpenModule(td::UIModule::Endless);
             korvat::GetEndlessResponse reply;
             reply.mutable_endlessproto()->set_max_wave(12);
             reply.mutable_endlessproto()->set_myrank(2);
             // Seven rows with a tie at 12 and one player at wave 0, out of order, so the picture
             // shows the sorting and the separator line.
             for (auto [name, wave] : {std::pair{"Vesna", 12},
                                       {"Rook", 7},
                                       {"Tess", 12},
                                       {"Oren", 0},
                                       {"Mira", 5},
                                       {"Kai", 3},
                                       {"Ivo", 9}}) {
                 korvat::RankProto* row = reply.add_otherendlessproto();
                 row->set_nickname(name);
                 row->set_max_wave(wave);
             }
             answer({{td::RequestID::GetEndless, &reply}});
         },
         1.5f},
        {"trial",
         [this](engine::Scene&) {
             g_MC().OpenModule(td::UIModule::Trial);
             korvat::GetTrialResponse reply;
             // One cleared floor of two leaves the next one to be marked on the ladder.
             for (auto [id, type] : {std::pair{101, 0}}) {
                 korvat::PracticeProto* floor = reply.add_placticeproto();
                 floor->set_id(id);
                 floor->set_type(type);
                 floor->set_item_id(20001);
             }
             answer({{td::RequestID::GetTrial, &reply}});
         },
         1.f},
        {"bomb-skill-card",
         [](engine::Scene& scene) {
             SkillData skill;
             // Star 0 is a skill not learnt yet, which gives the card its shop button.
             skill.star = 0;
             skill.skillInfo.id = 2050;
             skill.skillInfo.name = "Flame Wave";
             skill.skillInfo.desc = "Deals {1} damage to enemies in a line";
             auto card = BombSkillUI::create();
             card->RefreshUI(&skill);
             card->setPosition(418, 170);
             scene.addChild(card);
         },
         0.2f},
    };
    drawScreens("campaign-screens", screens, [](engine::Scene&) {});
}

}  // namespace

// Every screen of the rankings, the arena and robbing drawn to PNG, as a player with some
// standing sees it, for a person to look at.
#include "app/GuideManager.h"
#include "app/layers/MainMenuUI/ArenaDlg.h"
#include "app/layers/MainMenuUI/RankDlg.h"
#include "app/widgets/TabButton.h"

#include "RankingsFixture.h"

namespace {

using td::RequestID;

// Draws two leaderboards and three arena views from replies written out here, so the pictures need
// no server. Each entry pairs a name with a step that opens a module, answers its request and, for
// the arena, picks a rival or a tab; drawScreens takes the whole list. The player joins in SetUp,
// before any reply is built, since some replies carry the id given there. The test states no
// expectations of its own: if the arena dialog is missing, the choice is skipped.
class RankScreensTest : public rankingstest::RankingsTest {
protected:
    void SetUp() override {
        RankingsTest::SetUp();
        campaigntest::PlayerSetup setup;
        setup.camp = 25;
        setup.vip = 3;
        joinAsSelf(setup);
        giveItems({{td::ItemID_Check, 35}});
        // The arena's and the robbery's guides count as seen: the screens show the dialogs.
        g_LD().SetStr("guide", "1,2,3,4,5,101,102,115");
        GuideManager::GetInstance()->ClearValue();
    }
    // The player appears twice, as an entry among the rivals and as the arenaproto, both at rank
    // 30, so the two must be changed together.
    korvat::GetPVPDataResponse arena() const {
        korvat::GetPVPDataResponse reply;
        int rank = 2;
        for (const char* name : {"Vesna", "Rook", "Tamsin", "Oren"}) {
            *reply.add_otherarena() = rival(std::string("r") + name, name, rank, 9000 - rank * 300);
            // Each rank is twice the last plus one: 2, 5, 11 and 23, all ahead of the player's 30.
            // The power falls with it: 8400, 7500, 5700 and 2100.
            rank += 1 + rank;
        }
        *reply.add_otherarena() = rival(self, "Tess", 30);
        reply.mutable_arenaproto()->set_rank(30);
        const auto now = model->GetServerTime();
        int result = 0;
        for (const char* name : {"Vesna", "Rook", "Tamsin", "Oren"}) {
            korvat::ArenaLogProto* log = reply.add_arenglogs();
            log->set_result(result);
            log->set_other_name(name);
            log->set_srank(30);
            // With result running from 0 to 3 the fights end at 33, 26, 33 and 30: a worse rank, a
            // better one, a worse one and no change.
            log->set_erank(30 + (result % 2 ? -4 : 3) * (result < 3 ? 1 : 0));
            // The age grows with the square of the row, 24000, 96000, 216000 and 384000 before
            // now, so the logs differ clearly in age.
            log->set_time(now - 400 * (result + 1) * (result + 1) * 60);
            ++result;
        }
        return reply;
    }
};

TEST_F(RankScreensTest, EveryScreenDrawsReadably) {
    // Builds the drawing step for one tab. The inner lambda copies tab and fill because it runs
    // after this call has returned, when the parameters are gone.
    auto rankings = [this](int tab, auto fill) {
        return [this, tab, fill](engine::Scene&) {
            g_MC().OpenModule(td::UIModule::Rank, {}, std::vector<int>{tab});
            run(0.1f);
            // Comes after the opening, which makes the request that fill answers.
            fill();
        };
    };
    std::vector<Screen> screens = {
        {"rankings-power", rankings(1,
                                    [this] {
                                        korvat::RankZhanliResponse reply;
                                        // The list covers a row with an empty name and, as Tess,
                                        // the player's own row.
                                        const char* names[] = {"Vesna", "Rook", "",   "Tess",
                                                               "Oren",  "Ilse", "Kai"};
                                        int i = 0;
                                        for (const char* name : names) {
                                            // Values fall with i: Tess, at 3, gets an attack of
                                            // 8100, VIP level 6 and a reputation of 1800; the last
                                            // entry has a reputation of 0.
                                            korvat::RankProto entry = rankEntry(
                                                name == std::string("Tess") ? self : "9" + std::to_string(i),
                                                name, 12000 - 1300 * i, 9 - i);
                                            entry.set_reputation(600 * (6 - i));
                                            *reply.add_attackproto() = entry;
                                            ++i;
                                        }
                                        answer({{RequestID::RankZhanli_req, &reply}});
                                    }),
         0.5f},
        {"rankings-endless", rankings(4,
                                      [this] {
                                          korvat::GetEndlessRankResponse reply;
                                          int i = 0;
                                          for (const char* name : {"Vesna", "Rook", "Tamsin"}) {
                                              korvat::RankProto entry = rankEntry("e" + std::to_string(i), name, 0);
                                              // The attack given to rankEntry is 0, and the
                                              // figures are set here: waves 30, 23 and 16 with
                                              // attacks 8000, 7100 and 6200.
                                              entry.set_max_wave(30 - 7 * i);
                                              entry.set_max_attack(8000 - 900 * i);
                                              *reply.add_otherendlessproto() = entry;
                                              ++i;
                                          }
                                          answer({{RequestID::GetEndlessRank, &reply}});
                                      }),
         0.5f},
        {"arena-rivals",
         [this](engine::Scene&) {
             g_MC().OpenModule(td::UIModule::PVP);
             // Kept in a named variable because answer takes its address.
             const auto reply = arena();
             answer({{RequestID::GetPVPData_req, &reply}});
             run(0.1f);
             auto dialogs = childrenOf<ArenaDlg>();
             if (!dialogs.empty()) {
                 dialogs.front()->OnRivalClicked(2);
             }
         },
         1.f},
        {"arena-logs",
         [this](engine::Scene&) {
             g_MC().OpenModule(td::UIModule::PVP);
             const auto reply = arena();
             answer({{RequestID::GetPVPData_req, &reply}});
             run(0.1f);
             if (auto dialogs = childrenOf<ArenaDlg>(); !dialogs.empty()) {
                 // The tab changes after the answer, so the logs are there to be shown.
                 dialogs.front()->GetTabs()->changeCount(2);
             }
         },
         1.f},
        {"arena-rewards",
         [this](engine::Scene&) {
             g_MC().OpenModule(td::UIModule::PVP);
             const auto reply = arena();
             answer({{RequestID::GetPVPData_req, &reply}});
             run(0.1f);
             if (auto dialogs = childrenOf<ArenaDlg>(); !dialogs.empty()) {
                 dialogs.front()->GetTabs()->changeCount(3);
             }
         },
         1.f},
    };
    drawScreens("rankings-screens", screens, [](engine::Scene&) {});
}

}  // namespace

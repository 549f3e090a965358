// Every dialog and page of the activities, the sign-ins and the video advert drawn to PNG, as a
// player in the middle of a few activities sees them, for a person to look at.
#include "app/layers/VideoAdDlg.h"
#include "app/layers/activity/SignInActivity.h"

#include "ActivityFixture.h"
#include "pb/UserProto.pb.h"

namespace activitytest {
namespace {

using C = td::ActConditionType;

// Sets up one player midway through several activities and has drawScreens draw each dialog or
// page from that same state. SetUp fixes the player, the server notice, the loaded activities with
// their claims, and the logged amount. The test is then a table of names with openers, and page()
// builds the openers for screens that need only a tab and a position. Screens that depend on a
// reply or a button press carry their own lambda, which opens the dialog first and then drives it
// on.
class ActivityScreensTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        // Three days are signed and the last one a full day ago, so the fourth is due. A fund of
        // -1 means not bought, so the fund page shows its buy button.
        joinAs({.camp = 12, .signDay = 3, .signTime = kNow - kDay, .signMonth = 9,
                .signMonthTime = kNow - kDay, .fund = -1, .onlineStart = kNow - 200});
        korvat::ServerData server;
        server.set_id(2);
        server.set_name("Frontier");
        // The notice is form-encoded, and the notice page decodes it: a plus becomes a space, %21
        // an exclamation mark and %0A a line break.
        server.set_content(
            "Welcome+to+the+front%21%0A%0AThe+spring+events+are+open+until+the+end+of+the+"
            "month%3A+climb+the+arena%2C+raise+your+camp+and+claim+the+rewards+on+the+left.%0A"
            "Maintenance+on+Monday+02%3A00-04%3A00.");
        model->SetServerData(server);
        // The order here decides the positions on tab 1. Notice and redeem take 1 and 2, so the
        // first activity listed lands on 3 and the last on 9; inserting one shifts all the page()
        // calls after it. With camp 12 and 200 seconds online, the rows show mixed states: camp
        // row 1 is claimed, row 2 (level 10) is open and row 3 (level 20) is not, while online row
        // 2 still has 300 - 200 = 100 seconds to wait.
        loadActivities(
            {activity(1001, "Camp race", window(),
                      {{1, std::pair{C::Base, 5}, {{td::ItemID_Gold, 5000}}},
                       {2, std::pair{C::Base, 10}, {{td::ItemID_Gold, 8000}, {td::ItemID_Diamond, 50}}},
                       {3, std::pair{C::Base, 20}, {{td::ItemID_Diamond, 200}}}}),
             activity(1005, "Top-up gift", window(),
                      {{1, std::pair{C::Charge, 60}}, {2, std::pair{C::Charge, 600}}}),
             activity(1004, "Stay online", window(),
                      {{1, std::pair{C::Online, 100}, {{td::ItemID_Gold, 500}}},
                       {2, std::pair{C::Online, 300}, {{td::ItemID_Stamina, 20}}},
                       {3, std::pair{C::Online, 900}, {{td::ItemID_Diamond, 30}}}}),
             activity(td::toInt(td::ActType::Fund), "Growth fund", std::nullopt,
                      {{1, std::pair{C::Base, 10}, {{td::ItemID_Diamond, 200}}},
                       {2, std::pair{C::Base, 20}, {{td::ItemID_Diamond, 300}}}}),
             activity(td::toInt(td::ActType::Charge), "Top up", window()),
             activity(td::toInt(td::ActType::NewSignIn), "Seven days", window()),
             activity(td::toInt(td::ActType::Invite), "Invite", window())},
            {{1001, 1}, {1004, 1}});
        model->UpdateUserLog(300, 1, window().first, window().second);
    }

    Screen page(const char* name, int tab, int position) {
        // Tab and position are captured by value, because the opener runs long after page() has
        // returned.
        return {name, [tab, position](engine::Scene&) {
                    g_MC().OpenModule(td::UIModule::Activity, {}, std::vector<int>{tab, position});
                }, 0.8f};
    }
};

TEST_F(ActivityScreensTest, EveryScreenDrawsReadably) {
    std::vector<Screen> screens = {
        page("activity-notice", 1, 1),
        page("activity-redeem", 1, 2),
        page("activity-list", 1, 3),
        page("activity-charge-rows", 1, 4),
        page("activity-online", 1, 5),
        page("activity-fund", 1, 6),
        page("activity-charge", 1, 7),
        page("activity-seven-days", 1, 8),
        page("activity-invite", 1, 9),
        {"activity-month-sign",
         [this](engine::Scene&) {
             g_MC().OpenModule(td::UIModule::Activity, {}, std::vector<int>{2, 1});
             korvat::GetMonthSignListResponse list;
             for (int day = 1; day <= 31; ++day) {
                 // Three rewards take turns so that neighbouring cells differ: day 1 gives 2000 of
                 // item 20001, day 2 gives 10 of 50003 and day 3 gives 20 of 50000.
                 list.add_item(day % 3 == 0 ? "50000#20" : day % 3 == 1 ? "20001#2000" : "50003#10");
             }
             frame();
             answer({{RequestID::GetMonthSignList, &list}});
         },
         0.8f},
        page("activity-month-card", 2, 2),
        {"new-sign-in", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::NewSignIn); }, 0.8f},
        {"sign-in-box", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::SignInBox); }, 0.8f},
        {"video-ad", [](engine::Scene&) { g_MC().OpenModule(td::UIModule::VideoAd, engine::Value(4)); },
         0.8f},
        {"video-ad-stand-in",
         [this](engine::Scene&) {
             auto* offer = open<VideoAdDlg>(td::UIModule::VideoAd, engine::Value(2));
             run(0.5f);
             // If the dialog did not open, the step is skipped and the remaining screens can still
             // be drawn.
             if (offer) {
                 offer->OnWatch();
             }
         },
         0.5f},
    };
    drawScreens("activity-screens", screens, [](engine::Scene&) {});
}

}  // namespace
}  // namespace activitytest

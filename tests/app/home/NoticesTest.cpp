// The heartbeat's notices on the home screen and its red points: counter-attacks on the map,
// task refreshes, raids, assists, the red point of each notice type and the checks' red points,
// none of them during the forced tutorial.
#include "app/InformationManager.h"
#include "app/layers/MessageBoxDlg.h"

#include "HomeFixture.h"
#include "pb/TaskProto.pb.h"

namespace {

using hometest::HomeTest;
using td::HBType;
using td::UIModule;

class NoticesTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        InformationManager::GetInstance()->SetBeRobedPresenter(
            [this](const BeRobedMsg& shown) { presented.push_back(shown); });
    }
    void TearDown() override {
        InformationManager::GetInstance()->SetBeRobedPresenter(nullptr);
        HomeTest::TearDown();
    }
    /// Every raid record the popup queue was handed, in order.
    std::vector<BeRobedMsg> handedOn() {
        InformationManager* info = InformationManager::GetInstance();
        for (std::size_t shown = 0; shown < 20; ++shown) {
            const std::size_t before = presented.size();
            info->OnShowDone(td::ShowInfo::BeRobed);
            if (presented.size() == before) {
                break;
            }
        }
        return presented;
    }
    std::vector<BeRobedMsg> presented;
};

TEST_F(NoticesTest, ACounterAttackLightsEveryCityItNamesAndAsksOnce) {
    giveCities({city(1000), city(1001), city(1002), city(1003)});
    enter();
    g_MC().CloseTopModule();
    notice(HBType::Occupying, "", {"1000", "1001", "x", "1002"});
    for (int id : {1000, 1001, 1002}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(model->GetCityData(id)->occupation, td::OccupState::Occupieding);
        ASSERT_NE(marker(id % 1000), nullptr);
        EXPECT_EQ(marker(id % 1000)->GetState(), td::OccupState::Occupieding);
        EXPECT_TRUE(marker(id % 1000)->GetFightButton()->isVisible());
    }
    EXPECT_EQ(marker(3)->GetState(), td::OccupState::Normal);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0]->GetData().content, g_LM().getBy("a00199"));
    EXPECT_TRUE(boxes()[0]->GetData().noModal);
    EXPECT_EQ(boxes()[0]->GetData().size.height, 300.f);

    // Again for a lit city: the marker stays as it is, the box shows again; taken back: no box.
    boxes()[0]->PressButton(0);
    run(0.5f);
    notice(HBType::Occupying, "", {"1000"});
    EXPECT_EQ(marker(0)->GetState(), td::OccupState::Occupieding);
    EXPECT_EQ(boxes().size(), 1u);
    boxes()[0]->PressButton(0);
    run(0.5f);
    notice(HBType::Occupyed, "", {"1003", "1009"});  // 1009: no record, no marker
    EXPECT_EQ(marker(3)->GetState(), td::OccupState::Occupieded);
    EXPECT_EQ(model->GetCityData(1009), nullptr);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(NoticesTest, ATaskNoticeAsksForEachTaskTypeOnce) {
    enter();
    g_MC().CloseTopModule();
    answerAll();
    notice(HBType::Task, "1|3|1|x", {});
    std::vector<int> asked;
    for (const campaigntest::Posted& message : posted()) {
        if (message.id == td::RequestID::TaskRequest) {
            korvat::TaskRequest request;
            request.ParseFromString(message.body);
            asked.push_back(request.type());
        }
    }
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, (std::vector<int>{1, 3}));
}

TEST_F(NoticesTest, RaidsAreCollectedForTheReportButton) {
    enter();
    g_MC().CloseTopModule();
    engine::ui::Button* roblog = button("Button_roblog");
    EXPECT_FALSE(roblog->isVisible());
    // A start and its end in one notice: one finished record that knows it; a lone start goes
    // to the popup queue at once; entries with one field or a count that is no number are
    // skipped.
    notice(HBType::BeRobed, "Rook,20001|Vesna,20001|Rook,20001,120,1#3&2#5|solo|Oren,20001,x,1#1|Ty%2Cke,x",
           {});
    ASSERT_EQ(home->GetRobMsgs().size(), 1u);
    const BeRobedMsg& done = home->GetRobMsgs()[0];
    EXPECT_EQ(done.type, 1);
    EXPECT_EQ(done.name, "Rook");
    EXPECT_EQ(done.itemId, 20001);
    EXPECT_EQ(done.num, 120);
    EXPECT_EQ(done.report, "1#3&2#5");
    EXPECT_TRUE(done.already);
    EXPECT_TRUE(roblog->isVisible());
    // Vesna's raid ends in a later notice: its record did not see its start.
    // Vesna's raid ends in a later notice: its record did not see its start. A name keeps the
    // separators it was written with.
    notice(HBType::BeRobed, "Vesna,20001,40,1#1|Ty%2Cke,20000,7,", {});
    ASSERT_EQ(home->GetRobMsgs().size(), 3u);
    EXPECT_FALSE(home->GetRobMsgs()[1].already);
    EXPECT_EQ(home->GetRobMsgs()[2].name, "Ty,ke");

    touchNode(*roblog);
    EXPECT_FALSE(roblog->isVisible());
    EXPECT_TRUE(home->GetRobMsgs().empty());
    const std::vector<BeRobedMsg> shown = handedOn();
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].name, "Vesna");  // the lone start, at once
    EXPECT_EQ(shown[0].type, 0);
    EXPECT_EQ(shown[1].name, "Rook");
    EXPECT_EQ(shown[2].name, "Vesna");
    EXPECT_EQ(shown[2].type, 1);
}

TEST_F(NoticesTest, EachNoticeTypeMarksItsButton) {
    registerModule(UIModule::Mail);
    enter();
    g_MC().CloseTopModule();
    engine::Node* mail = home->GetTopBtns().at(UIModule::Mail);
    struct Case {
        HBType type;
        engine::Node* button;
        double redPointAt;  ///< of the button's width
    };
    const Case cases[] = {{HBType::Mail, mail, 0.75},
                          {HBType::Friend, button("Button_5"), 0.75},
                          {HBType::Backpack, button("Button_2"), 0.75},
                          {HBType::Achieve, button("Button_head"), 0.75}};
    for (const Case& c : cases) {
        SCOPED_TRACE(td::toInt(c.type));
        td::ShowRP(c.button, false);
        notice(c.type, "", {});
        ASSERT_TRUE(hasRedPoint(c.button));
        const engine::Node* point = c.button->getChildByName("RedPoint");
        EXPECT_FLOAT_EQ(point->getPositionX(),
                        static_cast<float>(c.redPointAt) * c.button->getContentSize().width);
    }
    // Notices of the guild and of unknown types change nothing on the home screen.
    for (engine::Node* marked : std::vector<engine::Node*>{mail, button("Button_5"), button("Button_2")}) {
        td::ShowRP(marked, false);
    }
    notice(HBType::Kick, "", {});
    notice(HBType::Chat, "", {});
    g_NetManager()->dispatchMsg(99, "", {});
    EXPECT_FALSE(hasRedPoint(mail) || hasRedPoint(button("Button_5")) ||
                 hasRedPoint(button("Button_2")));

    // A mail notice while the mailbox is open marks nothing but has the list fetched again.
    g_MC().SetModuleUpdate(UIModule::Mail, false);
    g_MC().OpenModule(UIModule::Mail);
    notice(HBType::Mail, "", {});
    EXPECT_FALSE(hasRedPoint(mail));
    EXPECT_TRUE(g_MC().IsModuleUpdate(UIModule::Mail));
}

TEST_F(NoticesTest, AFriendNoticeAsksForTheFriendList) {
    enter();
    g_MC().CloseTopModule();
    answerAll();
    notice(HBType::Friend, "", {});
    EXPECT_EQ(countPosted(td::RequestID::GetFriends_req), 1u);
}

TEST_F(NoticesTest, NoRedPointDuringTheForcedTutorial) {
    testsupport::SetForcedTutorialOver(false);
    enter();
    notice(HBType::Backpack, "", {});
    notice(HBType::Friend, "", {});
    EXPECT_FALSE(hasRedPoint(button("Button_2")));
    EXPECT_FALSE(hasRedPoint(button("Button_5")));
    // The checks neither add nor take away.
    home->CheckAll();
    EXPECT_FALSE(hasRedPoint(button("Button_1")));
}

}  // namespace

// What is tested: the item detail's buttons by the record's use list (none from a shop, one in
// the middle, two at 35 % and 65 %, three spread), its captions, the learned book refused
// unsent, one request at a time, the stamina item's 50 on success only, the chests' got-item
// popups one per entry against the chest reveal, the learned skill entering the library, the
// quantity dialogs opened in its place, and its closing on an outside tap.
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/layers/OpenBoxDlg.h"
#include "app/info/SkillInfoManager.h"

#include "ItemFixture.h"

namespace itemtest {
namespace {

// Opens the item detail for one item, taps its action buttons by name and checks both the request
// that goes out and what the dialog does with the answer. Requests stay pending until a test
// answers them, so the state between tap and answer can be checked as well. A successful answer
// that brings something closes the dialog, while a failure or an empty chest leaves it open and
// ready for another try. The tests put the items, skills and gems they need into the model before
// opening the dialog.
class ItemDetailTest : public ItemTest {
protected:
    ItemDetailDlg* openDetail(int itemId, int showType = 1) {
        detail = openModule<ItemDetailDlg>(td::UIModule::ItemDetail, itemData(itemId, showType));
        return detail;
    }
    // Buttons are named after the number of their action, so an action of value 3 taps
    // "Button_do_3". A missing button fails the test inside tapNode, but the calling test runs on,
    // because a fatal assertion leaves only the function it stands in.
    void tapAction(td::ItemUseType type, float seconds = 0.1f) {
        tapNode(detail->GetUIRoot(), "Button_do_" + std::to_string(td::toInt(type)), seconds);
    }

    // Set by the latest openDetail, null if nothing opened. It does not keep the dialog alive, so
    // after a close the tests ask top() instead.
    ItemDetailDlg* detail = nullptr;
};

std::string shown(engine::Node* button) {
    auto* title = button ? dynamic_cast<engine::Label*>(button->getChildByName("title")) : nullptr;
    return title ? title->getString() : "";
}

TEST_F(ItemDetailTest, ButtonsFollowTheUseListFromTheBagOnly) {
    setItems({{20110, 5}, {22002, 1}, {20003, 2}, {20010, 1}, {30000, 1}, {20004, 1}});
    struct Case {
        int item;
        int showType;
        std::vector<std::pair<std::string, std::string>> buttons;  ///< name, caption code
        std::vector<float> xs;                                     ///< share of the panel width
    };
    const Case cases[] = {
        {20010, 1, {}, {}},  // use list {0}
        {20110, 2, {}, {}},  // from a shop
        {20003, 1, {{"Button_do_3", "a00231"}}, {0.5f}},
        {30000, 1, {{"Button_do_2", "a00011"}}, {0.5f}},
        {20004, 1, {{"Button_do_2", "a00005"}}, {0.5f}},
        {20110, 1, {{"Button_do_8", "a00006"}, {"Button_do_3", "a00231"}}, {0.35f, 0.65f}},
        {22002, 1,
         {{"Button_do_7", "a00094"}, {"Button_do_8", "a00006"}, {"Button_do_3", "a00231"}},
         {0.2f, 0.5f, 0.8f}},
        {80001, 1, {{"Button_do_4", "a00153"}, {"Button_do_8", "a00006"}}, {0.35f, 0.65f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ASSERT_NE(openDetail(c.item, c.showType), nullptr);
        EXPECT_EQ(detail->GetCountText(), std::to_string(model->GetItemNum(c.item)));
        // Must stop the test on a mismatch, since the loop below indexes the buttons by the
        // expected count.
        ASSERT_EQ(detail->GetButtons().size(), c.buttons.size());
        const float width = td::FindNode(detail->GetUIRoot(), "Image_bg")->getContentSize().width;
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            engine::ui::Button* button = detail->GetButtons()[i];
            EXPECT_EQ(button->getName(), c.buttons[i].first);
            EXPECT_EQ(shown(button), g_LM().getBy(c.buttons[i].second));
            // Positions are compared as shares of the panel width, so the check does not depend on
            // the layout's size: on a panel 600 wide, 0.35 means x = 210, give or take 6.
            EXPECT_NEAR(button->getPositionX() / width, c.xs[i], 0.01f);
        }
        // The old dialog has to be gone before the next case, because a second detail does not
        // open beside a first.
        detail->close();
        run(0.3f);
    }
}

TEST_F(ItemDetailTest, ABookAlreadyLearnedIsRefusedWithoutARequest) {
    setItems({{22001, 1}});
    const int skill = SkillInfoManager::GetInstance()->GetItemSkillInfo(22001)->skill_id;
    // The library gets the very skill that the table links to book 22001, so that book counts as
    // learned while 22002 can still be learned.
    setSkills({herotest::skillProto(31, skill, 1)});
    EXPECT_FALSE(ItemDetailDlg::IsCanLearn(22001));
    EXPECT_TRUE(ItemDetailDlg::IsCanLearn(22002));
    EXPECT_FALSE(ItemDetailDlg::IsCanLearn(20003)) << "no book";
    ASSERT_NE(openDetail(22001), nullptr);
    engine::ui::Button* learn = detail->GetButtons().at(0);
    EXPECT_EQ(shown(learn), g_LM().getBy("a00225"));
    tapAction(td::ItemUseType::Learn);
    EXPECT_TRUE(posted(RequestID::LearnSkill).empty());
    EXPECT_EQ(lastToast(), errorText(td::ErrorCode::LEARN_ALREADY));
    EXPECT_FALSE(detail->IsClosing());
}

TEST_F(ItemDetailTest, ALearnedBookPutsItsSkillInTheLibrary) {
    setItems({{22002, 1}});
    ASSERT_NE(openDetail(22002), nullptr);
    tapAction(td::ItemUseType::Learn);
    ASSERT_EQ(posted(RequestID::LearnSkill).size(), 1u);
    EXPECT_EQ(posted(RequestID::LearnSkill)[0].as<korvat::LearnSkillRequest>().item_id(), 22002);
    korvat::LearnSkillResponse learnt;
    learnt.set_state(td::toInt(td::ResponseState::Success));
    *learnt.mutable_skillproto() = herotest::skillProto(77, 2055, 1);
    answer({{RequestID::LearnSkill, &learnt}});
    run(0.5f);
    EXPECT_TRUE(model->GetSkillLib().count(77));
    EXPECT_EQ(top<ItemDetailDlg>(), nullptr);
    EXPECT_FALSE(ItemDetailDlg::IsCanLearn(22002));
}

TEST_F(ItemDetailTest, UseSendsOnceAndTheStaminaItemAddsFiftyOnSuccessOnly) {
    setItems({{20123, 3}});
    const int before = model->GetItemNum(td::ItemID_Stamina);
    ASSERT_NE(openDetail(20123), nullptr);
    tapAction(td::ItemUseType::Use);
    // The second tap falls while the first request is still unanswered and must not send another.
    tapAction(td::ItemUseType::Use);
    ASSERT_EQ(posted(RequestID::UseItem_req).size(), 1u);
    EXPECT_EQ(posted(RequestID::UseItem_req)[0].as<korvat::UseItemRequest>().itemid(), 20123);
    EXPECT_TRUE(detail->IsSending());
    answerState(RequestID::UseItem_req, td::ResponseState::Fail);
    run(0.1f);
    EXPECT_EQ(model->GetItemNum(td::ItemID_Stamina), before);
    EXPECT_FALSE(detail->IsClosing());
    EXPECT_FALSE(detail->IsSending());

    tapAction(td::ItemUseType::Use);
    // One again, not two: the failed request has been answered and is no longer listed, so this is
    // the new one. It also shows that the failure released the sending lock.
    ASSERT_EQ(posted(RequestID::UseItem_req).size(), 1u);
    answerState(RequestID::UseItem_req, td::ResponseState::Success);
    run(0.5f);
    EXPECT_EQ(model->GetItemNum(td::ItemID_Stamina), before + ItemDetailDlg::kStaminaGain);
    EXPECT_EQ(top<ItemDetailDlg>(), nullptr);
}

TEST_F(ItemDetailTest, ChestsShowTheirContentsAsPopupsOrOneReveal) {
    setItems({{20004, 1}, {30000, 1}});
    struct Case {
        int chest;
        std::size_t popups;  ///< got-item popups queued or shown
        bool reveal;
    };
    for (const Case& c : {Case{20004, 3, false}, Case{30000, 0, true}}) {
        SCOPED_TRACE(c.chest);
        // Clears popups left by the previous chest, which would otherwise be added to this one's
        // count.
        InformationManager::GetInstance()->Reset();
        ASSERT_NE(openDetail(c.chest), nullptr);
        tapAction(td::ItemUseType::Open);
        ASSERT_EQ(posted(RequestID::OpenBox_req).size(), 1u);
        korvat::OpenBoxResponse opened;
        opened.set_state(td::toInt(td::ResponseState::Success));
        // Four entries come back, but the one of -1 is the opened chest itself being used up and
        // gets no popup. That leaves three for chest 20004, while 30000 shows its contents in one
        // reveal and queues none.
        for (auto [item, num] : {std::pair{20001, 500}, {20107, 2}, {c.chest, -1}, {20009, 1}}) {
            korvat::ItemProto* entry = opened.add_itemproto();
            entry->set_itemid(item);
            entry->set_num(num);
        }
        answer({{RequestID::OpenBox_req, &opened}});
        run(0.2f);
        InformationManager& info = *InformationManager::GetInstance();
        // A popup already on screen has left the queue, so it is added to the queue's size.
        EXPECT_EQ(info.GetInfoQueueSize() + (info.IsShowingInfo() ? 1 : 0), c.popups);
        EXPECT_EQ(!childrenOf<OpenBoxDlg>().empty(), c.reveal);
        EXPECT_EQ(top<ItemDetailDlg>(), nullptr);
        for (OpenBoxDlg* reveal : childrenOf<OpenBoxDlg>()) {
            reveal->removeFromParent();
        }
        scene->removeAllChildren();
        g_MC().ClearValue();
        run(0.1f);
    }
}

TEST_F(ItemDetailTest, AnOpenWithNothingInsideOnlyEndsTheRequest) {
    setItems({{20005, 1}});
    ASSERT_NE(openDetail(20005), nullptr);
    tapAction(td::ItemUseType::Open);
    korvat::OpenBoxResponse empty;
    empty.set_state(td::toInt(td::ResponseState::Success));
    answer({{RequestID::OpenBox_req, &empty}});
    run(0.2f);
    // Success without entries neither closes the dialog nor leaves it locked, unlike the filled
    // chests above.
    EXPECT_FALSE(detail->IsClosing());
    EXPECT_FALSE(detail->IsSending());
}

TEST_F(ItemDetailTest, BreakDownComposeAndSellCloseItAndOpenTheirDialog) {
    setItems({{20110, 5}});
    setGems({{1, 80001, 0}});
    struct Case {
        int item;
        td::ItemUseType action;
        td::UIModule opens;
    };
    for (const Case& c : {Case{20110, td::ItemUseType::Break, td::UIModule::Decompose},
                          Case{20110, td::ItemUseType::Sell, td::UIModule::ItemSell},
                          Case{80001, td::ItemUseType::Compose, td::UIModule::Compose}}) {
        registerModule(c.opens);
        ASSERT_NE(openDetail(c.item), nullptr);
        tapAction(c.action, 0.5f);
        EXPECT_EQ(built[c.opens], 1);
        EXPECT_EQ(top<ItemDetailDlg>(), nullptr);
        auto opened = childrenOf<dialogtest::ModuleDlg>();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0]->data.get("itemId").asInt(0), c.item);
        // Closed and given time to go, so that the next case again finds exactly one opened
        // dialog.
        opened[0]->close();
        run(0.5f);
    }
}

TEST_F(ItemDetailTest, AnOutsideTapClosesItAndASecondDetailDoesNotOpen) {
    ASSERT_NE(openDetail(20003, 2), nullptr);
    // The result is not stored, so detail still points to the first dialog, which the touches
    // below are aimed at.
    openModule<ItemDetailDlg>(td::UIModule::ItemDetail, itemData(20110, 2));
    EXPECT_EQ(childrenOf<ItemDetailDlg>().size(), 1u);
    engine::Node* panel = td::FindNode(detail->GetUIRoot(), "Image_bg");
    touchNode(*panel);
    run(0.3f);
    EXPECT_FALSE(detail->IsClosing());
    // The same kind of touch that did nothing on the panel closes the dialog here, because this
    // point lies outside it.
    touch({20, 20});
    run(0.5f);
    EXPECT_EQ(top<ItemDetailDlg>(), nullptr);
}

}  // namespace
}  // namespace itemtest

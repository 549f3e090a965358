// What is tested: the feeding guide over the real equipment dialog, by touches as the player
// makes them: offered in hero mode on a worn piece once the forced tutorial is over, it points at
// the upgrade button, at the first food's icon in the list and at the confirm button, and each
// tap ends its step; it is not offered for an owned piece, an empty slot or before the forced
// tutorial's end.
#include "app/GuideManager.h"

#include "WeaponFixture.h"

namespace weapontest {
namespace {

class FeedGuideTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        setWeapons({{11, 1001, 1, 0, 1, 1}, {12, 1101}});
        setHero(11);
        setItems({{20009, 3}});
        setFeedGuideDone(false);
    }
    void TearDown() override {
        GuideManager::GetInstance()->StopGuide();
        WeaponTest::TearDown();
    }
    /// The speech step: the first tap shows the whole line, the second ends it.
    void readSpeech() {
        run(0.05f);
        touch({568, 320});
        touch({568, 320});
        run(0.3f);
    }
    std::optional<int> step() const { return GuideManager::GetInstance()->GetCurGuideIdx(); }
};

TEST_F(FeedGuideTest, TheFeedingGuideLeadsThroughUpgradeFoodAndConfirm) {
    open(slotData(11));
    ASSERT_EQ(GuideManager::GetInstance()->GetCurGuideGroup(), WeaponDlg::kFeedGuideGroup);
    ASSERT_EQ(step(), 1);
    readSpeech();
    ASSERT_EQ(step(), 2);
    tap("Button_upgrade_1", 0.5f);
    ASSERT_EQ(dialog->GetOpType(), WeaponDlg::OpType::Upgrade);
    ASSERT_EQ(step(), 3);
    // The guide's path into the list: row 1, its content, cell 1, the icon.
    engine::Node* icon = dialog->GetList()
                             ->getItem(0)
                             ->getChildByTag(WeaponDlg::kContentTag)
                             ->getChildByTag(1)
                             ->getChildByName("icon");
    ASSERT_NE(icon, nullptr);
    touchNode(*icon);
    run(0.5f);
    EXPECT_EQ(dialog->GetSelItems().at(20009), 1);
    ASSERT_EQ(step(), 4);
    tap("Button_yes_4", 1.f);
    EXPECT_EQ(posted(RequestID::WeaponStreng_req).size(), 1u);
    EXPECT_EQ(step(), 5);
}

TEST_F(FeedGuideTest, TheGuideIsOfferedOnlyOnAWornPieceAfterTheForcedTutorial) {
    struct Case {
        const char* name;
        engine::Value data;
        bool forcedOver;
    };
    const std::vector<Case> cases{{"owned piece", pieceData(12), true},
                                  {"empty slot", slotData(0, td::WeaponType::Armor), true},
                                  {"forced tutorial running", slotData(11), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SetForcedTutorialOver(c.forcedOver);
        open(c.data);
        EXPECT_NE(GuideManager::GetInstance()->GetCurGuideGroup(), WeaponDlg::kFeedGuideGroup);
        dialog->close();
        run(0.1f);
    }
}

}  // namespace
}  // namespace weapontest

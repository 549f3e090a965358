// The leaderboards: the first tab by the entry, rows in batches of six as the list is dragged to
// its end, the lists kept for the login, the player's place from the sorted list, the row's
// place marks, names and badges, and a reply of another kind kept for its own tab.
#include "app/layers/MainMenuUI/RankDlg.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LayoutUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include "RankingsFixture.h"

#include <gmock/gmock.h>

namespace {

using td::RequestID;

class RankDlgTest : public rankingstest::RankingsTest {
protected:
    RankDlg* openRank(std::vector<int> sub = {}) {
        auto* dialog = dynamic_cast<RankDlg*>(
            g_MC().OpenModule(td::UIModule::Rank, {},
                              sub.empty() ? std::nullopt : std::optional(sub)));
        run(0.1f);  // the tab group selects on the next tick
        return dialog;
    }
    korvat::RankZhanliResponse powerList(int count, int selfAt = 0) {
        korvat::RankZhanliResponse reply;
        for (int i = 1; i <= count; ++i) {
            // Sent in rising order: the model sorts by attack, highest first.
            const int attack = 100 * i;
            const std::string uid = i == count + 1 - selfAt ? self : "p" + std::to_string(i);
            *reply.add_attackproto() = rankEntry(uid, "N" + std::to_string(i), attack);
        }
        return reply;
    }
    static std::size_t rows(RankDlg& dialog) { return dialog.GetList()->getItems().size(); }
    /// Drags the list up until it has come to rest at its end and a batch was added (at most
    /// six drags: a list shown whole adds nothing).
    void dragToEnd(RankDlg& dialog) {
        engine::ui::ListView& list = *dialog.GetList();
        const engine::Size size = list.getContentSize();
        auto* input = engine::Director::getInstance()->getEventDispatcher();
        const std::size_t before = rows(dialog);
        for (int drag = 0; drag < 6 && rows(dialog) == before; ++drag) {
            const engine::Vec2 from = list.convertToWorldSpace({size.width / 2, size.height * 0.1f});
            const engine::Vec2 to = list.convertToWorldSpace({size.width / 2, size.height * 0.9f});
            input->dispatchTouchBegan(1, from);
            for (int step = 1; step <= 10; ++step) {
                input->dispatchTouchMoved(1, from + (to - from) * (step / 10.f));
                run(1.f / 60);
            }
            input->dispatchTouchEnded(1, to);
            run(1.5f);
        }
    }
    static std::string myPlace(RankDlg& dialog) {
        auto* label =
            dynamic_cast<engine::Label*>(td::FindNode(&dialog, "Text_myRank"));
        return label ? label->getString() : "<none>";
    }
};

TEST_F(RankDlgTest, TheEntryPicksTheFirstTabAndEachKindAsksOnceInALogin) {
    joinAsSelf();
    RankDlg* dialog = openRank({3});
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetCurTabIndex(), 3);
    EXPECT_TRUE(dialog->GetHeader(3)->isVisible());
    EXPECT_FALSE(dialog->GetHeader(1)->isVisible());
    EXPECT_EQ(countPosted(RequestID::RankArena_req), 1u);
    korvat::RankArenaResponse arena;
    *arena.add_arenarankproto() = rankEntry("a", "A", 1);
    answer({{RequestID::RankArena_req, &arena}});
    EXPECT_EQ(rows(*dialog), 1u);
    dialog->close();
    run(1.f);

    // Reopened: the kept list, no request; without a sub-index the power tab asks for its own.
    dialog = openRank({3});
    EXPECT_EQ(rows(*dialog), 1u);
    EXPECT_EQ(countPosted(RequestID::RankArena_req), 0u);
    dialog->close();
    run(1.f);
    dialog = openRank();
    EXPECT_EQ(dialog->GetCurTabIndex(), 1);
    EXPECT_EQ(countPosted(RequestID::RankZhanli_req), 1u);
    answerAll();
    dialog->close();
    run(1.f);

    // A new login asks again.
    GameControl::ClearValueForType(td::GameControlType::Login);
    joinAsSelf();
    openRank({3});
    EXPECT_EQ(countPosted(RequestID::RankArena_req), 1u);
}

TEST_F(RankDlgTest, RowsComeSixAtATimeAsTheListReachesItsEnd) {
    joinAsSelf();
    RankDlg* dialog = openRank();
    const korvat::RankZhanliResponse twenty = powerList(20, 9);
    answer({{RequestID::RankZhanli_req, &twenty}});
    EXPECT_EQ(rows(*dialog), 6u);
    // The place is the position in the sorted list, whatever the entry's own field says.
    EXPECT_EQ(myPlace(*dialog), "9");
    for (std::size_t expected : {12u, 18u, 20u, 20u}) {
        dragToEnd(*dialog);
        EXPECT_EQ(rows(*dialog), expected);
    }
    EXPECT_EQ(dialog->GetCurrPos(), 21);

    // A short list shows whole at once; a player not in it sees "-".
    dialog->pressItemBtn(2);
    korvat::RankHeroResponse four;
    for (int i = 0; i < 4; ++i) {
        *four.add_herorankproto() = rankEntry("h" + std::to_string(i), "H", 10 * i);
    }
    answer({{RequestID::RankHero_req, &four}});
    EXPECT_EQ(rows(*dialog), 4u);
    EXPECT_EQ(myPlace(*dialog), "-");
    dragToEnd(*dialog);
    EXPECT_EQ(rows(*dialog), 4u);
}

TEST_F(RankDlgTest, ARowShowsItsPlaceMarkNameAndBadge) {
    joinAsSelf();
    RankDlg* dialog = openRank();
    korvat::RankZhanliResponse reply;
    *reply.add_attackproto() = rankEntry("u1", "First", 900, 12);
    *reply.add_attackproto() = rankEntry("u2", "", 800);
    *reply.add_attackproto() = rankEntry("u3", "Third", 700);
    *reply.add_attackproto() = rankEntry("u4", "Fourth", 600);
    answer({{RequestID::RankZhanli_req, &reply}});
    ASSERT_EQ(rows(*dialog), 4u);
    auto row = [&](std::size_t i) { return dialog->GetList()->getItem(i); };
    auto mark = [&](std::size_t i) {
        return td::FindNode(row(i), "Node_rank")->getChildByName("rank");
    };
    for (std::size_t i = 0; i < 3; ++i) {
        auto* medal = dynamic_cast<engine::Sprite*>(mark(i));
        ASSERT_NE(medal, nullptr) << i;
        EXPECT_THAT(medal->getTexture()->name(),
                    ::testing::HasSubstr("UI/words/no0" + std::to_string(i + 1) + ".png"));
    }
    auto* number = dynamic_cast<engine::Label*>(mark(3));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "4");

    auto text = [&](std::size_t i, const char* name) -> std::string {
        engine::Node* node = td::FindNode(row(i), name);
        if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
            return text->getString();
        }
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : "<none>";
    };
    EXPECT_EQ(text(0, "Text_name"), "First");
    EXPECT_EQ(text(1, "Text_name"), "NO.u2");
    EXPECT_EQ(text(0, "Text_column3"), "LV.7");
    EXPECT_EQ(text(0, "Text_column5"), "900");
    auto* badge = dynamic_cast<engine::ui::ImageView*>(td::FindNode(row(0), "Image_vip"));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getTextureFile(), td::GetVIPIcon(10));
}

TEST_F(RankDlgTest, AReplyOfAnotherKindIsKeptForItsOwnTab) {
    joinAsSelf();
    RankDlg* dialog = openRank();
    ASSERT_EQ(countPosted(RequestID::RankZhanli_req), 1u);
    dialog->pressItemBtn(4);  // before the power list came
    const korvat::RankZhanliResponse power = powerList(3);
    answer({{RequestID::RankZhanli_req, &power}});
    EXPECT_EQ(rows(*dialog), 0u);
    EXPECT_TRUE(dialog->GetHeader(4)->isVisible());
    korvat::GetEndlessRankResponse endless;
    korvat::RankProto wave = rankEntry(self, "Me", 0);
    wave.set_max_wave(12);
    *endless.add_otherendlessproto() = wave;
    answer({{RequestID::GetEndlessRank, &endless}});
    EXPECT_EQ(rows(*dialog), 1u);
    EXPECT_EQ(myPlace(*dialog), "1");
    dialog->pressItemBtn(1);  // the kept power list, no new request
    EXPECT_EQ(rows(*dialog), 3u);
    EXPECT_EQ(countPosted(RequestID::RankZhanli_req), 0u);
}

}  // namespace

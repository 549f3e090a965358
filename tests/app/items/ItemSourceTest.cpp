// What is tested: the where-to-get dialog's source table: at most four buttons, captions by
// type (a mission's name, the two dungeon kinds, the shop), the skins of hard and nightmare
// missions, the grey tint of a source not reachable yet (a locked mission still answers with
// the mission-locked error when tapped), an unknown type, an item without sources and a gem;
// its closing on an outside tap only; a reward icon opening it.
#include "app/layers/MainMenuUI/ItemSourceDlg.h"
#include "app/info/MissionInfoManager.h"
#include "app/utils/EventUtils.h"
#include "engine/ui/Button.h"

#include "ItemFixture.h"

namespace itemtest {
namespace {

class ItemSourceTest : public ItemTest {
protected:
    ItemSourceDlg* show(int itemId) {
        auto dialog = ItemSourceDlg::create(itemId);
        td::popView(dialog, false);
        run(0.2f);
        source = dialog.get();
        return source;
    }
    bool shown(int index) const { return td::IsVisible(source->GetButton(index)); }

    ItemSourceDlg* source = nullptr;
};

std::string nameOf(int mission) {
    return MissionInfoManager::GetInstance()->GetMissionInfo(mission)->name;
}

TEST_F(ItemSourceTest, FiveSourcesShowTheFirstFourWithTheirCaptionsSkinsAndTint) {
    // Item 20006: missions 1000, 2000 (hard), 3001 (nightmare), the dungeon, the elite dungeon.
    ASSERT_NE(show(20006), nullptr);
    struct Case {
        int index;
        std::string caption;
        std::optional<std::string> skin;  ///< absent: the layout's own
        bool reachable;
    };
    const bool dungeon = g_MC().IsModuleUnlock(td::UIModule::Dungeon);
    const Case cases[] = {
        {1, nameOf(1000), {}, true},
        {2, nameOf(2000), ItemSourceDlg::kHardButton, true},
        {3, nameOf(3001), ItemSourceDlg::kNightmareButton, false},  // 3000 is not won
        {4, g_LM().getBy("a00120"), {}, dungeon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        engine::ui::Button* button = source->GetButton(c.index);
        ASSERT_TRUE(shown(c.index));
        auto* title = dynamic_cast<engine::Label*>(button->getChildByName("title"));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), c.caption);
        if (c.skin) {
            EXPECT_EQ(button->getNormalFile(), *c.skin);
        } else {
            EXPECT_EQ(button->getNormalFile(), "UI/button/lanse1_chang_button.png");
        }
        EXPECT_EQ(button->getColor() == td::BTN_PRESSED_COLOR, !c.reachable);
    }
}

TEST_F(ItemSourceTest, TapsLeadToTheSourceOrItsLockedError) {
    registerModule(td::UIModule::MissionDetail);
    registerModule(td::UIModule::Dungeon);
    ASSERT_NE(show(20006), nullptr);
    tapNode(source->GetUIRoot(), "Button_3");  // nightmare 3001: its mission before not won
    EXPECT_EQ(built[td::UIModule::MissionDetail], 0);
    EXPECT_EQ(lastToast(), errorText(td::ErrorCode::MISSION_LOCKED));
    tapNode(source->GetUIRoot(), "Button_1");
    EXPECT_EQ(built[td::UIModule::MissionDetail], 1);
    EXPECT_FALSE(source->IsClosing()) << "it stays beneath the target";
    // Both dungeon kinds open the dungeon; another type opens nothing.
    for (int type : {2, 3}) {
        g_MC().ClearValue();
        ItemSourceDlg::DoEvent({type, 0});
    }
    EXPECT_EQ(built[td::UIModule::Dungeon], g_MC().IsModuleUnlock(td::UIModule::Dungeon) ? 2 : 0);
    const td::ItemSource unknown{9, 1};
    EXPECT_EQ(ItemSourceDlg::GetSourceStr(unknown), "");
    EXPECT_FALSE(ItemSourceDlg::CheckSourceOpen(unknown));
    g_MC().ClearValue();
    ItemSourceDlg::DoEvent(unknown);
    EXPECT_TRUE(g_MC().GetShowingModules().empty());
    EXPECT_EQ(ItemSourceDlg::GetSourceStr({3, 0}), g_LM().getBy("a00286"));
    EXPECT_EQ(ItemSourceDlg::GetSourceStr({4, 0}), g_LM().getBy("a00095"));
}

TEST_F(ItemSourceTest, WithoutSourcesNoButtonShowsAndOnlyAnOutsideTapCloses) {
    for (int item : {20107, 80001}) {  // an empty source cell; a gem
        SCOPED_TRACE(item);
        ASSERT_NE(show(item), nullptr);
        for (int i = 1; i <= ItemSourceDlg::kMaxSources; ++i) {
            EXPECT_FALSE(shown(i));
        }
        td::dispatchEvent(td::CLOSE_MODULE, td::toInt(td::UIModule::ItemDetail));
        touchNode(*td::FindNode(source->GetUIRoot(), "Image_bg"));
        run(0.3f);
        EXPECT_FALSE(source->IsClosing());
        touch({10, 10});
        run(0.5f);
        EXPECT_TRUE(childrenOf<ItemSourceDlg>().empty());
    }
}

TEST_F(ItemSourceTest, ARewardIconOfAnItemOpensItsSources) {
    auto icon = TouchIcon::create(20006, true);
    icon->setPosition(300, 300);
    scene->addChild(icon);
    touch({300, 300});
    run(0.2f);
    EXPECT_EQ(childrenOf<ItemSourceDlg>().size(), 1u);
}

}  // namespace
}  // namespace itemtest

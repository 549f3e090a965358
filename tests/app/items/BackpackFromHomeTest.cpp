// What is tested: the player's road to the backpack and on from it, by touches only: the home
// scene's bottom-menu button opens the backpack, the skill tab shows the book, the book's cell
// opens its detail from the bag and the detail's break-down button opens the break-down dialog.
#include "app/layers/MainMenuUI/BackpackDlg.h"
#include "app/layers/MainMenuUI/ItemDecomposeDlg.h"
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/layers/MainMenuUI/ItemModules.h"
#include "app/utils/LayoutUtils.h"
#include "app/widgets/PagedGridView.h"
#include "app/widgets/TouchIcon.h"

#include "app/home/HomeFixture.h"

#include "pb/ItemProto.pb.h"

namespace {

class BackpackFromHomeTest : public hometest::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        RegisterItemModules();
    }
    void TearDown() override {
        for (td::UIModule id : {td::UIModule::Pack, td::UIModule::ItemDetail, td::UIModule::Compose,
                                td::UIModule::Decompose, td::UIModule::ItemSell}) {
            g_MC().RegisterModule(id, nullptr);
        }
        TouchIcon::ItemSourceFactory() = nullptr;
        HomeTest::TearDown();
    }
    template <typename T>
    T* shown() const {
        for (const auto& child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<T*>(child.get()); dialog && !dialog->IsClosing()) {
                return dialog;
            }
        }
        return nullptr;
    }
};

TEST_F(BackpackFromHomeTest, TheBottomMenuLeadsToTheBackpackAndOnToABreakDown) {
    korvat::GetPackResponse pack;
    pack.set_state(td::toInt(td::ResponseState::Success));
    for (auto [item, num] : {std::pair{20003, 2}, {22001, 3}}) {
        korvat::ItemProto* entry = pack.add_itemproto();
        entry->set_itemid(item);
        entry->set_num(num);
    }
    deliver(td::RequestID::GetPack, pack);
    registerModule(td::UIModule::Activity);
    enter();
    g_MC().CloseTopModule();  // the activity dialog of the first visit
    run(0.5f);

    touchNode(*button("Button_2"));
    run(1.8f);
    BackpackDlg* backpack = shown<BackpackDlg>();
    ASSERT_NE(backpack, nullptr);
    EXPECT_EQ(backpack->GetCurrentTab(), 1);

    touchNode(*backpack->GetTab(2));
    run(0.5f);
    ASSERT_EQ(backpack->GetCurrentTab(), 2);
    engine::ui::Widget* cell = backpack->GetPageView()->GetItem(0);
    ASSERT_NE(cell, nullptr);
    touchNode(*cell->getChildByTag(BackpackDlg::kCellTag)->getChildByName("item_bg"));
    run(0.2f);
    ItemDetailDlg* detail = shown<ItemDetailDlg>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->GetItemId(), 22001);
    EXPECT_EQ(detail->GetShowType(), ItemDetailDlg::ShowType::Bag);

    touchNode(*td::FindNode(detail->GetUIRoot(), "Button_do_8"));
    run(0.5f);
    ItemDecomposeDlg* breakDown = shown<ItemDecomposeDlg>();
    ASSERT_NE(breakDown, nullptr);
    EXPECT_EQ(breakDown->GetItemId(), 22001);
    EXPECT_EQ(breakDown->GetOwned(), 3);
    EXPECT_EQ(shown<ItemDetailDlg>(), nullptr);
    EXPECT_NE(shown<BackpackDlg>(), nullptr) << "the backpack stays beneath";
}

}  // namespace

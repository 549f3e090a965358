// What is tested: the backpack's lists (what each tab holds and in which order), its pages of
// ten cells (one full page, a second page for the eleventh entry, an empty list), the refresh on
// item, weapon and gem changes keeping the page (or falling back to the new last page after a
// sale), taps (the new flag cleared before the detail opens, a gem opening the detail without
// flags, a weapon opening the equipment dialog), the touch feeding of the paged view (a small
// wobble stays a tap, a long drag turns the page), the guide's path into a cell and the red
// points of tabs and cells (none during the forced tutorial).
#include "app/layers/MainMenuUI/BackpackDlg.h"
#include "app/layers/MainMenuUI/ItemDetailDlg.h"
#include "app/widgets/PagedGridView.h"
#include "app/widgets/TabButton.h"

#include "ItemFixture.h"

namespace itemtest {
namespace {

using Type = BackpackDlg::BackPackType;

class BackpackTest : public ItemTest {
protected:
    /// Opens the backpack and waits until the first tab is shown.
    BackpackDlg* openPack() {
        pack = openModule<BackpackDlg>(td::UIModule::Pack, {}, 1.8f);
        return pack;
    }
    void chooseTab(Type tab) {
        ASSERT_NE(pack->GetTabs(), nullptr);
        pack->GetTabs()->changeCount(td::toInt(tab));
        run(0.5f);
    }
    std::vector<int> idsOf(Type tab) const {
        std::vector<int> ids;
        for (const BackpackDlg::Entry& entry : pack->GetList(td::toInt(tab))) {
            ids.push_back(entry.itemId);
        }
        return ids;
    }
    engine::Node* cellContent(std::size_t index) const {
        engine::ui::Widget* cell = pack->GetPageView()->GetItem(index);
        return cell ? cell->getChildByTag(BackpackDlg::kCellTag) : nullptr;
    }
    /// Misc items 20003 (quality 2), 20006 (3) and 20007 (2) ... up to `count` kinds of bag 1.
    static std::map<int, int> miscItems(int count) {
        static const int ids[] = {20003, 20004, 20005, 20006, 20007, 20008, 20009,
                                  20012, 20110, 20121, 20122, 20123};
        std::map<int, int> items;
        for (int i = 0; i < count; ++i) {
            items[ids[i]] = i + 1;
        }
        return items;
    }

    BackpackDlg* pack = nullptr;
};

TEST_F(BackpackTest, TabsListOwnedItemsIdleWeaponsAndGemsInTheirOrder) {
    // 20007 has none left and 20010 is of bag type 0: neither shows.
    setItems({{20003, 4}, {20006, 2}, {20007, 0}, {20010, 5}, {20009, 1}, {22001, 1},
              {21001, 7}});
    setWeapons({{11, 1001, 10, 0, 1, 0}, {12, 1002, 20, 0, 1, 0}, {13, 1003, 1, 0, 2, 0},
                {14, 1101, 30, 0, 3, 5}});
    setGems({{1, 80001, 0}, {2, 80001, 0}, {3, 80001, 0}, {4, 80002, 0}, {5, 80003, 9}});
    ASSERT_NE(openPack(), nullptr);
    // Quality first, highest first; equal qualities in ascending item id.
    EXPECT_EQ(idsOf(Type::Normal), (std::vector<int>{20006, 20003, 20009}));
    EXPECT_EQ(idsOf(Type::Skill), (std::vector<int>{22001}));
    EXPECT_EQ(idsOf(Type::Soldier), (std::vector<int>{21001}));
    // The weapon worn by a hero (14) is left out; star before level.
    std::vector<std::int64_t> weapons;
    for (const auto& entry : pack->GetList(td::toInt(Type::Weapon))) {
        weapons.push_back(entry.weaponUid);
    }
    EXPECT_EQ(weapons, (std::vector<std::int64_t>{13, 12, 11}));
    // Three idle gems of one kind are one entry of three; the worn gem is left out.
    const auto& gems = pack->GetList(td::toInt(Type::Gem));
    ASSERT_EQ(gems.size(), 2u);
    EXPECT_EQ(gems[0].itemId, 80002);
    EXPECT_EQ(gems[1].itemId, 80001);
    EXPECT_EQ(gems[1].num, 3);

    chooseTab(Type::Gem);
    engine::Node* content = cellContent(1);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(weapontest::ShownText(content->getChildByName("count")), "x3");
    chooseTab(Type::Weapon);
    EXPECT_EQ(weapontest::ShownText(cellContent(0)->getChildByName("count")), "LV.1");
}

TEST_F(BackpackTest, WeaponsSortByQualityThenStarThenLevel) {
    struct Case {
        BackpackDlg::Entry first, second;
    };
    const Case cases[] = {
        {{1001, 1, 3, false, 1, 1, 10}, {1001, 1, 2, false, 2, 5, 20}},
        {{1001, 1, 2, false, 1, 2, 1}, {1001, 1, 2, false, 2, 1, 5}},
        {{1001, 1, 2, false, 1, 2, 6}, {1001, 1, 2, false, 2, 2, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_GT(BackpackDlg::WeaponSortKey(c.first), BackpackDlg::WeaponSortKey(c.second));
    }
}

TEST_F(BackpackTest, TenEntriesFillOnePageAndTheEleventhOpensASecond) {
    struct Case {
        int entries;
        int pages;
        const char* label;
    };
    for (const Case& c : {Case{0, 1, "1/1"}, Case{10, 1, "1/1"}, Case{11, 2, "1/2"}}) {
        SCOPED_TRACE(c.entries);
        setItems(miscItems(c.entries));
        ASSERT_NE(openPack(), nullptr);
        EXPECT_EQ(pack->GetCurrentTab(), td::toInt(Type::Normal));
        EXPECT_EQ(pack->GetPageCount(), c.pages);
        EXPECT_EQ(pack->GetPageText(), c.label);
        ASSERT_EQ(pack->GetPageView()->GetItemCount(), std::size_t(10 * c.pages));
        int filled = 0;
        for (std::size_t k = 0; k < pack->GetPageView()->GetItemCount(); ++k) {
            engine::Node* content = cellContent(k);
            ASSERT_NE(content, nullptr);
            EXPECT_NE(content->getChildByName("item_bg"), nullptr);
            filled += content->getChildByName("icon") ? 1 : 0;
        }
        EXPECT_EQ(filled, c.entries);
        EXPECT_EQ(pack->GetPageView()->getPages().size(), std::size_t(c.pages));
        pack->close();
        run(0.5f);
    }
}

TEST_F(BackpackTest, ARefreshKeepsThePageOrFallsBackToTheNewLastPage) {
    setItems(miscItems(11));
    ASSERT_NE(openPack(), nullptr);
    pack->GetPageView()->scrollToPage(1);
    run(0.5f);
    EXPECT_EQ(pack->GetCurrentPage(), 2);
    EXPECT_EQ(pack->GetPageText(), "2/2");

    pushItems({{20003, 3}});  // a gain: still two pages
    run(0.1f);
    EXPECT_EQ(pack->GetCurrentPage(), 2);
    EXPECT_EQ(pack->GetPageView()->getCurrentPageIndex(), 1);

    // Selling the last entry of the last page (the lowest quality, 20004 ... sorted last).
    const int last = pack->GetList(td::toInt(Type::Normal)).back().itemId;
    pushItems({{last, -model->GetItemNum(last)}});
    run(0.1f);
    EXPECT_EQ(pack->GetPageCount(), 1);
    EXPECT_EQ(pack->GetCurrentPage(), 1);
    EXPECT_EQ(pack->GetPageText(), "1/1");
    EXPECT_EQ(pack->GetPageView()->getCurrentPageIndex(), 0);

    // Weapon and gem changes rebuild their lists too.
    chooseTab(Type::Weapon);
    EXPECT_TRUE(pack->GetList(td::toInt(Type::Weapon)).empty());
    setWeapons({{11, 1001, 1, 0, 1, 0}});
    EXPECT_EQ(pack->GetList(td::toInt(Type::Weapon)).size(), 1u);
    setGems({{1, 80001, 0}});
    EXPECT_EQ(pack->GetList(td::toInt(Type::Gem)).size(), 1u);
}

TEST_F(BackpackTest, TappingANewBookClearsItsFlagBeforeTheDetailOpens) {
    setItems({{20003, 1}});
    pushItems({{22001, 1}});  // first held now: new
    ASSERT_TRUE(model->GetAllItem().at(22001).bNew);
    std::optional<bool> newAtOpening;
    std::optional<int> shownType;
    g_MC().RegisterModule(td::UIModule::ItemDetail,
                          [&](const engine::Value& data, const std::vector<int>&) {
                              newAtOpening = model->GetAllItem().at(22001).bNew;
                              shownType = static_cast<int>(data.get("showType").asInt(0));
                              return engine::make<dialogtest::ModuleDlg>(td::UIModule::ItemDetail,
                                                                         data);
                          });
    ASSERT_NE(openPack(), nullptr);
    EXPECT_NE(pack->GetTab(td::toInt(Type::Skill))->getChildByName("RedPoint"), nullptr);
    EXPECT_EQ(pack->GetTab(td::toInt(Type::Normal))->getChildByName("RedPoint"), nullptr);
    chooseTab(Type::Skill);
    EXPECT_EQ(pack->GetTab(td::toInt(Type::Skill))->getChildByName("RedPoint"), nullptr);
    engine::Node* frame = cellContent(0)->getChildByName("item_bg");
    EXPECT_NE(frame->getChildByName("RedPoint"), nullptr);

    touch(centreOf(*frame));
    run(0.1f);
    EXPECT_EQ(newAtOpening, false);
    EXPECT_EQ(shownType, 1);
    EXPECT_EQ(frame->getChildByName("RedPoint"), nullptr);
    EXPECT_EQ(dialogEvents.count(td::GUIDE_FINISHED), 2u);  // the skill tab, the cell
}

TEST_F(BackpackTest, NoRedPointShowsWhileTheForcedTutorialRuns) {
    setItems({{20003, 1}});
    pushItems({{22001, 1}});
    testsupport::SetForcedTutorialOver(false);
    ASSERT_NE(openPack(), nullptr);
    EXPECT_TRUE(pack->CheckNewItem(td::toInt(Type::Skill)));
    EXPECT_EQ(pack->GetTab(td::toInt(Type::Skill))->getChildByName("RedPoint"), nullptr);
    chooseTab(Type::Skill);
    EXPECT_EQ(cellContent(0)->getChildByName("item_bg")->getChildByName("RedPoint"), nullptr);
    testsupport::SetForcedTutorialOver(true);
}

TEST_F(BackpackTest, GemsOpenTheirDetailAndWeaponsTheEquipmentDialog) {
    setGems({{1, 80001, 0}});
    setWeapons({{11, 1001, 1, 0, 1, 0}});
    registerModule(td::UIModule::ItemDetail);
    registerModule(td::UIModule::WeaponUpgrade);
    ASSERT_NE(openPack(), nullptr);
    chooseTab(Type::Gem);
    touch(centreOf(*cellContent(0)));
    run(0.1f);
    auto details = childrenOf<dialogtest::ModuleDlg>();
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0]->data.get("itemId").asInt(0), 80001);
    details[0]->close();
    run(0.5f);

    chooseTab(Type::Weapon);
    touch(centreOf(*cellContent(0)));
    run(0.1f);
    EXPECT_EQ(built[td::UIModule::WeaponUpgrade], 1);
    // An empty frame opens nothing.
    touch(centreOf(*cellContent(5)));
    run(0.1f);
    EXPECT_EQ(built[td::UIModule::ItemDetail], 1);
    EXPECT_EQ(built[td::UIModule::WeaponUpgrade], 1);
}

TEST_F(BackpackTest, ASmallWobbleStaysATapAndALongDragTurnsThePage) {
    setItems(miscItems(12));
    registerModule(td::UIModule::ItemDetail);
    ASSERT_NE(openPack(), nullptr);
    const engine::Vec2 cell = centreOf(*cellContent(2));
    drag(cell, 15);  // under 20 px in all
    run(0.1f);
    EXPECT_EQ(built[td::UIModule::ItemDetail], 1);
    EXPECT_EQ(pack->GetCurrentPage(), 1);
    childrenOf<dialogtest::ModuleDlg>()[0]->close();
    run(0.5f);

    drag(cell, -400, 10);
    run(0.6f);
    EXPECT_EQ(built[td::UIModule::ItemDetail], 1) << "a drag is no tap";
    EXPECT_EQ(pack->GetCurrentPage(), 2);
    EXPECT_EQ(pack->GetPageText(), "2/2");
}

TEST_F(BackpackTest, TheGuideReachesACellThroughTheListBackground) {
    setItems(miscItems(3));
    ASSERT_NE(openPack(), nullptr);
    td::GuideTarget target;
    target.nodeName = "Image_bg";
    target.childId = {BackpackDlg::kViewTag, 2, BackpackDlg::kCellTag};
    EXPECT_EQ(td::GetGuideTarget(target, pack->GetUIRoot()), cellContent(1));
}

}  // namespace
}  // namespace itemtest

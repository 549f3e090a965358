// What is tested: the top-up dialog's two tabs, the amounts of a package before and after its
// first purchase, the purchase of the selected package only (and none after a rebuild cleared
// the selection), the VIP ladder's shortfall and bar; the VIP dialog's progress, its recharge
// line and its nine or ten privilege lines; the first-charge offer's way to top-up.
#include "app/layers/MainMenuUI/FirstChargeDlg.h"
#include "app/layers/MainMenuUI/TopupDlg.h"
#include "app/layers/MainMenuUI/VIPDlg.h"
#include "app/utils/EventUtils.h"
#include "app/widgets/EnhanceListView.h"
#include "app/widgets/TabButton.h"
#include "engine/ui/ScrollView.h"

#include "ShopFixture.h"

namespace shoptest {
namespace {

using engine::ui::LayoutLoader;

class TopupTest : public ShopTest {
protected:
    TopupDlg* openTopup(std::optional<std::vector<int>> subIndex = {}) {
        auto* topup = open<TopupDlg>(td::UIModule::Topup, {}, std::move(subIndex));
        run(0.6f);
        return topup;
    }
    static std::string labelText(engine::Node* item, const std::string& name) {
        engine::Node* node = item ? item->findChildRecursive(name) : nullptr;
        if (!node) {
            return "<none>";
        }
        std::string text;
        std::function<void(engine::Node&)> walk = [&](engine::Node& at) {
            if (auto* label = dynamic_cast<engine::Label*>(&at)) {
                text += label->getString();
            }
            for (const auto& child : at.getChildren()) {
                walk(*child);
            }
        };
        walk(*node);
        return text;
    }
    std::size_t payPosts() {
        frame();
        std::size_t n = 0;
        for (const engine::HttpRequest& request : http->pending) {
            n += request.url.ends_with("GetPayId");
        }
        return n;
    }
};

TEST_F(TopupTest, PackageAmountsBeforeAndAfterTheFirstPurchase) {
    // Package 2: 300 counted, 330 on a repeat, twice 300 the first time.
    joinAs({.moneyType = "3"});
    TopupDlg* topup = openTopup();
    ASSERT_NE(topup, nullptr);
    EXPECT_EQ(topup->GetCurType(), TopupDlg::Types::Topup);
    ASSERT_EQ(topup->GetList()->getItems().size(), 5u);
    engine::Node* second = topup->GetItemNode(2);
    EXPECT_EQ(labelText(second, "Line_amount"), "x300");
    EXPECT_EQ(labelText(second, "Label_first"), "First purchase: 300 bonus diamonds");
    EXPECT_EQ(labelText(topup->GetItemNode(3), "Line_amount"), "x1100");
    EXPECT_EQ(labelText(topup->GetItemNode(3), "Label_first"), "<none>");
    EXPECT_EQ(textOf(*topup, "Text_price"), "$0.99");
    EXPECT_TRUE(nodeOf(*topup, "Button_purchase")->isVisible());
    EXPECT_FALSE(nodeOf(*topup, "Text_boughtNum")->isVisible());

    // The purchase road's confirmation: the package joins the bought list, then the event.
    model->UpdateFirstCharge(2);
    td::dispatchEvent(td::TOTAL_CHARGE_CHANGE);
    EXPECT_EQ(labelText(topup->GetItemNode(2), "Line_amount"), "x330");
    EXPECT_EQ(labelText(topup->GetItemNode(2), "Label_first"), "<none>");
}

TEST_F(TopupTest, BuysOnlyThePackageShownSelected) {
    joinAs({});
    TopupDlg* topup = openTopup();
    tap(*topup, "Button_purchase", 1.5f);
    EXPECT_EQ(payPosts(), 0u);  // nothing selected
    touchNode(*topup->GetItemNode(4));
    run(0.1f);
    EXPECT_EQ(topup->GetSelected(), 4);
    EXPECT_NE(topup->GetItemNode(4)->findChildRecursive("Frame_selected"), nullptr);
    tap(*topup, "Button_purchase", 1.5f);
    ASSERT_EQ(payPosts(), 1u);
    EXPECT_NE(http->pending.back().body.find("itemId=4"), std::string::npos);
    EXPECT_NE(http->pending.back().body.find("type=1"), std::string::npos);
    http->pending.clear();
    // A rebuild shows no frame, so it keeps no selection either.
    td::dispatchEvent(td::TOTAL_CHARGE_CHANGE);
    EXPECT_FALSE(topup->GetSelected());
    tap(*topup, "Button_purchase", 1.5f);
    EXPECT_EQ(payPosts(), 0u);
}

TEST_F(TopupTest, BonusTabListsTheLadderFromLevelOne) {
    joinAs({.vip = 2, .totalCharge = 400});
    TopupDlg* topup = openTopup(std::vector<int>{2});
    ASSERT_NE(topup, nullptr);
    EXPECT_EQ(topup->GetCurType(), TopupDlg::Types::Bonus);
    EXPECT_FALSE(nodeOf(*topup, "Button_purchase")->isVisible());
    EXPECT_FALSE(nodeOf(*topup, "Text_tip")->isVisible());
    EXPECT_TRUE(nodeOf(*topup, "Text_boughtNum")->isVisible());
    EXPECT_EQ(textOf(*topup, "Text_boughtNum"), "400");
    // Levels 1 to 4 of the table; the level-0 row is not listed.
    const auto& items = topup->GetList()->getItems();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items.front()->getTag(), 1);
    struct Case {
        int position;
        const char* shortfall;
        float bar;
    };
    for (const Case& c : {Case{1, "x0 demand", 1.f}, Case{2, "x0 demand", 1.f},
                          Case{3, "x600 demand", 0.4f}, Case{4, "x2600 demand", 400.f / 3000}}) {
        SCOPED_TRACE(c.position);
        engine::Node* item = topup->GetItemNode(c.position);
        EXPECT_EQ(labelText(item, "Line_shortfall"), c.shortfall);
        EXPECT_NEAR(item->findChildRecursive("spr_progress")->getScaleX(), c.bar, 1e-4);
    }
    // A selection is the Topup tab's only.
    touchNode(*topup->GetItemNode(2));
    run(0.1f);
    EXPECT_FALSE(topup->GetSelected());
    // Each level opens its privileges.
    touchNode(*topup->GetItemNode(3)->findChildRecursive("Button_vipInfo"));
    run(0.1f);
    VIPDlg* vip = top<VIPDlg>();
    ASSERT_NE(vip, nullptr);
    EXPECT_EQ(vip->GetLevel(), 3);
}

TEST_F(TopupTest, VipDialogProgressAndPrivilegeLines) {
    struct Case {
        int level;
        int total;
        const char* progress;
        float bar;
        bool rechargeLine;
        std::size_t lines;
    };
    const Case cases[] = {
        {1, 30, "30/60", 0.5f, true, 9},     // batch_sweep 0
        {1, 1200, "1200/60", 1.f, false, 9}, // past the demand: shown unclamped
        {2, 300, "300/300", 1.f, false, 10}, // batch_sweep 1: the raid line
        {4, 0, "0/3000", 0.f, true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress);
        joinAs({.totalCharge = c.total});
        engine::Value data = engine::Value::table();
        data.set("level", c.level);
        auto* vip = open<VIPDlg>(td::UIModule::VIP, data);
        ASSERT_NE(vip, nullptr);
        EXPECT_EQ(textOf(*vip, "Text_vip"), "VIP " + std::to_string(c.level));
        EXPECT_EQ(textOf(*vip, "Text_progress"), c.progress);
        EXPECT_NEAR(nodeOf(*vip, "spr_progress")->getScaleX(), c.bar, 1e-4);
        EXPECT_EQ(vip->GetUIRoot()->findChildRecursive("Text_recharge") != nullptr,
                  c.rechargeLine);
        EXPECT_EQ(vip->GetLineCount(), c.lines);
        auto* scroll = nodeOf<engine::ui::ScrollView>(*vip, "ScrollView");
        EXPECT_GE(scroll->getInnerContainerSize().height, VIPDlg::kMinInnerHeight);
        vip->close();
        run(0.1f);
    }
    // The lines read as the privilege table has them.
    const VipInfo* two = CommonInfoManager::GetInstance()->GetVipInfo(2);
    ASSERT_NE(two, nullptr);
    const auto lines = VIPDlg::PrivilegesOf(*two);
    EXPECT_EQ(lines[1].first + lines[1].middle + lines[1].last, "Exchange gold for 4 times per day");
    EXPECT_EQ(lines[5].middle, "10%");
    EXPECT_EQ(lines[9].first, "Unlock raiding mission");
}

TEST_F(TopupTest, FirstChargeLeadsToTopUp) {
    joinAs({});
    auto* offer = open<FirstChargeDlg>(td::UIModule::FirstCharge);
    ASSERT_NE(offer, nullptr);
    EXPECT_NE(offer->GetUIRoot()->findChildRecursive("Label_hero"), nullptr);
    tap(*offer, "Button_go");
    EXPECT_TRUE(childrenOf<FirstChargeDlg>().empty());
    EXPECT_NE(top<TopupDlg>(), nullptr);
}

}  // namespace
}  // namespace shoptest

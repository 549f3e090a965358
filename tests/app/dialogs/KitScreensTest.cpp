// One small example screen per widget of the UI kit, drawn headless to
// build/.../kit-screens/NAME.png, for a look.
#include "DialogFixture.h"

#include "app/layers/OpenBoxDlg.h"
#include "app/layers/PowerUpLayer.h"
#include "app/layers/TaskCompleteLayer.h"
#include "app/widgets/CountDownLabel.h"
#include "app/widgets/DropdownList.h"
#include "app/widgets/EnhanceListView.h"
#include "app/widgets/FlyIcon.h"
#include "app/widgets/GridProgressBar.h"
#include "app/widgets/ItemDetailUI.h"
#include "app/widgets/RichIcon.h"
#include "app/widgets/RollNumberLabel.h"
#include "app/widgets/RoundProgressBar.h"
#include "app/widgets/TabButton.h"
#include "app/widgets/TaskBar.h"
#include "app/widgets/TouchIcon.h"
#include "app/info/ItemInfoManager.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/ui/ImageView.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <functional>

namespace {

using dialogtest::DialogTest;

// The panels need a host to report to, but no request is answered on these screens, so there is
// nothing to do on success.
struct NoHost : ItemDetailHost {
    void OnInitItemSuccess() override {}
};

// The anchor is the middle of the text, so captions of different lengths stay centred on the given
// point.
engine::Ptr<engine::Label> caption(const std::string& text, engine::Vec2 at) {
    auto label = td::CreateLabel(text, td::YELLOW, 22);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(at);
    return label;
}

// States no expectations of its own: the screens have to build and draw, and the pictures are
// judged by eye.
TEST_F(DialogTest, EveryWidgetOfTheKitDrawsToPng) {
    model->SetBaseCampLevel(3);
    // Prepared before any screen is built, because the task bar further down is given nothing but
    // the id 100 and needs a matching task in the model.
    TaskData task;
    task.tid = 100;
    model->GetTaskData()[1] = {task};
    // Outlives the list of screens, whose last builder hands the host's address to two panels.
    NoHost host;
    std::shared_ptr<TabButton> tabs;  // the group lives as long as the screen
    const std::vector<Screen> screens{
        {"chest-overview",
         [](engine::Scene&) {
             InformationManager::GetInstance()->ShowOpenBox(
                 {{20000, 3}, {1001, 1}, {80001, 2}, {20107, 5}, {20001, 900}, {80002, 1}, {20003, 4}});
             // One touch first and then one for each of the seven items, eight in all. No touch is
             // ended, so each gets an id of its own, from 1 to 8.
             engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(1, {5, 5});
             for (int i = 0; i < 7; ++i) {
                 engine::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(i + 2, {5, 5});
             }
         },
         2.f},
        {"power-up",
         [](engine::Scene& scene) {
             // Starts at the old power and rolls to the new one, a gain of 250.
             auto banner = PowerUpLayer::create(1200);
             banner->RollTo(1450);
             scene.addChild(banner, td::toInt(td::ZORDER::Info));
         },
         1.3f},
        {"task-complete",
         [](engine::Scene& scene) { scene.addChild(TaskCompleteLayer::create(), td::toInt(td::ZORDER::Info)); },
         0.4f},
        {"icons",
         [](engine::Scene& scene) {
             scene.addChild(caption("TouchIcon", {200, 520}));
             auto touch = TouchIcon::create(80001, true);
             touch->setPosition(200, 420);
             scene.addChild(touch);
             scene.addChild(caption("RichIcon (pressed)", {640, 520}));
             auto rich = RichIcon::create("UI/icon/item/20000.png",
                                          std::string("Chest of the day: 500 gold and a stone"));
             rich->setPosition(720, 250);
             scene.addChild(rich);
             // Called directly and never followed by a touch end, so the icon is still pressed
             // when the picture is drawn.
             rich->onTouchBegan();
             scene.addChild(caption("FlyIcon (in flight)", {900, 520}));
             auto target = engine::Node::create();
             // The icons below are given no target, so this name is what marks the place they fly
             // to. The node joins the scene before the first Fly call.
             target->setName("icon_gold");
             target->setPosition(1080, 600);
             scene.addChild(target);
             for (int i = 0; i < 6; ++i) {
                 auto fly = FlyIcon::create(20001, {}, i == 0);
                 fly->setPosition(900, 200);
                 fly->setScale(0.4f);
                 // The icon is not added to the scene here, and the local pointer ends with each
                 // pass. Fly itself has to see that the icon gets a parent and stays alive.
                 fly->Fly();
             }
         },
         0.9f},
        {"tabs-and-drop-down",
         [&tabs](engine::Scene& scene) {
             std::vector<TabButtonEntry> entries;
             for (int i = 0; i < 3; ++i) {
                 auto tab = engine::ui::ImageView::create("UI/common/tab_normal.png");
                 tab->setPosition(250 + 220 * i, 540);
                 // The scene keeps the image alive: the entry below stores a bare pointer, and the
                 // local one ends with this pass.
                 scene.addChild(tab);
                 TabButtonEntry entry;
                 entry.tab = tab.get();
                 entry.text = std::string("Tab ") + std::to_string(i + 1);
                 entry.normalImageFile = "UI/common/tab_normal.png";
                 entry.highImageFile = "UI/common/tab_high.png";
                 // Returns an empty optional, which is neither a yes nor a no to the tab change.
                 entry.callfunc = [](int) { return std::optional<bool>(); };
                 entries.push_back(entry);
             }
             TabButtonInfo info;
             info.normalTextColor = td::WHITE;
             info.highTextColor = td::YELLOW;
             info.autoSelectIndex = 2;
             tabs = TabButton::create(entries, info);
             std::vector<DropdownItem> items;
             for (int i = 1; i <= 3; ++i) {
                 DropdownItem item;
                 item.str = "Server " + std::to_string(i);
                 item.icon = "UI/common/state_ok.png";
                 item.normalBg = "UI/common/drop_bg.png";
                 items.push_back(item);
             }
             auto drop = DropdownList::create(items);
             drop->setPosition(300, 330);
             scene.addChild(drop);
             // Comes after the drop-down has its place in the scene, so the list is created at the
             // final position.
             drop->CreateList();
         },
         0.2f},
        {"list-view",
         [](engine::Scene& scene) {
             auto root = engine::Node::create();
             scene.addChild(root);
             EnhanceListParams params;
             // A window 600 wide and 140 high, a little higher than the cells of 130.
             params.viewRect = {268, 250, 600, 140};
             auto list = EnhanceListView::create(params, root.get());
             root->addChild(list);
             // Eight cells of 130 with seven gaps of 10 need 1110, nearly twice the window, so the
             // picture shows how the row is cut at its edge.
             for (int i = 0; i < 8; ++i) {
                 // Four icons repeat: cell 5 shows 20001 again, since 5 % 4 is 1.
                 auto cell = engine::ui::ImageView::create("UI/icon/item/2000" + std::to_string(i % 4) + ".png");
                 cell->setContentSize({130, 130});
                 list->pushBackCustomItem(cell);
             }
             list->setItemsMargin(10);
             // Comes last, when the cells and their margin are known.
             list->reload();
         },
         0.1f},
        {"bars-and-countdown",
         [](engine::Scene& scene) {
             scene.addChild(caption("GridProgressBar 60 %", {300, 520}));
             auto grid = GridProgressBar::create(10);
             // Percentages are whole numbers up to 100, so 60 and not 0.6.
             grid->SetPercent(60);
             grid->setPosition(300, 470);
             grid->setScale(2);
             scene.addChild(grid);
             scene.addChild(caption("RoundProgressBar 70 %", {800, 520}));
             auto round = RoundProgressBar::create("UI/mall/jindutiao.png");
             round->SetPercent(70);
             round->setPosition(750, 430);
             scene.addChild(round);
             scene.addChild(caption("CountDownLabel", {300, 300}));
             CountDownParams count;
             // Read as seconds this is 1 hour, 2 minutes and 5 seconds (3600 + 120 + 5), so no
             // part of the time is zero.
             count.num = 3725;
             count.size = 30;
             auto countdown = CountDownLabel::create(count);
             countdown->setPosition(300, 250);
             scene.addChild(countdown);
             scene.addChild(caption("RollNumberLabel", {800, 300}));
             RollNumberParams roll;
             roll.num = 1000;
             roll.size = 30;
             auto number = RollNumberLabel::create(roll);
             number->setPosition(800, 250);
             scene.addChild(number);
             // Set once the label is in the scene, so that it rolls from 1000 towards 2500 and
             // does not simply start there.
             number->SetNumber(2500);
         },
         0.3f},
        {"task-bar",
         [](engine::Scene& scene) {
             auto bar = TaskBar::create();
             bar->setPosition(568, 320);
             bar->setScale(2);
             scene.addChild(bar);
             bar->SetData(100);
         },
         0.3f},
        {"item-detail",
         [&host](engine::Scene& scene) {
             auto panel = ItemDetailUI::create(&host);
             panel->setPosition(100, 50);
             scene.addChild(panel);
             ItemDetailData data;
             data.num = 12;
             data.itemInfo = *ItemInfoManager::GetInstance()->GetItemInfo(20107);
             // Three use kinds give the panel its fullest row of buttons. The record was copied
             // from the table, so other users of the item keep its own kinds.
             data.itemInfo.use_type = {4, 8, 3};
             data.source = "1#4";
             panel->RefreshUI(data);
             // A second panel with the same data, because an open sub-panel hides the content area
             // and one panel could not show both.
             auto sub = ItemDetailUI::create(&host);
             sub->setPosition(600, 50);
             scene.addChild(sub);
             sub->RefreshUI(data);
             // Opens the compose view without a tap. RefreshUI has to come first, as it tells the
             // panel which item is meant.
             sub->ShowSubUI(td::ItemUseType::Compose);
         },
         0.1f},
    };
    drawScreens("kit-screens", screens, [](engine::Scene& scene) {
        // An opaque ground far below the widgets, given to each screen so that light and dark
        // parts both stand out.
        scene.addChild(engine::LayerColor::create({38, 52, 70, 255}), -100);
    });
}

}  // namespace

/*
 * Presents one raid notice, either as a small box while the raid runs or as a report once it has
 * ended, and books the matching wealth change. The constructor does all of this at once: a start
 * takes the possible loss from the wealth and records it in the side-mode records, an end reads
 * that hold back and returns the saved part. Closing goes through Finish, from the notice's
 * button, a card's view button or a touch outside the box, while onExit covers a dialog that goes
 * away without it. m_bDone makes sure the notice queue is told once.
 */
#include "app/layers/MainMenuUI/BeRobedReportDlg.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/data/RobReport.h"
#include "app/info/ActorInfoManager.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/utils/constants/GameEnums.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace {

constexpr engine::Size kNoticeSize{450, 290};
constexpr engine::Size kLineSize{600, 100};
constexpr engine::Size kReportSize{760, 460};

bool isGold(int itemId) {
    return itemId == td::ItemID_Gold;
}

// Both the taking at the start and the return at the end go through this mapping, so they touch
// the same wealth. Every id other than gold counts as EXP.
td::WealthType wealthOf(int itemId) {
    return isGold(itemId) ? td::WealthType::GOLD : td::WealthType::EXP;
}

// Touches arrive in world coordinates, while the box may be scaled and nested in other nodes, so
// the point is converted into the node's own space first.
bool inside(engine::Node& node, engine::Vec2 world) {
    return isTouchInNode(node, node.convertToNodeSpace(world));
}

}  // namespace

engine::Ptr<BeRobedReportDlg> BeRobedReportDlg::create(const BeRobedMsg& notice) {
    return engine::make<BeRobedReportDlg>(notice);
}

// Creating the dialog already changes wealth and records, so it must be created once for each
// notice. Type 1 is an ended raid; any other type is treated as one under way.
BeRobedReportDlg::BeRobedReportDlg(const BeRobedMsg& notice)
    : BaseDlg(200, false), m_name(notice.name), m_itemId(notice.itemId) {
    setName("BeRobedReportDlg");
    UserDataManager* model = UserDataManager::GetInstance();
    m_baseLevel = model->GetBaseCampLevel();
    m_maxCount = static_cast<int>(td::GetMaxRob(m_itemId, m_baseLevel));
    SideModeRecords& marks = UserRecordsManager::GetInstance()->GetSideModeRecords();
    if (notice.type == 1) {
        m_bReport = true;
        // With a maximum of 100, a reported 30 leaves 70 saved, 120 is cut to 100 and leaves 0,
        // and an absent number counts as 0 and leaves 100. The inner max keeps the upper bound
        // from falling below 0, as std::clamp is undefined when its bounds are reversed.
        m_count = std::clamp(notice.num.value_or(0), 0, std::max(m_maxCount, 0));
        m_proCount = std::max(m_maxCount - m_count, 0);
        if (!notice.report.empty()) {
            // The kills must be read before ShowReport, which draws the cards from m_reports.
            m_reports = ReadReports(notice.report);
        }
        ShowReport();
        // The hold is released even when the notice is marked already; that mark just skips the
        // gain below.
        const std::optional<int> held = marks.ReleaseRaid(m_itemId);
        if (!notice.already) {
            // No more comes back than the start set aside: the wealth never ends above its
            // value before the raid.
            const int back = held ? std::min(m_proCount, *held) : m_proCount;
            if (back > 0) {
                model->PublicGain(wealthOf(m_itemId), back);
            }
        }
    } else {
        ShowInfo();
        const bool spent = model->PublicConsume(wealthOf(m_itemId), m_maxCount).first;
        // If the wealth could not be taken, 0 is recorded, so the report at the end does not hand
        // out what was never removed.
        marks.HoldForRaid(m_itemId, spent ? m_maxCount : 0);
    }
}

std::vector<BeRobedReportDlg::Report> BeRobedReportDlg::ReadReports(const std::string& text) {
    std::vector<Report> reports;
    for (const auto& [heroId, kills] : td::ReadRobLog(text)) {
        // A hero without a table row would have neither head nor name for its card, so the entry
        // is dropped and the rest keep their order.
        if (!ActorInfoManager::GetInstance()->GetHeroInfo(heroId)) {
            engine::log::warn("be-robbed report: hero {} is not in the hero table; skipped", heroId);
            continue;
        }
        reports.push_back({heroId, kills});
    }
    return reports;
}

std::vector<float> BeRobedReportDlg::CardPositions(std::size_t count) {
    switch (count) {
        case 0:
            return {};
        case 1:
            return {0.5f};
        case 2:
            return {0.4f, 0.6f};
        default:
            // Four or more still get three positions. ShowReport caps the count at kCards before
            // indexing, so each card it draws has one.
            return {0.3f, 0.5f, 0.7f};
    }
}

void BeRobedReportDlg::ShowInfo() {
    SideModeRecords& marks = UserRecordsManager::GetInstance()->GetSideModeRecords();
    marks.UpdateBeRobedTime(false);
    // Locks the profit of the raided item for the length of the raid; ShowReport lifts the same
    // lock, so both must use the same item id.
    marks.SetProfitLock(m_itemId, true);
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    // The smaller ratio keeps the whole box on screen: at 960 x 640 the ratios are about 0.85 and
    // 1, so it is drawn at about 0.85.
    const float scale = std::min(screen.width / 1136.f, screen.height / 640.f);
    auto box = engine::Scale9Sprite::create(kNoticeBox, {10, 10, 4, 4});
    box->setContentSize(kNoticeSize);
    box->setScale(scale);
    box->setPosition(screen.width / 2, screen.height / 2);
    box->setName("Image_box");
    addChild(box, 1);
    m_box = box;
    const std::string text = td::FormatText(
        g_LM().getBy("a00292"),
        {std::to_string(m_maxCount), g_LM().getBy(isGold(m_itemId) ? "it00002" : "it00001"),
         m_name});
    auto label = td::CreateLabel(text, td::WHITE, 20, std::nullopt, 1,
                                 engine::Size{kNoticeSize.width - 120, 0});
    label->setName("Text_notice");
    label->setPosition(kNoticeSize.width / 2, kNoticeSize.height * 0.6f);
    box->addChild(label, 1);
    auto ok = td::CreateBtn(td::BtnType::GreenLong);
    ok->setName("Button_ok");
    td::BtnSetTitle(ok.get(), g_LM().getBy("a00009"), 22);
    ok->setPosition({kNoticeSize.width / 2, 50});
    td::BtnAddTouch(ok.get(), [this](engine::ui::Widget*) { Finish(); });
    box->addChild(ok, 1);
}

void BeRobedReportDlg::ShowReport() {
    SideModeRecords& marks = UserRecordsManager::GetInstance()->GetSideModeRecords();
    marks.UpdateBeRobedTime(true);
    marks.SetProfitLock(m_itemId, false);
    LoadUI("EmptyLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    // Without the panel the report hangs on the layout root, and without a root on the dialog
    // itself, so it is still shown.
    engine::Node* content = td::FindNode(m_uiRoot.get(), "Panel_content");
    if (!content) {
        content = m_uiRoot ? m_uiRoot.get() : this;
    }
    auto bg = engine::ui::ImageView::create(kReportBg);
    bg->setScale9Enabled(true);
    bg->setCapInsets({10, 10, 4, 4});
    bg->setContentSize(kReportSize);
    bg->setName("Image_bg");
    const engine::Size area = content->getContentSize();
    bg->setPosition({area.width / 2, area.height / 2});
    content->addChild(bg, 1);
    m_box = bg;

    auto line = engine::Scale9Sprite::create(kLineBox, {10, 10, 4, 4});
    line->setContentSize(kLineSize);
    line->setPosition(kReportSize.width / 2, kReportSize.height - 115);
    line->setName("Image_line");
    bg->addChild(line, 0);
    const std::string icon = td::GetItemIcon(m_itemId).value_or("");
    std::vector<td::RichItem> items;
    auto text = [&](std::string str, engine::Color3B color) {
        td::RichItem item;
        item.str = std::move(str);
        item.color = color;
        item.size = 22;
        items.push_back(item);
    };
    auto picture = [&] {
        // An item without an icon leaves the picture out, and the sentence runs on as text alone.
        if (icon.empty()) {
            return;
        }
        td::RichItem item;
        item.type = 2;
        item.file = icon;
        item.scale = 0.4f;
        items.push_back(item);
    };
    text(m_name, td::YELLOW);
    text(" robbed you of", td::WHITE);
    picture();
    text(std::to_string(m_count), td::YELLOW);
    text(",your heros protected", td::WHITE);
    picture();
    text(std::to_string(m_proCount), td::YELLOW);
    text(" from robbing.", td::WHITE);
    auto sentence = td::RichText(items, engine::Size{kLineSize.width - 30, kLineSize.height - 20});
    sentence->setName("Text_report");
    sentence->setAnchorPoint({0.5f, 0.5f});
    sentence->setPosition(kLineSize.width / 2, kLineSize.height / 2);
    line->addChild(sentence, 1);

    auto caption = td::CreateBMF(g_LM().getBy("a00293"), kCaptionFont);
    caption->setName("Text_caption");
    caption->setPosition(kReportSize.width / 2, kReportSize.height - 200);
    bg->addChild(caption, 1);

    const std::size_t shown = std::min<std::size_t>(m_reports.size(), kCards);
    const std::vector<float> at = CardPositions(shown);
    for (std::size_t i = 0; i < shown; ++i) {
        auto card = CreateItem(m_reports[i]);
        card->setName("Card_" + std::to_string(i + 1));
        // The share is turned into units of the background: two cards stand at 0.4 and 0.6 of 760,
        // so at x 304 and 456.
        card->setPosition(kReportSize.width * at[i], 130);
        bg->addChild(card, 1);
    }
    SetTitle("Report", 20);
}

engine::Ptr<engine::Node> BeRobedReportDlg::CreateItem(const Report& report) {
    auto card = engine::Node::create();
    const std::optional<HeroInfo> hero = ActorInfoManager::GetInstance()->GetHeroInfo(report.heroId);
    auto frame = engine::Sprite::create(kCardFrame);
    const float width = frame->getContentSize().width;
    frame->setScale(0.8f);
    frame->setName("Image_frame");
    card->addChild(frame, 0);
    if (hero) {
        auto head = engine::Sprite::create(hero->head + ".png");
        // Fits the head to the frame's width, for example 120 wide in a frame of 100 is scaled by
        // about 0.83. An image of width 0 would divide by zero and keeps its own scale.
        if (head->getContentSize().width > 0) {
            head->setScale(width / head->getContentSize().width);
        }
        head->setPosition(width / 2, frame->getContentSize().height / 2);
        frame->addChild(head, 1);
    }
    auto border = engine::Sprite::create(kCardBorder);
    border->setPosition(width / 2, frame->getContentSize().height / 2);
    frame->addChild(border, 2);
    // ReadReports has already dropped unknown heroes, but CreateItem is public; a report passed in
    // directly shows the hero id in place of a name.
    auto name = td::CreateLabel(hero ? hero->name : std::to_string(report.heroId), td::LIGHT_BLUE, 16);
    name->setName("Text_name");
    name->setPosition(0, 60);
    card->addChild(name, 1);
    auto skull = engine::Sprite::create(kSkull);
    skull->setScale(0.4f);
    skull->setPosition(-18, -62);
    card->addChild(skull, 1);
    auto kills = td::CreateLabel("x" + std::to_string(report.num), td::WHITE, 18);
    kills->setName("Text_kills");
    kills->setAnchorPoint({0, 0.5f});
    kills->setPosition(-4, -62);
    card->addChild(kills, 1);
    auto view = td::CreateBtn(td::BtnType::GreenShort);
    view->setName("Button_view");
    view->setScale(0.8f);
    td::BtnSetTitle(view.get(), g_LM().getBy("a00078"), 22);
    view->setPosition({0, -102});
    td::BtnAddTouch(view.get(), [this](engine::ui::Widget*) {
        // This dialog closes and releases the notice queue before the hero screen opens; nothing
        // after Finish touches the dialog.
        Finish();
        g_MC().OpenModule(td::UIModule::Hero);
    });
    card->addChild(view, 1);
    return card;
}

void BeRobedReportDlg::onEnter() {
    BaseDlg::onEnter();
    AddEvents();
}

void BeRobedReportDlg::onExit() {
    // Still unset here means the dialog is leaving without Finish, so the queue has to be told
    // from this place.
    if (!m_bDone) {
        // Gone with its scene: the queue goes on, on the scene that follows.
        m_bDone = true;
        InformationManager::GetInstance()->OnPopupGone(td::ShowInfo::BeRobed, false);
    }
    BaseDlg::onExit();
}

void BeRobedReportDlg::Finish() {
    if (m_bDone) {
        return;
    }
    // Set before close, so that an onExit caused by the closing finds it set and does not report
    // to the queue a second time. It also makes later calls, such as a tap on the button followed
    // by the delayed outside touch, do nothing.
    m_bDone = true;
    close();
    InformationManager::GetInstance()->OnShowDone(td::ShowInfo::BeRobed);
}

void BeRobedReportDlg::AddEvents() {
    auto touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // Returning false leaves the touch unclaimed, so it can go on to the buttons in the box; a
        // touch outside is claimed and, with swallowing on, stops here.
        if (m_box && inside(*m_box, touch.getLocation())) {
            return false;  // the dialog's buttons
        }
        // Closing is put off by a thirtieth of a second, so the dialog is not torn down in the
        // middle of handling its own touch.
        scheduleOnce([this] { Finish(); }, 1.f / 30, "closeOutside");
        return true;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, this);
}

void InstallBeRobedPresenter() {
    // The function captures nothing and builds a new dialog for each notice, so it can outlive any
    // single dialog.
    InformationManager::GetInstance()->SetBeRobedPresenter([](const BeRobedMsg& notice) {
        td::popView(BeRobedReportDlg::create(notice), false);
    });
}

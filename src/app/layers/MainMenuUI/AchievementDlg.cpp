/*
 * Lists the player's achievements by tab and lets finished ones be claimed. The constructor builds
 * the tabs and an empty list; onEnter and the list's "nextPage" event call RefreshList, which
 * appends rows for the records Ordered returns, continuing from m_builtRows. Choosing a tab or
 * finishing a claim empties the list and m_rows, sets m_builtRows to 0 and starts again from the
 * first batch. A claim runs from the row's button through GetReward and GetRewardSuccess to
 * Rebuild, changing the model first and letting the animation follow.
 */
#include "app/layers/MainMenuUI/AchievementDlg.h"

#include "app/InformationManager.h"
#include "app/UserDataManager.h"
#include "app/info/AchievementInfo.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/net/TDHttpRequest.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/ServerEnums.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/TabButton.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"

#include "pb/AchievementProto.pb.h"

#include <algorithm>
#include <map>

namespace {

using State = td::AchievementState;

const engine::Color3B kUnfinished{33, 136, 172};
const engine::Color3B kYellow{255, 210, 80};
const engine::Color3B kLightBlue{150, 210, 240};
const engine::Color3B kGreen{90, 220, 90};
const engine::Color3B kLightGrey{220, 220, 220};

std::string word(const char* file) {
    return std::string(td::Word_Path) + file;
}

}  // namespace

// A tab's position here, counted from 1, is the index used by m_curTab, OnTabSelected and
// GetTabImage, so the order decides both the place on screen and the category listed.
const std::array<AchievementDlg::Tab, 3> AchievementDlg::kTabs{{
    {td::toInt(td::AchieveType::Mixed), "zonghe2_icon.png", "zonghe1_icon.png"},
    {td::toInt(td::AchieveType::Mission), "guanqia2_icon.png", "guanqia1_icon.png"},
    {td::toInt(td::AchieveType::Explore), "tansuo2_icon.png", "tansuo1_icon.png"},
}};

engine::Ptr<AchievementDlg> AchievementDlg::create() {
    return engine::make<AchievementDlg>();
}

AchievementDlg::AchievementDlg() : BaseDlg(255, true) {
    setName("AchievementDlg");
    m_uiId = td::UIModule::Achievement;
    m_curTab = 1;
    m_builtRows = 0;
    m_count = GetAllItemCount();
    InitUI();
}

std::string AchievementDlg::GetNumberStr(int number) {
    // Chinese counts in ten-thousands (W, wan) and thousands; English in millions and
    // thousands. The fraction is dropped either way.
    const bool chinese = g_LM().Language == LanguageManager::LanguageType::Chinese;
    // The larger unit is tested first. 1500000 reads "150W" in Chinese and "1M" otherwise; 20000
    // is "20K" outside Chinese, and 9999 is "9K" in both.
    if (chinese && number >= 10000) {
        return std::to_string(number / 10000) + "W";
    }
    if (!chinese && number >= 1000000) {
        return std::to_string(number / 1000000) + "M";
    }
    if (number >= 1000) {
        return std::to_string(number / 1000) + "K";
    }
    return std::to_string(number);
}

int AchievementDlg::GetAllItemCount() const {
    return static_cast<int>(Ordered().size());
}

// Collects pointers into the user data, not copies, so CreateItem can correct a record in place.
// Callers use them at once and do not keep them, as they would go stale if the lists changed. A
// category or state without a list adds nothing.
std::vector<AchieveData*> AchievementDlg::Ordered() const {
    std::vector<AchieveData*> records;
    auto& all = UserDataManager::GetInstance()->GetAchieveData();
    auto lists = all.find(kTabs[static_cast<std::size_t>(m_curTab - 1)].category);
    if (lists == all.end()) {
        return records;
    }
    for (State state : {State::Complete, State::Incomplete, State::Received}) {
        auto list = lists->second.find(td::toInt(state));
        if (list == lists->second.end()) {
            continue;
        }
        for (AchieveData& record : list->second) {
            records.push_back(&record);
        }
    }
    return records;
}

engine::ui::ImageView* AchievementDlg::GetTabImage(int index) const {
    return index >= 1 && index <= 3 ? m_tabImages[static_cast<std::size_t>(index - 1)] : nullptr;
}

void AchievementDlg::InitUI() {
    LoadUI("AchievementDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetTitle(g_LM().getBy("a00029"));
    engine::Node* left = td::FindNode(m_uiRoot.get(), "Panel_left");
    const auto& all = UserDataManager::GetInstance()->GetAchievements();
    std::vector<TabButtonEntry> entries;
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        // Tab 1 starts with its highlighted picture to match the initial m_curTab.
        auto image = engine::ui::ImageView::create(word(i == 0 ? kTabs[i].high : kTabs[i].normal));
        image->setName("Image_tab" + std::to_string(i + 1));
        if (left) {
            const engine::Size size = left->getContentSize();
            image->setPosition(size.width / 2, size.height - 60 - 100 * static_cast<float>(i));
            left->addChild(image);
        }
        m_tabImages[i] = image.get();
        // The mark goes on a tab that has something to claim when the dialog is built;
        // OnTabSelected takes it off.
        bool claimable = false;
        if (auto lists = all.find(kTabs[i].category); lists != all.end()) {
            auto complete = lists->second.find(td::toInt(State::Complete));
            claimable = complete != lists->second.end() && !complete->second.empty();
        }
        td::ShowRP(image.get(), claimable);
        TabButtonEntry entry;
        entry.tab = image.get();
        entry.normalImageFile = word(kTabs[i].normal);
        entry.highImageFile = word(kTabs[i].high);
        entry.callfunc = [this](int index) -> std::optional<bool> {
            OnTabSelected(index);
            return true;
        };
        entries.push_back(std::move(entry));
    }
    m_tabs = TabButton::create(std::move(entries));

    m_list = engine::ui::ListView::create();
    m_list->setName("ListView_achieve");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_list->setGravity(engine::ui::ListView::Gravity::CenterHorizontal);
    // The margin is the gap between rows: a step of 97 less a height of 90 leaves 7.
    m_list->setItemsMargin(kRowStep - kRowHeight);
    m_list->setContentSize({kListWidth, kListHeight});
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Image_bg");
    if (!panel) {
        panel = m_uiRoot.get();
    }
    const engine::Size size = panel->getContentSize();
    m_list->setPosition((size.width - kListWidth) / 2, (size.height - kListHeight) / 2);
    panel->addChild(m_list, 1);
}

void AchievementDlg::onEnter() {
    BaseDlg::onEnter();
    RefreshList();
    AddEvents();
}

void AchievementDlg::AddEvents() {
    // Watches the touches on the list without taking them from it (installed before the
    // forwarding, so it sees them first): where a touch ends, the list's position is kept.
    auto watch = engine::EventListenerTouchOneByOne::create();
    watch->setSwallowTouches(false);
    // A touch that starts outside the list is declined, so its end does not change the kept
    // position.
    watch->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        return td::IsVisible(m_list.get()) &&
               isTouchInNode(*m_list, m_list->convertToNodeSpace(touch.getLocation()));
    };
    watch->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
        m_scrollPos = m_list->getInnerOffset();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        watch, this);
    ForwardListTouches(*this, *m_list);
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int) {
        // The count test makes the event do nothing once each record has its row. With 14 records
        // the rows built go 6, 12, 14.
        if (name == "nextPage" && m_count > m_builtRows) {
            RefreshList();
        }
    });
}

void AchievementDlg::onExit() {
    BaseDlg::onExit();
    // The list loaded many icons: what nothing shows any more goes.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void AchievementDlg::SelectTab(int index) {
    if (m_tabs) {
        m_tabs->changeCount(index);
    }
}

void AchievementDlg::OnTabSelected(int index) {
    if (index < 1 || index > 3) {
        return;
    }
    td::ShowRP(GetTabImage(index), false);
    m_list->removeAllItems();
    m_rows.clear();
    // The tab must change before the recount, since Ordered reads m_curTab. Dropping the scroll
    // position keeps RefreshList from moving the new tab to where the old one stood.
    m_curTab = index;
    m_builtRows = 0;
    m_count = GetAllItemCount();
    m_scrollPos.reset();
    RefreshList();
}

void AchievementDlg::RefreshList() {
    std::vector<AchieveData*> records = Ordered();
    m_count = static_cast<int>(records.size());
    int made = 0;
    for (std::size_t i = static_cast<std::size_t>(m_builtRows);
         i < records.size() && made < kBatch; ++i, ++made) {
        m_list->pushBackCustomItem(CreateItem(*records[i]));
    }
    m_builtRows += made;
    m_list->refreshView();
    if (m_scrollPos) {
        // Adding rows lengthens the list, so the kept offset moves with it: a full batch of six
        // takes 540 off y. It is updated in place, so further batches before the next touch build
        // on it. Without a kept position no scrolling is done here.
        m_scrollPos->y -= kScrollPerRow * static_cast<float>(made);
        m_list->scrollToOffset(*m_scrollPos, 0.f);
    }
}

std::vector<int> AchievementDlg::GetRowIds() const {
    std::vector<int> ids;
    for (const auto& row : m_rows) {
        ids.push_back(row->id);
    }
    return ids;
}

// Null means either that no row for the achievement is built yet or that its row was built as
// claimed and has no button.
engine::ui::Widget* AchievementDlg::GetClaimBtn(int id) const {
    for (const auto& row : m_rows) {
        if (row->id == id) {
            return row->button;
        }
    }
    return nullptr;
}

engine::Ptr<engine::ui::Widget> AchievementDlg::CreateItem(AchieveData& record) {
    // The row keeps the achievement's id rather than a pointer to its record, so it does not
    // depend on the record staying where it is. Its node pointers are raw and last only as long as
    // the list item.
    auto row = std::make_shared<Row>();
    row->id = record.id;
    row->state = record.receive;
    m_rows.push_back(row);

    auto item = engine::ui::Layout::create();
    item->setContentSize({kRowWidth, kRowHeight});
    auto bg = engine::Scale9Sprite::create(kRowBg, {10, 10, 28, 28});
    bg->setContentSize({kRowWidth, kRowHeight});
    bg->setAnchorPoint({0, 0});
    bg->setName("Image_bg");
    bg->setTag(11);
    item->addChild(bg);
    row->bg = bg.get();

    const AchieveInfo* info = AchievementInfo::GetInstance()->GetInfo(record.id);
    const AchieveInfo fallback{record.id, {}, "", "", {}, 1, {}, ""};
    // A record without static info still gets a row, with empty texts, no awards and a goal of 1.
    const AchieveInfo& shown = info ? *info : fallback;
    const bool unfinished = record.receive == td::toInt(State::Incomplete);
    // A goal of at least 1 keeps the clamp below valid, as its upper bound must not be less than
    // 0.
    const int maxNum = std::max(1, shown.maxNum.value_or(1));
    if (!unfinished) {
        record.num = maxNum;  // a finished achievement shows full progress
    }
    // An unfinished 12 of 10 becomes 10, and a negative count becomes 0. The record is a
    // reference, so the correction stays in the user data.
    record.num = std::clamp(record.num, 0, maxNum);

    const std::string icon = shown.image + std::string(td::PNG_Suffix);
    engine::Ptr<engine::Sprite> image =
        unfinished ? td::CreateGreySprite(icon) : engine::Sprite::create(icon);
    // The icon is scaled to a height of 70, so one 140 high gets 0.5; the floor of 1 avoids
    // dividing by zero for an empty image.
    const float iconSize = std::max(1.f, image->getContentSize().height);
    image->setScale(70.f / iconSize);
    image->setPosition(50, kRowHeight / 2);
    bg->addChild(image, 1);

    auto name = td::CreateLabel(shown.name, unfinished ? kUnfinished : kYellow, 20);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(100, 66);
    name->setName("Text_name");
    bg->addChild(name, 1);
    td::LabelParams params;
    params.str = shown.descrip;
    params.color = unfinished ? kUnfinished : kLightBlue;
    params.size = 14;
    params.dimen = engine::Size{180, 40};
    auto descrip = td::CreateLabel2(params);
    descrip->setAnchorPoint({0, 1});
    descrip->setPosition(100, 50);
    bg->addChild(descrip, 1);

    auto progressPiece = [](const std::string& text, engine::Color3B color) {
        td::RichItem piece;
        piece.str = text;
        piece.color = color;
        piece.size = 20;
        return piece;
    };
    // Both figures are shortened, so 1500 of 2000 reads "1K/2K".
    std::vector<td::RichItem> progress{
        progressPiece(GetNumberStr(record.num), unfinished ? kUnfinished : kGreen),
        progressPiece("/", unfinished ? kUnfinished : kLightBlue),
        progressPiece(GetNumberStr(maxNum), unfinished ? kUnfinished : kLightBlue)};
    auto figures = td::RichText(progress);
    figures->setName("Text_progress");
    figures->setPosition({340, kRowHeight / 2});
    bg->addChild(figures, 1);

    // Each award takes 66, a frame of 60 and a gap of 6, so the first two frames are centred at
    // 450 and 516. An award without an id is skipped before x moves and leaves no hole.
    float x = 420;
    for (const AchieveAward& award : shown.award) {
        if (!award.id) {
            continue;
        }
        auto frame = engine::Scale9Sprite::create(kAwardFrame, {10, 10, 4, 4});
        frame->setContentSize({60, 60});
        frame->setPosition(x + 30, kRowHeight / 2);
        bg->addChild(frame, 1);
        auto award_icon = TouchIcon::create(*award.id, true);
        award_icon->setScale(0.55f);
        td::AddRelaPos(frame.get(), award_icon, 1);
        auto count = td::CreateLabel(std::to_string(award.num.value_or(0)), kLightGrey, 16,
                                     engine::Color4B{0, 0, 0, 255}, 2);
        count->setAnchorPoint({0, 1});
        count->setPosition(2, 58);
        frame->addChild(count, 2);
        x += 66;
    }

    const engine::Vec2 place{kRowWidth - 90, kRowHeight / 2};
    // The stamp is made even for an unclaimed row, only hidden, so that GetRewardSuccess just has
    // to reveal it. It shares the button's place but lies above it.
    auto stamp = engine::Sprite::create(word(kStamp));
    stamp->setName("Image_stamp");
    stamp->setPosition(place);
    stamp->setVisible(record.receive == td::toInt(State::Received));
    bg->addChild(stamp, 3);
    row->stamp = stamp.get();
    if (record.receive != td::toInt(State::Received)) {
        auto button = td::CreateBtn(td::BtnType::GreenShort);
        button->setName("Button_3");
        td::BtnSetTitle(button.get(), g_LM().getBy("a00052"));
        button->setPosition(place);
        bg->addChild(button, 2);
        row->button = button.get();
        if (unfinished) {
            td::EnableButton(button.get(), false);
        } else {
            td::UIEffectOptions effect;
            effect.loop = true;
            effect.ani = "animation";
            effect.pos = engine::Vec2{kRowWidth / 2, kRowHeight / 2};
            engine::Ptr<engine::Node> glow = td::CreateUIEffect(bg.get(), kCompleteEffect, effect);
            if (glow) {
                glow->setScale(1.32f, 1.13f);
                // GetRewardSuccess finds the effect by this name to remove it.
                glow->setName("Effect_complete");
            }
        }
        // The button keeps only a weak reference: once the list is rebuilt or the tab changes,
        // m_rows lets the row go, and a late tap returns early instead of using dead node
        // pointers.
        std::weak_ptr<Row> weak = row;
        td::BtnAddTouch(button.get(), [this, weak](engine::ui::Widget*) {
            std::shared_ptr<Row> tapped = weak.lock();
            if (!tapped) {
                return;
            }
            // Judged by the model's state now: a completion that came while the dialog was
            // open already counts.
            bool complete = false;
            // Looks through the Complete list of every category, not just the current tab's.
            for (const auto& [type, lists] : UserDataManager::GetInstance()->GetAchievements()) {
                auto list = lists.find(td::toInt(State::Complete));
                if (list != lists.end()) {
                    complete |= std::any_of(list->second.begin(), list->second.end(),
                                            [&](const AchieveData& a) { return a.id == tapped->id; });
                }
            }
            if (complete) {
                GetReward(tapped);
            } else {
                td::alertErrorMsg(td::toInt(td::ErrorCode::INCOMPLETE));
            }
        });
    }
    return item;
}

void AchievementDlg::GetReward(const std::shared_ptr<Row>& row) {
    auto request = std::make_shared<korvat::GetAchievementAwardRequest>();
    request->set_id(row->id);
    // The popup and the model change that follow do not wait for the server's answer.
    TDHttpRequest::getInstance()->Send(MsgRecord{td::RequestID::GetAchievementAward, request, {}});
    ShowInfoData shown;
    shown.type = td::ShowInfo::Item;
    if (const AchieveInfo* info = AchievementInfo::GetInstance()->GetInfo(row->id)) {
        for (const AchieveAward& award : info->award) {
            if (award.id) {
                // Awards sharing an id are added up: 5 and 10 of one item show as 15. An award
                // without a number adds 0 but still makes an entry.
                shown.items[*award.id] += award.num.value_or(0);
            }
        }
    }
    InformationManager::GetInstance()->ShowInfoDlg(shown);
    GetRewardSuccess(row);
}

void AchievementDlg::GetRewardSuccess(const std::shared_ptr<Row>& row) {
    // The model changes before the animation starts, so that Rebuild, at its end, orders the rows
    // by the updated state.
    UserDataManager::GetInstance()->UpdateAchieveState(row->id);
    row->state = td::toInt(State::Received);
    if (row->button) {
        row->button->setVisible(false);
    }
    if (engine::Node* glow = row->bg->getChildByName("Effect_complete")) {
        glow->removeFromParent();
    }
    engine::Node* stamp = row->stamp;
    // The stamp starts transparent at three times its size and shrinks into place in 0.3 seconds
    // while fading in. After a pause of 0.5 seconds the row slides off to the right for another
    // 0.5, so the rebuild comes about 1.3 seconds after the claim.
    stamp->setVisible(true);
    stamp->setOpacity(0);
    stamp->setScale(3);
    engine::Node* bg = row->bg;
    stamp->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.f), engine::FadeIn::create(0.3f)),
        engine::DelayTime::create(0.5f), engine::CallFunc::create([this, bg] {
            bg->runAction(engine::Sequence::create(
                engine::EaseSineIn::create(engine::MoveBy::create(0.5f, {2000, 0})),
                engine::CallFunc::create([this] { Rebuild(); })));
        })));
}

void AchievementDlg::Rebuild() {
    // Runs from an action of a row that this removes: the scheduler keeps the row alive until
    // its pass ends.
    m_list->removeAllItems();
    // Starts over from the first batch, so rows beyond the first six come back only as the list
    // asks for more; the kept scroll position no longer fits and is dropped.
    m_rows.clear();
    m_builtRows = 0;
    m_scrollPos.reset();
    RefreshList();
}

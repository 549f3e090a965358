/*
 * Fills the dialog from two lists of entries fetched from ActivityDataManager and turns taps into
 * pages. Control runs one way: InitTab picks the tab, RefreshList builds its items,
 * OnListItemClicked marks one, and RefreshContent swaps the page, calling CreateContentNode when
 * the cache has none. These steps share m_curTab and m_selected. Positions count from 1, while the
 * vectors and the list view count from 0. SetEnterSubIndex has to run before onEnter to shape the
 * first build, since onEnter uses up the requested position.
 */
#include "app/layers/MainMenuUI/ActivityDlg.h"

#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/activity/CommonActivity.h"
#include "app/layers/activity/InfoActivity.h"
#include "app/layers/activity/PurchaseActivity.h"
#include "app/layers/activity/SignInActivity.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"

#include <algorithm>

namespace {

constexpr float kTitleSize = 22;
constexpr engine::Vec2 kListAt{15, 15};
constexpr engine::Size kListSize{230, 500};
constexpr engine::Vec2 kPageAt{280, 20};

// The entry keeps its kind as a plain int, so the enumerator is cast for the comparison; a number
// outside the enum simply matches nothing.
bool is(const ActivityEntry& entry, td::ActType kind) {
    return entry.type == static_cast<int>(kind);
}

}  // namespace

engine::Ptr<ActivityDlg> ActivityDlg::create() {
    return engine::make<ActivityDlg>();
}

ActivityDlg::ActivityDlg() : BaseDlg(200, false) {
    m_uiId = td::UIModule::Activity;
    setName("ActivityDlg");
    auto [tab1, tab2] = ActivityDataManager::GetInstance()->GetActivityData();
    // The dialog works on its own lists, which change only when ACTIVITY_INITED makes
    // AddListeners' handler replace both.
    m_tabs = {std::move(tab1), std::move(tab2)};
    LoadUI("ActivityDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    td::BtnSetTitle(TabButton(1), "Recommendation", kTitleSize);
    td::BtnSetTitle(TabButton(2), "Promotion", kTitleSize);
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    m_list = engine::ui::ListView::create();
    m_list->setName("ListView_activity");
    m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
    m_list->setContentSize(kListSize);
    m_list->setPosition(kListAt);
    m_list->setItemsMargin(6);
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        if (name == "clicked") {
            // The list view reports indices from 0, the dialog's positions start at 1: a tap on
            // the first item arrives as 0 and selects position 1.
            OnListItemClicked(index + 1);
        }
    });
    if (bg) {
        bg->addChild(m_list, 1);
    }
}

engine::ui::Button* ActivityDlg::TabButton(int tab) const {
    return engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot,
                                                              "Button_tab" + std::to_string(tab));
}

// Clamping keeps the index inside m_tabs for a tab out of range: 0 reads the first list, 5 reads
// the second.
const std::vector<ActivityEntry>& ActivityDlg::GetTabEntries(int tab) const {
    return m_tabs[std::size_t(std::clamp(tab, 1, kTabs) - 1)];
}

// Looks up with find, because operator[] would insert an empty slot for a page that was never
// made. Null means that position has not been shown yet.
ActivityPage* ActivityDlg::GetPage(int tab, int position) const {
    auto found = m_pages.find({tab, position});
    return found == m_pages.end() ? nullptr : found->second.get();
}

void ActivityDlg::SetEnterSubIndex(std::optional<std::vector<int>> vSubIndex,
                                   std::optional<GuideNodePath> vGuideNodePath) {
    // The index is passed on as a copy because it is still read below; the guide path is not, so
    // it can be moved.
    BaseDlg::SetEnterSubIndex(vSubIndex, std::move(vGuideNodePath));
    if (!vSubIndex || vSubIndex->empty()) {
        return;
    }
    // Another tab number leaves m_curTab as it was, but the position after it is still taken. For
    // example {2, 3} opens the second tab with its third entry selected.
    if ((*vSubIndex)[0] == 1 || (*vSubIndex)[0] == 2) {
        m_curTab = (*vSubIndex)[0];
    }
    if (vSubIndex->size() > 1) {
        m_enterPosition = (*vSubIndex)[1];
    }
}

void ActivityDlg::onEnter() {
    BaseDlg::onEnter();
    AddListeners();
    AddTouch();
    InitTab(m_curTab);
    // The requested position serves the first build alone; left in place, each later tab change
    // would select it again instead of the first entry.
    m_enterPosition.reset();
}

void ActivityDlg::onExit() {
    BaseDlg::onExit();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

void ActivityDlg::AddListeners() {
    AddCustomEvent(std::string(td::ACTIVITY_INITED), [this](engine::EventCustom&) {
        auto [tab1, tab2] = ActivityDataManager::GetInstance()->GetActivityData();
        m_tabs = {std::move(tab1), std::move(tab2)};
        // Rebuilds the tab in view from the new lists. Once onEnter has finished no requested
        // position remains, so the selection goes back to the first entry.
        InitTab(m_curTab);
    });
    for (int tab = 1; tab <= kTabs; ++tab) {
        // The tab number is captured by value, as the loop variable is gone by the time a button
        // is pressed.
        td::BtnAddTouch(TabButton(tab), [this, tab](engine::ui::Widget*) { InitTab(tab); });
    }
}

void ActivityDlg::AddTouch() {
    // Touches that begin in the list go to the list; outside the background they close the
    // dialog; the rest reach the page and its buttons.
    if (m_list) {
        ForwardListTouches(*this, *m_list);
    }
    CloseOnOutsideTouch(td::FindNode(m_uiRoot.get(), "Image_bg"), 0.1f);
}

void ActivityDlg::InitTab(int tab) {
    m_curTab = std::clamp(tab, 1, kTabs);
    const int other = m_curTab == 1 ? 2 : 1;
    if (engine::ui::Button* current = TabButton(m_curTab)) {
        // The current tab's button is disabled, so pressing it cannot rebuild the list and lose
        // the selection.
        current->setEnabled(false);
        td::BtnSetTitle(current, m_curTab == 1 ? "Recommendation" : "Promotion", kTitleSize,
                        td::YELLOW);
    }
    if (engine::ui::Button* button = TabButton(other)) {
        button->setEnabled(true);
        td::BtnSetTitle(button, other == 1 ? "Recommendation" : "Promotion", kTitleSize,
                        td::LIGHT_BLUE);
        // CheckRP gives a pair: first says whether the tab has anything to mark, second lists the
        // marked positions, which CreateItem uses.
        td::ShowRP(button, ActivityDataManager::GetInstance()->CheckRP(other).first);
    }
    RefreshList();
}

void ActivityDlg::RefreshList() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    const std::vector<ActivityEntry>& entries = GetTabEntries(m_curTab);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        m_list->pushBackCustomItem(CreateItem(entries[i], int(i) + 1));
    }
    // The items are new and none is highlighted, so the old selection must be forgotten. Otherwise
    // OnListItemClicked would return early when the same position is selected again, leaving the
    // new item unmarked. In an empty tab position 1 finds no entry and the page shown is just
    // hidden.
    m_selected = -1;
    OnListItemClicked(m_enterPosition.value_or(1));
}

engine::Ptr<engine::ui::Widget> ActivityDlg::CreateItem(const ActivityEntry& entry, int position) {
    auto item = engine::ui::Layout::create();
    item->setContentSize({kEntryWidth, kEntryHeight});
    auto bg = engine::ui::ImageView::create(kEntryBg);
    bg->setName("Image_entry");
    bg->setScale9Enabled(true);
    bg->setCapInsets({10, 10, 4, 4});
    bg->setContentSize({kEntryWidth, kEntryHeight});
    bg->setAnchorPoint({0, 0});
    item->addChild(bg);
    auto name = td::CreateLabel(entry.name, td::WHITE, 20);
    name->setName("Label_name");
    name->setPosition({kEntryWidth / 2 - 10, kEntryHeight / 2});
    item->addChild(name, 1);
    auto arrow = engine::Sprite::create(kEntryArrow);
    arrow->setName("Image_arrow");
    arrow->setPosition({kEntryWidth - 14, kEntryHeight / 2});
    // Hidden until OnListItemClicked selects the item; that method finds the arrow and the
    // background by the names given here, so the names must match.
    arrow->setVisible(false);
    item->addChild(arrow, 1);
    // The marked positions count from 1 within the current tab, like the position passed in, so
    // m_curTab must be set before items are made.
    const std::vector<int> marked = ActivityDataManager::GetInstance()->CheckRP(m_curTab).second;
    if (std::find(marked.begin(), marked.end(), position) != marked.end()) {
        td::ShowRP(item.get(), true);
    }
    return item;
}

void ActivityDlg::OnListItemClicked(int position) {
    if (position == m_selected) {
        return;
    }
    auto look = [this](int at, bool selected) {
        // The test comes before the subtraction because m_selected may be -1, which would wrap to
        // a huge unsigned index.
        engine::ui::Widget* item = at >= 1 ? m_list->getItem(std::size_t(at - 1)) : nullptr;
        if (!item) {
            return false;
        }
        if (auto* bg = dynamic_cast<engine::ui::ImageView*>(item->getChildByName("Image_entry"))) {
            bg->loadTexture(selected ? kEntrySelectedBg : kEntryBg);
        }
        if (engine::Node* arrow = item->getChildByName("Image_arrow")) {
            arrow->setVisible(selected);
        }
        return true;
    };
    look(m_selected, false);
    if (look(position, true)) {
        // Opening an entry clears its red point on this item only; a rebuilt list asks CheckRP
        // afresh.
        td::ShowRP(m_list->getItem(std::size_t(position - 1)), false);
    }
    m_selected = position;
    const std::vector<ActivityEntry>& entries = GetTabEntries(m_curTab);
    // A position beyond the list is passed on as null, so with three entries position 4 hides the
    // current page and shows none.
    const bool listed = position >= 1 && std::size_t(position) <= entries.size();
    RefreshContent(listed ? &entries[std::size_t(position - 1)] : nullptr, position);
}

void ActivityDlg::RefreshContent(const ActivityEntry* entry, int position) {
    if (m_shown) {
        m_shown->setVisible(false);
        m_shown = nullptr;
    }
    if (!entry) {
        return;
    }
    // The reference points into the map, so assigning the new page below also stores it. The key
    // is tab and position, not the entry, so the same position in the other tab has its own page.
    engine::Ptr<ActivityPage>& page = m_pages[{m_curTab, position}];
    if (!page) {
        page = CreateContentNode(*entry);
        page->setPosition(kPageAt);
        if (engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg")) {
            bg->addChild(page, 2);
        } else {
            m_uiRoot->addChild(page, 2);
        }
    }
    page->setVisible(true);
    // A plain pointer is enough, since m_pages keeps the page alive while it is hidden or shown.
    m_shown = page.get();
}

// Picks the page class from the entry's type. A type without a branch of its own falls through to
// ListActivity, so a new kind gets the list page until a branch is added.
engine::Ptr<ActivityPage> ActivityDlg::CreateContentNode(const ActivityEntry& entry) {
    using K = td::ActType;
    if (is(entry, K::Redeem)) {
        return RedeemActivity::create(entry);
    }
    if (is(entry, K::NewSignIn)) {
        return NewSignActivity::create(entry);
    }
    if (is(entry, K::OnlineTime)) {
        return OnlineActivity::create(entry);
    }
    if (is(entry, K::Invite)) {
        return InviteActivity::create(entry);
    }
    if (is(entry, K::MonthSignIn)) {
        return MonthSignInActivity::create(entry);
    }
    if (is(entry, K::Fund)) {
        return GrouthFundActivity::create(entry);
    }
    if (is(entry, K::Charge)) {
        return ChargeActivity::create(entry);
    }
    if (is(entry, K::MonthCard)) {
        return MonthCardActivity::create(entry);
    }
    if (is(entry, K::Notice)) {
        return NoticeActivity::create(entry);
    }
    return ListActivity::create(entry);
}

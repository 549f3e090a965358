/*
 * Keeps one list of entries per tab and shows the chosen one as pages of cells. InitData fills and
 * sorts the lists from the player model, and RefreshList turns one tab's list into cells. A tap
 * leads back from the cell's position to the entry at the same place in m_lists, so cells and list
 * have to stay in the same order; that is why a model change runs both steps again. m_curTab stays
 * 0 until a tab is refreshed, and the tabs are built only after the entry animation.
 */
#include "app/layers/MainMenuUI/BackpackDlg.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/PagedGridView.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

#include <algorithm>

namespace {

using Entry = BackpackDlg::Entry;

/// The tab captions (text keys) and the icon names of each tab.
constexpr const char* kTabText[BackpackDlg::kTabCount] = {"bag001", "bag002", "bag003", "bag004",
                                                          "bag005"};
constexpr float kSlide = 490;
constexpr const char* kArrowOn = "UI/backpack/jiantou2_icon.png";
constexpr const char* kArrowOff = "UI/backpack/jiantou1_icon.png";

std::string tabIcon(int tab, bool high) {
    return "UI/backpack/tab" + std::to_string(tab) + (high ? "_2" : "_1") + ".png";
}

UserDataManager& model() {
    return *UserDataManager::GetInstance();
}

}  // namespace

engine::Ptr<BackpackDlg> BackpackDlg::create() {
    return engine::make<BackpackDlg>();
}

BackpackDlg::BackpackDlg() : BaseDlg(255, true) {
    setName("BackpackDlg");
    m_uiId = td::UIModule::Pack;
    InitData();
    InitUI();
}

// Quality 3, star 2 and level 15 give 3000 + 200 + 15 = 3215, so that weapon comes before one of
// quality 3, star 1 and level 80 with 3180.
int BackpackDlg::WeaponSortKey(const Entry& weapon) {
    return weapon.quality * 1000 + weapon.star * 100 + weapon.level;
}

// Starts from empty lists, so it can run again without doubling entries. It touches no cell: a
// caller that has a tab on screen must refresh it too, or a cell's position would no longer match
// its entry.
void BackpackDlg::InitData() {
    for (auto& list : m_lists) {
        list.clear();
    }
    for (const auto& [id, item] : model().GetAllItem()) {
        const int bag = item.bag_type.value_or(0);
        // For these items the bag type is also the tab number. An item without a bag type counts
        // as 0 and is left out, as is one whose count is 0; slots 3 and 5 are filled from weapons
        // and gems below.
        if (item.num > 0 && (bag == 1 || bag == 2 || bag == 4)) {
            m_lists[static_cast<std::size_t>(bag)].push_back(
                {id, item.num, item.quality.value_or(0), item.bNew});
        }
    }
    auto& weapons = m_lists[static_cast<std::size_t>(BackPackType::Weapon)];
    for (const auto& [uid, weapon] : model().GetWeaponData()) {
        if (weapon.hero_id == 0) {
            Entry entry;
            entry.itemId = weapon.weaponId;
            entry.num = 1;
            entry.quality = weapon.weaponInfo.quality.value_or(0);
            entry.weaponUid = uid;
            entry.star = weapon.star;
            entry.level = weapon.level;
            weapons.push_back(entry);
        }
    }
    auto& gems = m_lists[static_cast<std::size_t>(BackPackType::Gem)];
    for (const IdleGemEntry& gem : model().GetIdleGems(std::nullopt)) {
        gems.push_back({gem.itemId, gem.num, gem.quality.value_or(0), false});
    }
    // Slot 0 belongs to no tab and stays empty, which SetItemSelect relies on.
    for (std::size_t tab = 1; tab <= kTabCount; ++tab) {
        auto& list = m_lists[tab];
        if (tab == static_cast<std::size_t>(BackPackType::Weapon)) {
            std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
                return WeaponSortKey(a) > WeaponSortKey(b);
            });
        } else {
            std::stable_sort(list.begin(), list.end(),
                             [](const Entry& a, const Entry& b) { return a.quality > b.quality; });
        }
    }
}

const std::vector<Entry>& BackpackDlg::GetList(int tab) const {
    static const std::vector<Entry> none;
    return tab >= 1 && tab <= kTabCount ? m_lists[static_cast<std::size_t>(tab)] : none;
}

bool BackpackDlg::CheckNewItem(int tab) const {
    if (tab == td::toInt(BackPackType::Weapon) || tab == td::toInt(BackPackType::Gem)) {
        return false;
    }
    const auto& list = GetList(tab);
    return std::any_of(list.begin(), list.end(), [](const Entry& e) { return e.bNew; });
}

void BackpackDlg::InitUI() {
    LoadUI("BackpackDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetTitle(g_LM().getBy("a00087"));
    m_bg = td::FindNode(m_uiRoot.get(), "Image_bg");
    m_pageCounter.AddText(td::FindNode(m_uiRoot.get(), "Image_page"));
    m_pageView = PagedGridView::create(kColumns, kRows);
    m_pageView->setContentSize({kCellSize.width * kColumns, kCellSize.height * kRows});
    m_pageView->setTag(kViewTag);
    m_pageView->setName("PageView");
    m_pageView->setTurnThreshold(60);
    // Without Image_bg the page view gets no parent and no arrows, but it still exists, so later
    // calls on m_pageView have an object to work on.
    if (m_bg) {
        const engine::Size& size = m_bg->getContentSize();
        m_pageView->setPosition((size.width - m_pageView->getContentSize().width) / 2,
                                (size.height - m_pageView->getContentSize().height) / 2 + 14);
        m_bg->addChild(m_pageView, 1);
        // The arrows only show whether more pages lie to either side; they take no taps.
        engine::Sprite* arrows[2] = {nullptr, nullptr};
        for (const bool left : {true, false}) {
            auto arrow = engine::Sprite::create(kArrowOff);
            arrow->setName(left ? "Image_left" : "Image_right");
            arrow->setPosition(left ? 34 : size.width - 34, size.height / 2 + 14);
            arrow->setScale(left ? 1 : -1, 1);
            m_bg->addChild(arrow, 2);
            arrows[left ? 0 : 1] = arrow.get();
        }
        m_pageCounter.SetArrows(arrows[0], arrows[1], kArrowOn, kArrowOff);
    }
    // The view counts cells and pages from 0. OnCellTapped takes the index as it comes, while
    // OnPageTurned wants the page counted from 1.
    m_pageView->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        if (name == "clicked") {
            OnCellTapped(index);
        } else if (name == "pageTurned") {
            OnPageTurned(index + 1);
        }
    });
}

engine::Node* BackpackDlg::GetTab(int tab) const {
    return td::FindNode(m_uiRoot.get(), "Tab_" + std::to_string(tab));
}

// The mask goes up before the animation and comes down in the last step of PlayEntry, once the
// tabs exist. Weapon and gem events share OnItemUpdate because either can change a list.
void BackpackDlg::onEnter() {
    BaseDlg::onEnter();
    CreateForgroundMask();
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
    AddCustomEvent(std::string(td::WEAPON_UPDATE), [this](engine::EventCustom&) { OnItemUpdate(); });
    AddCustomEvent(std::string(td::GEM_UPDATE), [this](engine::EventCustom&) { OnItemUpdate(); });
    FeedPagedView(*this, *m_pageView);
    PlayEntry();
}

// Fades the background in while the light image slides down by kSlide and is then hidden. Tabs,
// guide and the removal of the mask wait in one callback at the end. Without the light image a
// plain delay of the same 0.3 seconds takes its place, so the mask is lifted either way.
void BackpackDlg::PlayEntry() {
    if (m_bg) {
        m_bg->setOpacity(0);
        m_bg->runAction(engine::FadeIn::create(0.3f));
    }
    engine::Node* light = td::FindNode(m_uiRoot.get(), "Image_light");
    auto ready = engine::CallFunc::create([this] {
        CreateTabs();
        if (GuideManager::GetInstance()->IsForceGuideOver()) {
            GuideManager::H_StartGuideGroup(kGuideGroup);
        }
        CheckGuide();
        RemoveForgroundMask();
    });
    if (!light) {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), ready));
        return;
    }
    const engine::Vec2 from = light->getPosition();
    light->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.3f, {from.x, from.y - kSlide})),
        engine::Hide::create(), ready));
}

void BackpackDlg::onExit() {
    BaseDlg::onExit();
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Hands the layout's tab widgets to one TabButton, which reports a choice through OnTabChosen. A
// widget absent from the layout is skipped, and with none at all m_tabs stays null.
void BackpackDlg::CreateTabs() {
    std::vector<TabButtonEntry> entries;
    for (int tab = 1; tab <= kTabCount; ++tab) {
        auto* widget = dynamic_cast<engine::ui::Widget*>(GetTab(tab));
        if (!widget) {
            continue;
        }
        TabButtonEntry entry;
        entry.tab = widget;
        entry.callfunc = [this](int index) -> std::optional<bool> { return OnTabChosen(index); };
        entry.text = g_LM().getBy(kTabText[tab - 1]) + " ";  // a gap before the icon
        entry.normalIconFile = tabIcon(tab, false);
        entry.highIconFile = tabIcon(tab, true);
        entry.iconScale = 0.8f;
        entry.normalImageSize = kTabSize;
        entry.highImageSize = kTabHighSize;
        entry.skeleton = AddTabEffect(widget, tab == 1);
        entries.push_back(std::move(entry));
        td::ShowRP(widget, CheckNewItem(tab));
    }
    TabButtonInfo info;
    info.textSize = 22;
    info.normalTextColor = td::LIGHT_BLUE;
    info.highTextColor = td::YELLOW;
    info.textPos = {0.62f, 0.5f};
    info.skeletonInfo = TabEffectAnimations(kTabStartSeconds);
    if (!entries.empty()) {
        m_tabs = TabButton::create(std::move(entries), info);
    }
}

bool BackpackDlg::OnTabChosen(int tab) {
    // A newly chosen tab opens on its first page; OnItemUpdate calls RefreshList directly and so
    // keeps the page.
    m_curPage = 1;
    RefreshList(tab);
    if (tab == td::toInt(BackPackType::Skill)) {
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Pack));
    }
    // This takes the mark off the tab alone; the entries keep their own bNew.
    td::ShowRP(GetTab(tab), false);
    return true;
}

void BackpackDlg::RefreshList(int tab) {
    if (tab < 1 || tab > kTabCount) {
        return;
    }
    m_pageView->RemoveAllCells();
    // Set before any cell is made, because CreateCell reads m_curTab to tell weapons from items.
    m_curTab = tab;
    const auto& list = GetList(tab);
    m_pageCount = m_pageView->PageCountFor(list.size());
    // If page 3 was shown and only 2 pages are left, page 2 is shown. The clamp needs a page count
    // of at least 1.
    m_curPage = std::clamp(m_curPage, 1, m_pageCount);
    UpdatePage();
    std::vector<engine::Ptr<engine::ui::Widget>> cells;
    // Pages are filled up with empty frames: 23 entries on 3 pages make 30 cells, the last 7
    // without an entry.
    const std::size_t total = static_cast<std::size_t>(m_pageCount * PageItemCount);
    for (std::size_t k = 0; k < total; ++k) {
        cells.push_back(CreateCell(k < list.size() ? &list[k] : nullptr));
    }
    m_pageView->SetCells(cells);
    m_pageView->jumpToPage(static_cast<std::size_t>(m_curPage - 1));
    // The view decides which page it landed on, so the counter is written again from its index.
    m_curPage = m_pageView->getCurrentPageIndex() + 1;
    UpdatePage();
}

std::string BackpackDlg::GetPageText() const {
    return m_pageCounter.GetText();
}

void BackpackDlg::UpdatePage() {
    m_pageCounter.Show(m_curPage, m_pageCount);
}

// A null entry gives a bare frame. The pointer is read only while the cell is built and not kept,
// so InitData may rebuild the lists while old cells are still shown.
engine::Ptr<engine::ui::Widget> BackpackDlg::CreateCell(const Entry* entry) const {
    auto cell = engine::ui::Widget::create();
    cell->setContentSize(kCellSize);
    auto content = engine::Node::create();
    content->setTag(kCellTag);
    content->setContentSize(kCellSize);
    cell->addChild(content);
    auto frame = engine::ui::ImageView::create(kCellFrame);
    frame->setName("item_bg");
    frame->setScale9Enabled(true);
    frame->setCapInsets({10, 10, 4, 4});
    frame->setContentSize({kCellSize.width - 10, kCellSize.height - 10});
    td::AddRelaPos(content.get(), frame, 0);
    frame->setScale(0.01f);
    frame->setOpacity(0);
    frame->runAction(engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.f),
                                           engine::FadeIn::create(0.3f)));
    if (!entry) {
        return cell;
    }
    const bool weapon = m_curTab == td::toInt(BackPackType::Weapon);
    engine::Ptr<engine::Sprite> icon = weapon ? td::CreateWeaponIcon(entry->itemId, entry->star)
                                              : td::CreateItemIcon(entry->itemId, true);
    if (icon) {
        icon->setName("icon");
        td::AddRelaPos(content.get(), icon, 1, {0.5f, 0.62f});
    }
    const std::string count = weapon ? "LV." + std::to_string(entry->level)
                                     : "x" + std::to_string(entry->num);
    auto label = td::CreateLabel(count, td::BLUE, 18, td::OL_BLACK, 2);
    label->setName("count");
    td::AddRelaPos(content.get(), label, 2, {0.5f, 0.15f});
    if (!weapon && entry->bNew) {
        td::ShowRP(frame.get(), true);
    }
    return cell;
}

void BackpackDlg::OnPageTurned(int page) {
    if (page == m_curPage) {
        return;
    }
    m_curPage = page;
    UpdatePage();
}

// The index counts from 0 over all pages, while SetItemSelect counts from 1. A tap on an empty
// frame gets here too; SetItemSelect then returns without opening anything.
void BackpackDlg::OnCellTapped(int index) {
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Pack));
    SetItemSelect(index + 1);
    if (engine::ui::Widget* cell = m_pageView->GetItem(static_cast<std::size_t>(index))) {
        if (engine::Node* content = cell->getChildByTag(kCellTag)) {
            td::ShowRP(content->getChildByName("item_bg"), false);
        }
    }
}

void BackpackDlg::SetItemSelect(int k) {
    // With no tab chosen yet this is slot 0, whose empty list makes every position fail the check
    // below.
    auto& list = m_lists[static_cast<std::size_t>(std::clamp(m_curTab, 0, kTabCount))];
    if (k < 1 || k > static_cast<int>(m_pageView->GetItemCount()) ||
        k > static_cast<int>(list.size())) {
        return;
    }
    Entry& entry = list[static_cast<std::size_t>(k - 1)];
    if (m_curTab == td::toInt(BackPackType::Weapon)) {
        engine::Value data = engine::Value::table();
        // The value sent as weaponId is the uid of the owned weapon, since several weapons can
        // share the definition id in itemId.
        data.set("weaponId", entry.weaponUid);
        g_MC().OpenModule(td::UIModule::WeaponUpgrade, data);
        return;
    }
    if (m_curTab != td::toInt(BackPackType::Gem)) {
        // Cleared in both places: the entry serves cells built from the present lists, the model
        // serves the next InitData.
        entry.bNew = false;
        model().SetItemNew(entry.itemId, false);
    }
    engine::Value data = engine::Value::table();
    data.set("itemId", entry.itemId);
    data.set("showType", 1);
    g_MC().OpenModule(td::UIModule::ItemDetail, data);
}

// Before the first tab is chosen only the lists are renewed; the cells follow when a tab is
// opened.
void BackpackDlg::OnItemUpdate() {
    InitData();
    if (m_curTab != 0) {
        RefreshList(m_curTab);
    }
}

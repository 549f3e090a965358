/*
 * Builds a picture-book dialog with four tabs: monsters, hero skills and weapons share one paged
 * grid with a detail panel, while bosses get a view of one model per page with their own panel.
 * The constructor sorts the game tables into lists and prepares the panels; the cells wait until
 * the entry animation has run and the tab buttons exist. Opening a tab stores it as the current
 * tab and rebuilds its pages, and the current tab then decides which list the size, cell and
 * detail methods read. Selecting a cell or turning a page leads to a refresh of the details.
 * Positions and pages count from 1 in the dialog's methods but from 0 in the vectors and the paged
 * views, so each crossing adds or subtracts one.
 */
#include "app/layers/MainMenuUI/TujianDlg.h"

#include "app/info/ActorInfoManager.h"
#include "app/info/PokedexInfoManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/UIUtils.h"
#include "app/widgets/HighlightText.h"
#include "app/widgets/PagedGridView.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using engine::ui::LayoutLoader;

// Language keys of the tab captions, read as kTabText[tab - 1]; their order has to follow the tab
// numbers 1 to 4.
constexpr const char* kTabText[] = {"a00413", "tj00001", "a00118", "a00086"};
constexpr const char* kPedestal = "UI_effect/UI_tujian_01";
constexpr const char* kLaser = "UI_effect/UI_tujian_02";
constexpr const char* kFlame = "skill/EFT_penshe_01";
// MakeCell puts this tag on the node holding a cell's pictures, and setLightVisible finds the
// frame again through it.
constexpr int kContentTag = 11;
// Side of the square that clips the lasers; their positions inside it are shares of this length.
constexpr float kLaserBox = 400;

// Decides which of the two lists a shown monster joins: deputy bosses count as bosses, so they
// appear on the boss pages and not in the grid.
bool isBoss(const MonsterInfo& info) {
    return info.monster_type == td::MonsterType::BOSS ||
           info.monster_type == td::MonsterType::DeputyBoss;
}

// Asked both when a monster's cell is made and when its details are filled, so a cell with a lock
// and a panel of unknown values go together. Skills, weapons and bosses are shown without this
// test.
bool unlocked(int monsterId) {
    return PokedexInfoManager::GetInstance()->IsUnlocked(td::toInt(td::PokedexType::Monster),
                                                         monsterId);
}

// A property the monster lacks reads as 0. That differs from the -1 which RefreshMonsterDetail
// passes on for a monster still locked.
double prop(const MonsterInfo& info, td::Property key) {
    auto it = info.property.find(key);
    return it == info.property.end() ? 0 : it->second.value;
}

// These three monsters get special treatment in MakeCell: they hang higher in the cell, with
// flames on the model and a shadow beneath.
bool isFlyingSaucer(int id) {
    return id == 5400 || id == 5401 || id == 5402;
}

/// A label placed with its top-left corner at (x, y) of `parent`.
engine::Ptr<engine::Label> addLabel(engine::Node* parent, const std::string& text,
                                    engine::Color3B color, float size, float x, float y,
                                    std::optional<engine::Size> box = {}, bool adjust = false) {
    // The anchor at the top left lets callers lay a panel out downwards from its height, and a
    // text of several lines grows down from its y. The label is returned so that callers can name
    // it or measure its width.
    auto label = td::CreateLabel(text, color, size, std::nullopt, 1, box, adjust);
    label->setAnchorPoint({0, 1});
    label->setPosition(x, y);
    parent->addChild(label, 2);
    return label;
}

/// The kind line of a skill: "active" with its cooldown for the magic types, else "passive".
void addKindLine(engine::Node* parent, const SkillInfo& skill, std::optional<double> cd, float x,
                 float y) {
    // Only these two types show a cooldown. A missing one is written as 0, so the line then reads
    // "CD:0s".
    const bool magic =
        skill.type == td::SkillType::FixedMagic || skill.type == td::SkillType::RandomMagic;
    auto kind = addLabel(parent, g_LM().getBy(magic ? "a00072" : "a00071"), td::WHITE, 16, x, y);
    kind->setName("Text_kind");
    if (magic) {
        std::ostringstream text;
        text << "CD:" << cd.value_or(0) << "s";
        // The cooldown starts 12 units after the measured end of the kind text, so the gap holds
        // whatever length the translated word has.
        auto label = addLabel(parent, text.str(), td::WHITE, 16,
                              x + kind->getContentSize().width + 12, y);
        label->setName("Text_cd");
    }
}

// Centred across the parent at order 1, beneath the labels, which are added at order 2.
engine::Ptr<engine::Sprite> divider(engine::Node* parent, float y) {
    auto line = engine::Sprite::create("UI/common/fengexian2.png");
    line->setPosition(parent->getContentSize().width / 2, y);
    parent->addChild(line, 1);
    return line;
}

}  // namespace

engine::Ptr<TujianDlg> TujianDlg::create() {
    return engine::make<TujianDlg>();
}

// Fills the lists and builds the panels, but no grid cell or boss page yet; those come with the
// first tab, after onEnter.
TujianDlg::TujianDlg() : BaseDlg(255, true) {
    setName("TujianDlg");
    m_uiId = td::UIModule::Pokedex;
    InitData();
    InitUI();
}

// Weapons and hero skills are kept as ids and looked up again when drawn, while monsters are kept
// as pointers into the dialog's own table.
void TujianDlg::InitData() {
    UseMonsters(ActorInfoManager::GetInstance()->GetMonsterInfos());
    // Hero skills and weapons: ascending quality, then ascending id.
    auto byQuality = [](std::vector<std::pair<int, int>>& keyed, std::vector<int>& into) {
        // Pairs compare by quality first and by id on a tie: (2, 7), (1, 9), (2, 3) become the ids
        // 9, 3, 7. An entry without a quality was keyed with 0 and so comes before those of
        // quality 1.
        std::sort(keyed.begin(), keyed.end());
        into.clear();
        for (const auto& [quality, id] : keyed) {
            into.push_back(id);
        }
    };
    std::vector<std::pair<int, int>> skills;
    for (const auto& [id, info] : SkillInfoManager::GetInstance()->GetHeroSkillInfo()) {
        skills.emplace_back(info.quality.value_or(0), id);
    }
    byQuality(skills, m_skills);
    std::vector<std::pair<int, int>> weapons;
    for (const auto& [id, info] : StrongInfoManager::GetInstance()->GetWeaponInfo()) {
        weapons.emplace_back(info.quality.value_or(0), id);
    }
    byQuality(weapons, m_weapons);
}

// Takes the table by value and keeps it, because m_monsters and m_bosses point at its entries.
// Replacing the table makes the old pointers invalid, so both lists are emptied and refilled in
// the same call; pages already on screen are not rebuilt by it.
void TujianDlg::UseMonsters(std::map<int, MonsterInfo> table) {
    m_monsterTable = std::move(table);
    m_monsters.clear();
    m_bosses.clear();
    for (const auto& [id, info] : m_monsterTable) {  // ascending id
        // Only a show value of exactly 1 lists the monster; a missing value counts as 0 and hides
        // it.
        if (info.show.value_or(0) != 1) {
            continue;
        }
        (isBoss(info) ? m_bosses : m_monsters).push_back(&info);
    }
}

// Looks the panels up by name and keeps the pointers. Several may be null if the layout lacks
// them, which is why the later methods test a panel before using it.
void TujianDlg::InitUI() {
    LoadUI("TuJianDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetTitle(g_LM().getBy("a00028"));
    m_gridPanel = LayoutLoader::find(*m_uiRoot, "Panel_grid");
    m_bossPanel = LayoutLoader::find(*m_uiRoot, "Panel_boss");
    m_detail = LayoutLoader::find(*m_uiRoot, "Panel_detail");
    m_bossDetail = LayoutLoader::find(*m_uiRoot, "Panel_boss_detail");
    m_bossSkills = LayoutLoader::find<engine::ui::ScrollView>(*m_uiRoot, "ScrollView_skill");
    m_props = LayoutLoader::find(*m_uiRoot, "Panel_props");
    if (m_bossPanel) {
        // Hidden until UpdatePanels opens the boss tab, so the entry animation does not show both
        // panels at once.
        m_bossPanel->setVisible(false);
    }
    m_gridCounter.AddText(LayoutLoader::find(*m_uiRoot, "Image_page"));
    // The arrows are sprites in the places the layout marks; they take no taps.
    auto arrow = [this](const char* name, const char* file) -> engine::Sprite* {
        // Swaps a layout marker for a sprite of the same name, place and scale. Without the marker
        // or its parent it returns null, and that null is what the page counter is given.
        engine::Node* mark = LayoutLoader::find(*m_uiRoot, name);
        if (!mark || !mark->getParent()) {
            return nullptr;
        }
        auto sprite = engine::Sprite::create(file);
        sprite->setName(name);
        sprite->setPosition(mark->getPosition());
        sprite->setScale(mark->getScaleX(), mark->getScaleY());
        // The parent is fetched before the marker is detached, since afterwards the marker can no
        // longer lead to it; position and scale were copied above for the same reason.
        engine::Node* parent = mark->getParent();
        mark->removeFromParent();
        parent->addChild(sprite, 4);
        return sprite.get();
    };
    engine::Sprite* left = arrow("Image_left", kGridArrowOff);
    engine::Sprite* right = arrow("Image_right", kGridArrowOff);
    m_gridCounter.SetArrows(left, right, kGridArrowOn, kGridArrowOff);
    engine::Sprite* bossLeft = arrow("Image_boss_left", kBossArrowOff);
    engine::Sprite* bossRight = arrow("Image_boss_right", kBossArrowOff);
    m_bossCounter.SetArrows(bossLeft, bossRight, kBossArrowOn, kBossArrowOff);
    // The pedestal behind the boss and the lasers over it, the lasers kept inside a square.
    if (engine::Node* stage = LayoutLoader::find(*m_uiRoot, "Panel_stage")) {
        td::UIEffectOptions loop;
        loop.loop = true;
        loop.zorder = 0;
        m_pedestal = td::CreateUIEffect(stage, kPedestal, loop);
        auto clip = engine::ui::Layout::create();
        clip->setName("Panel_lasers");
        clip->setClippingEnabled(true);
        clip->setContentSize({kLaserBox, kLaserBox});
        // Half of what the stage has left over on each axis centres the square: a stage 600 wide
        // places it at x = 100.
        clip->setPosition((stage->getContentSize().width - kLaserBox) / 2,
                          (stage->getContentSize().height - kLaserBox) / 2);
        stage->addChild(clip, 3);
        for (int i = 0; i < 3; ++i) {
            td::UIEffectOptions once;
            once.ani = "animation";
            once.loop = false;
            // The three lasers stand at x = 100, 200 and 300 in the square of 400, at half its
            // height.
            once.pos = engine::Vec2{kLaserBox * (0.25f + 0.25f * static_cast<float>(i)), kLaserBox / 2};
            if (auto laser = td::CreateSpine(kLaser)) {
                laser->setPosition(*once.pos);
                clip->addChild(laser, 1);
                // Kept so that UpdatePanels can replay them each time the boss tab opens; a laser
                // whose skeleton could not be made is left out.
                m_lasers.push_back(laser);
            }
        }
    }
    m_grid = PagedGridView::create(PageColumn, PageRow);
    m_grid->setName("PageView");
    // Sized from the cell and the page's columns and rows, so that one page of cells fills the
    // view exactly.
    m_grid->setContentSize({kCellSize.width * PageColumn, kCellSize.height * PageRow});
    m_grid->setTurnThreshold(60);
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Panel_view")) {
        place->addChild(m_grid, 1);
    }
    // The view reports indices from 0, and the added one turns them into the positions and pages
    // the dialog works with. A click on the first cell arrives as 0 and selects position 1.
    m_grid->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        if (name == "clicked") {
            setItemSelect(index + 1);
        } else if (name == "pageTurned") {
            OnGridPage(index + 1);
        }
    });
    // With one column and one row each cell is a page, so the page number is also the boss's
    // position in m_bosses.
    m_bossView = PagedGridView::create(1, 1);
    m_bossView->setName("BossView");
    m_bossView->setTurnThreshold(60);
    if (engine::Node* place = LayoutLoader::find(*m_uiRoot, "Panel_boss_view")) {
        m_bossView->setContentSize(place->getContentSize());
        place->addChild(m_bossView, 2);
    }
    m_bossView->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        if (name == "pageTurned") {
            OnBossPage(index + 1);
        }
    });
    if (engine::Node* caption = LayoutLoader::find(*m_uiRoot, "Text_skill_caption")) {
        td::SetText(m_uiRoot.get(), "Text_skill_caption", g_LM().getBy("a00118") + ":");
        (void)caption;
    }
}

// The mask goes up before the animation starts and comes down in the last callback of PlayEntry.
// The touch handlers are attached meanwhile, although the grids are still empty.
void TujianDlg::onEnter() {
    BaseDlg::onEnter();
    CreateForgroundMask();
    AddEvents(*m_grid);
    AddEvents(*m_bossView);
    PlayEntry();
}

void TujianDlg::AddEvents(PagedGridView& view) {
    // Each view takes only touches that begin inside it while shown; the hidden panel's view
    // claims nothing.
    FeedPagedView(*this, view);
}

// Drops the light into place and then creates the tabs, fades the background in and removes the
// mask. All three hang on the one callback, so both branches must run it; otherwise the dialog
// would stay masked and without tabs.
void TujianDlg::PlayEntry() {
    engine::Node* light = LayoutLoader::find(*m_uiRoot, "Image_light");
    auto ready = engine::CallFunc::create([this] {
        CreateTabs();
        if (engine::Node* list = LayoutLoader::find(*m_uiRoot, "Image_bg")) {
            list->setOpacity(0);
            list->runAction(engine::FadeIn::create(0.2f));
        }
        RemoveForgroundMask();
    });
    if (!light) {
        // Without a light the dialog itself waits the same 0.4 seconds, so the content appears at
        // the same moment either way.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.4f), ready));
        return;
    }
    // The layout's place is remembered before the light is lifted by 300, as it is the target of
    // the fall.
    const engine::Vec2 at = light->getPosition();
    light->setPosition(at.x, at.y + 300);
    light->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveTo::create(0.4f, at)), ready));
}

void TujianDlg::onExit() {
    BaseDlg::onExit();
    // Frames are dropped before textures, so that a texture which only an unused frame still
    // refers to can go in the same pass.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Gathers the tab widgets the layout has and hands them to one TabButton, whose callback leads to
// UpdatePanels. A missing widget is skipped, and with none at all no TabButton is made.
void TujianDlg::CreateTabs() {
    std::vector<TabButtonEntry> entries;
    for (int tab = 1; tab <= 4; ++tab) {
        auto* widget =
            dynamic_cast<engine::ui::Widget*>(LayoutLoader::find(*m_uiRoot, "Tab_" + std::to_string(tab)));
        if (!widget) {
            continue;
        }
        TabButtonEntry entry;
        entry.tab = widget;
        // Answers true whatever the tab, as none of the four has a condition for opening.
        entry.callfunc = [this](int index) -> std::optional<bool> {
            UpdatePanels(index);
            return true;
        };
        entry.text = g_LM().getBy(kTabText[tab - 1]);
        entry.normalImageSize = engine::Size{162, 74};
        entry.highImageSize = engine::Size{210, 74};
        entry.skeleton = AddTabEffect(widget, tab == 1);
        entries.push_back(std::move(entry));
    }
    TabButtonInfo info;
    info.textSize = 24;
    info.normalTextColor = td::LIGHT_BLUE;
    info.highTextColor = td::YELLOW;
    info.skeletonInfo = TabEffectAnimations(0.5f);
    if (!entries.empty()) {
        m_tabs = TabButton::create(std::move(entries), info);
    }
}

// Opens a tab from its start: it shows the right panel, resets page and selection to 1 and
// rebuilds the content. Coming back to a tab therefore does not restore the earlier page or
// selection.
void TujianDlg::UpdatePanels(int tab) {
    const bool boss = tab == Boss;
    if (m_gridPanel) {
        m_gridPanel->setVisible(!boss);
    }
    if (m_bossPanel) {
        m_bossPanel->setVisible(boss);
    }
    if (boss) {
        if (m_pedestal) {
            // The pedestal fades in over one second and the lasers play once, on each opening of
            // the boss tab and not on a turn of its pages.
            m_pedestal->setOpacity(0);
            m_pedestal->runAction(engine::FadeIn::create(1.f));
        }
        for (const auto& laser : m_lasers) {
            if (auto* spine = dynamic_cast<engine::SkeletonNode*>(laser.get())) {
                spine->playAnimation("animation", false);
            }
        }
    }
    // Set before RefreshPageView, because ListSize, MakeCell and RefreshDetailUI all choose their
    // list by m_curTab. The page is reset here too, as the arrows are drawn from m_lastPage.
    m_curTab = tab;
    m_lastPage = 1;
    m_selected = 1;
    RefreshPageView(tab);
}

// Length of the list behind the grid. The boss tab gives 0, since its pages do not use the grid;
// setItemSelect then refuses every position while that tab is open.
std::size_t TujianDlg::ListSize() const {
    switch (m_curTab) {
        case Monster: return m_monsters.size();
        case Skill: return m_skills.size();
        case Weapon: return m_weapons.size();
        default: return 0;
    }
}

// Rebuilds the pages of a tab from nothing. The boss branch makes a page for every boss at once
// and returns early; the rest of the method serves the grid.
void TujianDlg::RefreshPageView(int tab) {
    if (tab == Boss) {
        m_bossView->RemoveAllCells();
        std::vector<engine::Ptr<engine::ui::Widget>> pages;
        for (const MonsterInfo* info : m_bosses) {
            auto page = engine::ui::Widget::create();
            page->setContentSize(m_bossView->getContentSize());
            // A boss whose model cannot be made still gets an empty page, which keeps page numbers
            // and positions in m_bosses in step.
            if (auto model = td::CreateSpine(info->image)) {
                model->playAnimation("stand", true);
                model->setScale(0.6f * static_cast<float>(info->scale.value_or(1)));
                model->setPosition(page->getContentSize().width / 2, page->getContentSize().height * 0.2f);
                page->addChild(model);
            }
            pages.push_back(page);
        }
        if (!pages.empty()) {
            m_bossView->SetCells(pages);
            m_bossView->jumpToPage(0);
        }
        // Called directly so that the counter and the details are refreshed even with no boss to
        // show; RefreshBossDetailUI then hides its panel.
        OnBossPage(1);
        return;
    }
    m_grid->RemoveAllCells();
    m_cells.clear();
    // The remembered cell belongs to the content just discarded. Left in place, the next
    // setItemSelect would try to unlight it.
    m_selectedCell = nullptr;
    m_builtPages = 0;
    // Both page counts have to be set before CreateItems, which limits its work by their
    // difference.
    m_pageCount = PagesFor(ListSize());
    // The monster grid, whose cells hold animated models, starts with two pages and LoadItems adds
    // the rest one by one. Skills and weapons are built completely.
    CreateItems(tab == Monster ? 2 : m_pageCount);
    if (!m_grid->getPages().empty()) {
        m_grid->jumpToPage(0);
    }
    // With an empty list setItemSelect refuses position 1, and m_selected stays 0 to say that
    // nothing is selected.
    m_selected = 0;
    setItemSelect(1);
    UpdateGridArrows();
}

// Appends up to pageCount pages to those already built and lays the whole grid out again, reusing
// the existing cells.
void TujianDlg::CreateItems(int pageCount) {
    // Capped by the pages still to build: with 5 pages, 4 of them built, a request for 2 adds 1.
    // The clamp needs m_builtPages to stay at or below m_pageCount, which this cap ensures.
    const int add = std::clamp(pageCount, 0, m_pageCount - m_builtPages);
    if (add <= 0) {
        return;
    }
    for (const auto& cell : m_cells) {
        cell->removeFromParent();  // SetCells lays every cell out again
    }
    const int first = m_builtPages * PageItemCount;
    // Runs over whole pages, so k may pass the end of the list; MakeCell answers such positions
    // with a grey empty frame, and the last page is still full.
    for (int k = first + 1; k <= first + add * PageItemCount; ++k) {
        m_cells.push_back(MakeCell(k));
    }
    m_builtPages += add;
    m_grid->SetCells(m_cells);
}

// Runs after each accepted page turn, in either direction, and adds one more monster page until
// all are built. Two pages exist at the start, so turning to page 2 builds page 3 ahead of need.
void TujianDlg::LoadItems() {
    if (m_curTab != Monster || m_builtPages >= m_pageCount) {
        return;
    }
    CreateItems(1);
    // CreateItems has laid the cells out anew, so the view is put back on the page being looked
    // at. This relies on OnGridPage having stored the new page first.
    m_grid->jumpToPage(static_cast<std::size_t>(m_lastPage - 1));
}

// Makes the cell of position k for the current tab. It returns a cell in every case, if need be
// only a frame, because the place of a cell in m_cells has to equal its position in the list.
engine::Ptr<engine::ui::Widget> TujianDlg::MakeCell(int k) const {
    auto cell = engine::ui::Widget::create();
    cell->setContentSize(kCellSize);
    auto content = engine::Node::create();
    content->setTag(kContentTag);
    content->setContentSize(kCellSize);
    cell->addChild(content);
    auto frame = engine::ui::ImageView::create(kFrame);
    frame->setName("item_bg");
    td::AddRelaPos(content.get(), frame, 0);
    const std::size_t index = static_cast<std::size_t>(k - 1);
    auto grey = [&] { frame->setColor({110, 110, 110}); };
    // Filler after the last entry. The test also guards the indexing below, and with no list for
    // the grid it would catch every position.
    if (index >= ListSize()) {
        grey();
        return cell;
    }
    if (m_curTab == Monster) {
        const MonsterInfo& info = *m_monsters[index];
        if (!unlocked(info.id)) {
            grey();
            td::AddRelaPos(content.get(), engine::Sprite::create(kLock), 1, {0.5f, 0.55f});
            return cell;
        }
        const bool saucer = isFlyingSaucer(info.id);
        if (auto model = td::CreateSpine(info.image)) {
            model->setName("model");
            model->playAnimation("stand", true);
            model->setScale(0.4f * static_cast<float>(info.scale.value_or(1)));
            // Other models stand at a fifth of the cell's height, while a saucer floats at 0.55
            // with its shadow left at that same fifth.
            td::AddRelaPos(content.get(), model, 2, {0.5f, saucer ? 0.55f : 0.2f});
            if (saucer) {
                for (const char* bone : {"bone_eft", "bone_eft1"}) {
                    td::UIEffectOptions loop;
                    loop.loop = true;
                    // The flames are children of the model, so they move and scale along with it.
                    if (auto flame = td::CreateUIEffect(model.get(), kFlame, loop)) {
                        flame->setName(bone);
                    }
                }
                engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kShadowSheet);
                auto shadow = engine::Sprite::create(kShadow);
                shadow->setName("shadow");
                shadow->setScale(1.5f);
                td::AddRelaPos(content.get(), shadow, 1, {0.5f, 0.2f});
            }
        }
        return cell;
    }
    // Only skills and weapons get this far: monsters have returned above, and any other tab has
    // list size 0 and ended as filler.
    const bool skill = m_curTab == Skill;
    const int id = skill ? m_skills[index] : m_weapons[index];
    engine::Ptr<engine::Sprite> icon;
    if (skill) {
        const HeroSkillInfo* info = SkillInfoManager::GetInstance()->GetHeroSkillInfo(id);
        // One number serves as both quality and star of the icon, 1 when the skill has no record
        // or no quality.
        const int quality = info ? info->quality.value_or(1) : 1;
        icon = td::CreateSkillIcon(id, quality, quality);
    } else {
        const std::optional<WeaponInfo> info = StrongInfoManager::GetInstance()->GetWeaponInfo(id);
        icon = td::CreateWeaponIcon(id, info ? info->quality.value_or(1) : 1);
    }
    if (icon) {
        icon->setName("icon");
        icon->setScale(0.6f);
        td::AddRelaPos(content.get(), icon, 1, {0.5f, 0.6f});
    }
    return cell;
}

// Returns null for positions outside the cells built so far, which on the monster tab may be fewer
// than the list; setLightVisible accepts that null.
engine::ui::Widget* TujianDlg::GetCell(int k) const {
    return k >= 1 && static_cast<std::size_t>(k) <= m_cells.size() ? m_cells[static_cast<std::size_t>(k - 1)].get()
                                                                  : nullptr;
}

void TujianDlg::setLightVisible(engine::ui::Widget* cell, bool on) const {
    if (!cell) {
        return;
    }
    if (engine::Node* content = cell->getChildByTag(kContentTag)) {
        if (auto* frame = dynamic_cast<engine::ui::ImageView*>(content->getChildByName("item_bg"))) {
            frame->loadTexture(on ? kFrameSelected : kFrame);
        }
    }
}

// Moves the highlight and refreshes the details. A tap on a filler cell lies beyond ListSize and
// changes nothing.
void TujianDlg::setItemSelect(int k) {
    if (k < 1 || static_cast<std::size_t>(k) > ListSize()) {
        return;
    }
    // The old cell is unlit before the new one is lit, so choosing the selected cell again leaves
    // it lit.
    setLightVisible(m_selectedCell, false);
    m_selectedCell = GetCell(k);
    setLightVisible(m_selectedCell, true);
    m_selected = k;
    RefreshDetailUI(k);
}

// A turn that ends on the same page is ignored, which keeps the player's selection and also makes
// a repeated report after LoadItems' jump harmless.
void TujianDlg::OnGridPage(int p) {
    if (p == m_lastPage) {
        return;
    }
    // Selects the first entry of the new page: if a page held 10 cells, page 3 would select
    // position 21.
    setItemSelect((p - 1) * PageItemCount + 1);
    // Stored before the two calls below, since both read it: one for the counter, the other for
    // the page to jump back to.
    m_lastPage = p;
    UpdateGridArrows();
    LoadItems();
}

std::string TujianDlg::GetPageText() const {
    return m_gridCounter.GetText();
}

void TujianDlg::UpdateGridArrows() {
    // Counts all pages of the list and not just those built, so the total does not grow while
    // monster pages are being added.
    m_gridCounter.Show(m_lastPage, m_pageCount);
}

void TujianDlg::OnBossPage(int p) {
    m_bossCounter.Show(p, static_cast<int>(m_bosses.size()));
    RefreshBossDetailUI(p);
}

// Joins the names of the skills worth listing: empty ids, ids without a record and normal attacks
// are left out. Skills A, a normal B and C give "A, C"; if nothing remains, a fixed text takes
// their place.
std::string TujianDlg::GetSkillStr(const td::IdList& skillIds) {
    std::string line;
    for (const std::optional<int>& id : skillIds) {
        const std::optional<SkillInfo> skill =
            id ? SkillInfoManager::GetInstance()->GetInfo(*id) : std::nullopt;
        if (skill && skill->type != td::SkillType::Normal) {
            line += (line.empty() ? "" : ", ") + skill->name;
        }
    }
    return line.empty() ? g_LM().getBy("bag007") : line;
}

// Bosses are absent here because OnBossPage fills their panel directly.
void TujianDlg::RefreshDetailUI(int k) {
    switch (m_curTab) {
        case Monster: RefreshMonsterDetail(k); break;
        case Skill: RefreshSkillDetail(k); break;
        case Weapon: RefreshWeaponDetail(k); break;
        default: break;
    }
}

// Starts from placeholder texts and replaces them only if the monster is unlocked. A locked one
// thus keeps the same layout, without name, values or career badge.
void TujianDlg::RefreshMonsterDetail(int k) {
    if (!m_detail) {
        return;
    }
    m_detail->removeAllChildren();
    const std::string unknown = g_LM().getBy("bag008");
    std::string name = unknown, desc = unknown, skills = unknown;
    // The -1 stands for "not known" and is passed to GetPropertyStr as it is. The order attack,
    // HP, defence, attack speed has to match the numbers i + 1 given there, and the boss panel
    // uses the same order.
    double grades[4] = {-1, -1, -1, -1};
    const float w = m_detail->getContentSize().width;
    const float h = m_detail->getContentSize().height;
    const std::size_t index = static_cast<std::size_t>(k - 1);
    if (index < m_monsters.size() && unlocked(m_monsters[index]->id)) {
        const MonsterInfo& info = *m_monsters[index];
        if (auto badge = td::CreateCareerIcon(info.career)) {
            badge->setName("career");
            badge->setScale(0.6f);
            badge->setPosition(w - 24, h - 24);
            m_detail->addChild(badge, 3);
        }
        name = info.name;
        desc = info.desc;
        skills = GetSkillStr(info.skill);
        grades[0] = prop(info, td::Property::Atk);
        grades[1] = prop(info, td::Property::HP);
        grades[2] = prop(info, td::Property::Def);
        grades[3] = prop(info, td::Property::AtkSp);
    }
    addLabel(m_detail, name, td::YELLOW, 22, 10, h - 10, engine::Size{180, 50}, true)->setName("Text_name");
    addLabel(m_detail, desc, td::DARK_BLUE, 16, 10, h - 64, engine::Size{230, 150})->setName("Text_desc");
    for (int i = 0; i < 4; ++i) {
        auto grade = td::GetPropertyStr(i + 1, grades[i]);
        grade->setName("Grade_" + std::to_string(i + 1));
        grade->setAnchorPoint({0, 0.5f});
        // Two columns by remainder, two rows by whole division: i = 3 lands at x = 110, y = h -
        // 266.
        grade->setPosition(10 + static_cast<float>(i % 2) * 100, h - 236 - static_cast<float>(i / 2) * 30);
        m_detail->addChild(grade, 2);
    }
    divider(m_detail, h - 300);
    auto caption = addLabel(m_detail, g_LM().getBy("a00118") + ":", td::BLUE, 16, 10, h - 314);
    // Begins 4 units after the end of the caption, whose width depends on the language.
    addLabel(m_detail, skills, td::WHITE, 16, 14 + caption->getContentSize().width, h - 314,
             engine::Size{140, 80})->setName("Text_skills");
}

// Shows a hero skill at its highest star. The panel is emptied first, so a skill that cannot be
// found leaves it blank instead of showing the previous one.
void TujianDlg::RefreshSkillDetail(int k) {
    if (!m_detail) {
        return;
    }
    m_detail->removeAllChildren();
    const std::size_t index = static_cast<std::size_t>(k - 1);
    if (index >= m_skills.size()) {
        return;
    }
    const int id = m_skills[index];
    const HeroSkillInfo* hero = SkillInfoManager::GetInstance()->GetHeroSkillInfo(id);
    const int quality = hero ? hero->quality.value_or(1) : 1;
    korvat::SkillProto proto;
    proto.set_skill_id(id);
    // The star is set to the quality, so the data made from this record describes the skill at its
    // top.
    proto.set_star(quality);
    const std::optional<SkillData> data =
        SkillInfoManager::GetInstance()->MakeSkillData(proto, true, nullptr);
    if (!data) {
        return;  // no skill record: the frame alone
    }
    const SkillInfo& skill = data->skillInfo;
    const float h = m_detail->getContentSize().height;
    addLabel(m_detail, skill.name, td::YELLOW, 22, 10, h - 10, std::nullopt, true)->setName("Text_name");
    addKindLine(m_detail, skill, skill.cd, 10, h - 46);
    divider(m_detail, h - 80);
    std::string marked = skill.desc;
    if (hero && !hero->variable.empty()) {
        const std::size_t star =
            static_cast<std::size_t>(std::clamp(data->star, 1, std::max(1, quality)));
        if (star <= hero->variable.size()) {
            marked = FillPlaceholders(skill.desc, hero->variable[star - 1]);
        }
    }
    HighlightStyle style;
    style.size = 16;
    style.box = engine::Size{215, 130};
    auto text = HighlightText(marked, style);
    text->setName("RichText_desc");
    text->formatText();  // as tall as its lines, so that it hangs from the top
    text->setAnchorPoint({0, 1});
    text->setPosition(10, h - 96);
    m_detail->addChild(text, 2);
}

// Builds the panel from the top down: name and text, up to four properties, then the granted skill
// if there is one. Each part that lacks data is left out without moving the others, as all heights
// are fixed from h.
void TujianDlg::RefreshWeaponDetail(int k) {
    if (!m_detail) {
        return;
    }
    m_detail->removeAllChildren();
    const std::size_t index = static_cast<std::size_t>(k - 1);
    if (index >= m_weapons.size()) {
        return;
    }
    const std::optional<WeaponInfo> info =
        StrongInfoManager::GetInstance()->GetWeaponInfo(m_weapons[index]);
    if (!info) {
        return;  // no weapon record: the frame alone
    }
    const float w = m_detail->getContentSize().width;
    const float h = m_detail->getContentSize().height;
    addLabel(m_detail, info->name, td::YELLOW, 22, 10, h - 10, std::nullopt, true)->setName("Text_name");
    if (auto badge = td::CreateCareerIcon(info->career)) {
        badge->setName("career");
        badge->setScale(0.6f);
        badge->setPosition(w - 24, h - 24);
        m_detail->addChild(badge, 3);
    }
    addLabel(m_detail, info->desc, td::DARK_BLUE, 16, 10, h - 46, engine::Size{215, 115})->setName("Text_desc");
    divider(m_detail, h - 168);
    const int quality = info->quality.value_or(1);
    WeaponData top;
    top.weaponId = info->id;
    // The weapon is shown at five levels per point of quality and with as many stars: quality 4
    // gives level 20 and 4 stars.
    top.level = quality * 5;
    top.star = quality;
    const std::optional<WeaponData> made = StrongInfoManager::GetInstance()->MakeWeaponData(top);
    int slot = 0;
    if (made) {
        for (const auto& [key, value] : made->property) {
            if (slot >= 4) {
                break;  // the panel has four places
            }
            auto [name, amount] = td::GetWeaponPropLabel(key, value);
            // Same scheme of two columns as for monsters: slot 3 lands at x = 125, y = h - 216.
            const float x = 10 + static_cast<float>(slot % 2) * 115;
            const float y = h - 190 - static_cast<float>(slot / 2) * 26;
            name->setAnchorPoint({0, 0.5f});
            name->setPosition(x, y);
            name->setName("Prop_" + std::to_string(slot + 1));
            m_detail->addChild(name, 2);
            amount->setAnchorPoint({0, 0.5f});
            // The content size ignores scaling, so it is multiplied by the scale: a name 60 wide
            // at scale 0.8 from x = 10 puts the value at 63.
            amount->setPosition(x + name->getContentSize().width * name->getScaleX() + 5, y);
            amount->setName("Value_" + std::to_string(slot + 1));
            m_detail->addChild(amount, 2);
            ++slot;
        }
    }
    const std::optional<SkillInfo> skill =
        info->skill ? SkillInfoManager::GetInstance()->GetInfo(*info->skill) : std::nullopt;
    // A weapon without a skill, or with an unknown one, ends here with the lower part of the panel
    // empty.
    if (!skill) {
        return;
    }
    divider(m_detail, h - 252);
    addLabel(m_detail, g_LM().getBy("a00118") + ":", td::BLUE, 16, 10, h - 262)->setName("Text_skill_caption");
    // Without an icon the space stays free, since name and kind line start at x = 64 in either
    // case.
    if (!skill->icon.empty()) {
        auto icon = engine::Sprite::create(skill->icon + ".png");
        icon->setName("skill_icon");
        icon->setScale(0.5f);
        icon->setPosition(34, h - 306);
        m_detail->addChild(icon, 2);
    }
    addLabel(m_detail, skill->name, td::YELLOW, 16, 64, h - 288)->setName("Text_skill_name");
    addKindLine(m_detail, *skill, skill->cd, 64, h - 310);
    // A skill with star values shows those of its first star, as a weapon grants it (the weapon
    // dialog does the same), rather than its raw placeholders.
    const HeroSkillInfo* stars = SkillInfoManager::GetInstance()->GetHeroSkillInfo(*info->skill);
    // The emptiness test also guards front() below; a skill without star values is shown with its
    // plain text.
    if (!stars || stars->variable.empty()) {
        addLabel(m_detail, skill->desc, td::DARK_BLUE, 16, 10, h - 336, engine::Size{215, 120})
            ->setName("Text_skill_desc");
        return;
    }
    HighlightStyle style;
    style.normal = td::DARK_BLUE;
    style.size = 16;
    style.box = engine::Size{215, 120};
    auto text = HighlightText(FillPlaceholders(skill->desc, stars->variable.front()), style);
    text->setName("Text_skill_desc");
    text->formatText();  // as tall as its lines, so that it hangs from the top
    text->setAnchorPoint({0, 1});
    text->setPosition(10, h - 336);
    m_detail->addChild(text, 2);
}

// Shows boss k in full, with no look at whether it is unlocked.
void TujianDlg::RefreshBossDetailUI(int k) {
    if (!m_bossDetail) {
        return;
    }
    // The parts made for the last boss sit in two panels that may hold layout nodes of their own,
    // so they are removed one by one from this list instead of emptying the panels. Skill labels
    // are not in it; RefreshBossSkill clears those itself.
    for (const auto& label : m_bossLabels) {
        label->removeFromParent();
    }
    m_bossLabels.clear();
    const std::size_t index = static_cast<std::size_t>(k - 1);
    // Also catches k = 0, whose index wraps round to a huge unsigned number.
    if (index >= m_bosses.size()) {
        m_bossDetail->setVisible(false);
        return;
    }
    m_bossDetail->setVisible(true);
    const MonsterInfo& info = *m_bosses[index];
    const float w = m_bossDetail->getContentSize().width;
    const float h = m_bossDetail->getContentSize().height;
    auto title = td::CreateLabel(info.name, td::YELLOW, 22, td::OL_BROWN, 2, std::nullopt, true);
    title->setName("Text_boss_name");
    title->setPosition(w / 2, h - 22);
    m_bossDetail->addChild(title, 2);
    m_bossLabels.push_back(title);
    auto desc = addLabel(m_bossDetail, info.desc, td::DARK_BLUE, 16, 12, h - 46, engine::Size{250, 140});
    desc->setName("Text_boss_desc");
    m_bossLabels.push_back(desc);
    RefreshBossSkill(info.skill);
    if (m_props) {
        const double grades[4] = {prop(info, td::Property::Atk), prop(info, td::Property::HP),
                                  prop(info, td::Property::Def), prop(info, td::Property::AtkSp)};
        // Left edges as shares of the panel's width, 0.28 apart: a panel 500 wide gives -15, 125,
        // 265 and 405, the first a little outside the edge.
        const float at[4] = {-0.03f, 0.25f, 0.53f, 0.81f};
        for (int i = 0; i < 4; ++i) {
            auto grade = td::GetPropertyStr(i + 1, grades[i]);
            grade->setName("Grade_" + std::to_string(i + 1));
            grade->setAnchorPoint({0, 0.5f});
            grade->setScale(0.8f);
            grade->setPosition(m_props->getContentSize().width * at[i], m_props->getContentSize().height / 2);
            m_props->addChild(grade, 2);
            m_bossLabels.push_back(grade);
        }
    }
}

// Works in two passes, because the container's height must be known before anything can be placed
// from its top: first make and measure the labels, then stack them.
void TujianDlg::RefreshBossSkill(const td::IdList& skillIds) {
    if (!m_bossSkills) {
        return;
    }
    engine::Node* inner = m_bossSkills->getInnerContainer();
    inner->removeAllChildren();
    std::vector<engine::Ptr<engine::Label>> labels;
    for (const std::optional<int>& id : skillIds) {
        const std::optional<SkillInfo> skill =
            id ? SkillInfoManager::GetInstance()->GetInfo(*id) : std::nullopt;
        if (!skill || skill->type == td::SkillType::Normal) {
            continue;
        }
        labels.push_back(td::CreateLabel(skill->name, td::GREEN, 16));
        // The box fixes the width at 250 and leaves the height open, so the height summed below
        // follows the wrapped text.
        labels.push_back(td::CreateLabel(skill->desc, td::WHITE, 16, std::nullopt, 1,
                                         engine::Size{250, 0}));
    }
    if (labels.empty()) {
        labels.push_back(td::CreateLabel(g_LM().getBy("a00151"), td::LIGHT_GREEN, 16));
    }
    float total = 0;
    for (const auto& label : labels) {
        total += label->getContentSize().height;
    }
    // At least 160 high, so a short list still starts at the top. Labels of 20, 60, 20 and 40 add
    // up to 140; the height becomes 160 and they hang from y = 160, 140, 80 and 60, leaving 20
    // free at the bottom.
    const float height = std::max(160.f, total);
    m_bossSkills->setInnerContainerSize({250, height});
    float y = height;
    for (const auto& label : labels) {
        label->setAnchorPoint({0, 1});
        label->setPosition(0, y);
        y -= label->getContentSize().height;
        inner->addChild(label);
    }
}

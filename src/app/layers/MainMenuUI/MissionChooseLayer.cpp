/*
 * Runs the mission selection screen: difficulty tabs, a chapter list, and up to four cities of the
 * chosen chapter. Nearly everything shown derives from `m_curDiff` and `m_curChapter`:
 * `RefreshList` rebuilds the rows and settles the chapter, then `RefreshContent` redraws the
 * cities from the pair, so the list must be refreshed first. Input stays shut until the opening
 * animation ends; its callback sets `m_bReady` and attaches the handlers. Later chapter and
 * difficulty changes go through `PlayMapAni`, which redraws the cities in mid-animation. A tapped
 * city passes to `ShowMission`, which opens the detail dialog and keeps the maps locked until the
 * close event runs `HideMission`.
 */
#include "app/layers/MainMenuUI/MissionChooseLayer.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/layers/MainMenuUI/ListTouchForward.h"
#include "app/layers/MainMenuUI/MissionLayer.h"
#include "app/layers/MainMenuUI/ModeEntryKit.h"
#include "app/layers/RuleInfoDlg.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

namespace {

// Names the node under each city button that holds the name, stars, lock and occupation mark.
// `RefreshMap` creates it and `RefreshContent` looks it up by this name to add the lock.
constexpr const char* kCityContent = "cityContent";
constexpr const char* kRowBgName = "bg";
constexpr const char* kFlyingCopy = "Sprite_flyingMap";
constexpr engine::Color3B kPressedTint{200, 200, 200};

// Null when the difficulty or the chapter number has no entry. The result points into the table
// that `GetChaptersInfo` hands out, not to a copy.
const ChapterInfo* chapterOf(int diff, int chapter) {
    const auto& all = MissionInfoManager::GetInstance()->GetChaptersInfo();
    auto byDiff = all.find(diff);
    if (byDiff == all.end()) {
        return nullptr;
    }
    auto found = byDiff->second.find(chapter);
    return found == byDiff->second.end() ? nullptr : &found->second;
}

/// The chapters of a difficulty 1, 2, 3 ... up to the first missing number.
int chapterCount(int diff) {
    // Chapters 1, 2 and 4 give 2. Every number from 1 to the result therefore has an entry, which
    // is why `RefreshList` can dereference `chapterOf` without a null test.
    int n = 0;
    while (chapterOf(diff, n + 1)) {
        ++n;
    }
    return n;
}

// A difficulty counts as open as soon as its chapter 1 is unlocked.
bool difficultyOpen(int diff) {
    return MissionInfoManager::GetInstance()->IsChapterUnlock(1, diff).first;
}

}  // namespace

engine::Ptr<MissionChooseLayer> MissionChooseLayer::create() {
    return engine::make<MissionChooseLayer>();
}

MissionChooseLayer::MissionChooseLayer() : BaseDlg(255, true) {
    m_uiId = td::UIModule::Mission;
    setName("MissionChooseLayer");
    const auto [diff, chapter] = g_MC().GetRecentOpenChapter();
    // Without a remembered difficulty the screen starts on 1. The chapter set here is provisional:
    // `RefreshList` below replaces it with the result of `GetLastChapter`.
    m_curDiff = diff.value_or(1);
    m_curChapter = chapter.value_or(1);
    LoadUI("ChooseMissionLayer", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetBg(kBg);
    SetTitle("Mission");

    engine::Node* root = m_uiRoot.get();
    // From here to the maps below, the nodes are put in the start pose that `PlayEnterAni`
    // expects: city area hidden, list panel flattened to zero height, maps at scale 0. Anything
    // hidden here has to be brought back there.
    if (engine::Node* area = td::FindNode(root, "Panel_bg")) {
        area->setVisible(false);
    }
    if (engine::Node* panel = td::FindNode(root, "Panel_list")) {
        panel->setScaleY(0);
    }
    for (int i = 1; i <= 4; ++i) {
        if (engine::Node* map = mapAt(i)) {
            map->setScale(0);
        }
    }
    if (engine::Node* holder = td::FindNode(root, "Image_listBg")) {
        m_list = engine::ui::ListView::create();
        m_list->setDirection(engine::ui::ScrollView::Direction::Vertical);
        m_list->setGravity(engine::ui::ListView::Gravity::CenterHorizontal);
        m_list->setContentSize({kListWidth, kListHeight});
        const engine::Size& size = holder->getContentSize();
        // Centres the list in its holder by splitting the leftover width and height evenly.
        m_list->setPosition((size.width - kListWidth) / 2, (size.height - kListHeight) / 2);
        m_list->setName("List_chapter");
        m_list->setVisible(false);
        holder->addChild(m_list, 1);
    }
    if (engine::Node* centre = td::FindNode(root, "Node_center")) {
        m_emblem = native::SkeletonUnit::create(kEmblem);
        // When no skeleton comes back, a plain node takes its place, so the scale actions still
        // have a target; `playEmblem` then does nothing because its cast fails.
        if (!m_emblem) {
            m_emblem = engine::Node::create();
        }
        m_emblem->setName("Emblem");
        centre->addChild(m_emblem);
    }
    // The order matters: `RefreshList` settles `m_curChapter`, and `RefreshContent` reads it to
    // choose the cities.
    RefreshList();
    RefreshContent();
}

engine::Node* MissionChooseLayer::mapAt(int i) const {
    return td::FindNode(m_uiRoot.get(), "Image_map" + std::to_string(i));
}

engine::ui::Button* MissionChooseLayer::buttonAt(int i) const {
    return m_uiRoot ? engine::ui::LayoutLoader::find<engine::ui::Button>(
                          *m_uiRoot, "Button_" + std::to_string(i))
                    : nullptr;
}

// `i` counts from 1. The result is 0 when the chapter has no entry or `i` is outside its missions:
// with three missions, `i` = 3 gives the third and `i` = 4 gives 0.
int MissionChooseLayer::GetCityMission(int i) const {
    const ChapterInfo* chapter = chapterOf(m_curDiff, m_curChapter);
    if (!chapter || i < 1 || static_cast<std::size_t>(i) > chapter->missions.size()) {
        return 0;
    }
    return chapter->missions[static_cast<std::size_t>(i - 1)];
}

// The unlock hint that `RefreshContent` stored for city `i`; empty for an open or absent city and
// for `i` outside 1 to 4.
std::string MissionChooseLayer::GetCityMessage(int i) const {
    return i >= 1 && i <= 4 ? m_cityMessages[static_cast<std::size_t>(i - 1)] : std::string();
}

void MissionChooseLayer::onEnter() {
    BaseDlg::onEnter();
    CreateDificultyList();
    CreateForgroundMask();
    // The callback fires once the fourth map has grown in. `m_bReady` has to stay false until
    // then, because `PlayMapAni` reads it to pick the grow-only opening.
    PlayEnterAni([this] {
        m_bReady = true;
        AddEvents();
        CheckGuide();
        // Tabs, city buttons and list clicks come alive together 0.1 s later, and the mask goes
        // last, once the handlers are attached.
        scheduleOnce(
            [this] {
                if (m_tabs) {
                    m_tabs->setEnable(true);
                }
                AddBtnEvents();
                RemoveForgroundMask();
            },
            0.1f, "wireButtons");
    });
    if (difficultyOpen(2)) {
        GuideManager::H_StartGuideGroup(kGuideGroup);
    }
}

void MissionChooseLayer::onExit() {
    BaseDlg::onExit();
}

// ---- difficulty tabs ------------------------------------------------------------------------

void MissionChooseLayer::CreateDificultyList() {
    td::DifficultyTabsParams params;
    params.root = m_uiRoot.get();
    params.autoSelect = m_curDiff;
    params.isLocked = [](int d) { return !difficultyOpen(d); };
    params.onSelect = [this](int d) { return ChangeDifficulty(d); };
    m_tabs = td::CreateDifficultyTabs(params);
    // The tabs stay off through the opening animation; `onEnter` turns them on with the other
    // controls.
    m_tabs->setEnable(false);
    UserDataManager* player = UserDataManager::GetInstance();
    // Difficulties 2 and 3 carry a red point while the first mission of their chapter 1 has no
    // city data, unless that difficulty is the current one. A difficulty without such a chapter
    // counts as not won.
    for (int d = 2; d <= 3; ++d) {
        const ChapterInfo* first = chapterOf(d, 1);
        const bool won = first && !first->missions.empty() &&
                         player->GetCityData(first->missions.front()) != nullptr;
        if (d != m_curDiff && !won) {
            td::ShowRP(td::FindNode(m_uiRoot.get(), "Tab" + std::to_string(d)), true);
        }
    }
}

// Gives the tab control three answers: empty when `diff` is already current, false when it is
// locked and an error is shown, true when the switch went through.
std::optional<bool> MissionChooseLayer::ChangeDifficulty(int diff) {
    if (diff == m_curDiff) {
        return std::nullopt;
    }
    // Cleared before the lock test, so tapping a locked tab removes its red point as well.
    td::ShowRP(td::FindNode(m_uiRoot.get(), "Tab" + std::to_string(diff)), false);
    const auto [open, code] = MissionInfoManager::GetInstance()->IsChapterUnlock(1, diff);
    if (!open) {
        td::alertErrorMsg(td::toInt(code));
        return false;
    }
    // Has to change before the calls below: `RefreshList`, `CreateItem` and later `RefreshContent`
    // all read it.
    m_curDiff = diff;
    RefreshList();
    PlayMapAni(true);
    if (m_emblem) {
        // A quick second switch would otherwise leave two shrink sequences running on the emblem.
        // The new one waits 0.5 s, shrinks for 0.2 s, then restores the scale and plays the
        // animation of whatever `m_curDiff` is at that moment.
        m_emblem->stopAllActions();
        m_emblem->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f),
                                                     engine::ScaleTo::create(0.2f, 0),
                                                     engine::CallFunc::create([this] {
                                                         m_emblem->setScale(1);
                                                         playEmblem();
                                                     })));
    }
    G_SoundUtil().PlaySound(67);
    return true;
}

void MissionChooseLayer::playEmblem() {
    // The cast fails for the plain placeholder node, which has nothing to play. Difficulty 2 plays
    // "animation_02".
    if (auto* emblem = dynamic_cast<native::SkeletonUnit*>(m_emblem.get())) {
        emblem->PlayAni("animation_0" + std::to_string(m_curDiff), false);
    }
}

// ---- chapter list ---------------------------------------------------------------------------

int MissionChooseLayer::GetLastChapter(int diff) const {
    // The remembered pair covers a single difficulty, and an empty one equals no number. For any
    // other difficulty the loop below decides.
    const auto [rememberedDiff, rememberedChapter] = g_MC().GetRecentOpenChapter();
    if (rememberedDiff == diff && rememberedChapter) {
        return *rememberedChapter;
    }
    int last = 1;
    const int count = chapterCount(diff);
    // Runs through to the end and keeps the highest unlocked chapter: with 1 to 3 open out of 5
    // the result is 3. If none is open, it stays 1.
    for (int chapter = 1; chapter <= count; ++chapter) {
        if (MissionInfoManager::GetInstance()->IsChapterUnlock(chapter, diff).first) {
            last = chapter;
        }
    }
    return last;
}

void MissionChooseLayer::RefreshList() {
    if (!m_list) {
        return;
    }
    m_list->removeAllItems();
    const int count = chapterCount(m_curDiff);
    for (int index = 1; index <= count; ++index) {
        m_list->pushBackCustomItem(CreateItem(index, chapterOf(m_curDiff, index)->name));
    }
    m_list->refreshView();
    const int chapter = GetLastChapter(m_curDiff);
    // Needs the rows in place, since it highlights the chosen one by its position. It also sets
    // `m_curChapter` and stores the choice.
    OnListItemClicked(chapter);
    // A chapter beyond the first visible rows would be out of sight, so the list jumps straight to
    // its end.
    if (chapter > kRowsInView) {
        m_list->jumpToBottom();
    }
}

// Builds one chapter row for `m_curDiff`. A locked chapter gets a lock where the number would
// stand and returns early, so it never carries the counterattack effect.
engine::Ptr<engine::ui::Widget> MissionChooseLayer::CreateItem(int index, const std::string& name) {
    auto row = engine::ui::Layout::create();
    row->setContentSize({kRowWidth, kRowHeight});
    auto bg = engine::ui::ImageView::create(kRowNormal);
    // `OnListItemClicked` finds the background by this name to swap its texture and scale.
    bg->setName(kRowBgName);
    bg->setPosition({kRowWidth / 2, kRowHeight / 2});
    row->addChild(bg);
    auto label = td::CreateLabel(name, td::WHITE, 20, td::OL_BLACK, 2);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(75, kRowHeight / 2);
    label->setName("name");
    td::FitToWidth(*label, kRowWidth - 75 - kRowMargin);  // a long name stays on its row
    row->addChild(label, 2);
    MissionInfoManager* missions = MissionInfoManager::GetInstance();
    const bool open = missions->IsChapterUnlock(index, m_curDiff).first;
    if (!open) {
        auto lock = engine::Sprite::create(kChapterLock);
        lock->setPosition(45, kRowHeight / 2);
        lock->setName("lock");
        row->addChild(lock, 2);
        return row;
    }
    auto number = td::CreateLabel(std::to_string(index), td::YELLOW, 30, td::OL_BLACK, 2);
    number->setAnchorPoint({0.5f, 0.5f});
    number->setPosition(45, kRowHeight / 2);
    number->setName("number");
    row->addChild(number, 2);
    // One city of the chapter in a state other than Normal is enough to mark the row. Missions
    // without city data do not count.
    bool occupied = false;
    if (const ChapterInfo* chapter = chapterOf(m_curDiff, index)) {
        for (int missionId : chapter->missions) {
            const CityData* city = UserDataManager::GetInstance()->GetCityData(missionId);
            occupied = occupied || (city && city->occupation != td::OccupState::Normal);
        }
    }
    if (occupied) {
        td::UIEffectOptions options;
        options.loop = true;
        options.zorder = 3;
        options.pos = engine::Vec2{kRowWidth - 12, kRowHeight - 22};  // the corner, clear of the name
        options.scale = 0.6f;
        td::CreateUIEffect(row.get(), kCounterEffect, options)->setName("counterAttack");
    }
    return row;
}

// Moves the highlight and the stored choice to `index` without testing the lock or redrawing the
// cities; callers do both. `RefreshList` uses it for the initial choice, `OnChapterTapped` after
// its own checks.
void MissionChooseLayer::OnListItemClicked(int index) {
    auto rowBg = [this](int at) -> engine::ui::ImageView* {
        engine::ui::Widget* row =
            m_list && at >= 1 ? m_list->getItem(static_cast<std::size_t>(at - 1)) : nullptr;
        return row ? dynamic_cast<engine::ui::ImageView*>(row->getChildByName(kRowBgName))
                   : nullptr;
    };
    // After a difficulty change `m_curChapter` still holds the chapter of the previous list.
    // Resetting that row in the new list changes nothing, as fresh rows start in the normal look.
    if (engine::ui::ImageView* old = rowBg(m_curChapter)) {
        old->loadTexture(kRowNormal);
        old->setScale(1);
    }
    m_curChapter = index;
    if (engine::ui::ImageView* now = rowBg(index)) {
        now->loadTexture(kRowSelected);
        now->setScale(1.1f);
    }
    // Stored on each selection, so the next time the screen is created it starts on this
    // difficulty and chapter.
    g_MC().SetRecentOpenChapter(m_curDiff, index);
}

void MissionChooseLayer::OnChapterTapped(int index) {
    // Tapping the chapter already shown is ignored, which spares the maps a pointless shrink and
    // regrow.
    if (!m_bReady || index == m_curChapter) {
        return;
    }
    const auto [open, code] = MissionInfoManager::GetInstance()->IsChapterUnlock(index, m_curDiff);
    if (!open) {
        td::alertErrorMsg(td::toInt(code));
        return;
    }
    OnListItemClicked(index);
    PlayMapAni();
}

// ---- the four cities ------------------------------------------------------------------------

void MissionChooseLayer::RefreshContent() {
    // `RefreshMap` adds to this total for each earned star. `RefreshContent` runs once per map
    // during a change, so without the reset the stars would pile up from call to call.
    m_starTotal = 0;
    MissionInfoManager* missions = MissionInfoManager::GetInstance();
    for (int i = 1; i <= 4; ++i) {
        engine::Node* map = mapAt(i);
        engine::ui::Button* button = buttonAt(i);
        const int missionId = GetCityMission(i);
        const MissionInfo* info = missions->GetMissionInfo(missionId);
        // Cleared before the early exits, so a city that is open or absent now does not keep the
        // unlock hint of the previous chapter.
        m_cityMessages[static_cast<std::size_t>(i - 1)].clear();
        if (!map || !button) {
            continue;
        }
        map->setVisible(info != nullptr);
        if (!info) {
            continue;  // a chapter with fewer than four cities
        }
        if (auto* picture = dynamic_cast<engine::ui::ImageView*>(map)) {
            // The size is taken before the new texture loads and put back after it, so the city
            // keeps its frame whatever the picture measures.
            const engine::Size frame = picture->getContentSize();  // the city button fills it
            picture->loadTexture(info->mini_map + std::string(td::PNG_Suffix));
            picture->setContentSize(frame);
        }
        // Must come before the lock is added below: it discards the old content node and creates
        // the one the lock is attached to.
        RefreshMap(button, missionId, i);
        engine::Node* mask = td::FindNode(map, "Image_mask");
        const bool open = missions->IsMissionUnlock(missionId);
        if (mask) {
            mask->setVisible(!open);
        }
        if (open) {
            continue;
        }
        engine::Node* content = button->getChildByName(kCityContent);
        auto lock = engine::Sprite::create(kCityLock);
        const engine::Size& size = button->getContentSize();
        lock->setPosition(size.width / 2, size.height / 2);
        lock->setName("lock");
        content->addChild(lock, 3);
        // A mission with no prerequisite falls back to id 0; if no mission is found, the name in
        // the hint is left empty.
        const MissionInfo* needed = missions->GetMissionInfo(info->unlock_mission.value_or(0));
        m_cityMessages[static_cast<std::size_t>(i - 1)] = td::FormatText(
            kUnlockText,
            {needed ? needed->name : std::string(), m_curDiff == 1 ? "normal" : "hard"});
    }
    if (auto* total = dynamic_cast<engine::ui::Text*>(td::FindNode(m_uiRoot.get(), "Label_star"))) {
        total->setString("x" + std::to_string(m_starTotal));
    }
}

// Redraws one city's name, stars, occupation mark and frame, and adds its earned stars to
// `m_starTotal`. City data may be null, which gives three empty stars and no mark.
void MissionChooseLayer::RefreshMap(engine::ui::Button* button, int missionId, int i) {
    // Everything drawn per city hangs under this one node, so removing it clears the old name,
    // stars, lock and mark together.
    button->removeChildByName(kCityContent);
    auto content = engine::Node::create();
    content->setName(kCityContent);
    button->addChild(content, 2);
    const MissionInfo* info = MissionInfoManager::GetInstance()->GetMissionInfo(missionId);
    const CityData* city = UserDataManager::GetInstance()->GetCityData(missionId);
    const engine::Size& size = button->getContentSize();
    // Cities 1 and 3 lay out from the left edge; 2 and 4 mirror them from the right.
    const bool left = i == 1 || i == 3;
    constexpr float kMargin = 14;
    constexpr float kBottom = 22;
    auto name = td::CreateLabel(info ? info->name : std::string(), td::WHITE, 22, td::OL_BLACK, 2);
    name->setName("name");
    name->setAnchorPoint({left ? 0.f : 1.f, 0.5f});
    name->setPosition(left ? kMargin : size.width - kMargin, kBottom);
    content->addChild(name, 2);
    const float nameWidth = name->getContentSize().width;
    constexpr float kStarStep = 26;
    for (int star = 1; star <= 3; ++star) {
        const bool earned = city && city->star.contains(star);
        if (earned) {
            ++m_starTotal;
        }
        auto sprite = engine::Sprite::create(earned ? kStarEarned : kStarEmpty);
        sprite->setScale(0.8f);
        sprite->setName("star" + std::to_string(star));
        // Stars start 20 past the name and step by 26. With a name 100 wide, the left side gives
        // offsets 120, 146 and 172. The right side gives 172, 146 and 120, measured from the right
        // edge, so star 1 is the leftmost on both sides.
        const float offset =
            nameWidth + 20 + kStarStep * static_cast<float>(left ? star - 1 : 3 - star);
        sprite->setPosition(left ? kMargin + offset : size.width - kMargin - offset, kBottom);
        content->addChild(sprite, 2);
    }
    if (city && city->occupation != td::OccupState::Normal) {
        auto mark = engine::Sprite::create(kOccupMark);
        mark->setName("occupation");
        mark->setPosition(size.width / 2, size.height / 2);
        // The mark starts invisible at triple size; after 0.5 s it fades in over 0.3 s while
        // shrinking to normal size over 0.5 s, like a stamp landing.
        mark->setScale(3);
        mark->setOpacity(0);
        content->addChild(mark, 4);
        mark->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::Spawn::create(engine::FadeIn::create(0.3f), engine::ScaleTo::create(0.5f, 1))));
    }
    const std::string frame = "UI/mission/tupian" + std::to_string(m_curDiff) + "_kuang.png";
    // The same frame serves all three button states, so the button gives no press feedback itself;
    // `OnMapTouched` tints the map instead.
    button->loadTextures(frame, frame, frame);
    if (auto* light =
            dynamic_cast<engine::ui::ImageView*>(td::FindNode(mapAt(i), "sprite_light"))) {
        light->loadTexture("UI/mission/xuanzhong_jianbian" + std::to_string(m_curDiff) + ".png");
    }
}

// ---- animations -----------------------------------------------------------------------------

void MissionChooseLayer::PlayEnterAni(std::function<void()> cb) {
    G_SoundUtil().PlaySound(66);
    engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_list");
    auto shown = [this, cb] {
        if (engine::Node* area = td::FindNode(m_uiRoot.get(), "Panel_bg")) {
            area->setVisible(true);
        }
        playEmblem();
        if (m_list) {
            m_list->setVisible(true);
        }
        scheduleOnce([this, cb] { PlayMapAni(false, cb); }, 0.5f, "firstMaps");
    };
    // With no panel to animate, the rest of the sequence starts at once, so `cb` does not depend
    // on the panel.
    if (!panel) {
        shown();
        return;
    }
    panel->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1, 1),
                                              engine::CallFunc::create(shown)));
}

// Before `m_bReady` the maps only grow from scale 0; afterwards each shrinks, the cities are
// redrawn and it grows again. `bChangeDiff` lengthens the pause by 0.8 s, so the emblem's 0.7 s
// exit ends before the maps return.
void MissionChooseLayer::PlayMapAni(bool bChangeDiff, std::function<void()> cb) {
    m_bMapAnimating = true;
    const float extra = bChangeDiff ? 0.8f : 0.f;
    for (int i = 1; i <= 4; ++i) {
        engine::Node* map = mapAt(i);
        if (!map) {
            continue;
        }
        // `OnChapterTapped` may start a new change while the last is still running. Dropping the
        // old sequence keeps two of them from fighting over the scale.
        map->stopAllActions();
        // `cb` rides on map 4, which starts last, so it runs once rather than four times. In the
        // opening it comes after 4 x 0.05 + 0.5 = 0.7 s.
        const bool last = i == 4;
        auto grown = engine::CallFunc::create([this, cb, last] {
            m_bMapAnimating = false;
            if (last && cb) {
                cb();
            }
        });
        const float wait = static_cast<float>(i) * 0.05f;
        // The constructor has already filled the cities and set them to scale 0, so the opening
        // needs neither the shrink nor a redraw.
        if (!m_bReady) {
            map->runAction(engine::Sequence::create(
                engine::DelayTime::create(wait),
                engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1)), grown));
            continue;
        }
        // For map 4 on a chapter change this takes 0.2 + 0.3 + 0.2 + 0.5 = 1.2 s, and 2.0 s on a
        // difficulty change.
        map->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::EaseBackIn::create(engine::ScaleTo::create(0.3f, 0)),
            engine::CallFunc::create([this] { RefreshContent(); }),
            engine::DelayTime::create(0.2f + extra),
            engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1)), grown));
    }
}

// ---- taps ----------------------------------------------------------------------------------

void MissionChooseLayer::OnMapTouched(engine::ui::Widget* button, int touchType) {
    if (!m_bReady || m_bMapAnimating || m_bMissionOpening || !button) {
        return;
    }
    // The button's tag has to be its city number, 1 to 4: it selects both the map to tint and the
    // mission to open.
    const int index = button->getTag();
    engine::Node* map = mapAt(index);
    switch (static_cast<engine::ui::TouchEventType>(touchType)) {
        case engine::ui::TouchEventType::Began:
            if (map) {
                map->setColor(kPressedTint);
            }
            break;
        case engine::ui::TouchEventType::Ended:
            if (map) {
                map->setColor(td::WHITE);
            }
            // Locked cities come through here too; `ShowMission` answers them with the stored
            // hint.
            ShowMission(index, GetCityMessage(index));
            td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Mission));
            break;
        case engine::ui::TouchEventType::Canceled:
            if (map) {
                map->setColor(td::WHITE);
            }
            break;
        default:
            break;
    }
}

// Shows `msg` for a locked mission. Otherwise it clears the other maps away and, after 0.3 s,
// opens the detail dialog while a copy of the city picture flies to its place there.
void MissionChooseLayer::ShowMission(int index, const std::string& msg) {
    const int missionId = GetCityMission(index);
    if (!MissionInfoManager::GetInstance()->IsMissionUnlock(missionId)) {
        td::alert(msg, true);
        return;
    }
    if (m_bMissionOpening) {
        return;
    }
    // Stays set while the detail dialog is open and blocks further city taps. `HideMission` is
    // what clears it.
    m_bMissionOpening = true;
    m_openIndex = index;
    for (int j = 1; j <= 4; ++j) {
        engine::Node* other = mapAt(j);
        if (j == index || !other) {
            continue;
        }
        // The remaining maps leave one after another: map 4 waits 0.15 s and is gone at 0.35 s.
        other->runAction(
            engine::Sequence::create(engine::DelayTime::create(static_cast<float>(j - 1) * 0.05f),
                                     engine::EaseBackIn::create(engine::ScaleTo::create(0.2f, 0))));
    }

    // Created ahead of its display because the flight needs the dialog's picture position as its
    // target.
    engine::Ptr<MissionLayer> detail = MissionLayer::create(missionId);
    const engine::Vec2 target = detail->GetImageMapPos();
    engine::Node* map = mapAt(index);
    const MissionInfo* info = MissionInfoManager::GetInstance()->GetMissionInfo(missionId);
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    engine::Ptr<engine::Sprite> copy;
    if (scene && map && info) {
        copy = engine::Sprite::create(info->mini_map + std::string(td::PNG_Suffix));
        copy->setName(kFlyingCopy);
        // Placed by its lower left corner to line up with the map, then re-anchored to the centre
        // so that the flight scales it about its middle.
        copy->setAnchorPoint({0, 0});
        copy->setPosition(map->convertToWorldSpace({0, 0}));
        copy->setScale(kCopyScale * m_scale);
        copy->setVisible(false);
        td::ChangeAnchor(copy.get(), {0.5f, 0.5f});
        scene->addChild(copy, td::toInt(td::ZORDER::Info));
    }
    // Weak pointers let the delayed step skip a map or copy that has gone by then. `detail` is
    // captured as an owning pointer, since nothing here displays it before that step.
    engine::WeakPtr<engine::Node> weakMap = map ? map->getPtr() : nullptr;
    engine::WeakPtr<engine::Node> weakCopy = copy;
    scheduleOnce(
        [this, detail, target, weakMap, weakCopy] {
            // The map vanishes in the same step that reveals the copy, so the picture seems to
            // lift off the screen.
            if (auto tapped = weakMap.lock()) {
                tapped->setScale(0);
            }
            td::popView(detail, false);
            g_MC().AddShowingModule(td::UIModule::MissionDetail);
            if (auto flying = weakCopy.lock()) {
                flying->setVisible(true);
                // The copy flies and scales for 0.5 s, rests for 0.35 s at the target and then
                // removes itself from the scene.
                flying->runAction(engine::Sequence::create(
                    engine::Spawn::create(engine::ScaleTo::create(0.5f, m_scale),
                                          engine::MoveTo::create(0.5f, target)),
                    engine::DelayTime::create(0.35f), engine::RemoveSelf::create()));
            }
        },
        0.3f, "showMission");

    if (engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_list")) {
        panel->setVisible(false);
    }
    if (m_emblem) {
        m_emblem->runAction(engine::ScaleTo::create(0.3f, 0));
    }
}

// Undoes `ShowMission` when the detail dialog closes: maps grow back in turn, the list panel and
// emblem return, and city taps are accepted again.
void MissionChooseLayer::HideMission() {
    for (int i = 1; i <= 4; ++i) {
        if (engine::Node* map = mapAt(i)) {
            // A shrink from `ShowMission` may still be running if the dialog closes early, and
            // would pull the map back to 0.
            map->stopAllActions();
            map->runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(i) * 0.05f),
                engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1))));
        }
    }
    if (engine::Node* panel = td::FindNode(m_uiRoot.get(), "Panel_list")) {
        panel->setVisible(true);
    }
    if (m_emblem) {
        m_emblem->stopAllActions();
        m_emblem->setScale(1);
    }
    m_bMissionOpening = false;
    m_openIndex = 0;
}

void MissionChooseLayer::ViewRule() {
    td::popView(RuleInfoDlg::create({"Rule", g_LM().getBy("a00219")}), false);
}

void MissionChooseLayer::AddEvents() {
    if (m_list) {
        ForwardListTouches(*this, *m_list);
    }
    // The detail dialog's closing reaches this screen as an event; without this listener the maps
    // would stay shrunk and `m_bMissionOpening` set.
    AddCustomEvent(std::string(td::MISSION_CLOSE), [this](engine::EventCustom&) { HideMission(); });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
}

// Called from the delayed step in `onEnter`, so no city or chapter tap is handled before the
// opening is over.
void MissionChooseLayer::AddBtnEvents() {
    for (int i = 1; i <= 4; ++i) {
        if (engine::ui::Button* button = buttonAt(i)) {
            button->setTouchEnabled(true);
            button->addTouchEventListener(
                [this](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
                    OnMapTouched(sender, static_cast<int>(type));
                });
        }
    }
    if (m_list) {
        m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
            if (name == "clicked") {
                // The list reports positions from 0, while chapters count from 1.
                OnChapterTapped(index + 1);
            }
        });
    }
    td::BtnAddTouch(engine::ui::LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_tip"),
                    [this](engine::ui::Widget*) { ViewRule(); });
}

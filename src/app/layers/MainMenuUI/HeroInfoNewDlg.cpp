// The hub's shell: the hero list, the selection, the line-up and the hub's life on the screen.
#include "app/layers/MainMenuUI/HeroInfoNewDlg.h"

#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/config/hero_sound_config.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/widgets/TabButton.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include <algorithm>
#include <set>

namespace {

using engine::ui::LayoutLoader;

constexpr int kEntrySound = 61;
constexpr const char* kItemFrame = "UI/hero/touxiangkuang.png";
constexpr const char* kSelectFrame = "UI/hero/xuanzhongkuang.png";
constexpr const char* kBadge = "UI/hero/shangzhen_biaoji.png";
constexpr engine::Size kItemSize{150, 140};  ///< room for the selected entry's 1.15 scale
constexpr float kSelectedScale = 1.15f;

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

}  // namespace

engine::Ptr<HeroInfoNewDlg> HeroInfoNewDlg::create(std::vector<int> subIndex) {
    return engine::make<HeroInfoNewDlg>(std::move(subIndex));
}

HeroInfoNewDlg::HeroInfoNewDlg(std::vector<int> subIndex) : BaseDlg(255, true) {
    setName("HeroInfoNewDlg");
    m_uiId = td::UIModule::Hero;
    // Only a first value from 1 to 3 picks the opening tab: {2} opens tab 2, while {4} or an empty
    // list leaves m_firstTab at its default.
    if (!subIndex.empty() && subIndex.front() >= 1 && subIndex.front() <= 3) {
        m_firstTab = subIndex.front();
    }
    // Must run before InitHeroList, which makes one list item for each entry gathered here.
    InitData();
    LoadUI("HeroInfoNewDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Center, true);
    SetTitle(g_LM().getBy("a00060"));
    m_list = LayoutLoader::find<engine::ui::ListView>(*m_uiRoot, "ListView_hero");
    InitHeroList();
    if (auto* bar = node("Image_expBg")) {
        m_expBar = td::CreateExpBar(*bar);
    }
    setText("Text_propTitle", g_LM().getBy("a00247"));
    // No hero is selected until the timer in PlayEntry fires, so these buttons start out disabled.
    for (const char* name : {"Button_up_3", "Button_evo_1", "Button_fight"}) {
        if (engine::ui::Button* b = button(name)) {
            b->setEnabled(false);
        }
    }
    td::BtnSetTitle(button("Button_evo_1"), g_LM().getBy("a00079"));
    setText("Text_passive", g_LM().getBy("a00071"));
    setText("Text_active", g_LM().getBy("a00072"));
    setText("Text_attackGem", g_LM().getBy("a00238"));
    setText("Text_defGem", g_LM().getBy("a00239"));
    ShowPage(0);
}

engine::ui::Button* HeroInfoNewDlg::button(const char* name) const {
    return LayoutLoader::find<engine::ui::Button>(*m_uiRoot, name);
}

engine::Node* HeroInfoNewDlg::node(const char* name) const {
    return LayoutLoader::find(*m_uiRoot, name);
}

void HeroInfoNewDlg::setText(const char* name, const std::string& text) {
    if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
        label->setString(text);
    }
}

// ---- list ---------------------------------------------------------------------------------------

void HeroInfoNewDlg::InitData() {
    // Gathers owned heroes first, then the line-up, then a placeholder for each hero of the table
    // the player lacks. The line-up stores positions in m_vHeroData, so reordering or erasing
    // entries afterwards would make it point at other heroes.
    m_vHeroData.clear();
    m_vBattleHeroIndex.clear();
    std::set<int> owned;
    // The model keeps only heroes of the hero table (it logs the others once).
    for (const auto& [uid, hero] : player()->GetHeroData()) {
        m_vHeroData.push_back({uid, hero.hid, {}});
        owned.insert(hero.hid);
    }
    // Walking the positions in the outer loop sorts the line-up by battle place: entries with
    // battle 2, 0 and 1 give the indexes {2, 0}. Placeholders are not in the list yet, so only
    // owned heroes can enter.
    for (int position = 1; position <= kMaxBattleHeroes; ++position) {
        for (std::size_t i = 0; i < m_vHeroData.size(); ++i) {
            if (HeroAt(i)->battle == position) {
                m_vBattleHeroIndex.push_back(i);
            }
        }
    }
    // The snapshot that SendBattleHeroRequest compares with to tell whether the line-up has
    // changed.
    m_vOriBattleHeroIndex = m_vBattleHeroIndex;
    for (const auto& [hid, info] : ActorInfoManager::GetInstance()->GetHeroInfos()) {
        if (owned.count(hid) != 0) {
            continue;
        }
        HeroData locked;
        locked.hid = hid;
        // A hero for which no display record can be made is left out of the list. The others get
        // uid 0, which tells HeroAt to use the stored placeholder.
        if (auto made =
                StrongInfoManager::GetInstance()->MakeHeroData(locked, player()->GetBoostData())) {
            m_vHeroData.push_back({0, hid, std::move(*made)});
        }
    }
}

// Reads owned heroes from the player model at each call, so changes there show without rebuilding
// the list. Gives null for an index out of range or an owned hero the model no longer finds. A
// placeholder's pointer leads into m_vHeroData and is valid only while that vector stays
// unchanged.
const HeroData* HeroInfoNewDlg::HeroAt(std::size_t index) const {
    if (index >= m_vHeroData.size()) {
        return nullptr;
    }
    const HeroEntry& entry = m_vHeroData[index];
    return entry.uid == 0 ? &entry.placeholder : player()->GetHeroData(entry.uid);
}

void HeroInfoNewDlg::InitHeroList() {
    if (!m_list) {
        return;
    }
    // The list view and m_items are emptied together and filled in the order of m_vHeroData, so
    // one index serves for all three.
    m_list->removeAllItems();
    m_items.clear();
    for (std::size_t i = 0; i < m_vHeroData.size(); ++i) {
        auto item = CreateHeroItem(i);
        m_items.push_back(item);
        m_list->pushBackCustomItem(item);
    }
    m_list->addEventListener([this](engine::ui::Widget*, const std::string& name, int index) {
        // Taps count only after OnEntryDone has set m_bReady. The test for a negative index must
        // come before the cast, which would turn -1 into a huge unsigned number.
        if (name == "clicked" && m_bReady && index >= 0) {
            SetHeroItemSelect(static_cast<std::size_t>(index));
        }
    });
}

// Builds a list entry as layers found again by name: SetHeroItemSelect looks up "select",
// RefreshBattleOrder looks up "badge" and the "number" inside it. Both use the result without a
// null check, so a child renamed here must be renamed there too.
engine::Ptr<engine::ui::Widget> HeroInfoNewDlg::CreateHeroItem(std::size_t index) {
    const HeroData* hero = HeroAt(index);
    auto item = engine::ui::Widget::create();
    item->setName("hero_" + std::to_string(index + 1));
    item->setContentSize(kItemSize);
    // With the anchor in the middle, the selected entry grows evenly to all sides.
    item->setAnchorPoint({0.5f, 0.5f});
    auto frame = engine::Sprite::create(kItemFrame);
    frame->setName("frame");
    td::AddRelaPos(item.get(), frame);
    auto portrait = engine::Sprite::create(hero->heroInfo.head + std::string(td::PNG_Suffix));
    portrait->setName("portrait");
    portrait->setScale(0.8f);
    // Id 0 marks a hero the player does not own; the portrait is tinted, and OnBattleBtnClicked
    // refuses such a hero by the same test.
    if (hero->id == 0) {
        portrait->setColor(td::BTN_PRESSED_COLOR);
    }
    td::AddRelaPos(item.get(), portrait, 1);
    auto select = engine::Sprite::create(kSelectFrame);
    select->setName("select");
    select->setVisible(false);
    td::AddRelaPos(item.get(), select, 2);
    auto badge = engine::Sprite::create(kBadge);
    badge->setName("badge");
    td::AddRelaPos(item.get(), badge, 3, {0.18f, 0.18f});
    auto number = td::CreateLabel("", td::WHITE, 20, td::OL_BLACK, 2);
    number->setName("number");
    number->setAnchorPoint({0.5f, 0.5f});
    td::AddRelaPos(badge.get(), number, 1);
    const bool inLineUp = hero->battle != 0;
    badge->setVisible(inLineUp);
    number->setString(inLineUp ? std::to_string(hero->battle) : "");
    return item;
}

// Moves the highlight and redraws the detail. Choosing the current hero again returns early and
// redraws nothing, so a change in that hero's data needs a direct call of RefreshHeroDetail, as
// the listeners in AddEvents make.
void HeroInfoNewDlg::SetHeroItemSelect(std::size_t index) {
    if (index >= m_vHeroData.size() || m_curHeroIndex == index) {
        return;
    }
    // Nothing is selected on the first call, so there is no old entry to reset.
    if (m_curHeroIndex && *m_curHeroIndex < m_items.size()) {
        engine::ui::Widget* old = m_items[*m_curHeroIndex].get();
        old->setScale(1);
        old->getChildByName("select")->setVisible(false);
    }
    engine::ui::Widget* item = m_items[index].get();
    item->setScale(kSelectedScale);
    item->getChildByName("select")->setVisible(true);
    // Set before the refresh, which takes no argument and has to learn the selected hero from the
    // dialog's state.
    m_curHeroIndex = index;
    RefreshHeroDetail();
}

// Goes through all entries, not just the one changed, because taking a hero out of the line-up
// also renumbers those behind it.
void HeroInfoNewDlg::RefreshBattleOrder() {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const HeroData* hero = HeroAt(i);
        const int battle = hero ? hero->battle : 0;
        engine::Node* badge = m_items[i]->getChildByName("badge");
        badge->setVisible(battle != 0);
        static_cast<engine::Label*>(badge->getChildByName("number"))
            ->setString(battle != 0 ? std::to_string(battle) : "");
    }
}

// Toggles the selected hero in or out of the line-up. Each change is made twice, in
// m_vBattleHeroIndex and in the battle number of the player model, and the two must agree: the
// entry at index i has battle number i + 1. The list of hero ids is sent separately, by
// SendBattleHeroRequest.
void HeroInfoNewDlg::OnBattleBtnClicked() {
    if (!m_curHeroIndex) {
        return;
    }
    const std::size_t index = *m_curHeroIndex;
    const HeroData* hero = HeroAt(index);
    if (!hero || hero->id == 0) {
        return;
    }
    const std::int64_t uid = hero->id;
    if (hero->battle != 0) {
        // Copied before the model changes, since the loop below compares with the old place. With
        // A, B and C at 1, 2 and 3, removing A moves B to 1 and C to 2, and A is then set to 0.
        const int left = hero->battle;
        auto found = std::find(m_vBattleHeroIndex.begin(), m_vBattleHeroIndex.end(), index);
        if (found != m_vBattleHeroIndex.end()) {
            m_vBattleHeroIndex.erase(found);
            for (std::size_t i = 0; i < m_vHeroData.size(); ++i) {
                const HeroData* other = HeroAt(i);
                if (other && other->id != 0 && other->battle > left) {
                    player()->UpdateHeroBattle(other->id, other->battle - 1);
                }
            }
        }
        player()->UpdateHeroBattle(uid, 0);
    } else {
        // Tested before anything is changed, so a full line-up stays as it is and the player only
        // sees the message.
        if (static_cast<int>(m_vBattleHeroIndex.size()) >= kMaxBattleHeroes) {
            td::alert(g_LM().getBy("a00344"));
            return;
        }
        m_vBattleHeroIndex.push_back(index);
        // The size after the push is the new hero's place: joining two others gives 3.
        player()->UpdateHeroBattle(uid, static_cast<int>(m_vBattleHeroIndex.size()));
        if (m_figure) {
            m_figure->PlayAni("skill_01", false);
            m_figure->PlayAni("stand", true, true);
        }
        const HeroSoundConfig* voices = GetHeroSoundConfig(hero->hid);
        // A hero with fewer than two voice lines stays silent; with three, the pick is drawn
        // between 0 and 2.
        if (voices && voices->magic.size() >= 2) {
            const int pick = td::RandomInt(0, static_cast<int>(voices->magic.size()) - 1);
            G_SoundUtil().PlaySound(voices->magic[static_cast<std::size_t>(pick)]);
        }
    }
    // Looked up afresh so the button reflects the battle number just written.
    if (const HeroData* now = HeroAt(index)) {
        RefreshFightButton(*now);
    }
    RefreshBattleOrder();
}

// Sends the line-up as table ids in battle order, and only if it differs from the snapshot. Order
// counts: {0, 2} turned into {2, 0} is sent, while removing the last hero and adding it again
// sends nothing.
void HeroInfoNewDlg::SendBattleHeroRequest() {
    if (m_vBattleHeroIndex == m_vOriBattleHeroIndex) {
        return;
    }
    std::vector<int> heroIds;
    for (std::size_t index : m_vBattleHeroIndex) {
        heroIds.push_back(m_vHeroData[index].hid);  // the hub's own list: right after a reload too
    }
    StrongInfoManager::GetInstance()->SendBattleHeroRequest(heroIds);
    // Taking the new snapshot at once, without waiting for a reply, keeps a second call from
    // sending the same line-up again.
    m_vOriBattleHeroIndex = m_vBattleHeroIndex;
}

// ---- life on the screen -------------------------------------------------------------------------

void HeroInfoNewDlg::onEnter() {
    BaseDlg::onEnter();
    PlayEntry();
}

void HeroInfoNewDlg::onExit() {
    // Sent on leaving, so several presses of the fight button end up in one request.
    SendBattleHeroRequest();
    BaseDlg::onExit();
    // Hero figures and effects are heavy: what no node holds any more goes.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    // Comes after the sprite frames, because a cached frame holds a reference to its texture and
    // would keep it in use.
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Runs the entry as a timed sequence: the panels slide in under a mask, the first hero is
// selected, the guide is checked, and OnEntryDone finally opens the dialog to input.
void HeroInfoNewDlg::PlayEntry() {
    CreateForgroundMask();
    InitTab();
    G_SoundUtil().PlaySound(kEntrySound);
    struct Slide {
        const char* name;
        engine::Vec2 from;
    };
    for (const Slide& slide : {Slide{"Image_listBg", {-260, 0}}, Slide{"Panel_detail", {0, -640}},
                               Slide{"Panel_pages", {560, 0}}}) {
        if (engine::Node* panel = node(slide.name)) {
            // The layout's own position is the goal and must be read before the panel is shifted.
            // The list comes from the left, the detail from below and the pages from the right.
            const engine::Vec2 to = panel->getPosition();
            panel->setPosition(to.x + slide.from.x, to.y + slide.from.y);
            panel->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.4f, to)));
        }
    }
    scheduleOnce(
        [this] {
            // Draws the detail for the first time; with no heroes at all, the range check in
            // SetHeroItemSelect makes this do nothing.
            SetHeroItemSelect(0);
            if (m_list) {
                m_list->jumpToItem(0);
            }
        },
        kSelectTime, "heroSelect");
    scheduleOnce(
        [this] {
            CheckGuide();
            // Started from inside the guide step, so the dialog becomes ready kReadyDelay after
            // that step, at kGuideTime + kReadyDelay in total.
            scheduleOnce([this] { OnEntryDone(); }, kReadyDelay, "heroReady");
        },
        kGuideTime, "heroGuide");
}

// Ends the entry. Handlers and listeners are attached before the mask goes, so the first touch let
// through finds them in place; hero events sent during the entry do not reach the listeners of
// AddEvents. m_bReady also lets taps on the hero list through.
void HeroInfoNewDlg::OnEntryDone() {
    if (m_tabs) {
        m_tabs->setEnable(true);
    }
    WireButtons();
    AddEvents();
    RemoveForgroundMask();
    m_bReady = true;
}

void HeroInfoNewDlg::WireButtons() {
    td::BtnAddTouch(
        button("Button_fight"), [this](engine::ui::Widget*) { OnBattleBtnClicked(); }, 53,
        td::ButtonEffectType::Long);
    td::BtnAddTouch(button("Button_up_3"), [this](engine::ui::Widget*) { OnUpClicked(); });
    td::BtnAddTouch(button("Button_evo_1"), [this](engine::ui::Widget*) { OnEvoClicked(); });
    td::BtnAddTouch(button("Button_weapon"), [this](engine::ui::Widget*) {
        // Sent before the module opens, and even when no hero is selected.
        td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Hero));
        // The hero is looked up at the time of the tap, so the weapon handed over belongs to the
        // current selection and not to the one at wiring time.
        if (const HeroData* hero = m_curHeroIndex ? HeroAt(*m_curHeroIndex) : nullptr) {
            engine::Value data = engine::Value::table();
            data.set("heroId", hero->id);
            data.set("type", td::toInt(td::WeaponType::Weapon));
            data.set("weaponId", hero->attackSite);
            g_MC().OpenModule(td::UIModule::WeaponUpgrade, data);
        }
    });
    td::BtnAddTouch(button("Button_armor"), [this](engine::ui::Widget*) {
        if (const HeroData* hero = m_curHeroIndex ? HeroAt(*m_curHeroIndex) : nullptr) {
            engine::Value data = engine::Value::table();
            data.set("heroId", hero->id);
            data.set("type", td::toInt(td::WeaponType::Armor));
            data.set("weaponId", hero->defSite);
            g_MC().OpenModule(td::UIModule::WeaponUpgrade, data);
        }
    });
    // The handlers capture the slot by value because they run long after the loop has ended; slots
    // count from 1, as in the button names.
    for (std::size_t slot = 1; slot <= 5; ++slot) {
        const std::string name = "Button_skill" + std::to_string(slot);
        td::BtnAddTouch(button(name.c_str()),
                        [this, slot](engine::ui::Widget*) { OnSkillSlotClicked(slot); });
    }
    for (int slot = 1; slot <= 4; ++slot) {
        const std::string name = "Button_gem" + std::to_string(slot);
        td::BtnAddTouch(button(name.c_str()),
                        [this, slot](engine::ui::Widget*) { OnGemSlotClicked(slot); });
    }
}

void HeroInfoNewDlg::AddEvents() {
    AddCustomEvent(std::string(td::HERO_UPGRADE),
                   [this](engine::EventCustom&) { UpgradeCallback(); });
    AddCustomEvent(std::string(td::HERO_EVO), [this](engine::EventCustom&) { EvoCallback(); });
    for (std::string_view name :
         {td::HERO_WEAPON_UPGRADE, td::HERO_SKILL_UPDATE, td::HERO_GEM_UPDATE}) {
        // These events redraw only the selected hero's detail; the list, the selection and the
        // badges stay as they are.
        AddCustomEvent(std::string(name), [this](engine::EventCustom&) { RefreshHeroDetail(); });
    }
    // After a reload of the hero data the stored uids and indexes may no longer fit, so the hub is
    // closed and opened anew instead of being patched.
    AddCustomEvent(std::string(td::HERO_DATA_INITED), [this](engine::EventCustom&) {
        // Holds a reference until the handler returns, as close() may drop the last other one
        // while this code is still running.
        auto keep = getPtr();
        close();
        g_MC().OpenModule(td::UIModule::Hero);
    });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) { CheckGuide(); });
}

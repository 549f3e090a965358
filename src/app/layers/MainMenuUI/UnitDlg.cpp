/*
 * Runs the camp screen: a camp tab and a soldier slot together give an id of camp * 100 + slot,
 * and the panel is drawn for that id. onEnter starts the entry animation under the input mask; a
 * timer then wires tabs and events and makes the first selection, and the remaining buttons get
 * their handlers a little later. A new selection ends in RefreshUI, which reads the player's own
 * record or a level 1 preview. The growth dialogs are opened from here, and custom events lead
 * back into the callbacks that play the result.
 */
#include "app/layers/MainMenuUI/UnitDlg.h"

#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/RedPointChecks.h"
#include "app/UserDataManager.h"
#include "app/info/ActorInfoManager.h"
#include "app/info/StrongInfoManager.h"
#include "app/layers/CommonEvoDlg.h"
#include "app/layers/MainMenuUI/UnitEvoDlg.h"
#include "app/layers/MainMenuUI/UnitSkillDlg.h"
#include "app/layers/MainMenuUI/UnitUnlockDlg.h"
#include "app/layers/MainMenuUI/StarKit.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/ProgressActions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "native/SkeletonUnit.h"

#include <cmath>
#include <string>

namespace {

using engine::ui::LayoutLoader;
using td::Property;

// Scale of the tabs that are not chosen; OnTabClicked sets the chosen one to 1.
constexpr float kTabScale = 0.8f;
constexpr const char* kPlainFrame = "UI/camp/xiaobing_dikuang.png";
constexpr const char* kSaberFrame = "UI/camp/xiaobing_dikuanghuangse.png";
constexpr const char* kArcherFrame = "UI/camp/xiaobing_dikuanglvse.png";
constexpr const char* kRing = "UI_effect/UI_bingyingyuanhuan_01";
constexpr const char* kBarEffect = "UI_effect/UI_bingyingxuanze_01";
constexpr const char* kCareerHint = "UI_effect/UI_kezhitishi_01";
constexpr const char* kBeams[] = {"UI_effect/UI_yingxiongtiao_02", "UI_effect/UI_yingxiongtiao_03",
                                  "UI_effect/UI_yingxiongtiao_04"};
// The order ties each property to the numbered texts: entry 0 fills Text_propName_1 and
// Text_prop_1, so names and values move together when it changes.
constexpr Property kShownKeys[] = {Property::Atk,   Property::HP,    Property::Def,
                                   Property::AtkSp, Property::Dodge, Property::Crit};

UserDataManager* player() {
    return UserDataManager::GetInstance();
}

// A property the record does not hold reads as 0.
double valueOf(const SoldierData& record, Property key) {
    auto found = record.soldierInfo.property.find(key);
    return found == record.soldierInfo.property.end() ? 0 : found->second.value;
}

std::string shownValue(const SoldierData& record, Property key) {
    const double value = valueOf(record, key);
    switch (key) {
        case Property::AtkSp:
            return std::to_string(value > 0 ? static_cast<long long>(std::floor(60 / value)) : 0);
        case Property::Dodge:
        case Property::Crit:
            return std::to_string(static_cast<long long>(value)) + "%";
        default:
            return td::NumberToText(value);
    }
}

std::string levelText(int level) {
    return "LV." + std::to_string(level);
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty: an empty string is found at every position and the
// loop would not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

engine::Ptr<UnitDlg> UnitDlg::create() {
    return engine::make<UnitDlg>();
}

// LoadUI has to come first, as the lookups below search the loaded layout. Only what does not
// depend on a selection is filled in here; the rest waits for RefreshUI.
UnitDlg::UnitDlg() : BaseDlg(255, true) {
    setName("UnitDlg");
    m_uiId = td::UIModule::Camp;
    LoadUI("UnitDlg", td::UIPosHorizontal::Center, td::UIPosVertical::Bottom, true);
    SetTitle(g_LM().getBy("a00088"));
    setText("Text_info_title", g_LM().getBy("a00246"));
    setText("Text_prop_title", g_LM().getBy("a00247"));
    for (std::size_t i = 0; i < std::size(kShownKeys); ++i) {
        setText("Text_propName_" + std::to_string(i + 1),
                g_LM().getMode("prop", static_cast<double>(td::toInt(kShownKeys[i]))));
    }
    // Without Image_expBg the bar stays null, and UpgradeCallback then redraws at once instead of
    // rolling it.
    if (engine::Node* bar = node("Image_expBg")) {
        m_expBar = td::CreateExpBar(*bar);
    }
    for (int i = 1; i <= kCamps; ++i) {
        if (engine::ui::Button* tab = GetTab(i)) {
            tab->setScale(kTabScale);
            if (auto info = ActorInfoManager::GetInstance()->GetCampInfo(i)) {
                if (auto* name = LayoutLoader::find<engine::ui::Text>(*tab, "Text_name")) {
                    name->setString(info->name);
                }
            }
        }
    }
    // Nothing is selected yet, so the star slots and the skill button start hidden.
    for (int k = 1; k <= 4; ++k) {
        if (engine::Node* slot = node("Image_star" + std::to_string(k))) {
            slot->setVisible(false);
        }
    }
    if (engine::Node* skill = node("Button_skill")) {
        skill->setVisible(false);
    }
    td::BtnSetTitle(node("Button_evo"), g_LM().getBy("a00079"));
    td::BtnSetTitle(node("Button_skill"), g_LM().getBy("so00008"));
    td::BtnSetTitle(node("Button_upgrade"), g_LM().getBy("a00025"));
}

engine::Node* UnitDlg::node(const std::string& name) const {
    return LayoutLoader::find(*m_uiRoot, name);
}

// Does nothing when the layout has no text of that name.
void UnitDlg::setText(const std::string& name, const std::string& text) {
    if (auto* label = LayoutLoader::find<engine::ui::Text>(*m_uiRoot, name)) {
        label->setString(text);
    }
}

engine::ui::Button* UnitDlg::GetSoldierButton(int index) const {
    return LayoutLoader::find<engine::ui::Button>(*m_uiRoot,
                                                  "Button_soldier" + std::to_string(index));
}

engine::ui::Button* UnitDlg::GetTab(int index) const {
    return LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "tab" + std::to_string(index));
}

// An owned soldier comes back as a copy of the player's record. For another one a star 1, level 1
// preview is filled in with the player's boosts, so that a locked soldier can be shown with
// figures as well. RefreshUI stops on an empty result.
std::optional<SoldierData> UnitDlg::RecordOf(int id) {
    if (const SoldierData* owned = player()->GetSoldierData(id)) {
        return *owned;
    }
    SoldierData preview;
    preview.role_id = id;
    preview.star = 1;
    preview.level = 1;
    preview.exp = 0;
    preview.skill_level = 1;
    return StrongInfoManager::GetInstance()->MakeSoldierData(preview, player()->GetBoostData());
}

// ---- life on the screen -------------------------------------------------------------------------

void UnitDlg::onEnter() {
    BaseDlg::onEnter();
    PlayEntry();
}

void UnitDlg::onExit() {
    // The guide timer lives in the director's scheduler, not on this node, and its callback holds
    // `this`, so it must be stopped before the dialog goes away.
    StopWeakGuide();
    BaseDlg::onExit();
    // The barracks, soldiers and effects are heavy: what no node holds any more goes.
    engine::SpriteFrameCache::getInstance().removeUnusedSpriteFrames();
    engine::TextureCache::getInstance().removeUnusedTextures();
}

// Puts up the input mask, picks the starting camp and starts the staggered animations. No handler
// is wired here: the timer at the end hands over to OnEntryDone, which does that and later takes
// the mask down.
void UnitDlg::PlayEntry() {
    CreateForgroundMask();
    const std::vector<int>& entry = GetEnterSubIndex();
    // The first entry value is the camp, the second, read in OnEntryDone, the soldier. A missing
    // camp or one outside 1 to kCamps falls back to camp 1.
    m_campIndex = !entry.empty() && entry[0] >= 1 && entry[0] <= kCamps ? entry[0] : 1;
    // Tabs tilt in one after the other.
    for (int i = 1; i <= kCamps; ++i) {
        if (engine::ui::Button* tab = GetTab(i)) {
            tab->setOpacity(0);
            tab->setRotation(30);
            // Tab i waits (i + 1) * 0.1 s, so tab 1 starts after 0.2 s and tab 2 after 0.3 s.
            tab->runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(i + 1) * 0.1f),
                engine::Spawn::create(engine::FadeIn::create(0.2f),
                                      engine::RotateTo::create(0.2f, 0))));
        }
    }
    if (engine::Node* bar = node("Image_soldierBar")) {
        // The layout's position is kept as the goal; the bar is dropped 120 below it and eased
        // back, so it ends exactly where the layout put it.
        const engine::Vec2 to = bar->getPosition();
        bar->setPosition(to.x, to.y - 120);
        bar->runAction(engine::EaseBackOut::create(engine::MoveTo::create(0.3f, to)));
        td::UIEffectOptions loop;
        loop.loop = true;
        if (engine::Node* place = node("Node_barEffect")) {
            auto effect = td::CreateUIEffect(place, kBarEffect, loop);
            // The effect may be gone when the timer fires, so the timer holds it weakly; a dead
            // pointer or a node of another type fails the cast and is left alone.
            engine::WeakPtr<engine::Node> weak = effect;
            scheduleOnce(
                [weak] {
                    if (auto unit = std::dynamic_pointer_cast<native::SkeletonUnit>(weak.lock())) {
                        unit->setTimeScale(0);
                    }
                },
                kEntryTime, "barFreeze");
        }
    }
    for (int i = 1; i <= kSoldiers; ++i) {
        if (engine::ui::Button* button = GetSoldierButton(i)) {
            button->setScale(0);
            // Soldier 1 pops in after 0.4 s and each next one 0.1 s later, swinging to 1.1 and 0.9
            // before it settles at full size.
            button->runAction(engine::Sequence::create(
                engine::DelayTime::create(0.3f + static_cast<float>(i) * 0.1f),
                engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.08f, 0.9f),
                engine::ScaleTo::create(0.06f, 1.f)));
        }
    }
    if (engine::Node* pedestal = node("Image_pedestal")) {
        pedestal->setOpacity(0);
        pedestal->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
                                                     engine::FadeIn::create(0.2f)));
        // The ring is added at 0.5 s, just as the pedestal's fade ends (0.3 s of waiting plus 0.2
        // s), and only if the pedestal still exists.
        engine::WeakPtr<engine::Node> weak = pedestal->getPtr();
        scheduleOnce(
            [weak] {
                if (auto place = weak.lock()) {
                    td::UIEffectOptions loop;
                    loop.loop = true;
                    td::CreateUIEffect(place.get(), kRing, loop);
                }
            },
            0.5f, "pedestalRing");
    }
    if (engine::Node* area = node("Panel_barracks")) {
        for (const char* beam : kBeams) {
            td::CreateUIEffect(area, beam);
        }
    }
    scheduleOnce([this] { OnEntryDone(); }, kEntryTime, "campEntry");
}

// Makes the first selection through the same methods a tap uses. The mask stays up for another
// kReadyDelay; the soldier and growth buttons get their handlers right before it goes, and
// m_bReady is set last, so it marks the moment the screen takes taps.
void UnitDlg::OnEntryDone() {
    AddTabs();
    AddListeners();
    OnTabClicked(m_campIndex);
    const std::vector<int>& entry = GetEnterSubIndex();
    // Replaces the soldier that OnTabClicked has just chosen; an index out of range is ignored and
    // leaves that choice standing.
    if (entry.size() >= 2) {
        OnSoldierIconClicked(entry[1]);
    }
    // The repeating arrow starts only once the forced guide is over.
    if (GuideManager::GetInstance()->IsForceGuideOver()) {
        StartWeakGuide();
    }
    CheckGuide();
    scheduleOnce(
        [this] {
            AddBtnEvent();
            RemoveForgroundMask();
            m_bReady = true;
        },
        kReadyDelay, "campReady");
}

// Stops a running timer first, so repeated calls never leave two of them behind.
void UnitDlg::StartWeakGuide() {
    StopWeakGuide();
    m_weakGuideTimer = engine::Director::getInstance()->getScheduler()->schedule(
        [this](float) { WeakGuide(); }, kWeakGuideInterval);
}

void UnitDlg::StopWeakGuide() {
    if (m_weakGuideTimer) {
        // At shutdown the director may be gone already, so it is not created just for this. The
        // handle is cleared either way, which lets a second call pass without effect.
        if (auto* director = engine::Director::getInstanceIfExists()) {
            director->getScheduler()->unschedule(*m_weakGuideTimer);
        }
        m_weakGuideTimer.reset();
    }
}

void UnitDlg::AddTabs() {
    for (int c = 1; c <= kCamps; ++c) {
        engine::ui::Button* tab = GetTab(c);
        if (!tab) {
            continue;
        }
        // Tabs have their own handler: the guide's gating does not reach them.
        tab->addTouchEventListener([this, c](engine::ui::Widget*, engine::ui::TouchEventType type) {
            if (type == engine::ui::TouchEventType::Ended) {
                // A tab tap that changes the soldier reports twice (the selection, then the
                // tab); the camps offer themselves to the guide's next step only after both,
                // so that one tap never ends two steps.
                m_bTabTapping = true;
                OnTabClicked(c);
                td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Camp));
                m_bTabTapping = false;
                // Makes up for CHECK_GUIDE events, which the listener ignores while the flag is
                // set.
                CheckGuide();
            }
        });
        // The tab is marked when at least one of its soldiers can evolve; the loop ends at the
        // first one found. For camp 2 the ids tested start at 201.
        bool canEvo = false;
        for (int i = 1; i <= kSoldiers && !canEvo; ++i) {
            canEvo = ActorInfoManager::GetInstance()->IsRoleCanEvo(c * 100 + i).first;
        }
        td::ShowRP(tab, canEvo, {0.9f, 0.85f});
    }
}

void UnitDlg::AddListeners() {
    AddCustomEvent(std::string(td::SOLDIER_UPGRADE), [this](engine::EventCustom& event) {
        // Payload "1" plays the level-up on this screen. Any other payload opens the evolution
        // dialog with the player's current record and the name of the event that EvoCallback
        // listens for; without a record nothing opens.
        if (event.getPayload() == "1") {
            UpgradeCallback();
            return;
        }
        if (const SoldierData* record = player()->GetSoldierData(soldierId)) {
            td::popView(CommonEvoDlg::create({*record, std::string(td::SOLDIER_EVO)}), false);
        }
    });
    AddCustomEvent(std::string(td::SOLDIER_EVO), [this](engine::EventCustom&) { EvoCallback(); });
    AddCustomEvent(std::string(td::SOLDIER_UNLOCK), [this](engine::EventCustom& event) {
        // The id arrives as text; when it does not parse as a number, nothing is played or shown.
        if (std::optional<double> id = td::TextToNumber(event.getPayload(), "soldier unlock")) {
            UnlockUnit(static_cast<int>(*id));
        }
    });
    AddCustomEvent(std::string(td::CHECK_GUIDE), [this](engine::EventCustom&) {
        if (!m_bTabTapping) {
            CheckGuide();
        }
    });
    AddCustomEvent(std::string(td::ITEM_UPDATE), [this](engine::EventCustom&) {
        // An id of 0 means that no soldier has been selected yet, so there is nothing to redraw.
        if (soldierId == 0) {
            return;
        }
        // The item update of a level-up's own exchange waits for its bar to finish.
        if (m_bUpgrading) {
            m_bItemsPending = true;
            return;
        }
        // Called without a refresh type, so the stars are redrawn too.
        RefreshUI();
    });
}

void UnitDlg::AddBtnEvent() {
    for (int i = 1; i <= kSoldiers; ++i) {
        if (engine::ui::Button* button = GetSoldierButton(i)) {
            // The tag carries the slot number to the handler, which reads it back from the tapped
            // widget.
            button->setTag(i);
            td::BtnAddTouch(button, [this](engine::ui::Widget* tapped) {
                OnSoldierIconClicked(tapped->getTag());
            });
        }
    }
    td::BtnAddTouch(LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_upgrade"),
                    [this](engine::ui::Widget*) { OnUpgradeClicked(); });
    td::BtnAddTouch(LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_evo"),
                    [this](engine::ui::Widget*) { OnEvoClicked(); });
    td::BtnAddTouch(LayoutLoader::find<engine::ui::Widget>(*m_uiRoot, "Button_skill"),
                    [this](engine::ui::Widget*) { OnSkillClicked(); });
}

// ---- camps and soldiers -------------------------------------------------------------------------

void UnitDlg::OnTabClicked(int index) {
    if (index < 1 || index > kCamps) {
        return;
    }
    // The old tab is dimmed before the new one is lit. Tapping the current tab, as the first call
    // from OnEntryDone does, therefore still ends with it lit and at full size.
    if (engine::ui::Button* old = GetTab(m_campIndex)) {
        if (engine::Node* light = LayoutLoader::find(*old, "Image_light")) {
            light->setVisible(false);
        }
        old->setScale(kTabScale);
    }
    if (engine::ui::Button* tab = GetTab(index)) {
        if (engine::Node* light = LayoutLoader::find(*tab, "Image_light")) {
            light->setVisible(true);
        }
        tab->setScale(1);
    }
    m_campIndex = index;
    const std::optional<CampInfo> camp = ActorInfoManager::GetInstance()->GetCampInfo(index);
    setText("Text_camp_name", camp ? camp->name : "");
    // A camp without data gives career 0, which matches none of the icons 1 to 3, so all of them
    // stay unlit.
    const int career = camp ? td::toInt(camp->career) : 0;
    for (int k = 1; k <= 3; ++k) {
        auto* icon = LayoutLoader::find<engine::ui::ImageView>(*m_uiRoot,
                                                               "Image_career" + std::to_string(k));
        if (!icon) {
            continue;
        }
        // Icon k stands for the career numbered k (saber, archer, caster).
        const bool lit = career == k;
        icon->loadTexture("UI/camp/zhiye" + std::to_string(k) + (lit ? "_1.png" : "_2.png"));
        if (lit) {
            td::CreateUIEffect(icon, kCareerHint);
        }
    }
    // m_campIndex must already be the new camp here, since UpdateSoldierIcon builds the soldier
    // ids from it.
    UpdateSoldierIcon(camp ? std::optional<td::CareerType>(camp->career) : std::nullopt);
    // Counts down so that the highest unlocked slot is selected: with 1, 2 and 4 unlocked it picks
    // 4. The break matters, as otherwise each lower unlocked slot would be selected in turn.
    for (int i = kSoldiers; i >= 1; --i) {
        if (ActorInfoManager::GetInstance()->IsRoleUnlock(m_campIndex * 100 + i)) {
            OnSoldierIconClicked(i);
            break;
        }
    }
    // Points at the next soldier of the new camp at once instead of waiting for the timer.
    WeakGuide();
}

void UnitDlg::UpdateSoldierIcon(std::optional<td::CareerType> career) {
    for (int i = 1; i <= kSoldiers; ++i) {
        engine::ui::Button* button = GetSoldierButton(i);
        if (!button) {
            continue;
        }
        // Without a career the buttons keep the frames they have, but the icons below are rebuilt
        // all the same. Careers other than Saber and Archer share the plain frame.
        if (career) {
            const char* frame = *career == td::CareerType::Saber    ? kSaberFrame
                                : *career == td::CareerType::Archer ? kArcherFrame
                                                                    : kPlainFrame;
            button->loadTextures(frame, "", "");
        }
        engine::Node* holder = button->getChildByName("Node_icon");
        if (!holder) {
            continue;
        }
        // The old head and lock are cleared before the data is looked up, so a slot without
        // soldier data ends up empty and repeated tab changes do not pile up sprites.
        holder->stopAllActions();
        holder->removeAllChildren();
        const int id = m_campIndex * 100 + i;
        const std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
        if (!info) {
            continue;
        }
        auto head = engine::Sprite::create(info->head + std::string(td::PNG_Suffix));
        head->setName("head");
        const engine::Size size = head->getContentSize();
        if (ActorInfoManager::GetInstance()->IsRoleUnlock(id)) {
            // Each axis is scaled by itself to fill 70 x 70: a head of 140 x 100 gets 0.5 and 0.7.
            // The lower bound of 1 avoids dividing by an empty image's size.
            head->setScale(70 / std::max(size.width, 1.f), 70 / std::max(size.height, 1.f));
            holder->addChild(head);
            continue;
        }
        // A locked head keeps its proportions at a fixed scale, tinted and half transparent, and
        // the lock, stretched to 72 x 56, is drawn above it through its higher order.
        head->setScale(0.8f);
        head->setColor(td::BTN_PRESSED_COLOR);
        head->setOpacity(100);
        holder->addChild(head);
        auto lock = engine::Sprite::create(kLockIcon);
        lock->setName("lock");
        const engine::Size lockSize = lock->getContentSize();
        lock->setScale(72 / std::max(lockSize.width, 1.f), 56 / std::max(lockSize.height, 1.f));
        holder->addChild(lock, 1);
    }
}

void UnitDlg::OnSoldierIconClicked(int index) {
    if (index < 1 || index > kSoldiers) {
        return;
    }
    const int id = m_campIndex * 100 + index;
    // Tapping the soldier already shown is skipped only if it was unlocked when selected. A locked
    // one passes again, so selecting it after its unlocking switches the panel from preview to
    // owned.
    if (m_bUnlock && soldierId == id) {
        return;
    }
    // An id without data is refused before any state changes, so the old selection stays whole and
    // `info` below has a value to read.
    if (!ActorInfoManager::GetInstance()->GetSoldierInfo(id)) {
        return;
    }
    // These three fields describe one selection and must change together, ahead of RefreshUI,
    // which reads all of them.
    m_bUnlock = ActorInfoManager::GetInstance()->IsRoleUnlock(id);
    m_soldierIndex = index;
    soldierId = id;
    if (m_rateIcon) {
        m_rateIcon->removeFromParent();
        m_rateIcon.reset();
    }
    const std::optional<SoldierInfo> info = ActorInfoManager::GetInstance()->GetSoldierInfo(id);
    if (engine::Node* place = node("Node_rate")) {
        // A soldier without a rate is treated as 0. The old icon is gone by now, so when no new
        // one can be made the place stays empty.
        if (auto rate = td::CreateRatingIcon(static_cast<td::Rating>(info->rate.value_or(0)))) {
            m_rateIcon = rate;
            place->addChild(rate, 2);
        }
    }
    RefreshUI();
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Camp));
}

// Redraws what depends on the selection: unlock hints, texts, experience, both skeletons, red
// points and buttons. `refreshType` decides only whether the stars are drawn again.
void UnitDlg::RefreshUI(std::optional<RefreshType> refreshType) {
    // The effects hang on the buttons, so the old ones are taken off before new ones are added;
    // otherwise each redraw would stack another loop.
    for (const auto& effect : m_canUnlockEffects) {
        effect->removeFromParent();
    }
    m_canUnlockEffects.clear();
    for (int i = 1; i <= kSoldiers; ++i) {
        engine::ui::Button* button = GetSoldierButton(i);
        if (!button) {
            continue;
        }
        if (engine::Node* select = button->getChildByName("Image_select")) {
            select->setVisible(i == m_soldierIndex);
        }
        const int id = m_campIndex * 100 + i;
        // The hint is for soldiers that are still locked but could be unlocked now; an owned
        // soldier gets none.
        if (!ActorInfoManager::GetInstance()->IsRoleUnlock(id) &&
            ActorInfoManager::GetInstance()->IsRoleCanUnlock(id)) {
            td::UIEffectOptions loop;
            loop.loop = true;
            loop.scale = 1.35f;
            m_canUnlockEffects.push_back(td::CreateUIEffect(button, kCanUnlockEffect, loop));
        }
    }
    const std::optional<SoldierData> record = RecordOf(soldierId);
    // Without a record only the selection frames and unlock hints have been updated; the rest of
    // the panel keeps what it showed.
    if (!record) {
        return;
    }
    // This is the level on the screen, not necessarily the record's: UpgradeCallback later counts
    // it up from here while the bar rolls.
    curSoldierLevel = record->level;
    setText("Text_level", levelText(record->level));
    setText("Text_soldier_name", record->soldierInfo.name);
    ShowExp(*record);
    // A # in the description stands for a line break, so "a#b" takes two lines.
    setText("Text_info_detail", replaceAll(record->soldierInfo.ro_desc, "#", "\n"));
    for (std::size_t i = 0; i < std::size(kShownKeys); ++i) {
        setText("Text_prop_" + std::to_string(i + 1), shownValue(*record, kShownKeys[i]));
    }
    const std::optional<CampInfo> camp = ActorInfoManager::GetInstance()->GetCampInfo(m_campIndex);
    // Both skeletons are removed before new ones are loaded. A pointer left null by a failed load
    // or a missing place then simply means that nothing is shown there.
    if (m_barracksAnim) {
        m_barracksAnim->removeFromParent();
        m_barracksAnim.reset();
    }
    if (m_soldierAnim) {
        m_soldierAnim->removeFromParent();
        m_soldierAnim.reset();
    }
    // Slots count from 1 and camp->image from 0, so soldier 3 uses image[2] and the list needs an
    // entry for each slot. An index below 1 takes the first image.
    const std::size_t column = m_soldierIndex >= 1 ? static_cast<std::size_t>(m_soldierIndex) : 1;
    if (engine::Node* place = node("Node_barracks"); place && camp) {
        m_barracksAnim = native::SkeletonUnit::create(camp->image[column - 1]);
        if (m_barracksAnim) {
            m_barracksAnim->setScale(1.2f);
            m_barracksAnim->PlayAni("bingying_01", true);
            if (!m_bUnlock) {
                m_barracksAnim->setColor(td::BTN_PRESSED_COLOR);
            }
            place->addChild(m_barracksAnim);
        }
    }
    if (engine::Node* place = node("Node_soldier")) {
        m_soldierAnim = native::SkeletonUnit::create(record->soldierInfo.image);
        if (m_soldierAnim) {
            m_soldierAnim->setScale(0.5f);
            m_soldierAnim->PlayAni("stand", true);
            if (!m_bUnlock) {
                m_soldierAnim->setColor(td::BTN_PRESSED_COLOR);
            }
            place->addChild(m_soldierAnim, 1);
        }
    }
    // An empty type compares as different from LevelUp, so a plain refresh and an evolution both
    // redraw the stars, while a level-up leaves them alone.
    if (refreshType != RefreshType::LevelUp) {
        RefreshStars(*record);
    }
    RefreshRP(*record);
    RefreshButtons(*record);
}

void UnitDlg::ShowExp(const SoldierData& record) {
    // The bar is capped at 100 but the text gets the real amounts: 30 of 120 fills 25, and 150 of
    // 120 fills 100. A need of 0 or less gives an empty bar instead of a division by zero.
    const double need = td::CalSoldierExp(record.star, record.level, record.quality.value_or(0));
    td::SlideExpBar(m_expBar.get(),
                    need > 0 ? static_cast<float>(std::min(1.0, record.exp / need) * 100) : 0);
    setText("Text_exp", td::ExpText(record.exp, need));
}

void UnitDlg::RefreshStars(const SoldierData& record) {
    // A soldier without a quality counts as quality 0. The four slots are the ones the constructor
    // hid.
    td::ShowStarSlots(*m_uiRoot, 4, record.quality.value_or(0), record.star, m_stars);
}

void UnitDlg::RefreshButtons(const SoldierData& record) {
    auto* evo = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_evo");
    auto* skill = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_skill");
    auto* up = LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_upgrade");
    // Only slots 5 and 6 have the skill button; the evolution button moves from 270 to 180 to make
    // room for it.
    const bool hasSkill = m_soldierIndex == 5 || m_soldierIndex == 6;
    if (evo) {
        evo->setVisible(true);
        evo->setPositionX(hasSkill ? 180 : 270);
    }
    if (skill) {
        skill->setVisible(hasSkill);
    }
    // For a locked soldier the upgrade button stays enabled under another title, because
    // OnUpgradeClicked then opens the unlock dialog. The early return keeps the rules for owned
    // soldiers below from overwriting this.
    if (!m_bUnlock) {
        if (evo) {
            td::BtnSetTitle(evo, g_LM().getBy("a00079"));
            evo->setEnabled(false);
        }
        if (skill) {
            skill->setEnabled(false);
        }
        if (up) {
            td::BtnSetTitle(up, g_LM().getBy("a00256"));
            up->setEnabled(true);
        }
        return;
    }
    if (evo) {
        const auto [can, code] = ActorInfoManager::GetInstance()->IsRoleCanEvo(soldierId);
        // Only STAR_MAX disables the button. On any other refusal it stays enabled, so the
        // evolution dialog can still be opened.
        const bool starMax = !can && code == td::ErrorCode::STAR_MAX;
        td::BtnSetTitle(evo, g_LM().getBy(starMax ? "a00391" : "a00079"));
        evo->setEnabled(!starMax);
    }
    if (skill) {
        skill->setEnabled(true);
    }
    if (up) {
        // Each star allows ten levels, so a star 2 soldier is capped at 20. At level 19 the button
        // can be used; at 20 it is disabled, and its title depends on whether the star has already
        // reached the quality.
        const bool atCap = record.level >= record.star * 10;
        const bool starMax = record.star >= record.quality.value_or(0);
        td::BtnSetTitle(up, g_LM().getBy(!atCap ? "a00025" : starMax ? "a00391" : "a00257"));
        up->setEnabled(!atCap);
    }
}

void UnitDlg::RefreshRP(const SoldierData& record) {
    (void)record;
    engine::Node* up = node("Button_upgrade");
    // Builds a new holder with its own looping effect on each call, so no node is shared between
    // two marks.
    auto hint = [] {
        auto holder = engine::Node::create();
        td::UIEffectOptions loop;
        loop.loop = true;
        td::CreateUIEffect(holder.get(), kUpHint, loop);
        return holder;
    };
    // A locked soldier always gets the mark, since the button leads to its unlocking. The marks of
    // the evolution button and the tab are not touched in this case.
    if (!m_bUnlock) {
        td::ShowRP(up, true, {0.5f, 0.5f}, hint());
        return;
    }
    td::ShowRP(up, redpoint::IsSoldierCanUpgrade(soldierId), {0.5f, 0.5f}, hint());
    td::ShowRP(node("Button_evo"), ActorInfoManager::GetInstance()->IsRoleCanEvo(soldierId).first);
    // Showing an owned soldier of the camp clears the tab's mark that AddTabs set.
    td::ShowRP(GetTab(m_campIndex), false);
}

// Points an arrow at the first locked soldier whose required soldier is already unlocked, one
// arrow a call at most. With 101 unlocked and 102 locked but requiring 101, the arrow goes to
// button 2. Slot 1 is never pointed at, and nothing happens while the guide is running.
void UnitDlg::WeakGuide() {
    if (GuideManager::GetInstance()->IsGuiding()) {
        return;
    }
    for (int i = 2; i <= kSoldiers; ++i) {
        const int id = m_campIndex * 100 + i;
        if (ActorInfoManager::GetInstance()->IsRoleUnlock(id)) {
            continue;
        }
        const SoldierStrongInfo* strong =
            StrongInfoManager::GetInstance()->GetSoldierStrongInfo(id);
        // The order of the tests matters: each part is known to exist before the next one reads
        // it. A slot with no strength record, unlock rule or required soldier is passed over.
        if (!strong || !strong->unlock || !strong->unlock->soldierId ||
            !ActorInfoManager::GetInstance()->IsRoleUnlock(*strong->unlock->soldierId)) {
            continue;
        }
        if (engine::ui::Button* button = GetSoldierButton(i)) {
            if (auto arrow = native::SkeletonUnit::create(kWeakArrow)) {
                arrow->setName("weakArrow");
                arrow->PlayAni("animation", false);
                td::AddRelaPos(button, arrow, 5);
            }
        }
        // The search ends at the first match even if its button or arrow is missing, so a later
        // soldier is never suggested instead.
        return;
    }
}

// ---- the growth dialogs -------------------------------------------------------------------------

void UnitDlg::OnUpgradeClicked() {
    if (soldierId == 0) {
        return;
    }
    td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::Camp));
    if (!m_bUnlock) {
        // The unlock dialog gets the world position of the middle of the soldier's button, or this
        // dialog's own position when the button is not found.
        engine::Vec2 point = getPosition();
        if (engine::ui::Button* button = GetSoldierButton(m_soldierIndex)) {
            const engine::Size& size = button->getContentSize();
            point = button->convertToWorldSpace({size.width / 2, size.height / 2});
        }
        td::popView(UnitUnlockDlg::create(soldierId, point), false);
        return;
    }
    engine::Value data = engine::Value::table();
    data.set("type", 3);
    data.set("id", soldierId);
    g_MC().OpenModule(td::UIModule::UpgradeHeroOrSoldier, data);
}

void UnitDlg::OnEvoClicked() {
    // Checks again what RefreshButtons expresses by disabling the button, and also covers the time
    // before the first selection.
    if (soldierId != 0 && m_bUnlock) {
        td::popView(UnitEvoDlg::create(soldierId), false);
    }
}

void UnitDlg::OnSkillClicked() {
    if (soldierId != 0 && m_bUnlock) {
        td::popView(UnitSkillDlg::create(soldierId), false);
    }
}

void UnitDlg::PlayLevelUpEffect() {
    if (engine::Node* area = node("Node_barracks")) {
        td::CreateUIEffect(area, kLevelUpEffect);
    }
}

// Runs when the player's record already holds the new level while the screen still shows the old
// one, and rolls the bar across the difference. Without a record or a bar it goes straight to the
// final redraw, with no sound or effect.
void UnitDlg::UpgradeCallback() {
    const SoldierData* record = player()->GetSoldierData(soldierId);
    if (!record || !m_expBar) {
        RefreshUI(RefreshType::LevelUp);
        return;
    }
    G_SoundUtil().PlaySound(kLevelUpSound);
    const double need = td::CalSoldierExp(record->star, record->level, record->quality.value_or(0));
    const double fraction = need > 0 ? record->exp / need : 0;
    // Each level gained counts as 100. From level 3 on the screen to level 5 with 40 of 100
    // experience, the target is (0.4 + 5 - 3) * 100 = 240: two full bars and then 40.
    const float target = static_cast<float>((fraction + record->level - curSoldierLevel) * 100);
    // Until the roll ends, ITEM_UPDATE only leaves a note. A redraw in between would set
    // curSoldierLevel to the final level while the step callback is still counting it up.
    m_bUpgrading = true;
    td::RollLevelUp(
        *m_expBar, target,
        [this] {
            m_bUpgrading = false;
            // The note is read and cleared before the redraw. If an item update came in meanwhile,
            // a full refresh makes up for it; otherwise the LevelUp refresh is enough.
            const bool items = m_bItemsPending;
            m_bItemsPending = false;
            RefreshUI(items ? std::nullopt : std::optional<RefreshType>(RefreshType::LevelUp));
        },
        [this] {
            // The shown level climbs one at a time with the bar, and each step plays its own
            // effect.
            ++curSoldierLevel;
            setText("Text_level", levelText(curSoldierLevel));
            PlayLevelUpEffect();
        });
}

// The panel is redrawn first, stars included, so the effect plays over the evolved state.
void UnitDlg::EvoCallback() {
    RefreshUI(RefreshType::Evo);
    PlayLevelUpEffect();
}

void UnitDlg::UnlockUnit(int id) {
    // The last digit of the id is the slot: 203 gives 3. This holds as long as a camp has fewer
    // than ten slots.
    const int index = id % 10;
    if (engine::ui::Button* button = GetSoldierButton(index)) {
        td::UIEffectOptions once;
        once.scale = 1.5f;
        td::CreateUIEffect(button, kUnlockEffect, once);
    }
    PlayLevelUpEffect();
    // The wait gives the unlock effects time to be seen before the showcase covers them.
    scheduleOnce(
        [this, id, index] {
            if (auto showcase = UnitUnlockedDlg::create(id)) {
                td::popView(showcase, true);
            }
            // Selecting the tab again rebuilds the icons without the lock, but it also picks the
            // highest unlocked soldier. The new one is therefore selected after it; if it is the
            // one already picked, that second call returns early.
            OnTabClicked(m_campIndex);
            OnSoldierIconClicked(index);
        },
        kShowcaseDelay, "unlockShowcase");
}

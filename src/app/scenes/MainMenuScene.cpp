/*
 * Builds the home screen from a layout and keeps its player card, currency counters, city map,
 * collection bar and shortcut buttons in step with the data managers. Construction creates the
 * nodes, onEnter subscribes to events and starts the entry animation, and didEneter then wires the
 * buttons and map touches and starts the timers. From there, events and a periodic tick drive
 * refresh methods that read the managers again, so no handler has to carry state. City items and
 * top buttons are kept as raw pointers to nodes owned by their panels, so removing a node and
 * dropping its pointer must go together. A separate timer sends coins from the cities to the
 * collection bar.
 */
#include "app/scenes/MainMenuScene.h"

#include "app/ActivityDataManager.h"
#include "app/GuideManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/info/WardenInfoManager.h"
#include "app/layers/MainMenuUI/MissionItemUI.h"
#include "app/net/NetManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/RandomUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/UiResources.h"
#include "app/widgets/IncomeButton.h"
#include "app/widgets/RollNumberLabel.h"
#include "app/config/mission_pos_config.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "native/ParticleManager.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace {

/// The lock module of menu button n (its locked look) and the module its tap opens.
struct MenuEntry {
    td::UIModule lock;
    td::UIModule opens;
};
// Slot n - 1 belongs to Button_n. The first row is the one where the two modules differ: button 1
// looks locked while BaseCamp is locked, yet its tap opens Strengthen.
constexpr MenuEntry kMenu[6] = {{td::UIModule::BaseCamp, td::UIModule::Strengthen},
                                {td::UIModule::Pack, td::UIModule::Pack},
                                {td::UIModule::Supply, td::UIModule::Supply},
                                {td::UIModule::Task, td::UIModule::Task},
                                {td::UIModule::Friend, td::UIModule::Friend},
                                {td::UIModule::Pokedex, td::UIModule::Pokedex}};

// Button 2 with look 3 gives "UI/mainmenu_new/2-3.png"; look 3 is the one InitUI loads for a
// locked module.
std::string menuImage(int n, int look) {
    return "UI/mainmenu_new/" + std::to_string(n) + "-" + std::to_string(look) + ".png";
}

// Asked again on each call and not cached, because the forced guide can end while this screen is
// showing.
bool forceGuideOver() {
    return GuideManager::GetInstance()->IsForceGuideOver();
}

engine::Size screenSize() {
    return engine::Director::getInstance()->getVisibleSize();
}

}  // namespace

engine::Ptr<MainMenuScene> MainMenuScene::create() {
    return engine::make<MainMenuScene>();
}

// The whole node tree is built here, so the listeners and checks that start in onEnter find their
// nodes in place.
MainMenuScene::MainMenuScene() {
    m_eType = td::SceneType::Main;
    InitUI();
}

// The timer callbacks capture this, so none may outlive the scene. After an onExit the handle list
// is already empty and the call does nothing.
MainMenuScene::~MainMenuScene() {
    StopTimers();
}

engine::Vec2 MainMenuScene::SetAutoScale(engine::Node* root, td::UIPosHorizontal horizontal,
                                         td::UIPosVertical vertical) {
    return td::SetAutoScale(root, horizontal, vertical);
}

// ---- building -----------------------------------------------------------------------------

void MainMenuScene::InitUI() {
    engine::Ptr<engine::ui::Widget> root = engine::ui::LayoutLoader::load(kLayout);
    // An empty widget stands in for a layout that fails to load. m_uiRoot is dereferenced further
    // down without a test, so it must never be null; the named lookups can come back null and are
    // checked where they are used.
    if (!root) {
        engine::log::error("home: the layout {} cannot be loaded", kLayout);
        root = engine::ui::Widget::create();
    }
    engine::ui::LayoutLoader::fitToScreen(*root);
    addChild(root, 1);
    m_uiRoot = root;
    m_scale = td::GetAutoScale();

    m_panelBg = FindUINode("Panel_bg");
    m_panelTop = FindUINode("Panel_top");
    m_panelBottom = FindUINode("Panel_bottom");
    m_panelLeft = FindUINode("Panel_left");
    m_panelRight = FindUINode("Panel_right");
    m_mapImage = FindUINode("Image_map1");
    // The returned aligned position is kept as the place where the entry animation ends. It has to
    // be taken before the end of InitUI moves the panel away; the right panel works the same way.
    m_topAligned = SetAutoScale(m_panelTop, td::UIPosHorizontal::Center, td::UIPosVertical::Top);
    SetAutoScale(m_panelBottom, td::UIPosHorizontal::Left, td::UIPosVertical::Bottom);
    SetAutoScale(m_panelLeft, td::UIPosHorizontal::Left, td::UIPosVertical::Center);
    m_rightAligned =
        SetAutoScale(m_panelRight, td::UIPosHorizontal::Right, td::UIPosVertical::Center);
    if (m_panelBg) {
        const engine::Size screen = screenSize();
        const engine::Size panel = m_panelBg->getContentSize();
        // Both axes use the width ratio, so the map fills the width without distortion. A 1000x800
        // panel on a 1200x700 screen gets scale 1.2 and height 960, and y becomes (700 - 960) / 2
        // = -130, which splits the excess evenly. A zero width falls back to scale 1 and avoids
        // the division.
        m_ScaleX = m_ScaleY = panel.width > 0 ? screen.width / panel.width : 1;
        m_panelBg->setScale(m_ScaleX, m_ScaleY);
        m_panelBg->setPosition(0, (screen.height - panel.height * m_ScaleY) / 2);
    }

    // The player card: its tag-2 child of the top bar, whose tag-2 child is the portrait.
    engine::Node* card = m_panelTop ? m_panelTop->getChildByTag(2) : nullptr;
    m_portrait = card ? card->getChildByTag(2) : nullptr;
    m_vipBadge = FindUINode("Image_vip");
    if (card) {
        // The raw pointer returned stays usable because the card holds the label as its child.
        // Without a card these three labels are not made, which is why UpdateWardenInfo tests them
        // for null.
        const auto addLabel = [card](float size, engine::Color3B color, float y) {
            engine::Ptr<engine::Label> label = td::CreateLabel("", color, size, td::OL_BLACK, 1);
            label->setAnchorPoint({0, 0.5f});
            label->setPosition(105, y);
            card->addChild(label, 2);
            return label.get();
        };
        m_nameLabel = addLabel(20, td::WHITE, 72);
        m_levelLabel = addLabel(16, td::YELLOW, 47);
        m_powerLabel = addLabel(16, td::WHITE, 22);
    }
    // The three counters are created even if their buttons are missing from the layout, so
    // UpdateWardenInfo can write to them without a null test. Only attaching them depends on
    // finding the button.
    m_staminaLabel = td::CreateLabel("", td::WHITE, 20);
    RollNumberParams gold;
    gold.num = UserDataManager::GetInstance()->GetGold();
    m_goldLabel = RollNumberLabel::create(gold);
    RollNumberParams diamond;
    diamond.num = UserDataManager::GetInstance()->GetDiamond();
    m_diamondLabel = RollNumberLabel::create(diamond);
    const std::pair<const char*, engine::Ptr<engine::Label>> counters[] = {
        {"Button_strength", m_staminaLabel},
        {"Button_gold", m_goldLabel},
        {"Button_diamond", m_diamondLabel}};
    for (const auto& [name, counter] : counters) {
        counter->setAnchorPoint({0.5f, 0.5f});
        if (engine::Node* button = FindUINode(name)) {
            td::AddRelaPos(button, counter, 1);
        }
    }

    // The badge of conquered cities, with its count set once.
    if (engine::Node* anchor = FindUINode("Node_cityBg")) {
        m_incomeBtn = IncomeButton::create();
        m_incomeBtn->setAnchorPoint({0, 0});
        m_incomeBtn->setPosition(anchor->getPosition());
        anchor->getParent()->addChild(m_incomeBtn, 2);
        char count[32];
        // Two ints with the colon, slash and terminator need at most 25 characters, so the text
        // fits. A count of 12 gives ":12/" followed by kCities.
        std::snprintf(count, sizeof count, ":%d/%d",
                      MissionInfoManager::GetInstance()->GetCityNumByState(td::OccupState::Normal),
                      kCities);
        engine::Ptr<engine::Label> label =
            td::CreateLabel(g_LM().getBy("a00017") + count, td::WHITE, 18, td::OL_BLACK, 1);
        td::AddRelaPos(m_incomeBtn.get(), label, 1);
    }

    // The bottom menu: the locked look of a module not open yet (the button still answers).
    for (int n = 1; n <= 6; ++n) {
        auto* button = m_panelBottom ? engine::ui::LayoutLoader::find<engine::ui::Button>(
                                           *m_panelBottom, "Button_" + std::to_string(n))
                                     : nullptr;
        // A missing button is stored as null so that slot n - 1 still means button n; skipping it
        // would shift every later button in GetMenuButton.
        m_vBtmMenu.push_back(button);
        const td::UIModule lock = kMenu[n - 1].lock;
        if (button && !g_MC().IsModuleUnlock(lock)) {
            button->loadTextures(menuImage(n, 3), menuImage(n, 3), "");
            // Keyed by the lock module and not by the button number, so the button can be found
            // from the module that unlocks.
            m_vLockedBtn[lock] = button;
        }
    }
    m_robLogBtn = engine::ui::LayoutLoader::find<engine::ui::Button>(*m_uiRoot, "Button_roblog");
    if (m_robLogBtn) {
        m_robLogBtn->setVisible(false);
    }

    // These calls rely on the nodes made above: the warden info writes to the counters without
    // testing them, and the city items go into the map panel.
    UpdateWardenInfo();
    UpdateTask();
    InitMissionsBtn();

    // The collection bar.
    if (engine::Node* anchor = FindUINode("Node_bar1")) {
        engine::Ptr<ProfitBar> bar = ProfitBar::create(1, this);
        bar->setName("Bar1");
        bar->setAnchorPoint({0, 0.5f});
        bar->setPosition(anchor->getPosition());
        anchor->getParent()->addChild(bar, 2);
        // The key 1 is the index GetProfitBar expects. The Update right after it fills the bar
        // now, without waiting for the first timer tick.
        m_vProfitBtns[1] = bar;
        bar->Update();
    }

    // The currency sparkles.
    const std::pair<const char*, const char*> sparkles[] = {{"icon_strength", kDiamondSparkle},
                                                            {"icon_diamond", kDiamondSparkle},
                                                            {"icon_gold", kGoldSparkle}};
    for (const auto& [name, effect] : sparkles) {
        if (engine::Node* icon = FindUINode(name)) {
            td::UIEffectOptions options;
            options.scale = 0.55f;
            options.random = true;
            td::CreateUIEffect(icon, effect, options);
        }
    }

    // The entry animation's start.
    if (m_mapImage) {
        m_mapImage->setScale(1.8f);
    }
    if (m_panelTop) {
        m_panelTop->setPositionY(200);
    }
    if (m_panelRight) {
        m_panelRight->setPositionX(200);
    }
}

engine::Node* MainMenuScene::FindUINode(const std::string& name) const {
    return td::FindNode(m_uiRoot.get(), name);
}

// Numbers start at 1, so 0 and 7 give null, as does a button the layout lacks.
engine::ui::Button* MainMenuScene::GetMenuButton(int n) const {
    return n >= 1 && n <= static_cast<int>(m_vBtmMenu.size()) ? m_vBtmMenu[n - 1] : nullptr;
}

// An unknown index gives null and leaves the map unchanged. That matters because UpdateProfitsBar
// calls Update on every entry without a null test.
ProfitBar* MainMenuScene::GetProfitBar(int index) const {
    const auto found = m_vProfitBtns.find(index);
    return found == m_vProfitBtns.end() ? nullptr : found->second.get();
}

// Writes every figure again from the model, whichever one changed, so the wealth and power events
// can share it and repeated calls do no harm.
void MainMenuScene::UpdateWardenInfo() {
    UserDataManager* model = UserDataManager::GetInstance();
    if (m_nameLabel) {
        m_nameLabel->setString(model->GetNickname().first);
    }
    if (m_powerLabel) {
        m_powerLabel->setString(g_LM().getBy("a00032") + ":" +
                                std::to_string(model->GetTotalPower()));
    }
    if (m_levelLabel) {
        m_levelLabel->setString("LV." + std::to_string(model->GetBaseCampLevel()));
    }
    char stamina[32];
    std::snprintf(stamina, sizeof stamina, "%d/%d", model->GetStamina(), model->GetMaxStamina());
    m_staminaLabel->setString(stamina);
    m_goldLabel->SetNumber(model->GetGold());
    m_diamondLabel->SetNumber(model->GetDiamond());
    // The cast gives null both for a missing node and for one that is not an image, so either case
    // just skips the picture. A portrait id with no info keeps the current one.
    if (auto* portrait = dynamic_cast<engine::ui::ImageView*>(m_portrait)) {
        if (const PortraitInfo* info =
                WardenInfoManager::GetInstance()->GetPortraitInfo(model->GetPortrait())) {
            portrait->loadTexture(info->file + ".png");
        }
    }
    if (auto* vip = dynamic_cast<engine::ui::ImageView*>(m_vipBadge)) {
        vip->loadTexture(td::GetVIPIcon(model->GetVipLevel()));
    }
    CheckStrengthen();
}

// ---- the world map ----------------------------------------------------------------------------

void MainMenuScene::InitMissionsBtn() {
    // Items are removed before initMap reassigns m_showDatas, because each item was given a
    // pointer to its record there. Both lists are then cleared, since m_unstoredCities holds the
    // same raw pointers and StoreCoins would otherwise follow one to a removed item.
    for (MissionItemUI* item : m_missionItems) {
        item->removeFromParent();
    }
    m_missionItems.clear();
    m_unstoredCities.clear();
    initMap();
}

void MainMenuScene::initMap() {
    UserDataManager* model = UserDataManager::GetInstance();
    m_showDatas = model->GetAllCitiesData();
    if (!m_panelBg) {
        return;
    }
    for (const config::MissionPos& pos : config::mission_pos_config) {
        // A configured position whose city has no record in the player's data gets no item, so
        // m_missionItems can be shorter than the configuration, or empty.
        const auto record = m_showDatas.find(pos.cityId);
        if (record == m_showDatas.end()) {
            continue;
        }
        engine::Ptr<MissionItemUI> item = MissionItemUI::create();
        item->initMissonItem(&record->second, [](engine::ui::Widget*) {},
                             static_cast<int>(pos.label));
        item->setPosition(static_cast<float>(pos.x), static_cast<float>(pos.y));
        // The name uses the last three digits without padding: city 1007 becomes "mi7". Two ids
        // with equal last three digits would share a name.
        item->setName("mi" + std::to_string(pos.cityId % 1000));
        // Cities lower on the map get the higher order and overlap those behind them: y 300 gives
        // 4700, y 900 gives 4100.
        m_panelBg->addChild(item, 5000 - pos.y);
        m_missionItems.push_back(item.get());
    }
}

// ---- entry and exit ---------------------------------------------------------------------------

void MainMenuScene::onEnter() {
    GameSceneBase::onEnter();
    CreateForgroundMask();
    // Subscribed before the first-enter check and any module opening, so events those steps raise
    // already reach this scene.
    AddListeners();
    G_SoundUtil().PlayMusic(kMusic, true);
    // A requested module skips the first-enter check and the delay. didEneter runs at once so the
    // screen is wired before the module opens on top of it. While the forced guide is running, the
    // request is passed over and the normal entry follows.
    if (m_eEnterModuleId && forceGuideOver()) {
        const td::UIModule module = *m_eEnterModuleId;
        didEneter();
        g_MC().OpenModule(module);
        PlayEntryAnimation();
        return;
    }
    PlayEntryAnimation();
    CheckFirstEnter();
    scheduleOnce([this] { didEneter(); }, kDidEnterDelay, "didEnter");
}

void MainMenuScene::onExit() {
    // The timers are registered with the Director's scheduler through stored handles, so they have
    // to be cancelled by hand.
    StopTimers();
    GameSceneBase::onExit();
}

void MainMenuScene::didEneter() {
    // Runs its body once per scene object; a second pass would add another touch listener to the
    // map.
    if (m_bDidEnter) {
        return;
    }
    m_bDidEnter = true;
    g_NetManager()->startHeartBeat();
    WireButtons();
    AddMapTouches();
    CheckAll();
    StartTimers();
    // The mask from onEnter comes off last, when buttons, touches and timers are all in place.
    RemoveForgroundMask();
}

// The parts overlap: the map settles at 0.4 s, the right panel slides in by 0.8 s, and the top bar
// drops 30 units below its place, then bounces back to rest at 1.1 s. Parts missing from the
// layout are skipped.
void MainMenuScene::PlayEntryAnimation() {
    if (m_mapImage) {
        m_mapImage->runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                                       engine::ScaleTo::create(0.2f, 1)));
    }
    if (m_panelTop) {
        m_panelTop->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.4f),
            engine::MoveTo::create(0.1f, m_topAligned - engine::Vec2(0, 30)),
            engine::EaseBounceOut::create(engine::MoveTo::create(0.6f, m_topAligned))));
    }
    if (m_panelRight) {
        m_panelRight->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.5f),
            engine::EaseBackOut::create(engine::MoveTo::create(0.3f, m_rightAligned))));
    }
}

void MainMenuScene::AddListeners() {
    // Wraps a reaction that needs no payload; events whose payload matters, such as the portrait
    // change, call AddCustomEvent directly.
    const auto on = [this](std::string_view name, std::function<void()> reaction) {
        AddCustomEvent(name, [reaction = std::move(reaction)](engine::EventCustom&) { reaction(); });
    };
    on(td::USERWEALTH_CHANGED, [this] { UpdateWardenInfo(); });
    on(td::TOTAL_POWER_CHANGE, [this] { UpdateWardenInfo(); });
    on(td::UPDATE_NAME, [this] {
        if (m_nameLabel) {
            m_nameLabel->setString(UserDataManager::GetInstance()->GetNickname().first);
        }
    });
    // The new id comes from the event and not from the model. A payload that is not a number, or
    // an id without info, leaves the old picture.
    AddCustomEvent(td::MODIFY_PORTRAIT, [this](engine::EventCustom& event) {
        const std::optional<double> id = td::ParseNumber(event.getPayload());
        auto* portrait = dynamic_cast<engine::ui::ImageView*>(m_portrait);
        if (!id || !portrait) {
            return;
        }
        if (const PortraitInfo* info =
                WardenInfoManager::GetInstance()->GetPortraitInfo(static_cast<int>(*id))) {
            portrait->loadTexture(info->file + ".png");
        }
    });
    on(td::UPDATE_PROFIT, [this] { UpdateProfitsBar(); });
    on(td::TOTAL_CHARGE_CHANGE, [this] {
        if (auto* vip = dynamic_cast<engine::ui::ImageView*>(m_vipBadge)) {
            vip->loadTexture(td::GetVIPIcon(UserDataManager::GetInstance()->GetVipLevel()));
        }
        UpdateTopBtns();
        UpdateProfitsBar();
    });
    on(td::CLOSE_GIFT_PACK, [this] { UpdateTopBtns(); });
    AddCustomEvent(td::HEART_BEAT, [this](engine::EventCustom& event) { HeartBeatCallback(event); });
    on(td::TASK_UPDATE, [this] { UpdateTask(); });
    on(td::FORCE_GUIDE_OVER, [this] { CheckAll(); });
    on(td::CHECK_FIRST_ENTER, [this] { CheckFirstEnter(); });
    on(td::CHECK_GUIDE, [this] { CheckGuide(); });
    // Sign-in waits until the forced guide is over, while the guide check runs whenever the
    // dialogs have closed.
    on(td::ON_All_DLG_CLOSE, [this] {
        if (forceGuideOver()) {
            CheckSignIn();
        }
        CheckGuide();
    });
    on(td::CHECK_UNLOCK, [this] { CheckUnlock(); });
}

void MainMenuScene::StartTimers() {
    // Clears earlier handles first, so calling this twice does not leave two sets of timers
    // running.
    StopTimers();
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    m_vSchedulers.push_back(scheduler->schedule([this](float) { UpdateTimer(); }, kUpdatePeriod));
    m_vSchedulers.push_back(scheduler->schedule([this](float) { StoreCoins(); }, kCoinPeriod));
    m_vSchedulers.push_back(
        scheduler->schedule([this](float) { WeakGuide(); }, kWeakGuidePeriod));
}

void MainMenuScene::StopTimers() {
    if (m_vSchedulers.empty()) {
        return;
    }
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (engine::TimerHandle handle : m_vSchedulers) {
        scheduler->unschedule(handle);
    }
    m_vSchedulers.clear();
}

// Polling catches changes that arrive without an event: the top buttons depend on activity data
// and the sign-in day, so one can appear or vanish on a tick.
void MainMenuScene::UpdateTimer() {
    UpdateProfitsBar();
    CheckActivities();
    UpdateTopBtns();
}

void MainMenuScene::UpdateProfitsBar() {
    for (const auto& [index, bar] : m_vProfitBtns) {
        bar->Update();
    }
}

// ---- buttons ------------------------------------------------------------------------------

void MainMenuScene::WireButtons() {
    const std::pair<const char*, td::UIModule> shortcuts[] = {
        {"Button_strength", td::UIModule::BuyStamina},
        {"Button_gold", td::UIModule::BuyGold},
        {"Button_diamond", td::UIModule::Topup},
        {"Button_head", td::UIModule::PlayerInfo}};
    for (const auto& [name, module] : shortcuts) {
        // A plain copy, because a C++17 lambda cannot capture a structured binding.
        const td::UIModule target = module;
        td::BtnAddTouch(dynamic_cast<engine::ui::Widget*>(FindUINode(name)),
                        [target](engine::ui::Widget*) { g_MC().OpenModule(target); });
    }
    const auto bottomTap = [](td::UIModule target) {
        // The guide is told that its main menu step is done before the module opens. There is no
        // lock test here, so a button with the locked look takes the same path and OpenModule gets
        // the request.
        return [target](engine::ui::Widget* button) {
            td::dispatchEvent(td::GUIDE_FINISHED, td::toInt(td::UIModule::MainMenu));
            td::ShowRP(button, false);
            g_MC().OpenModule(target);
        };
    };
    for (int n = 1; n <= 6; ++n) {
        td::BtnAddTouch(GetMenuButton(n), bottomTap(kMenu[n - 1].opens));
    }
    td::BtnAddTouch(dynamic_cast<engine::ui::Widget*>(FindUINode("Button_battle")),
                    bottomTap(td::UIModule::Playground));
    if (m_robLogBtn) {
        m_robLogBtn->setPressedActionEnabled(true);
        td::BtnAddTouch(m_robLogBtn, [this](engine::ui::Widget*) { ShowRobLog(); });
    }
}

// The order of this list is the order on screen, counted leftwards from kTopBtnX. An entry that
// drops out therefore shifts the ones after it by one gap on the next UpdateTopBtns.
std::vector<MainMenuScene::TopBtnConfig> MainMenuScene::GetTopBtnsConfig() const {
    UserDataManager* model = UserDataManager::GetInstance();
    ActivityDataManager* activities = ActivityDataManager::GetInstance();
    const auto image = [](const char* name) { return std::string("UI/button/") + name + ".png"; };
    std::vector<TopBtnConfig> list;
    list.push_back({td::UIModule::Mail, image("youxiang1_icon"), {}, "a00001"});
    list.push_back({td::UIModule::Activity, image("huodong1_icon"), {}, "a00150"});
    // Day 6 still lists the sign-in button; from 7 on it is left out.
    if (model->GetSignInDay(false) < 7) {
        list.push_back({td::UIModule::NewSignIn, image("qiandao1_icon"), {}, "a00422"});
    }
    if (!model->DidGetFirstChargeGift()) {
        list.push_back({td::UIModule::FirstCharge, image("shouchong1_icon"), {}, "a00430"});
    }
    if (activities->GetSoldierBagActivityData()) {
        list.push_back({td::UIModule::SoldierGift, image("shouchong1_icon"), {}, "a00431"});
    }
    if (activities->CanShowVideoAd()) {
        // The value 4 is handed to OpenModule together with the module; the other entries pass an
        // empty value.
        list.push_back({td::UIModule::VideoAd, image("shouchong1_icon"), 4, "a00432"});
    }
    return list;
}

// Brings the buttons in line with the current list: entries no longer listed are removed, kept
// ones are moved, and new ones are created. Nothing appears until the forced guide is over.
void MainMenuScene::UpdateTopBtns() {
    if (!forceGuideOver() || !m_panelTop) {
        return;
    }
    const std::vector<TopBtnConfig> list = GetTopBtnsConfig();
    for (auto it = m_vTopBtns.begin(); it != m_vTopBtns.end();) {
        bool listed = false;
        for (const TopBtnConfig& entry : list) {
            listed = listed || entry.module == it->first;
        }
        if (listed) {
            ++it;
        } else {
            it->second->removeFromParent();
            // erase returns the next valid iterator, so the loop must not advance again on this
            // branch.
            it = m_vTopBtns.erase(it);
        }
    }
    // Counts new buttons only, to stagger their pop-in: the first starts at once, the second after
    // 0.1 s, the third after 0.2 s.
    int created = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const TopBtnConfig& entry = list[i];
        const engine::Vec2 place(kTopBtnX - kTopBtnGap * static_cast<float>(i + 1), kTopBtnY);
        // An existing button is only repositioned. Building it again would replay the pop-in on
        // every timer tick.
        if (const auto found = m_vTopBtns.find(entry.module); found != m_vTopBtns.end()) {
            found->second->setPosition(place);
            continue;
        }
        engine::Ptr<engine::ui::Button> button = engine::ui::Button::create(entry.image);
        button->setName("Button_top" + std::to_string(td::toInt(entry.module)));
        button->setPressedActionEnabled(true);
        button->setPosition(place);
        button->setScale(0);
        button->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f * static_cast<float>(created)),
            engine::ScaleTo::create(0.3f, 1)));
        ++created;
        // The caption on the picture's lower edge.
        auto caption = td::CreateLabel(g_LM().getBy(entry.caption), td::WHITE, 15, td::OL_BLACK, 2);
        caption->setName(kTopCaptionName);
        caption->setAnchorPoint({0.5f, 0});
        const engine::Size size = button->getContentSize();
        caption->setPosition(size.width / 2, 4);
        // Leaves 3 units free on each side: on a picture 100 wide the caption is fitted to 94.
        td::FitToWidth(*caption, size.width - 6);
        button->addChild(caption, 2);
        const td::UIModule module = entry.module;
        // Copied because entry refers into the local list, which is gone by the time the button is
        // tapped.
        const engine::Value data = entry.data;
        td::BtnAddTouch(button.get(),
                        [module, data](engine::ui::Widget*) { g_MC().OpenModule(module, data); });
        m_panelTop->addChild(button, 3);
        m_vTopBtns[module] = button.get();
    }
}

// ---- touches on the map -----------------------------------------------------------------------

void MainMenuScene::AddMapTouches() {
    if (!m_panelRight || !m_panelBg) {
        return;
    }
    auto touches = engine::EventListenerTouchOneByOne::create();
    // Touches are passed on, so nodes below this listener still receive them.
    touches->setSwallowTouches(false);
    // The world point is converted into the node's own space, so the test holds for the scaled map
    // as well. A null node counts as not hit.
    const auto inNode = [](engine::Node* node, engine::Vec2 world) {
        return node && isTouchInNode(*node, node->convertToNodeSpace(world));
    };
    // Returning false means no move or end event follows for that touch. The portrait is accepted
    // first, points off the map are refused, and a visible collection bar is left to handle its
    // own touches.
    touches->onTouchBegan = [this, inNode](engine::Touch& touch, engine::EventTouch&) {
        const engine::Vec2 at = touch.getLocation();
        if (inNode(m_portrait, at)) {
            return true;
        }
        if (!inNode(m_panelBg, at)) {
            return false;
        }
        for (const auto& [index, bar] : m_vProfitBtns) {
            if (td::IsVisible(bar.get()) && inNode(bar.get(), at)) {
                return false;
            }
        }
        return true;
    };
    touches->onTouchMoved = [this](engine::Touch& touch, engine::EventTouch&) {
        const engine::Vec2 d = touch.getDelta();
        // The length is that of a single move step and not of the whole path: a step of (3, 4)
        // counts as 5. During the forced guide a touch never becomes a drag.
        if (forceGuideOver() && std::sqrt(d.x * d.x + d.y * d.y) > kDragDistance) {
            m_iPanelBgMoving = true;
        }
    };
    touches->onTouchEnded = [this, inNode](engine::Touch& touch, engine::EventTouch&) {
        g_MC().UpdateOpTime();
        const engine::Vec2 at = touch.getLocation();
        if (!inNode(m_panelBg, at)) {
            return;
        }
        // Only a tap leaves the effect; a touch marked as a drag does not. The position is
        // converted to the root's space because the effect is added to the root.
        if (!m_iPanelBgMoving) {
            td::UIEffectOptions options;
            options.pos = m_uiRoot->convertToNodeSpace(at);
            options.zorder = td::toInt(td::ZORDER::Pause);
            td::CreateUIEffect(m_uiRoot.get(), kTapEffect, options);
        }
        m_iPanelBgMoving = false;
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touches, m_panelRight);
}

// ---- the coins ----------------------------------------------------------------------------

void MainMenuScene::StoreCoins() {
    // With no cities there is nothing to draw from, and pick would ask for a number between 0 and
    // -1.
    if (m_missionItems.empty()) {
        return;
    }
    const auto pick = [this] {
        return static_cast<std::size_t>(
            td::RandomInt(0, static_cast<int>(m_unstoredCities.size()) - 1));
    };
    // Works like a bag of cities: each one drawn is taken out, so every city sends a coin before
    // any sends a second, and the bag is refilled when empty.
    if (m_unstoredCities.empty()) {
        m_unstoredCities = m_missionItems;
    }
    if (m_nextTime == 0) {
        m_nextTime = td::RandomInt(2, 3);
        m_nextIndex = pick();
    }
    // After a launch the count is reset to 0 and the last line makes it 1. With m_nextTime 2 the
    // next tick raises it to 2 and the one after launches, so launches are two or three ticks
    // apart.
    if (m_currTime == m_nextTime) {
        m_currTime = 0;
        // The index was drawn on an earlier tick, and InitMissionsBtn may have rebuilt the cities
        // since. An index of 5 with three cities left becomes 2.
        m_nextIndex = std::min(m_nextIndex, m_unstoredCities.size() - 1);
        LaunchCoin(*m_unstoredCities[m_nextIndex]);
        m_unstoredCities.erase(m_unstoredCities.begin() + static_cast<std::ptrdiff_t>(m_nextIndex));
        m_nextTime = td::RandomInt(2, 3);
        // Refilled before the next pick, which needs at least one city to choose from.
        if (m_unstoredCities.empty()) {
            m_unstoredCities = m_missionItems;
        }
        m_nextIndex = pick();
    }
    ++m_currTime;
}

void MainMenuScene::LaunchCoin(MissionItemUI& from) {
    engine::Node* root = m_uiRoot.get();
    engine::Node* anchor = FindUINode("Node_bar1");
    if (!root || !anchor || !from.getParent()) {
        return;
    }
    ++m_coinsLaunched;
    const float s = m_scale;
    // The city's position is in the scaled map panel's space, so it goes through world space to
    // reach the root, where the coin is added. The target takes the same route from the bar's
    // parent.
    const engine::Vec2 start =
        root->convertToNodeSpace(from.getParent()->convertToWorldSpace(from.getPosition()));
    const engine::Vec2 target = root->convertToNodeSpace(anchor->getParent()->convertToWorldSpace(
        anchor->getPosition() + engine::Vec2(20, 0)));
    engine::Ptr<engine::Sprite> coin = engine::Sprite::create(kCoinImage);
    coin->setPosition(start);
    coin->setScale(0.1f);
    root->addChild(coin, td::toInt(td::ZORDER::Pause));
    // The coin flies without a trail if no particle is created. As a child at order -1 the trail
    // sits behind the coin and is removed with it.
    if (auto trail = native::ParticleManager::GetInstance()->CreateParticle(kCoinParticle)) {
        const engine::Size size = coin->getContentSize();
        trail->setPosition(size.width / 2, size.height / 2);
        coin->addChild(trail, -1);
    }
    const float dx = start.x - target.x;
    const bool above = start.y > target.y;
    const float baseY = above ? start.y : target.y;
    engine::BezierConfig curve;
    // The curve rises above the higher end point. From (650, 600) to (100, 300), dx is 550 and
    // baseY 600, so the control points are (550, 700) and (400, 800) before the coin drops to the
    // target.
    curve.controlPoint1 = {target.x + dx * 9 / 11, baseY + baseY / 6};
    curve.controlPoint2 = {target.x + dx * 6 / 11, baseY + baseY / 3};
    curve.endPosition = target;
    // Held weakly because the root owns the coin and the coin owns this action; a strong pointer
    // would close an ownership cycle. If the root is gone when the callback runs, lock gives null
    // and the effect is skipped.
    engine::WeakPtr<engine::Node> weakRoot = m_uiRoot;
    // The rise and growth take 0.8 s together, then come a 0.1 s pause and a 1 s flight.
    // RemoveSelf stands last so the end effect is started before the coin leaves the tree.
    coin->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::EaseBackOut::create(engine::MoveBy::create(0.8f, {0, 40})),
            engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 0.3f * s))),
        engine::DelayTime::create(0.1f), engine::BezierTo::create(1, curve),
        engine::CallFunc::create([weakRoot, target, s] {
            if (engine::Ptr<engine::Node> node = weakRoot.lock()) {
                td::UIEffectOptions options;
                options.pos = target;
                options.scale = 0.5f * s;
                options.zorder = td::toInt(td::ZORDER::Pause);
                td::CreateUIEffect(node.get(), kCoinEndEffect, options);
            }
        }),
        engine::RemoveSelf::create()));
}

// ---- trigger actions ----------------------------------------------------------------------

void MainMenuScene::ToggleBottomMenu(int menu, engine::Vec2 point) {
    // The request is only logged; nodes and state stay as they are.
    engine::log::info("home: the trigger asks to hide bottom menu {} at {},{}; the home screen "
                      "has no such menu",
                      menu, point.x, point.y);
}

// Leaves the map's scale and position as InitUI set them, and records the requested point in the
// log.
void MainMenuScene::PanelBgCallback(engine::Vec2 point) {
    engine::log::info("home: the trigger asks to zoom the map to {},{}; the map does not zoom",
                      point.x, point.y);
}

/*
 * Runs the end of a campaign battle, from the result record to the return to the mission screen.
 * After a win, FightWinLayer plays its effect, reveals the goals reached and, on a tap, opens the
 * FightWin module with the record packed as a Value. The factory set up in RegisterResultModules
 * unpacks it into FightWinAwardsDlg, which books the experience, shows the awards and leaves the
 * battle on exit. After a defeat, FightLoseLayer goes back without that second dialog. The
 * registration must therefore have run before a win screen is tapped.
 */
#include "app/layers/battle/CampaignResults.h"

#include "app/ActivityDataManager.h"
#include "app/GameDataManager.h"
#include "app/InformationManager.h"
#include "app/ModuleControl.h"
#include "app/layers/battle/BattleTipDlgs.h"
#include "app/UserDataManager.h"
#include "app/info/MissionInfoManager.h"
#include "app/scenes/GameSceneBase.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/IconUtils.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/LayoutUtils.h"
#include "app/utils/NumberText.h"
#include "app/utils/PlatformUtils.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/GameConstants.h"
#include "app/widgets/TouchIcon.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace {

engine::Color4B opaque(engine::Color3B c) {
    return {c.r, c.g, c.b, 255};
}

// The exit handlers ask this first, because ExitGame and Leave are wanted only while a battle
// scene is running; elsewhere the dialog just goes away.
bool inBattle() {
    auto* scene = dynamic_cast<GameSceneBase*>(engine::Director::getInstance()->getRunningScene());
    return scene && scene->GetType() == td::SceneType::Battle;
}

/// The native advert in the rectangle of the panel, when one is ready.
void showNativeAd(engine::Node* panel, float scale) {
    if (!panel || !pu().HasAd("native")) {
        return;
    }
    // The advert is placed by world coordinates, while the content size ignores scaling, hence the
    // factor: a 300 x 200 panel at scale 1.5 asks for 450 x 300.
    const engine::Vec2 corner = panel->convertToWorldSpace({0, 0});
    const engine::Size size = panel->getContentSize();
    pu().ShowNativeAd(corner.x, corner.y, size.width * scale, size.height * scale, "main");
}

/// The video-advert offer: hidden; when one may be shown, it pops in after 0.8 s and pulses.
void offerVideoAd(engine::ui::Button* button, std::function<void()> onTap) {
    if (!button) {
        return;
    }
    // Hidden before the check, so the button also stays away when no video may be shown.
    button->setVisible(false);
    if (!ActivityDataManager::GetInstance()->CanShowVideoAd()) {
        return;
    }
    td::BtnAddTouch(button, [onTap](engine::ui::Widget*) { onTap(); });
    engine::Node* raw = button;
    // The pop-in takes 0.8 + 0.2 + 0.2 + 0.1 = 1.3 s. The pulse is started by a callback at the
    // end, because an endless action has no finish and so cannot be a step of the sequence.
    button->runAction(engine::Sequence::create(
        engine::DelayTime::create(FightWinAwardsDlg::kAdButtonDelay),
        engine::CallFunc::create([raw] { raw->setVisible(true); }),
        engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.2f, 0.8f),
        engine::ScaleTo::create(0.1f, 1.f),
        engine::CallFunc::create([raw] {
            raw->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 0.9f))));
        })));
}

}  // namespace

// ---- the record ---------------------------------------------------------------------------

std::optional<MissionWinData> MissionWinData::FromValue(const engine::Value& value) {
    // Only the mission id is required. A record without an awards table is valid and simply has no
    // awards.
    if (!value.isTable() || !value.get("missionId").isNumber()) {
        return std::nullopt;
    }
    MissionWinData data;
    data.missionId = static_cast<int>(value.get("missionId").asInt());
    const engine::Value& awards = value.get("awards");
    // Awards are keyed from 1, as in a list. A line that is no table or has no numeric itemId is
    // skipped, and the remaining lines still count.
    for (std::int64_t i = 1; awards.isTable() && i <= awards.length(); ++i) {
        const engine::Value& line = awards.get(i);
        if (!line.isTable() || !line.get("itemId").isNumber()) {
            continue;
        }
        data.awards.push_back({static_cast<int>(line.get("itemId").asInt()),
                               static_cast<int>(line.get("num").asInt())});
    }
    return data;
}

// The counterpart of FromValue: the record travels in this form from the win screen to the awards
// dialog, so the key names in both must stay the same.
engine::Value MissionWinData::ToValue() const {
    engine::Value value = engine::Value::table();
    value.set("missionId", missionId);
    engine::Value lines = engine::Value::table();
    for (const Award& award : awards) {
        engine::Value line = engine::Value::table();
        line.set("itemId", award.itemId);
        line.set("num", award.num);
        lines.push(std::move(line));
    }
    value.set("awards", std::move(lines));
    return value;
}

// Adds up lines of the same item, so 5 and 7 of one id become a single 12. The map also sorts by
// id, which sets the order of the icons later.
std::map<int, int> MissionWinData::Totals() const {
    std::map<int, int> totals;
    for (const Award& award : awards) {
        totals[award.itemId] += award.num;
    }
    return totals;
}

// ---- the win screen ---------------------------------------------------------------------------

engine::Ptr<FightWinLayer> FightWinLayer::create(const engine::Value& data) {
    // An unreadable record still gives a win screen; it then shows no targets and opens no awards.
    return engine::make<FightWinLayer>(MissionWinData::FromValue(data));
}

FightWinLayer::FightWinLayer(std::optional<MissionWinData> data)
    : ResultDlg(std::nullopt), m_data(std::move(data)) {
    setName("FightWinLayer");
    LoadUI("FightWinLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    if (engine::Node* targets = td::FindNode(m_uiRoot.get(), "Panel_target")) {
        targets->setVisible(false);
    }
}

void FightWinLayer::onEnter() {
    ResultDlg::onEnter();
    // onEnter runs again whenever the node re-enters the tree. The marker child lets the sound and
    // the effect play only the first time.
    if (getChildByName("entered")) {
        return;
    }
    auto mark = engine::Node::create();
    mark->setName("entered");
    addChild(mark);
    PlayResultSound(kWinSound);
    engine::Node* bg = td::FindNode(m_uiRoot.get(), "Panel_bg");
    const engine::Size size = bg ? bg->getContentSize() : engine::Size{};
    PlayEntryEffect(bg ? bg : m_uiRoot.get(), kEffect, {size.width * 0.5f, size.height * 0.7f},
                    [this] { OnEffectDone(); });
}

void FightWinLayer::OnEffectDone() {
    // Without a record there is nothing to reveal, so the tap is accepted at once.
    if (!m_data) {
        SetReady();
        return;
    }
    ShowTargets();
}

void FightWinLayer::ShowTargets() {
    GameDataManager* battle = GameDataManager::GetInstance();
    const MissionInfo* map = battle->GetGameMapInfo();
    if (!map || map->id != battle->GetMissionId()) {
        SetReady();  // a counter-attack shows no targets
        return;
    }
    const std::optional<CityData>& before = battle->GetOriMissionData();
    float delay = 0;
    for (int i = 1; i <= 3; ++i) {
        engine::Node* target = td::FindNode(m_uiRoot.get(), "Sprite_target" + std::to_string(i));
        if (!target) {
            continue;
        }
        // Star i belongs to entry i - 1. A mission with two goals hides the third row instead of
        // reading past the end.
        if (static_cast<std::size_t>(i) > map->star_level.size()) {
            target->setVisible(false);
            continue;
        }
        const td::StarCondition& goal = map->star_level[static_cast<std::size_t>(i - 1)];
        auto* text = dynamic_cast<engine::ui::Text*>(target->getChildByTag(1));
        if (text) {
            text->setString(StarConditionText(goal));
        }
        // An unmet goal keeps its text but gets no star and adds no delay, so the stars that do
        // appear follow each other without a gap.
        if (!goal.type || !battle->CheckStarCondition(*goal.type, goal.param).met) {
            continue;
        }
        const engine::Size box = target->getContentSize();
        auto star = engine::Sprite::create(kStarImage);
        star->setName("Star");
        star->setPosition({box.height * 0.5f, box.height * 0.5f});
        star->setVisible(false);
        star->setScale(0);
        target->addChild(star, 2);
        // Compares with the mission data kept from before: no earlier data, or a star not in it,
        // counts as a first time and gets the diamond note instead of the repeat text.
        const bool firstTime = !before || !before->star.contains(i);
        engine::Node* starNode = star.get();
        // The callback runs later, so it holds the target weakly. The text is the target's child,
        // and a successful lock covers its raw pointer as well.
        engine::WeakPtr<engine::Node> weakTarget = target->getPtr();
        star->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::CallFunc::create([starNode] { starNode->setVisible(true); }),
            engine::EaseBounceOut::create(engine::ScaleTo::create(0.3f, 1.f)),
            engine::CallFunc::create([weakTarget, text, firstTime] {
                auto node = weakTarget.lock();
                if (!node) {
                    return;
                }
                if (text) {
                    text->setTextColor(opaque(td::GREEN));
                }
                const engine::Size size = node->getContentSize();
                auto note = engine::Node::create();
                note->setName("Note");
                // At the target's right end, inside its box.
                note->setPosition({size.width - kNoteRoom, size.height * 0.5f});
                if (firstTime) {
                    auto diamond = engine::Sprite::create(std::string(td::DIAMOND_ICON));
                    diamond->setScale(0.5f);
                    diamond->setAnchorPoint({0, 0.5f});
                    note->addChild(diamond);
                    auto count = td::CreateLabel("x10", td::WHITE, 18);
                    count->setAnchorPoint({0, 0.5f});
                    // The content size ignores the sprite's scale of 0.5, so the half is applied
                    // again here: a 40 wide picture puts the count at x = 22.
                    count->setPosition({diamond->getContentSize().width * 0.5f + 2, 0});
                    note->addChild(count);
                } else {
                    auto again = td::CreateLabel(g_LM().getBy("a00405"), td::GREEN, 18);
                    again->setAnchorPoint({0, 0.5f});
                    note->addChild(again);
                }
                node->addChild(note, 2);
            })));
        // Grows only for reached goals. With goals 1 and 3 met, their stars start at 0 and
        // kStarGap, and the screen becomes ready at 2 * kStarGap.
        delay += kStarGap;
    }
    if (engine::Node* targets = td::FindNode(m_uiRoot.get(), "Panel_target")) {
        targets->setVisible(true);
    }
    m_readyDelay = delay;
    // With no star to wait for, the screen is ready immediately instead of going through the
    // scheduler.
    if (delay <= 0) {
        SetReady();
        return;
    }
    scheduleOnce([this] { SetReady(); }, delay, "ready");
}

void FightWinLayer::OnTap() {
    // Taps during the star sequence are ignored, and m_bLeft keeps a second tap from opening the
    // awards twice.
    if (!m_bReady || m_bLeft) {
        return;
    }
    if (!m_data) {
        Leave(std::nullopt);
        return;
    }
    m_bLeft = true;
    // Removing the layer may drop the last reference to it; this one keeps the object alive until
    // the method returns.
    auto keep = getPtr();
    g_MC().OpenModule(td::UIModule::FightWin, m_data->ToValue());
    removeFromParent();
}

// ---- the awards -------------------------------------------------------------------------------

engine::Ptr<FightWinAwardsDlg> FightWinAwardsDlg::create(const MissionWinData& data) {
    return engine::make<FightWinAwardsDlg>(data);
}

// Construction has effects beyond the display: through ShowAwards it adds the experience to the
// user and sends the hero requests. Create one dialog per win, since a second one for the same
// record would add the experience again.
FightWinAwardsDlg::FightWinAwardsDlg(const MissionWinData& data)
    : m_data(data), m_totals(data.Totals()) {
    m_uiId = td::UIModule::FightWin;
    setName("FightWinAwardsDlg");
    m_mission = MissionInfoManager::GetInstance()->GetMissionInfo(data.missionId);
    // InitUI must come first. It draws the bar and its text from the experience before the gain,
    // and ShowAwards then adds the gain and animates from there.
    InitUI();
    ShowAwards();
}

void FightWinAwardsDlg::InitUI() {
    LoadUI("FightWinAwardsDlg");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    engine::Node* root = m_uiRoot.get();
    // For a mission id that is not found, the picture, name and goal stay as the layout has them.
    if (m_mission) {
        if (auto* map = dynamic_cast<engine::ui::ImageView*>(td::FindNode(root, "Image_map"));
            map && !m_mission->mini_map.empty()) {
            const engine::Size frame = map->getContentSize();  // the picture fills its frame
            map->loadTexture(m_mission->mini_map + std::string(td::PNG_Suffix));
            map->setContentSize(frame);
        }
        td::SetText(root, "Text_name", g_LM().getBy(m_mission->name));
        td::SetText(root, "Text_goal", g_LM().getBy(m_mission->text));
    }
    UserDataManager* user = UserDataManager::GetInstance();
    td::SetText(root, "Text_level", "LV." + std::to_string(user->GetBaseCampLevel()));
    td::SetText(root, "Text_1", g_LM().getBy("a00399") + ":");
    td::SetText(root, "Text_4", g_LM().getBy("a00234") + ":");
    if (engine::Node* barBg = td::FindNode(root, "Image_barBg")) {
        m_bar = engine::ProgressTimer::create(engine::Sprite::create(kBarImage));
        m_bar->setType(engine::ProgressTimer::Type::Bar);
        m_bar->setMidpoint({0, 0.5f});
        m_bar->setBarChangeRate({1, 0});
        const engine::Size size = barBg->getContentSize();
        m_bar->setPosition({size.width / 2, size.height / 2});
        // The bar shows the share of the current level: 150 of 600 is 25. A need of 0 gives an
        // empty bar instead of a division by zero.
        const double need = td::CalBaseExp(user->GetBaseCampLevel());
        m_bar->setPercentage(need > 0 ? static_cast<float>(user->GetExp() / need * 100) : 0);
        barBg->addChild(m_bar, 1);
        m_barText = td::CreateLabel("", td::WHITE, 18, engine::Color4B{0, 0, 0, 255}, 2);
        m_barText->setPosition({size.width / 2, size.height / 2});
        barBg->addChild(m_barText, 2);
        SetBarText();
    }
    if (auto* exit = dynamic_cast<engine::ui::Button*>(td::FindNode(root, "Button_exit"))) {
        td::BtnSetTitle(exit, g_LM().getBy("a00009"));
        td::BtnAddTouch(exit, [this](engine::ui::Widget*) { OnExit(); });
    }
}

void FightWinAwardsDlg::SetBarText() {
    if (!m_barText) {
        return;
    }
    UserDataManager* user = UserDataManager::GetInstance();
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d", user->GetExp(),
                  static_cast<int>(td::CalBaseExp(user->GetBaseCampLevel())));
    m_barText->setString(text);
}

void FightWinAwardsDlg::ShowAwards() {
    engine::Node* root = m_uiRoot.get();
    engine::Node* panel = td::FindNode(root, "Panel_award");
    UserDataManager* user = UserDataManager::GetInstance();
    int k = 0;
    // The hero award, gold and experience are handled without an icon and do not depend on the
    // panel; the other items get one each if the panel exists.
    for (const auto& [itemId, total] : m_totals) {
        if (itemId == kHeroAward) {
            // A hero award carries no amount to show; the hero and skill lists are requested again
            // instead.
            user->SendGetHeroRequest();
            user->SendGetSkillsRequest();
        } else if (itemId == td::ItemID_Gold) {
            // Gold is only remembered for the label here, unlike experience, which is added to the
            // user below.
            m_gold = total;
        } else if (itemId == td::ItemID_Exp) {
            const int levelBefore = user->GetBaseCampLevel();
            // AddExp has to run before AnimateBar, which reads both m_bLevelUp and the user's new
            // level and experience.
            m_bLevelUp = user->AddExp(total);
            m_exp = total;
            AnimateBar(levelBefore);
        } else if (panel) {
            // Skipping happens before k is raised, so an unknown item leaves no hole in the grid
            // or in the timing.
            if (!ResultDlg::IsKnownItem(itemId)) {
                engine::log::warn("awards: item {} is not in the tables; its icon is left out",
                                  itemId);
                continue;  // an unknown item drops its own icon only
            }
            auto icon = TouchIcon::create(itemId, true, false);
            const engine::Size size = panel->getContentSize();
            // Four columns, filled row by row: k = 5 is column 1 of row 1, which puts it at 0.55
            // of the width and 0.25 of the height.
            const engine::Vec2 at{size.width * (0.35f + static_cast<float>(k % 4) * 0.2f),
                                  size.height * (0.75f - static_cast<float>(k / 4) * 0.5f)};
            auto frame = engine::Scale9Sprite::create(kIconFrame);
            frame->setContentSize({70, 70});
            frame->setPosition(at);
            frame->setScale(0);
            panel->addChild(frame, 1);
            // The icon in its frame and the count over the icon, so the count stays readable.
            icon->setPosition({35, 35});
            // The icon is a child of the frame, so their scales multiply. Both start at 0 and need
            // their own action with the same delay; the icon ends at 0.6 inside a frame at 1.
            icon->setScale(0);
            frame->addChild(icon, 2);
            auto count = td::CreateLabel(std::to_string(total), td::WHITE, 20,
                                         engine::Color4B{0, 0, 0, 255}, 2);
            count->setAnchorPoint({0, 1});
            count->setPosition({2, 68});
            frame->addChild(count, 3);
            const float delay = static_cast<float>(k) * kIconGap;
            frame->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                      engine::ScaleTo::create(0.4f, 1.f)));
            icon->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                                     engine::ScaleTo::create(0.4f, 0.6f)));
            // Plain pointers: the frames on the panel own the icons, so an entry is valid only
            // while its frame stays there.
            m_icons.push_back(icon.get());
            ++k;
        }
    }
    // Written after the loop, so a win without gold shows 0 instead of the layout's text.
    td::SetText(root, "Text_gold", std::to_string(m_gold));
    if (auto* exp = dynamic_cast<engine::ui::Text*>(td::FindNode(root, "Text_exp"))) {
        // The gain rises into its place beside its icon and stays there: "Gain:" never stands
        // without its number.
        exp->setString("+" + std::to_string(m_exp));
        exp->setOpacity(0);
        exp->setPositionY(exp->getPositionY() - 25);
        exp->runAction(engine::Spawn::create(engine::MoveBy::create(0.2f, {0, 25}),
                                             engine::FadeIn::create(0.2f)));
    }
}

void FightWinAwardsDlg::AnimateBar(int levelBefore) {
    if (!m_bar) {
        return;
    }
    UserDataManager* user = UserDataManager::GetInstance();
    const double need = td::CalBaseExp(user->GetBaseCampLevel());
    // A level gained adds one full bar to the target: with 30 of 200 in the new level it is 100 +
    // 15 = 115, without a level gained just 15. The level label changes only in the last callback,
    // once the bar has run.
    const float target = (m_bLevelUp ? 100.f : 0.f) +
                         (need > 0 ? static_cast<float>(user->GetExp() / need * 100) : 0.f);
    // The bar's actions go with the dialog, so the callbacks never outlive it.
    td::ProgressTo(
        m_bar.get(), target, [this] { SetBarText(); },
        [this] {
            td::SetText(m_uiRoot.get(), "Text_level",
                        "LV." + std::to_string(UserDataManager::GetInstance()->GetBaseCampLevel()));
        });
    (void)levelBefore;
}

void FightWinAwardsDlg::onEnter() {
    BaseDlg::onEnter();
    if (pu().HasAd("inter")) {
        pu().ShowInterAd("main");
    }
    if (pu().HasAd("native")) {
        // The native advert takes the place of the mission picture, so the picture is hidden when
        // one is ready.
        if (engine::Node* map = td::FindNode(m_uiRoot.get(), "Image_map")) {
            map->setVisible(false);
        }
        showNativeAd(td::FindNode(m_uiRoot.get(), "Panel_ad"), m_scale);
    }
    offerVideoAd(dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), "Button_ad")),
                 [this] { OnVideoAd(); });
}

void FightWinAwardsDlg::onExit() {
    // The advert is shown through the platform layer and not as a child of this dialog, so leaving
    // the tree does not remove it; it has to be hidden here.
    pu().HideNativeAd();
    BaseDlg::onExit();
}

void FightWinAwardsDlg::OnVideoAd() {
    pu().HideNativeAd();
    g_MC().OpenModule(td::UIModule::VideoAd, engine::Value(2));
    // The offer can be used once per dialog: the button goes as soon as the video module is
    // opened.
    if (engine::Node* button = td::FindNode(m_uiRoot.get(), "Button_ad")) {
        button->removeFromParent();
    }
}

void FightWinAwardsDlg::OnExit() {
    if (m_bExited) {
        return;
    }
    // Set before anything else, so that a second tap cannot leave the battle or show the level-up
    // twice.
    m_bExited = true;
    if (auto* exit = dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), "Button_exit"))) {
        exit->setEnabled(false);
    }
    const bool battle = inBattle();
    if (m_bLevelUp) {
        // After a level gained, leaving the battle is handed over as a callback to the level-up
        // display instead of happening now. The lambda captures nothing, because this dialog
        // closes right below and may be gone when it runs. Outside a battle the callback is empty.
        InformationManager::GetInstance()->ShowLevelUp(
            battle ? std::function<void()>(
                         [] { GameDataManager::GetInstance()->ExitGame(td::UIModule::Mission); })
                   : std::function<void()>());
    } else if (battle) {
        GameDataManager::GetInstance()->ExitGame(td::UIModule::Mission);
    }
    close();
}

// ---- the lose screen --------------------------------------------------------------------------

engine::Ptr<FightLoseLayer> FightLoseLayer::create() {
    return engine::make<FightLoseLayer>();
}

FightLoseLayer::FightLoseLayer() : ResultDlg(td::UIModule::Mission) {
    m_uiId = td::UIModule::FightOver;
    setName("FightLoseLayer");
    LoadUI("FightLoseLayer");
    setAutoScale(m_uiRoot.get(), td::UIPosHorizontal::Center, td::UIPosVertical::Center);
    if (auto* exit = dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), "Button_exit"))) {
        td::BtnSetTitle(exit, g_LM().getBy("a00009"));
        td::BtnAddTouch(exit, [this](engine::ui::Widget*) { OnExit(); });
    }
}

void FightLoseLayer::onEnter() {
    ResultDlg::onEnter();
    // Only the entry effect is limited to the first entry; the adverts below are set up each time,
    // matching onExit, which hides the native one each time.
    if (!getChildByName("entered")) {
        auto mark = engine::Node::create();
        mark->setName("entered");
        addChild(mark);
        engine::Node* bg = td::FindNode(m_uiRoot.get(), "Image_bg");
        const engine::Size size = bg ? bg->getContentSize() : engine::Size{};
        PlayEntryEffect(bg ? bg : m_uiRoot.get(), kEffect, {size.width * 0.5f, size.height},
                        [this] { SetReady(); });
    }
    showNativeAd(td::FindNode(m_uiRoot.get(), "Panel_ad"), m_scale);
    offerVideoAd(dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), "Button_ad")),
                 [this] { OnVideoAd(); });
}

void FightLoseLayer::onExit() {
    pu().HideNativeAd();
    ResultDlg::onExit();
}

void FightLoseLayer::OnVideoAd() {
    pu().HideNativeAd();
    // The same module as on the win side, but opened with 3 where the awards dialog passes 2, so
    // the two offers can be told apart.
    g_MC().OpenModule(td::UIModule::VideoAd, engine::Value(3));
    if (engine::Node* button = td::FindNode(m_uiRoot.get(), "Button_ad")) {
        button->removeFromParent();
    }
}

void FightLoseLayer::OnExit() {
    if (m_bLeft) {
        return;
    }
    if (auto* exit = dynamic_cast<engine::ui::Button*>(td::FindNode(m_uiRoot.get(), "Button_exit"))) {
        exit->setEnabled(false);
    }
    // Keeps the layer alive through Leave and removeFromParent, as members are still used after
    // the first of them.
    auto keep = getPtr();
    if (inBattle()) {
        Leave(td::UIModule::Mission);
    }
    // Also set when no battle is running and Leave was not called, so that a further exit does
    // nothing.
    m_bLeft = true;
    removeFromParent();
}

// ---- the module -------------------------------------------------------------------------------

void RegisterResultModules() {
    RegisterBattleTipDialogs();
    g_MC().RegisterModule(
        td::UIModule::FightWin,
        [](const engine::Value& data, const std::vector<int>&) -> engine::Ptr<BaseDlg> {
            // The record is checked again on opening: data without a mission id yields null
            // instead of an awards dialog, and no experience is booked.
            std::optional<MissionWinData> record = MissionWinData::FromValue(data);
            return record ? FightWinAwardsDlg::create(*record) : nullptr;
        });
}

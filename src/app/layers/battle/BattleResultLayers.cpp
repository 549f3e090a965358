#include "app/layers/battle/BattleResultLayers.h"

#include "app/GameDataManager.h"
#include "app/MyApp.h"
#include "app/UserDataManager.h"
#include "app/UserRecordsManager.h"
#include "app/data/RobReport.h"
#include "app/utils/constants/GameConstants.h"
#include "app/info/RequestSender.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/NumberText.h"
#include "app/utils/TextUtils.h"
#include "app/utils/UIUtils.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <utility>

BattleResultLayer::BattleResultLayer(std::string title, std::optional<td::UIModule> leaveTo)
    : m_title(std::move(title)), m_leaveTo(leaveTo) {
    const engine::Size screen = getContentSize();
    addChild(engine::LayerColor::create({0, 0, 0, 160}));
    auto label = td::CreateLabel(m_title, td::WHITE, 48, engine::Color4B{0, 0, 0, 255}, 2);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(screen.width / 2, screen.height * 0.6f);
    addChild(label, 1);
    auto hint = td::CreateLabel(g_LM().getBy("sc00004"), td::WHITE, 22);
    hint->setAnchorPoint({0.5f, 0.5f});
    hint->setPosition(screen.width / 2, screen.height * 0.35f);
    addChild(hint, 1);
}

void BattleResultLayer::onEnter() {
    engine::Layer::onEnter();
    auto touch = engine::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
    touch->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { Leave(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touch, this);
    scheduleOnce([this] { m_bShown = true; }, kShowTime);
}

void BattleResultLayer::Leave() {
    if (!m_bShown || m_bLeft) {
        return;
    }
    m_bLeft = true;
    GameDataManager::GetInstance()->ExitGame(m_leaveTo);
}


engine::Ptr<TrialOverLayer> TrialOverLayer::create(bool win) {
    return engine::make<TrialOverLayer>(win);
}

TrialOverLayer::TrialOverLayer(bool win)
    : BattleResultLayer(g_LM().getBy(win ? "sc00002" : "sc00003"), td::UIModule::Trial),
      m_bWin(win) {
    if (win) {
        return;
    }
    // After a loss: a retry of the same floor, and the hint that leads to the camp.
    const engine::Size screen = getContentSize();
    auto retry = td::CreateBtn(td::BtnType::GreenShort);
    td::BtnSetTitle(retry.get(), g_LM().getBy("md00010"));
    retry->setPosition({screen.width / 2 + 120, screen.height * 0.22f});
    td::BtnAddTouch(retry.get(), [this](engine::ui::Widget*) { Retry(); });
    addChild(retry, 2);
    auto hint = td::CreateBtn(td::BtnType::BlueShort);
    td::BtnSetTitle(hint.get(), g_LM().getBy("md00011"));
    hint->setPosition({screen.width / 2 - 120, screen.height * 0.22f});
    td::BtnAddTouch(hint.get(), [](engine::ui::Widget*) {
        GameDataManager::GetInstance()->ExitGame(td::UIModule::Camp);
    });
    addChild(hint, 2);
}

bool TrialOverLayer::Retry() {
    GameDataManager* battle = GameDataManager::GetInstance();
    const std::optional<TrialBattleData> trial = battle->GetTrialData();
    if (m_bWin || !trial || !battle->SetTrialGameMap(trial->mode, trial->level)) {
        return false;
    }
    MyApp::EnterScene("BattleTrialScene");
    return true;
}

engine::Ptr<TrialInfoDlg> TrialInfoDlg::create() {
    return engine::make<TrialInfoDlg>();
}

TrialInfoDlg::TrialInfoDlg() {
    const engine::Size screen = getContentSize();
    addChild(engine::LayerColor::create({0, 0, 0, 160}));
    GameDataManager* battle = GameDataManager::GetInstance();
    const std::optional<TrialBattleData>& trial = battle->GetTrialData();
    const int mode = trial ? trial->mode : 1;
    std::string text =
        td::FormatText(g_LM().getBy("sc00005"), {std::to_string(trial ? trial->level : 1)}) + "  " +
        td::FormatText(
            g_LM().getBy("sc00006"),
            {td::NumberToText(UserRecordsManager::GetInstance()->GetTrialData().GetInitRes(mode))});
    auto label = td::CreateLabel(text, td::WHITE, 30, engine::Color4B{0, 0, 0, 255}, 2);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(screen.width / 2, screen.height * 0.6f);
    addChild(label, 1);
    auto start = td::CreateBtn(td::BtnType::GreenShort);
    td::BtnSetTitle(start.get(), g_LM().getBy("md00001"));
    start->setPosition({screen.width / 2, screen.height * 0.35f});
    td::BtnAddTouch(start.get(), [this](engine::ui::Widget*) { PressStart(); });
    addChild(start, 1);
}

void TrialInfoDlg::PressStart() {
    if (m_bStarted) {
        return;
    }
    m_bStarted = true;
    auto keep = getPtr();  // the callback may replace the scene this dialog stands on
    if (m_callback) {
        m_callback();
    }
    removeFromParent();
}

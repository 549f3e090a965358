/*
 * Covers the battle with a dimmed screen, a title and a hint, and takes every touch that reaches
 * it from the moment it enters. Two flags control leaving: one is set by a timer started in
 * onEnter, the other by the first successful Leave, which hands the stored module to
 * GameDataManager::ExitGame.
 */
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
    // Claiming the touch at its start, together with swallowing, keeps taps from the battle
    // beneath even while the layer does not yet react to them.
    touch->onTouchBegan = [](engine::Touch&, engine::EventTouch&) { return true; };
    touch->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) { Leave(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touch, this);
    // Only the end of a touch is tested against this flag: a finger lifted at 0.4 s does nothing,
    // one lifted at 0.6 s leaves, whenever it went down.
    scheduleOnce([this] { m_bShown = true; }, kShowTime);
}

void BattleResultLayer::Leave() {
    if (!m_bShown || m_bLeft) {
        return;
    }
    // Set before the exit starts, so further taps while the scene is still there do not call
    // ExitGame again.
    m_bLeft = true;
    GameDataManager::GetInstance()->ExitGame(m_leaveTo);
}

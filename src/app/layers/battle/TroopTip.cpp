#include "app/layers/battle/TroopTip.h"

#include "app/GameDataManager.h"
#include "app/layers/battle/BattleUILayer.h"
#include "app/scenes/BattleScene.h"
#include "app/utils/EventUtils.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/core/Director.h"
#include "engine/text/Label.h"
#include "engine/nodes/LayerColor.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

constexpr engine::Size kMarkerSize{56, 40};
/// Seconds a finished tip stays before it goes.
constexpr float kRemoveDelay = 0.1f;

std::string countdownText(double seconds) {
    return seconds > 0 ? std::to_string(int(std::ceil(seconds))) : std::string("!");
}

}  // namespace

engine::Ptr<TroopTip> TroopTip::create(const TroopTipInfo& info) {
    return engine::make<TroopTip>(info);
}

TroopTip::TroopTip(TroopTipInfo info) : m_info(std::move(info)), m_timeLeft(m_info.waitTime) {
    setContentSize(kMarkerSize);
    setAnchorPoint({0.5f, 0.5f});
    engine::Color4B colour = m_info.bFly ? engine::Color4B{70, 110, 200, 200}
                                         : engine::Color4B{200, 60, 50, 200};
    addChild(engine::LayerColor::create(colour, kMarkerSize.width, kMarkerSize.height));
    m_label = td::CreateLabel(countdownText(m_timeLeft), td::WHITE, 22);
    m_label->setAnchorPoint({0.5f, 0.5f});
    m_label->setPosition(kMarkerSize.width / 2, kMarkerSize.height / 2);
    addChild(m_label, 1);
}

void TroopTip::AddToMap(native::CGameTileMap* map) {
    if (!map) {
        return;
    }
    std::vector<int> keys = map->GetMapPath(m_info.pathID);
    if (!keys.empty()) {
        std::size_t index = m_info.pathIndex >= 1 && std::size_t(m_info.pathIndex) <= keys.size()
                                ? std::size_t(m_info.pathIndex) - 1
                                : 0;
        engine::Vec2 tile = native::PulibcFunc::GetInstance()->GetPointForInt(keys[index]);
        setPosition(map->GetPixelPosFromTilePos({tile.x + 0.5f, tile.y + 0.5f}));
    }
    map->addChild(getPtr(), td::toInt(td::InMapZOrder::UI));
    auto* scene = dynamic_cast<BattleScene*>(GameSceneBase::GetRunningScene());
    BattleUIBase* hud = scene ? scene->GetUILayer() : nullptr;
    if (hud && hud->GetUIRoot()) {
        auto copy = td::CreateLabel("", td::WHITE, 20, engine::Color4B{0, 0, 0, 255});
        copy->setVisible(false);
        hud->GetUIRoot()->addChild(copy, 5);
        m_copy = copy;
    }
}

void TroopTip::onEnter() {
    engine::Node::onEnter();
    if (m_info.waitTime >= 0) {
        GameDataManager::GetInstance()->SetEndTime(m_info.waitTime + 2);
    }
    scheduleUpdate();
}

void TroopTip::update(float dt) {
    if (!m_bOver && m_timeLeft > 0) {
        GameSceneBase* scene = GameSceneBase::GetRunningScene();
        if (!scene || !scene->IsPause()) {
            m_timeLeft -= dt;
            if (m_timeLeft <= 0) {
                m_timeLeft = 0;
                _Over();
            }
        }
    }
    m_label->setString(countdownText(m_timeLeft));
    // The copy stands at the edge of the screen while the tip itself is out of sight.
    if (auto* copy = static_cast<engine::Label*>(m_copy.get())) {
        const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
        const engine::Vec2 at = convertToWorldSpace({kMarkerSize.width / 2, kMarkerSize.height / 2});
        const bool outside = at.x < 0 || at.y < 0 || at.x > screen.width || at.y > screen.height;
        copy->setVisible(outside && !m_bOver);
        if (outside) {
            copy->setString(countdownText(m_timeLeft));
            copy->setPosition(std::clamp(at.x, 60.f, screen.width - 60),
                              std::clamp(at.y, 60.f, screen.height - 60));
        }
    }
}

void TroopTip::_Over() {
    m_bOver = true;
    engine::Value payload = engine::Value::table();
    payload.set("index", m_info.index);
    td::dispatchEvent(td::TROOP_TIME_OVER, payload);
    scheduleOnce(
        [this] {
            RemoveOther();
            removeFromParent();
        },
        kRemoveDelay);
}

void TroopTip::RemoveOther() {
    if (m_copy) {
        m_copy->removeFromParent();
        m_copy.reset();
    }
}

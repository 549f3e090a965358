/*
 * Replaces the plain straight flight with a staged one, built as a chain in which each animation
 * or move starts the next. Entering, leaving and moving about all go through the same FlyToPos, so
 * each ends with the landing and _FlyAfter.
 */
#include "app/actor/MonsterMachine.h"

#include "app/actor/BossSupport.h"
#include "app/effect/EffectManager.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "native/CGameTileMap.h"

namespace {

float ScreenHeight() {
    return engine::Director::getInstance()->getVisibleSize().height;
}

constexpr float kHop = 80;  ///< pixels the machine rises at take-off and before it lands

}  // namespace

MonsterMachine::MonsterMachine(const ActorData& record) : Monster(record) {
    setVisible(false);
}

void MonsterMachine::onEnter() {
    // PlayEnterAni takes off the same 1.5 screen heights, so the two must stay equal for the
    // machine to land on its placement point.
    Node::setPosition(getPosition() + engine::Vec2(0, 1.5f * ScreenHeight()));
    Monster::onEnter();
}

void MonsterMachine::PlayEnterAni() {
    setVisible(true);
    FlyToPos(getPosition() - engine::Vec2(0, 1.5f * ScreenHeight()));
}

// The removal waits for the whole landing at the upper point, not just for the 1 s of flight.
void MonsterMachine::FlyOut() {
    FlyToPos(getPosition() + engine::Vec2(0, ScreenHeight()), [this] { SetRemove(true); });
}

void MonsterMachine::FlyToPos(const engine::Vec2& point, std::function<void()> callback,
                              float duration) {
    // Called before the take-off animation, so the state machine is already paused while that
    // plays.
    _FlyBefore();
    PlayOnceThen(*this, "qifei_01", [this, point, duration, callback = std::move(callback)] {
        _ShowSmoke();
        // The moves take 0.1 + duration + 0.4 + 0.2 s, 1.7 s at the default. MoveTo is absolute,
        // so the hops do not shift the end point.
        runAction(engine::Sequence::create(
            engine::MoveBy::create(0.1f, {0, kHop}),
            engine::CallFunc::create([this] { PlayAnimation("feixing_01", true); }),
            engine::MoveTo::create(duration, point), engine::MoveBy::create(0.4f, {0, kHop}),
            engine::MoveTo::create(0.2f, point), engine::CallFunc::create([this, callback] {
                _ShowSmoke();
                PlayOnceThen(*this, "zhuolu_01", [this, callback] {
                    PlayAnimation("stand", false);
                    _FlyAfter(callback);
                });
            })));
    });
}

void MonsterMachine::_ShowSmoke() {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return;
    }
    // Added to the map, not to the machine, so the smoke stays on the ground when the machine
    // rises.
    if (engine::Ptr<EffectBase> smoke = EffectManager::GetInstance()->CreateEffect(
            kSmokeEffect, this, nullptr, getPosition() - engine::Vec2(0, 20))) {
        smoke->AddToMap(map);
    }
}

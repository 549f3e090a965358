#include "app/actor/state/HexState.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/state/StateManager.h"
#include "app/effect/EffectManager.h"
#include "engine/action/Actions.h"
#include "native/CGameTileMap.h"

HexState* HexState::_Of(int tag, Actor** unit) {
    auto* found = dynamic_cast<Actor*>(ActorManager::GetInstance()->FindActorByTag(tag));
    StateManager* machine = found ? found->GetStateManager() : nullptr;
    if (unit) {
        *unit = found;
    }
    return machine ? static_cast<HexState*>(machine->GetState(td::StateType::Hex)) : nullptr;
}

void HexState::_ShowPuff() {
    Actor* unit = GetUnit();
    if (auto puff = EffectManager::GetInstance()->CreateEffect(kPuffEffectId, unit, nullptr,
                                                               unit->getPosition())) {
        puff->AddToMap(GameDataManager::GetInstance()->GetGameMap());
    }
}

void HexState::OnEnter() {
    Actor* unit = GetUnit();
    unit->StopMove();
    m_selfPos = unit->getPosition();
    _ShowPuff();
    m_bIsWandering = true;
    // The change of skin waits on the map node, so leaving Hex does not cancel it: it holds
    // the unit by tag and checks that the unit is alive and still a sheep.
    int tag = unit->getTag();
    auto changeSkin = [tag] {
        Actor* sheep = nullptr;
        HexState* state = _Of(tag, &sheep);
        if (!state) {
            return;
        }
        if (!sheep->IsDead() && sheep->GetCurStateType() == td::StateType::Hex) {
            sheep->HideBuffEffects();
            sheep->CreateAnimation(std::string(kSheepSkeleton));
            sheep->setScale(kSheepScale);
            sheep->SetDirType(sheep->GetDirType());
            sheep->PlayAnimation("stand", true);
        }
        state->m_bIsWandering = false;
    };
    engine::Node* clock = GameDataManager::GetInstance()->GetGameMap();
    (clock ? clock : unit)->scheduleOnce(std::move(changeSkin), kSkinDelay);
}

void HexState::OnExit() {
    Actor* unit = GetUnit();
    _ShowPuff();
    unit->stopAllActions();  // ends a hop under way with its callbacks
    unit->CreateAnimation();
    if (const auto& model = unit->GetData().model; model && unit->GetSkeleton()) {
        unit->GetSkeleton()->SetContentSize(float(model->width), float(model->height));
    }
    // The kept buff effects' scale factors stay in the node scale (their removal divides them
    // out again), also those of effects that came while the unit was a sheep.
    double scale = 0.5 * unit->GetRelativeScale();
    for (const auto& [id, entry] : unit->GetBuffEffects()) {
        if (entry.effect) {
            if (auto factor = entry.effect->GetActorScale(); factor && *factor != 0) {
                scale *= *factor;
            }
        }
    }
    unit->setScale(float(scale));
    unit->ShowBuffEffects();
    unit->SetDirType(unit->GetDirType());
}

void HexState::Update(float) {
    Actor* unit = GetUnit();
    // While the hex holds, Dead is refused; the hex buff ends with the death, then it is taken.
    if (unit->IsDead() && ChangeState(td::StateType::Dead)) {
        return;
    }
    if (!unit->IsHex()) {
        ChangeState(unit->IsTrapped() ? td::StateType::Trapped : td::StateType::Idle);
        return;
    }
    if (!m_bIsWandering && unit->GetSpeed() > 0 && !unit->IsTrapped()) {
        Wander();
    }
}

void HexState::Wander() {
    Actor* unit = GetUnit();
    engine::Random& random = GameDataManager::GetInstance()->GetRandom();
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    const engine::Vec2 from = unit->getPosition();
    engine::Vec2 to;
    for (int draw = 0; draw < kMaxHopDraws; ++draw) {
        // One draw per statement: the order of two draws in one call is up to the compiler.
        const int dy = random.nextInt(1, 50) - 25;
        const int dx = random.nextInt(1, 50) - 25;
        to = m_selfPos + engine::Vec2(float(dx), float(dy));
        if (!map || map->IsLineWalkable(from, to)) {
            break;
        }
    }
    float length = (to - from).length();
    float duration = length / 50;  // 50 px a second, whatever the unit's speed
    int jumps = int(length / 8);
    unit->SetDirType(to.x >= from.x ? td::DirType::Right : td::DirType::Left);
    float pause = float(random.nextInt(1, 10)) / 10;
    int tag = unit->getTag();
    auto landed = engine::CallFunc::create([tag] {
        Actor* sheep = nullptr;
        if (!_Of(tag, &sheep)) {
            return;
        }
        sheep->PlayAnimation(sheep->IsDead() ? "dead" : "stand", true);
    });
    auto rested = engine::CallFunc::create([tag] {
        if (HexState* state = _Of(tag, nullptr)) {
            state->m_bIsWandering = false;
        }
    });
    unit->runAction(engine::Sequence::create(engine::JumpTo::create(duration, to, 5, jumps), landed,
                                             engine::DelayTime::create(pause), rested));
    unit->PlayAnimation("run", true);
    m_bIsWandering = true;
}

/*
 * Switches the boss between phases by exchanging buffs and skills, and moves it by a timed
 * teleport. Sacrifices only raise a count; the next change into a normal phase turns that count
 * into a buff. A teleport starts with an animation on the boss and then continues as a sequence on
 * the map node, which looks the boss up again for each step that touches it. _FlyBefore opens a
 * flight and _FlyAfter closes it.
 */
#include "app/actor/VampireBoss.h"

#include "app/actor/ActorManager.h"
#include "app/actor/BossSupport.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/MoveAttribute.h"
#include "engine/action/Actions.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

namespace {

/// Pixels per second of the wait before the boss vanishes.
constexpr float kTeleportSpeed = 1000;

}  // namespace

void VampireBoss::PlayEnterAni() {
    FlyToPos(GetFinalTargetPos());
}

void VampireBoss::SetBossState(int state) {
    if (state < int(BossState::Born) || state > int(BossState::Normal2)) {
        engine::log::warn("vampire boss: no phase {}", state);
        return;
    }
    const auto phase = BossState(state);
    // Stops a repeated call from adding the phase's buffs a second time.
    if (phase == m_bossState) {
        return;
    }
    BuffManager* buffs = BuffManager::GetInstance();
    switch (phase) {
        case BossState::Summon1:
        case BossState::Summon2:
            for (int id : kSummonBuffs) {
                buffs->AddBuff(this, id);
            }
            Nothingness(true);
            break;
        case BossState::Normal1:
        case BossState::Normal2:
            for (int id : kSummonBuffs) {
                buffs->RemoveActorBuff(this, id);
            }
            // The count is read on entering the phase, so a sacrifice made during a normal phase
            // has no effect on the buff until the next one begins.
            if (std::optional<int> sacrifice = GetSacrificeBuff()) {
                buffs->AddBuff(this, *sacrifice);
            }
            Nothingness(false);
            if (phase == BossState::Normal2) {
                RemoveSkill(1);
                AddSkill(64);
            }
            break;
        case BossState::Born:
            break;
    }
    // Stored last: while the calls above run, GetBossState still reports the phase being left.
    m_bossState = phase;
}

std::optional<int> VampireBoss::GetSacrificeBuff() const {
    if (m_sacrifyState < 1 || m_sacrifyState > int(kSacrificeBuffs.size())) {
        return std::nullopt;
    }
    // Counts 1 to 3 map to indexes 0 to 2, so two sacrifices give buff 399.
    return kSacrificeBuffs[m_sacrifyState - 1];
}

void VampireBoss::Nothingness(bool flag) {
    SetIsNothingnessState(flag);
    if (flag) {
        return;
    }
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (map && !map->GetMapPath(GetPathId()).empty()) {
        ActorManager::GetInstance()->CreateActorPathById(this, GetPathId(), m_bInverted);
    } else {
        // Without path points the rebuilt path would put the boss in the map's corner.
        engine::log::warn("vampire boss: path {} has no points; it stays where it is", GetPathId());
    }
    ChangeState(td::StateType::Idle);
}

void VampireBoss::Sacrify(Actor& victim) {
    victim.ChangeHp(-victim.GetCurHp(), false, nullptr);
    ++m_sacrifyState;
}

void VampireBoss::FlyToPos(const engine::Vec2& point, std::function<void()> callback,
                           float /*duration*/) {
    _FlyBefore();
    // A target at the same x counts as left.
    SetDirType(getPositionX() < point.x ? td::DirType::Right : td::DirType::Left);
    PlayOnceThen(*this, "skill_11", [this, point, callback = std::move(callback)] {
        native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
        if (!map) {
            _FlyAfter(callback);  // no map to travel on: the flight ends where it began
            return;
        }
        PlayAnimation("skill_12", true);
        EffectManager* effects = EffectManager::GetInstance();
        // Held weakly so that the sequence does not keep the effect alive; it stays empty when no
        // effect was created, and the removal step then does nothing.
        engine::WeakPtr<EffectBase> travel;
        if (engine::Ptr<EffectBase> effect =
                effects->CreateEffect(kTeleportEffect, this, nullptr, getPosition())) {
            for (const auto& attribute : effect->GetAttributes()) {
                if (auto move = std::dynamic_pointer_cast<MoveAttribute>(attribute)) {
                    // The destination is set before the effect joins the map, and only on the
                    // first move attribute.
                    move->m_pos = point;
                    break;
                }
            }
            effect->AddToMap(map);
            travel = effect;
        }
        // Bone offset and start point are read once here, so both flashes use the same offset and
        // the first one stays at the take-off point.
        const engine::Vec2 offset = FindBonePos("bone_beiji");
        const engine::Vec2 start = getPosition();
        auto flash = [map, offset](engine::Vec2 at) {
            if (engine::Ptr<EffectBase> effect = EffectManager::GetInstance()->CreateEffect(
                    kTeleportFlash, nullptr, nullptr, at + offset)) {
                effect->AddToMap(map);
            }
        };
        // The steps run on the map, as the map's actions pause with the battle; each finds the
        // boss again and does nothing once it is gone.
        engine::WeakPtr<engine::Node> self = getPtr();
        auto onBoss = [self](std::function<void(VampireBoss&)> step) {
            return engine::CallFunc::create([self, step = std::move(step)] {
                if (auto node = self.lock()) {
                    step(static_cast<VampireBoss&>(*node));
                }
            });
        };
        // For a distance of 1500 px the first flash comes after 1.5 s, the boss vanishes at 2.0 s,
        // is moved at 2.5 s, reappears at 2.7 s and ends the flight at 4.2 s.
        map->runAction(engine::Sequence::create(
            engine::DelayTime::create(start.distance(point) / kTeleportSpeed),
            engine::CallFunc::create([flash, start] { flash(start); }),
            engine::DelayTime::create(0.5f),
            onBoss([](VampireBoss& boss) { boss.setVisible(false); }),
            engine::DelayTime::create(0.5f), onBoss([flash, point](VampireBoss& boss) {
                // The jump happens while the boss is invisible, so it is not seen sliding or
                // snapping across the map.
                flash(point);
                boss.setPosition(point);
            }),
            engine::DelayTime::create(0.2f), onBoss([](VampireBoss& boss) {
                boss.setVisible(true);
                boss.PlayAnimation("skill_13", false);
            }),
            engine::DelayTime::create(1.5f), engine::CallFunc::create([travel] {
                // This step is not tied to the boss, so the travelling effect is removed even when
                // the boss is gone by then.
                if (engine::Ptr<EffectBase> effect = travel.lock()) {
                    effect->SetRemove();
                }
            }),
            onBoss([callback](VampireBoss& boss) { boss._FlyAfter(callback); })));
    });
}

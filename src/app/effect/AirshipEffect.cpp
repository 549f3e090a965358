/*
 * Runs the airship through three phases: growing in, bombing and leaving. onEnter starts the
 * growth, whose last action clears m_bStopShoot; from then on Update counts time, calls Shoot for
 * each volley and, when Life is used up, sets the flag again and queues the flight out, which ends
 * in SetRemove. Shoot only schedules: the bombs are made later by the map and share no state with
 * the airship but the skill object.
 */
#include "app/effect/AirshipEffect.h"

#include "app/GameDataManager.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/MoveAttribute.h"
#include "engine/action/Actions.h"
#include "engine/action/Ease.h"
#include "native/CGameTileMap.h"
#include "native/SkeletonUnit.h"

#include <algorithm>

AirshipEffect::AirshipEffect(std::optional<int> ownerTag, std::optional<int> targetTag,
                             const EffectInfo& entry)
    : SkeletonEffect(ownerTag, targetTag, entry) {}

void AirshipEffect::SetDir(td::DirType dir) {
    m_iDir = dir == td::DirType::Left ? -1 : 1;
}

void AirshipEffect::onEnter() {
    SkeletonEffect::onEnter();
    if (m_bStarted) {
        return;  // attached again: it is on its way already
    }
    m_bStarted = true;
    if (m_pContentNode) {
        m_pContentNode->setPositionY(FlyHeight);
    }
    // The range is read once, here, so the skill has to be set before the airship is attached;
    // without one the area stays 100 by 100.
    if (m_pSkill) {
        auto [w, h] = m_pSkill->GetDamageRange();
        m_iRangeWidth = w;
        m_iRangeHeight = h;
    }
    // The sign goes into the x scale and mirrors the airship. It grows past its final size, to
    // 3.5, and settles at 3.
    const float dir = float(m_iDir);
    runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.5f, 3.5f * dir, 3.5f),
        engine::ScaleTo::create(0.2f, 3.f * dir, 3.f), engine::CallFunc::create([this] {
            // An action of this node: it never runs once the node has gone.
            m_pCircleEffect = EffectManager::GetInstance()->CreateEffect(kRingId);
            if (m_pCircleEffect) {
                addChild(m_pCircleEffect, 1);
            }
            m_bStopShoot = false;
        })));
}

void AirshipEffect::Update(float dt) {
    SkeletonEffect::Update(dt);
    // The flag is set both while the airship grows in and while it leaves, so neither phase uses
    // up bombing time.
    if (m_bRemove || m_bStopShoot) {
        return;
    }
    m_iTimeInterval += dt;
    if (m_iTimeInterval >= AttackCD) {
        Shoot();
        // Set to 0 rather than reduced by AttackCD, so time beyond the interval is lost: steps of
        // 0.15 s give a volley every 0.3 s. One step fires at most one volley.
        m_iTimeInterval = 0;
    }
    m_iTime += dt;
    if (m_iTime < Life) {
        return;
    }
    if (m_pCircleEffect) {
        m_pCircleEffect->SetRemove();
    }
    // Ends the counting above, so the flight out is queued only once. The airship waits 1 s, flies
    // for 2 s and is then removed.
    m_bStopShoot = true;
    runAction(engine::Sequence::create(
        engine::DelayTime::create(1),
        engine::EaseBackIn::create(engine::MoveBy::create(2, engine::Vec2(m_iDir * 3000.f, 0))),
        engine::CallFunc::create([this] { SetRemove(); })));
}

void AirshipEffect::Shoot() {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return;
    }
    const engine::Vec2 at = getPosition();
    const float height = FlyHeight * getScaleY();
    // At least 1, so that the draws from 1 up to this value have a valid range even for a skill
    // with no area.
    const int width = std::max(1, int(m_iRangeWidth));
    const int depth = std::max(1, int(m_iRangeHeight));
    std::optional<td::ActorParams> params = m_pActorParams;
    std::shared_ptr<SkillObject> skill = m_pSkill;
    // The values captured below are copies taken now, so a volley stays centred on where the
    // airship was when it fired.
    for (int i = 1; i <= m_iCount; ++i) {
        // On the map's clock: the bombs fall also when the airship has gone meanwhile.
        map->scheduleOnce(
            [at, height, width, depth, params, skill] {
                engine::Random& random = GameDataManager::GetInstance()->GetRandom();
                // Looked up again when the bomb is due, since the map known to Shoot is not
                // captured.
                native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
                // Centres the draw on the airship: with a width of 100, a draw of 1 gives -49 and
                // a draw of 100 gives 50.
                const float dx = float(random.nextInt(1, width) - width / 2.0);
                engine::Ptr<EffectBase> bomb = EffectManager::GetInstance()->CreateEffect(
                    kBombId, nullptr, nullptr, engine::Vec2(at.x + dx, at.y + height));
                if (!bomb || !map) {
                    return;
                }
                bomb->SetSelfActorParams(params);
                bomb->SetSkill(skill);
                const float dy = float(random.nextInt(1, depth) - depth / 2.0);
                if (auto* move = static_cast<MoveAttribute*>(
                        bomb->GetAttributeByType(td::AttributeType::Move))) {
                    // Uses the same dx as the creation point, so the two positions differ only in
                    // y.
                    move->m_pos = at + engine::Vec2(dx, dy);
                }
                bomb->AddToMap(map);
            },
            0.1f * float(i));
    }
}

/*
 * Runs the capture of a point and its payout, driven by one Update per frame. While own units are
 * inside without a foe, m_fTime grows to the capture time, after which a second timer releases a
 * yield about once a second. Losing sole hold resets the capture through _StopCapture but keeps
 * the amount already paid, so the total is spent across all captures. Once it is spent,
 * m_bIsFinished ends all further work.
 */
#include "app/actor/Stronghold.h"

#include "app/GameDataManager.h"
#include "app/actor/TipBubble.h"
#include "app/effect/EffectManager.h"
#include "app/utils/LanguageManager.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Log.h"
#include "native/SkeletonUnit.h"

#include <algorithm>

namespace {

constexpr int kCaptureEffect = 2048;
constexpr int kCapturedEffect = 2049;
constexpr int kSpentEffects[] = {2050, 2051};

engine::Ptr<engine::ProgressTimer> makeRing(const std::string& frame) {
    auto ring = engine::ProgressTimer::create(engine::Sprite::create(frame));
    ring->setType(engine::ProgressTimer::Type::Radial);
    ring->setPercentage(0);
    return ring;
}

}  // namespace

Stronghold::Stronghold() : ShadeHole(td::ActorType::Stronghold, "") {}

bool Stronghold::IsInArea(const engine::Vec2& point) const {
    engine::Vec2 p = getPosition();
    engine::Size size = getContentSize();
    // Here the position is the lower left corner, not the centre as in the base class: at (100,
    // 100) with size 80 by 60 the area spans x 100 to 180 and y 100 to 160. Children are therefore
    // centred at half the size.
    return point.x >= p.x && point.x <= p.x + size.width && point.y >= p.y &&
           point.y <= p.y + size.height;
}

void Stronghold::Init() {
    const engine::Vec2 c(getContentSize().width / 2, getContentSize().height / 2);
    m_pProgress1 = makeRing("#UI/battle/neiquan.png");
    m_pProgress1->setScale(1.1f, 0.63f);
    m_pProgress1->setPosition(c.x, c.y - 6);
    addChild(m_pProgress1, 1);
    m_pProgress2 = makeRing("#UI/battle/waiquan.png");
    m_pProgress2->setScale(1.f, 0.63f);
    m_pProgress2->setPosition(c.x, c.y - 9);
    addChild(m_pProgress2, 2);
    m_pOccupyEffect = EffectManager::GetInstance()->CreateEffect(kCaptureEffect, nullptr, nullptr, c);
    // The effect may be missing; capture and yield work without it, so each later use checks it.
    if (m_pOccupyEffect) {
        m_pOccupyEffect->setVisible(false);
        addChild(m_pOccupyEffect, 3);
    }
    // With a total of 0 the first payout tick finds 0 >= 0 and finishes the point without yielding
    // anything.
    if (m_iMaxNum <= 0) {
        engine::log::warn("capture point {}: no total to yield", getTag());
    }
    ShowTip();
}

void Stronghold::ShowTip() {
    m_tipSkeleton = CreateTipBubble(g_LM().getBy("t00018"));
    m_tipSkeleton->setPosition(getContentSize().width / 2, getContentSize().height * 0.7f);
    addChild(m_tipSkeleton, 2);
}

bool Stronghold::IsActorInRange(const ActorManager::ActorMap& units) const {
    for (const auto& [tag, unit] : units) {
        if (!unit->IsRemove() && !unit->IsDead() && unit->GetType() != td::ActorType::Hero &&
            IsInArea(unit->getPosition())) {
            return true;
        }
    }
    return false;
}

td::ResourceType Stronghold::_YieldType() const {
    switch (m_eResource) {
        case td::ResourceType::ZhanLingShiYou:
            return td::ResourceType::ShiYou;
        case td::ResourceType::ZhanLingShuiJing:
            return td::ResourceType::ShuiJing;
        case td::ResourceType::ZhanLingDanYao:
            return td::ResourceType::DanYao;
        default:
            return td::ResourceType::Non;
    }
}

void Stronghold::_PlayOccupyAnimation(const std::string& name) {
    if (!m_pOccupyEffect) {
        return;
    }
    // Effects whose content is not a skeleton keep their own look.
    if (auto* skeleton = dynamic_cast<native::SkeletonUnit*>(m_pOccupyEffect->GetContentNode())) {
        skeleton->PlayAni(name, true);
    }
}

void Stronghold::_AddMarkEffect(int effectId) {
    const engine::Vec2 c(getContentSize().width / 2, getContentSize().height / 2);
    if (engine::Ptr<EffectBase> mark =
            EffectManager::GetInstance()->CreateEffect(effectId, nullptr, nullptr, c)) {
        addChild(mark, 4);
    }
}

void Stronghold::_StopCapture() {
    if (m_bIsStart) {
        if (m_pOccupyEffect) {
            m_pOccupyEffect->setVisible(false);
        }
        m_bIsStart = false;
        m_bIsOccupying = false;
        m_pProgress1->setPercentage(0);
    }
    // The capture time must be held again from zero, while m_iCurNum and the yield ring stay: a
    // point that paid 300 of 1000 has 700 left for the next capture.
    m_fTime = 0;
}

void Stronghold::Update(float dt) {
    ActorBase::Update(dt);  // a capture point gives no area buff
    if (m_bIsFinished) {
        return;
    }
    ActorManager* registry = ActorManager::GetInstance();
    const bool own = IsActorInRange(registry->GetSelfVec());
    const bool foe = IsActorInRange(registry->GetEnemyVec());
    // A foe stops the capture even while own units remain. This runs every frame on an idle point
    // too, where m_bIsStart keeps the effect and ring from being reset again.
    if (!own || foe) {
        _StopCapture();
        return;
    }
    if (!m_bIsStart) {
        m_bIsStart = true;
        _PlayOccupyAnimation("animation");
        if (m_pOccupyEffect) {
            m_pOccupyEffect->setVisible(true);
        }
        // The tip goes at the first capture and does not come back when the capture is broken off.
        if (m_tipSkeleton) {
            m_tipSkeleton->removeFromParent();
            m_tipSkeleton = nullptr;
        }
    }
    m_fTime += dt;
    if (m_fTime >= m_fCaptureTime) {
        m_fCaptureSpaceTime += dt;
        if (m_fCaptureSpaceTime >= 1) {
            // Set at the first payout tick after a capture, not when the capture time is reached;
            // _StopCapture clears it, so a recapture marks the point again.
            if (!m_bIsOccupying) {
                m_bIsOccupying = true;
                _PlayOccupyAnimation("animation_01");
                _AddMarkEffect(kCapturedEffect);
            }
            // Never more than the total: the last yield is what is left.
            double yield = std::min(m_iSingleNum, std::max(0.0, m_iMaxNum - m_iCurNum));
            // With 30 per tick and a total of 100, the payouts are 30, 30, 30 and 10.
            if (yield > 0) {
                GameDataManager::GetInstance()->UpdateNeedResCount(_YieldType(), yield);
                m_iCurNum += yield;
            }
            // Avoids dividing by a zero total.
            if (m_iMaxNum > 0) {
                m_pProgress2->setPercentage(float(m_iCurNum / m_iMaxNum * 100));
            }
            if (m_iCurNum >= m_iMaxNum) {
                m_bIsFinished = true;
                if (m_pOccupyEffect) {
                    m_pOccupyEffect->setVisible(false);
                }
                for (int id : kSpentEffects) {
                    _AddMarkEffect(id);
                }
            }
            // Restarts from zero without carrying over the excess: frames of 0.3 s pay out every
            // 1.2 s.
            m_fCaptureSpaceTime = 0;
        }
    }
    // Held 4 s of 10, the ring shows 40. A capture time of 0 counts as reached at once, so the
    // ring is filled without dividing.
    if (m_fCaptureTime > 0) {
        m_pProgress1->setPercentage(float(std::min(1.0, m_fTime / m_fCaptureTime) * 100));
    } else {
        m_pProgress1->setPercentage(100);
    }
}

/*
 * Each update runs the idle clock first and, unless the prop is idling, takes one WalkStep towards
 * m_posList[m_index]. WalkStep calls FaceAndAnimate before it sets the position, because the
 * facing comes from the gap between the present position and the coming one. Play notes the
 * animation it starts in m_lastAnim, so the run is started again after an idle animation but not
 * on every step.
 */
#include "app/effect/attribute/WalkAttribute.h"

#include "app/GameDataManager.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/effect/attribute/AttributeSupport.h"
#include "app/utils/PackedCell.h"
#include "native/PulibcFunc.h"
#include "native/SkeletonUnit.h"

#include <cmath>

WalkAttribute::WalkAttribute(EffectBase* effect, double timeNext, const AttributeInfo& entry)
    : AttributeBase(td::AttributeType::Walk, effect, timeNext) {
    const engine::Value& list = entry.Get("posList");
    for (int64_t i = 1; i <= list.length(); ++i) {
        const engine::Value& point = list.get(i);
        m_posList.emplace_back(float(point.get(1).asNumber()), float(point.get(2).asNumber()));
    }
    m_repeatCnt = int(entry.Number("repeatCnt").value_or(1));
    // A "randomCnt" range overrides "repeatCnt": 2 and 4 give 2, 3 or 4 laps, drawn once for this
    // attribute.
    if (std::optional<engine::Vec2> range = entry.Point("randomCnt")) {
        m_repeatCnt = effectattr::CosmeticRandom().nextInt(int(range->x), int(range->y));
    }
    m_speed = entry.Number("speed").value_or(200);
    m_runAnim = entry.Text("runAnim").value_or("run");
    m_hasTurnAnim = entry.IsTrue("hasTurnAnim");
    const engine::Value& idle = entry.Get("freeAnim");
    for (int64_t i = 1; i <= idle.length(); ++i) {
        m_freeAnim.emplace_back(idle.get(i).get(1).asString(), int(idle.get(i).get(2).asNumber()));
    }
    m_overRemove = entry.IsTrue("overRemove");
    if (std::optional<int> next = td::WholeNumber(entry.Number("overNewEffectId"))) {
        m_overNewEffectId = *next;
    }
}

void WalkAttribute::Active() {
    AttributeBase::Active();
    if (!m_freeAnim.empty()) {
        m_bIdleEnabled = true;
        m_idleTimer = effectattr::CosmeticRandom().nextInt(4, 8);
        for (const auto& [name, weight] : m_freeAnim) {
            m_weightSum += weight;
        }
    }
    if (m_repeatCnt == -1) {
        SetOver();  // it walks on for ever
    }
}

// The count has to be cleared as well: while it is -1, Update takes the walk for endless and goes
// on despite m_bOver.
void WalkAttribute::ForceSetOver() {
    SetOver();
    m_repeatCnt = 0;
}

void WalkAttribute::Update(float dt) {
    AttributeBase::Update(dt);
    if (!m_bActive) {
        return;
    }
    const bool endless = m_repeatCnt == -1;
    // An endless walk reports over at its start but is never done: only an ended walk leaves.
    if (m_bOver && !endless) {
        // Update can run again after the end, so m_bLeft makes sure that the removal and the next
        // stage happen once.
        if (m_overRemove && !m_bLeft) {
            m_bLeft = true;
            m_pEffect->SetRemove();
            if (m_overNewEffectId) {
                if (engine::Ptr<EffectBase> next =
                        EffectManager::GetInstance()->CreateEffect(*m_overNewEffectId)) {
                    next->AddToMap(GameDataManager::GetInstance()->GetGameMap());
                }
            }
        }
        return;
    }
    if (m_bIdleEnabled) {
        m_idleTimer -= dt;
        if (m_idleTimer <= 0) {
            engine::Random& draw = effectattr::CosmeticRandom();
            if (m_bIdle) {
                m_bIdle = false;
                m_idleTimer = draw.nextInt(6, 10);
            } else {
                m_bIdle = true;
                m_idleTimer = draw.nextInt(3, 5);
                // Weights 1 and 3 add up to 4: a draw of 1 picks the first animation, 2 to 4 the
                // second.
                const int r = draw.nextInt(1, m_weightSum);
                int sum = 0;
                for (const auto& [name, weight] : m_freeAnim) {
                    sum += weight;
                    if (sum >= r) {
                        Play(name);
                        break;
                    }
                }
                return;
            }
        }
        if (m_bIdle) {
            return;
        }
    }
    WalkStep(dt);
}

void WalkAttribute::WalkStep(float dt) {
    if (m_posList.empty()) {
        SetOver();
        return;
    }
    const native::PulibcFunc* directions = native::PulibcFunc::GetInstance();
    const engine::Vec2 target = m_posList[m_index];
    const engine::Vec2 pos = m_pEffect->getPosition();
    const engine::Vec2 stepped = pos + (target - pos).normalized() * float(m_speed * dt);
    // A step that passes the point changes the direction towards it: from x 95 to a target at 100,
    // a step of 10 lands on 105 with the target behind. The prop is then put exactly on the point,
    // so no overshoot builds up.
    if (pos != target &&
        directions->GetDirection(stepped, target) == directions->GetDirection(pos, target)) {
        FaceAndAnimate(stepped);
        m_pEffect->setPosition(stepped);
        return;
    }
    FaceAndAnimate(target);
    m_pEffect->setPosition(target);
    if (++m_index < m_posList.size()) {
        return;
    }
    m_index = 0;
    ++m_lapsDone;
    // The lap counts as done at the last point of the list, so a count of 0 still walks one lap.
    if (m_repeatCnt != -1 && m_lapsDone >= m_repeatCnt) {
        SetOver();
    }
}

void WalkAttribute::FaceAndAnimate(const engine::Vec2& point) {
    const engine::Vec2 u = (point - m_pEffect->getPosition()).normalized();
    std::string animation = m_runAnim;
    // An x share below 0.5 means less than 30 degrees off the vertical: a move of (1, 4) uses a
    // turn animation, one of (3, 4), with an x share of 0.6, the normal run.
    if (m_hasTurnAnim && std::fabs(u.y) > std::fabs(u.x) && std::fabs(u.x) < 0.5f) {
        animation = u.y > 0 ? "BMrun" : "ZMrun";
    }
    if (animation != m_lastAnim) {
        Play(animation);
    }
    if (engine::Node* content = m_pEffect->GetContentNode()) {
        // A purely vertical move has u.x 0 and so gets the scale -1.
        content->setScaleX(u.x > 0 ? 1.f : -1.f);
    }
}

void WalkAttribute::Play(const std::string& animation) {
    m_lastAnim = animation;
    if (native::SkeletonUnit* skeleton = effectattr::SkeletonOf(*m_pEffect)) {
        skeleton->PlayAni(animation, true, false);
    }
}

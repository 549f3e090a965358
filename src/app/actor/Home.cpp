/*
 * Runs a base from its entry on the map to its ruin. The look and the hit test depend on the side,
 * on the ship flag and on the deputy number, where 0 means the main base. Damage leads through
 * ChangeHp() to OnDead(), which starts the fall, and after a delay to Over(), which reports the
 * outcome to the triggers. m_bFalling and m_bOver let each of these stages happen once, although
 * several paths lead to them.
 */
#include "app/actor/Home.h"

#include "app/GameDataManager.h"
#include "app/actor/BuildingLinks.h"
#include "app/effect/EffectManager.h"
#include "app/info/BaseInfoManager.h"
#include "app/layers/battle/BloodBar.h"
#include "app/trigger/TriggerLinks.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/MathUtils.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kLookAnimation = "dabenying_01";
constexpr int kFallSound = 709;
// Lets a new hit find and stop the shield fade that is still running.
constexpr int kShieldFadeTag = 0x5e1d;
constexpr int kDeputyMarkers[] = {2021, 2022};  ///< by deputy number 1 and 2
/// Base-camp rows are looked for this far around a level that has none.
constexpr int kNearestRowReach = 1000;

GameDataManager* battle() {
    return GameDataManager::GetInstance();
}

}  // namespace

Home::Home() : ActorBase(td::ActorType::Home, "") {
    setScale(0.8f);
}

// ---- entering the map ---------------------------------------------------------------------------

std::string Home::_LookFile() const {
    if (m_eGroupType == td::GroupType::Self) {
        if (m_bIsShip) {
            return "bingying/feichuan_01";
        }
        // One look per five levels: 1 to 5 give 1, 6 gives 2, 26 and above give 6, and level 0 is
        // raised to 1. The division by 5.0 matters, as whole numbers would turn level 7 into 1
        // instead of 2.
        int look = std::clamp(int(std::ceil(m_iCurLevel / 5.0)), 1, 6);
        return "bingying/dabenying_0" + std::to_string(look);
    }
    return m_iDeputy > 0 ? "bingying/difangfujidi_01" : "bingying/difangdabenying_01";
}

std::string Home::_RuinFile() const {
    if (m_eGroupType == td::GroupType::Self) {
        return m_bIsShip ? "bingying/feichuan_02" : "bingying/dabenying_07";
    }
    return m_iDeputy > 0 ? "bingying/difangfujidi_02" : "bingying/difangdabenying_02";
}

void Home::onEnter() {
    ActorBase::onEnter();
    const bool own = m_eGroupType == td::GroupType::Self;
    if (own) {
        SetSelfHomeData();
        td::dispatchEvent(td::UPDATE_HOME_HP);
    }
    // Comes before the marker and the HP bar, since both are attached to the skeleton it creates.
    _ShowLook(_LookFile());
    if (!own && m_iDeputy > 0) {
        // Deputy 1 takes the first marker and deputy 2 the second; a higher number has none and
        // must not index past the array.
        if (m_iDeputy <= int(std::size(kDeputyMarkers))) {
            m_pDeputyEffect = EffectManager::GetInstance()->CreateEffect(kDeputyMarkers[m_iDeputy - 1]);
        }
        if (m_pDeputyEffect && m_pSkeleton) {
            m_pSkeleton->addChild(m_pDeputyEffect, -1);
        }
    }
    CreateHPBar();
    PlayAnimation(kLookAnimation, true);
    if (own) {
        m_pEllipse = native::SkeletonUnit::create("bingying/baohuzhao");
        if (m_pEllipse) {
            m_pEllipse->setPosition(getContentSize().width / 2, getContentSize().height / 2);
            m_pEllipse->setScale(1.2f);
            // Hidden until ChangeHp() flashes it.
            m_pEllipse->setVisible(false);
            m_pEllipse->PlayAni("baohuzhao", true);
            addChild(m_pEllipse);
        }
    }
}

void Home::_ShowLook(const std::string& file) {
    m_sLookFile = file;
    CreateAnimation(file);
}

void Home::CreateHPBar() {
    if (m_pHpBar || !m_pSkeleton) {
        return;
    }
    auto bar = BloodBar::create(BloodBar::BarType::Home,
                                m_eGroupType.value_or(td::GroupType::Enemy));
    bar->setPosition(0, 0.8f * GetContentSize().height);
    // Cancels the base's own scale so that the bar keeps its normal size: 0.8 gives 1.25. A scale
    // of 0 would divide by zero and is replaced by 1.
    const float scale = getScaleX() != 0 ? std::abs(getScaleX()) : 1.f;
    bar->setScale(1 / scale);
    m_pSkeleton->addChild(bar, 10);
    m_pHpBar = bar;
}

void Home::Update(float dt) {
    ActorBase::Update(dt);  // a base acts in no frame
}

void Home::SetSelfHomeData() {
    BaseInfoManager* bases = BaseInfoManager::GetInstance();
    const BaseInfo* row = bases->GetBaseInfo(m_iCurLevel);
    // A level without a row takes the nearest row, the lower one first.
    for (int reach = 1; !row && reach <= kNearestRowReach; ++reach) {
        row = bases->GetBaseInfo(m_iCurLevel - reach);
        if (!row) {
            row = bases->GetBaseInfo(m_iCurLevel + reach);
        }
    }
    if (!row) {
        engine::log::error("own base: no base-camp row at all, its numbers stay");
        return;
    }
    if (row->id != m_iCurLevel) {
        engine::log::warn("own base: no base-camp row for level {}, row {} instead", m_iCurLevel,
                          row->id);
    }
    m_iMaxHp = row->hp.value_or(0);
    // The base starts full; damage taken before this call is forgotten.
    m_iCurHp = m_iMaxHp;
    m_iAttack = row->attack.value_or(0);
    m_iDefense = row->def.value_or(0);
    m_iAttackSpeed = row->attack_speed.value_or(0);
}

// ---- geometry ---------------------------------------------------------------------------------------

engine::Vec2 Home::GetCenterPos() const {
    return getPosition() +
           engine::Vec2(getContentSize().width / 2, getContentSize().height / 2);
}

bool Home::IsInEllipse(const engine::Vec2& point) const {
    // Only the player's own base has a shield ellipse.
    if (GetGroupType() != td::GroupType::Self) {
        return false;
    }
    engine::Vec2 c = GetCenterPos();
    // The leading :: picks the global helper, because the member of the same name hides it. The
    // helper takes half axes, so the full size is halved.
    return ::IsInEllipse(c.x, c.y, kEllipseSize.width / 2, kEllipseSize.height / 2, point);
}

bool Home::IsCircleCross(const engine::Vec2& centre, double radius) const {
    // The own base is hit at its shield ellipse, any other at the rectangle of its content size.
    // Towers call this for their range check.
    if (GetGroupType() == td::GroupType::Self) {
        engine::Vec2 c = GetCenterPos();
        return IsCircleAndEllipseCross(c.x, c.y, kEllipseSize.width / 2, kEllipseSize.height / 2,
                                       centre.x, centre.y, radius);
    }
    engine::Vec2 p = getPosition();
    engine::Size size = getContentSize();
    return IsRectAndCircleCross(centre.x, centre.y, radius, p.x, p.y, size.width, size.height);
}

engine::Vec2 Home::GetBeHitPos() {
    engine::Random& random = battle()->GetRandom();
    engine::Vec2 offset;
    if (GetGroupType() == td::GroupType::Self) {
        // The number is drawn before the shield is tested, so the battle generator advances by one
        // whether or not the shield figure loaded.
        std::string bone = "beijing_0" + std::to_string(random.nextInt(1, 8));
        if (m_pEllipse) {
            offset = m_pEllipse->FindBonePos(bone);
        }
    } else {
        offset = FindBonePos("beiji_0" + std::to_string(random.nextInt(1, 7)));
    }
    return getPosition() + engine::Vec2(getContentSize().width * 0.5f * getScaleX(), 0) + offset;
}

// ---- damage and the fall ---------------------------------------------------------------------------

td::HpChange Home::ChangeHp(double delta, bool, td::Damageable* attacker) {
    if (m_bFalling) {
        return {false, 0, true};  // a base falls once: only the change that felled it says so
    }
    const bool own = m_eGroupType == td::GroupType::Self;
    // Only the enemy's main base is shielded this way; the deputies themselves can be hit at any
    // time.
    if (!own && m_iDeputy == 0 && battle()->GetDeputyNum() > 0) {
        return {false, 0};  // protected while deputy bases stand
    }
    const double old = m_iCurHp;
    // The clamp also limits the returned change: with 30 HP left, a delta of -100 leaves 0 and
    // returns -30.
    m_iCurHp = std::clamp(m_iCurHp + delta, 0.0, m_iMaxHp);
    const bool fell = m_iCurHp <= 0;
    if (fell) {
        OnDead(dynamic_cast<ActorBase*>(attacker));
    }
    if (own) {
        if (m_pEllipse) {
            // Otherwise the earlier fade would go on and hide the shield in the middle of the new
            // flash.
            m_pEllipse->stopActionByTag(kShieldFadeTag);
            m_pEllipse->setVisible(true);
            m_pEllipse->setOpacity(255);
            auto fade = engine::Sequence::create(engine::FadeTo::create(0.5f, 0), engine::Hide::create());
            fade->setTag(kShieldFadeTag);
            m_pEllipse->runAction(fade);
        }
        // A single loss is enough to record this, and healing back later does not undo it here.
        if (m_iCurHp < old) {
            battle()->UpdateStarCondition(td::StarLevel::FULL_HP_BASE, 1);
        }
        if (m_iCurHp != old) {
            td::dispatchEvent(td::UPDATE_HOME_HP);
        }
    }
    SetBloodBar(m_pHpBar.get(), m_iCurHp, m_iMaxHp);
    return {fell, m_iCurHp - old};
}

void Home::OnDead(ActorBase*) {
    if (m_bFalling) {
        return;
    }
    // Set before anything else, so that a further hit or call during the fall returns early.
    m_bFalling = true;
    // The camera callback may run after the base has left the map; the shared pointer keeps it
    // alive until then.
    auto self = std::static_pointer_cast<Home>(getPtr());
    if (m_iDeputy == 0) {
        std::vector<engine::Vec2> points;
        native::CGameTileMap* map = battle()->GetGameMap();
        if (map) {
            engine::Size screen = engine::Director::getInstance()->getVisibleSize();
            // The first point is what the screen centre shows now, so the camera travels from the
            // present view to the base.
            points.push_back(map->GetMapPosFromWorldPos({screen.width / 2, screen.height / 2}));
        }
        points.push_back(GetCenterPos());
        // Remembers that a camera move was available, so that Over() knows it has to resume the
        // scene.
        m_bPausedByFall = bool(BuildingLinks::Get().mapMove);
        BuildingLinks::MapMove(points, [self] {
            if (self->m_bIsShip) {
                self->OverShip();
            } else {
                self->PlayOverAni();
            }
        });
    } else {
        // A deputy falls where it stands, without a camera move or a pause.
        PlayOverAni();
    }
    int tag = getTag();
    SetRemove(true);
    td::dispatchEvent(td::ACTOR_DIED, tag);
}

void Home::_AfterFallDelay(float seconds, std::function<void()> step) {
    auto self = std::static_pointer_cast<Home>(getPtr());  // kept until the step has run
    // Uses the director's scheduler because the base is marked for removal by now, and a timer on
    // the node itself would go with the node.
    engine::Director::getInstance()->getScheduler()->scheduleOnce(
        [self, step = std::move(step)] { step(); }, seconds);
}

void Home::PlayOverAni() {
    // Without a parent only the blast is left out; the sound, the ruin and Over() still follow.
    if (engine::Node* map = getParent()) {
        td::UIEffectOptions blast;
        blast.pos = engine::Vec2(getPositionX() + getContentSize().width / 2,
                                 getPositionY() - getContentSize().height / 4);
        blast.zorder = 5000;
        blast.scale = 1.5f;
        td::CreateUIEffect(map, "mapeffect/EFT_zhujibaozha_01", blast);
    }
    G_SoundUtil().PlaySound(kFallSound, false);
    _AfterFallDelay(1, [this] {
        _ShowLook(_RuinFile());
        PlayAnimation(kLookAnimation, true);
        Over();
    });
}

void Home::OverShip() {
    G_SoundUtil().PlaySound(kFallSound, false);
    _AfterFallDelay(1, [this] {
        _ShowLook(_RuinFile());
        // Over() can be called from here and from the time limit below; whichever comes first
        // takes effect.
        PlayAnimation(kLookAnimation, false, [this] { Over(); });
        // A ruin that cannot play (or is held still) does not keep the battle paused.
        _AfterFallDelay(kRuinWaitLimit, [this] { Over(); });
    });
}

void Home::Over() {
    if (m_bOver) {
        return;
    }
    m_bOver = true;
    const bool isEnemy = m_eGroupType != td::GroupType::Self;
    if (m_bPausedByFall) {
        m_bPausedByFall = false;
        if (const auto& resume = TriggerLinks::Get().setScenePause) {
            resume(false);
        }
    }
    if (m_iDeputy > 0) {
        // The count drops before the event is sent, so a trigger that reads it sees the new value.
        // Of two deputies, the first to fall leaves 1 and the main base stays protected; the
        // second opens it to damage.
        battle()->UpdateDeputyNum(-1);
        TriggerManager::GetInstance()->SendEvent(
            TriggerEvent(td::ConditionType::DeputyDead, {{"deputyId", m_iDeputy}}));
        if (m_pDeputyEffect) {
            m_pDeputyEffect->SetRemove();
            m_pDeputyEffect = nullptr;
        }
    } else {
        TriggerManager::GetInstance()->SendEvent(
            TriggerEvent(td::ConditionType::HomeState, {{"isEnemy", isEnemy}}));
    }
    if (m_pEllipse) {
        // The shield goes last, and clearing the pointer makes the null tests in ChangeHp() and
        // GetBeHitPos() skip it from now on.
        m_pEllipse->removeFromParent();
        m_pEllipse = nullptr;
    }
}

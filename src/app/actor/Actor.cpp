/*
 * Runs one fighting unit on the battle map, from entering the scene to its death or revival.
 * Update drives skills and states first and then the walk along m_PathVec, whose steps go through
 * setPosition, which also keeps the shared tile occupancy in GameDataManager up to date. Hits and
 * heals enter through ChangeHp, pass the buffs in _HandleHpWithBuffs and end in OnDead when the
 * hit points reach 0. The unit does not hold its buffs itself: they are looked up in BuffManager
 * by the unit's tag, and the number getters work them into the record's base values on each call.
 * The skill and state managers are made after construction, so the methods that use them first
 * check that they exist.
 */
#include "app/actor/Actor.h"

#include "app/GameDataManager.h"
#include "app/ModuleControl.h"
#include "app/UserDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/actor/skill/SkillManager.h"
#include "app/actor/state/StateBase.h"
#include "app/actor/state/StateManager.h"
#include "app/buff/BuffManager.h"
#include "app/effect/EffectManager.h"
#include "app/layers/battle/BloodBar.h"
#include "app/layers/battle/BloodBar.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/FunctionUtils.h"
#include "app/utils/MathUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/base/Prefetch.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"
#include "native/PulibcFunc.h"

#include <algorithm>
#include <cmath>

namespace {

GameDataManager* battle() {
    return GameDataManager::GetInstance();
}

// These map types share two rules below: hit point changes are scaled by 0.6, and heroes follow
// the map path like other units.
bool isArenaLike() {
    return battle()->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Rob});
}

// The class of an animation name: the part before its first "_".
std::string animationClass(const std::string& name) {
    // "attack_2" gives "attack"; a name without "_" is its own class.
    auto cut = name.find('_');
    return cut == std::string::npos ? name : name.substr(0, cut);
}

}  // namespace

// The order matters: the skeleton has to exist before its content size can be set from the model.
// SetData already sets the hit points here, while there is no blood bar yet, so SetBloodBar gets a
// null bar at this point.
Actor::Actor(td::ActorType type, const ActorData& record) : ActorBase(type, record.image) {
    m_attackSound = record.normal_sound.value_or(0);
    m_relativeScale = record.scale.value_or(1);
    // A record scale of 1 is drawn at 0.5 and one of 1.5 at 0.75. Code that needs the size on
    // screen must multiply by the node scale, as the touch box does.
    setScale(float(0.5 * m_relativeScale));
    InitAnimation();
    SetData(record);
    if (m_pSkeleton && record.model) {
        m_pSkeleton->SetContentSize(float(record.model->width), float(record.model->height));
    }
    m_bYXWave = true;
    m_bDebug = false;
}

Actor::~Actor() = default;

// The skill manager is first made in InitSkill, so skill calls before that do nothing and
// GetCurSkill returns null.
void Actor::onEnter() {
    ActorBase::onEnter();
    CreateHPBar();
    InitState();
    InitSkill();
    AddTouch();
    PlayEnterAni();
}

void Actor::onExit() {
    ActorBase::onExit();
    if (m_pSkillManager) {
        m_pSkillManager->OnExit();
    }
    RemoveTouch();
}

// The event handler sits on the skeleton that the base call makes, so it has to be registered
// again whenever a new skeleton is created. Without it no animation event would reach the current
// skill through _OnSkeletonEvent.
void Actor::CreateAnimation(std::optional<std::string> file) {
    ActorBase::CreateAnimation(std::move(file));
    if (m_pSkeleton) {
        m_pSkeleton->registerSpineEventHandler(
            [this](const native::SpineEvent& event) { _OnSkeletonEvent(event.eventData.name); },
            engine::AnimationEventKind::Event);
    }
}

void Actor::_OnSkeletonEvent(const std::string& event) {
    SkillBase* skill = GetCurSkill();
    if (!skill) {
        return;  // no current skill: the blow has nobody to land for
    }
    StrikeOnSkeletonEvent(*skill, event);
}

// Starts with a fresh manager and adds the record's skills, skipping empty slots and id 0, which
// GetCurSkill reads as "no skill". An upgraded skill is passed as a pointer into
// m_pData.skillInfo, so that pointer must not be relied on after SetData has replaced the record.
void Actor::InitSkill() {
    m_pSkillManager = std::make_unique<SkillManager>(this);
    for (const std::optional<int>& id : m_pData.skill) {
        if (!id || *id == 0) {
            continue;
        }
        auto upgraded = m_pData.skillInfo.find(*id);
        m_pSkillManager->AddSkill(*id, std::nullopt,
                                  upgraded == m_pData.skillInfo.end() ? nullptr
                                                                      : &upgraded->second);
    }
    m_pSkillManager->OnEnter();
}

// Without an effect the method ends early, so the body is not hidden either. With an effect and a
// delay above 0, the skeleton stays fully transparent until the delay has passed.
void Actor::PlayEnterAni() {
    engine::Ptr<EffectBase> effect =
        EffectManager::GetInstance()->CreateEffect(m_iEnterEffect, this, nullptr, {0, -3});
    if (!effect) {
        return;
    }
    effect->AddToActor(this, 2);
    if (m_iEnterDelay > 0 && m_pSkeleton) {
        m_pSkeleton->setOpacity(0);
        scheduleOnce(
            [this] {
                // Checked again because this runs later, when the skeleton may be gone.
                if (m_pSkeleton) {
                    m_pSkeleton->setOpacity(255);
                }
            },
            m_iEnterDelay, "enterDelay");
    }
}

// Claims a touch that falls into the unit's box. A claimed touch is swallowed and does not reach
// listeners below, while returning false lets it pass on to them.
void Actor::AddTouch() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        if (!battle()->GetActorCanTouch() || IsDead() || !getParent()) {
            return false;
        }
        engine::Vec2 p = getParent()->convertToNodeSpace(touch.getLocation());
        engine::Size size = GetContentSize();
        // The scale can be negative when a node is mirrored, hence the absolute value. A content
        // width of 100 at scale 0.5 gives a box 50 wide; for a ground unit at x 200 it spans 175
        // to 225 and rises from the unit's y.
        float w = size.width * std::fabs(getScaleX());
        float h = size.height * std::fabs(getScaleY());
        engine::Vec2 corner;
        if (m_iCareerType == td::CareerType::Fly) {
            // A flying unit is drawn away from its ground position, so its box is centred on the
            // point where it is hit.
            engine::Vec2 hit = GetBeHitPos();
            corner = engine::Vec2(hit.x - w / 2, hit.y - h / 2);
        } else {
            corner = engine::Vec2(getPositionX() - w / 2, getPositionY());
        }
        return p.x >= corner.x && p.x <= corner.x + w && p.y >= corner.y && p.y <= corner.y + h;
    };
    listener->onTouchEnded = [this](engine::Touch&, engine::EventTouch&) {
        if (td::Debug_Tag) {
            engine::log::info("actor {} type {} enemy {} hp {}/{} state {}", getTag(),
                              int(m_eType), m_iEnemyTag.value_or(0), m_iCurHp, GetMaxHp(),
                              GetCurStateType() ? int(*GetCurStateType()) : -1);
            m_bDebug = !m_bDebug;
        }
        // Tested again because the unit may have died, or touching may have been switched off,
        // between the start and the end of the touch.
        if (battle()->GetActorCanTouch() && !IsDead()) {
            g_MC().UpdateOpTime();
            battle()->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(getPtr()));
        }
    };
    m_touchListener = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void Actor::RemoveTouch() {
    // Removes the listeners registered for this node as a target, not just m_touchListener.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    m_touchListener = nullptr;
}

// Skills and states run before the walk, so a path they set or clear in this frame already counts
// for this frame's step.
void Actor::Update(float dt) {
    ActorBase::Update(dt);
    if (m_pSkillManager) {
        m_pSkillManager->Update(dt);
    }
    if (m_pStateManager) {
        m_pStateManager->Update(dt);
    }
    // A unit being knocked back must not walk against the push. Just the points are dropped, so
    // the walk ends here without calling its end callback.
    if (IsBeingHitback()) {
        m_PathVec.clear();
    }
    if (!m_PathVec.empty()) {
        _WalkStep(dt);
    }
    if (getParent()) {
        if (native::CGameTileMap* map = battle()->GetGameMap()) {
            // Units lower on the map are drawn in front: on a map 1000 high, y 300 gives order 700
            // and y 200 gives 800. Reordering is skipped while the value stays the same.
            int z = int(map->GetPiexlSize().height - getPositionY());
            if (getLocalZOrder() != z) {
                getParent()->reorderChild(this, z);
            }
        }
    }
}

// Works in steps because the managers can be reached only through pointers stored in this object.
// Step 0 fetches the unit's own memory, and later steps go to the managers with the count lowered
// by one, so step 1 is their step 0.
void Actor::PrefetchForUpdate(int step) const {
    if (step == 0) {
        engine::prefetchLines(this, sizeof(Actor));
        return;
    }
    if (m_pSkillManager) {
        m_pSkillManager->PrefetchForUpdate(step - 1);
    }
    if (m_pStateManager) {
        m_pStateManager->PrefetchForUpdate(step - 1);
    }
}

// ---- focus --------------------------------------------------------------------------------------

void Actor::ActiveFocus() {
    // Keeps the effect that is already shown; a second one would replace the pointer, and
    // InactiveFocus could then no longer remove the first.
    if (m_chosenEffect) {
        return;
    }
    m_chosenEffect = EffectManager::GetInstance()->CreateEffect(2005, this);
    if (m_chosenEffect) {
        addChild(m_chosenEffect, -1);
    }
}

void Actor::InactiveFocus() {
    if (m_chosenEffect) {
        m_chosenEffect->SetRemove();
        m_chosenEffect = nullptr;
    }
}

// A focused unit ignores the chosen point and simply gives up the focus.
void Actor::DoFocus(const engine::Vec2&) {
    battle()->SetFocusNode(nullptr);
}

// Sets the playback rate anew for each animation, so the rate of an earlier one does not carry
// over. The three run names take move_rate, names of the class attack, skill or fire take atk_rate
// ("attack_2" counts as attack), and other names play at 1.
void Actor::PlayAnimation(const std::string& name, bool loop, std::function<void()> callback,
                          engine::AnimationEventKind eventKind) {
    if (m_pSkeleton) {
        double speed = 1;
        if (name == "run" || name == "BMrun" || name == "ZMrun") {
            speed = m_pData.move_rate.value_or(1);
        } else {
            std::string kind = animationClass(name);
            if (kind == "attack" || kind == "skill" || kind == "fire") {
                speed = m_pData.atk_rate.value_or(1);
            }
        }
        m_pSkeleton->setTimeScale(float(speed));
    }
    ActorBase::PlayAnimation(name, loop, std::move(callback), eventKind);
}

// Does nothing while a bar exists. To get a bar for another side, m_pHpBar must be cleared first,
// as Alive does.
void Actor::CreateHPBar() {
    if (m_pHpBar) {
        return;
    }
    auto bar = BloodBar::create(BloodBar::BarType::Actor,
                                m_eGroupType.value_or(td::GroupType::Enemy));
    bar->setPosition(0, GetContentSize().height);
    // The bar is a child and would shrink with the unit, so it gets the inverse scale: 2 for a
    // unit at 0.5. The fallback to 1 avoids dividing by a scale of 0.
    const float scale = getScaleX() != 0 ? std::abs(getScaleX()) : 1.f;
    bar->setScale(1 / scale);
    addChild(bar, 10);
    m_pHpBar = bar;
}

// ---- hit points and death -------------------------------------------------------------------

td::HpChange Actor::ChangeHp(double delta, bool isIndirect, td::Damageable* attackerView) {
    // Takes damage as a negative delta and healing as a positive one. The result says whether the
    // unit is dead and how much was applied after the buffs; the third value marks a unit that was
    // dead before the call, so that a caller does not count the kill twice.
    if (IsDead()) {
        return {true, 0, true};  // already dead: no new kill
    }
    auto* attacker = dynamic_cast<ActorBase*>(attackerView);
    delta = _HandleHpWithBuffs(delta, isIndirect, attacker);
    if (delta == 0) {
        return {false, 0};
    }
    // The returned delta is not cut to the hit points left, but the event's value is. On a Trial
    // map, a unit with 30 hit points and a final delta of -50 drops to 0, dispatches -30 and
    // returns -50.
    double old = m_iCurHp;
    SetCurHp(std::clamp(old + delta, 0.0, GetMaxHp()));
    if (battle()->IsMapTypeOneOf({td::MapType::Trial, td::MapType::PVP, td::MapType::PVPGuild})) {
        engine::Value payload = engine::Value::table();
        payload.set("group", int(m_eGroupType.value_or(td::GroupType::Enemy)));
        payload.set("hp", m_iCurHp - old);
        td::dispatchEvent(td::ACTOR_CHANGE_HP, payload);
    }
    if (m_iCurHp <= 0) {
        // The tag is read before the death handling. OnDead runs before ACTOR_DIED is dispatched,
        // so the resources and star counts are already updated when listeners hear of the death.
        int tag = getTag();
        auto keep = getPtr();  // the death handling may unregister the unit
        OnDead(attacker);
        if (IsCountedDeath()) {
            td::dispatchEvent(td::ACTOR_DIED, tag);
        }
        return {true, delta};
    }
    return {false, delta};
}

// Returns what is left of a hit point change for this unit. The order decides the outcome:
// immunity first, then the map's scaling, then the buffs that react to a direct hit. Heals and
// indirect damage leave after the scaling, which keeps two units with reflection from passing
// damage back and forth without end.
double Actor::_HandleHpWithBuffs(double delta, bool isIndirect, ActorBase* attacker) {
    if (delta < 0 && IsHurtless()) {
        return 0;
    }
    if (isArenaLike()) {
        // Applies to heals and indirect changes too. With 20% reflection a hit of -100 becomes -60
        // and sends back -12, which an attacking Actor scales once more in its own ChangeHp to
        // -7.2.
        delta *= 0.6;
    }
    if (delta >= 0 || isIndirect) {
        return delta;
    }
    // The first buff of each kind is the one that works. When both Shield and Shield_P are
    // present, the later assignment wins and Shield_P does the blocking, though OnWork is called
    // for both.
    ActorBase* meatShield = nullptr;
    BuffBase* shield = nullptr;
    if (const auto& list = _Buffs(td::BuffType::MeatShield); !list.empty()) {
        meatShield = list.front()->GetObject();
        list.front()->OnWork();
    }
    if (const auto& list = _Buffs(td::BuffType::Shield); !list.empty()) {
        shield = list.front().get();
        list.front()->OnWork();
    }
    if (const auto& list = _Buffs(td::BuffType::Shield_P); !list.empty()) {
        shield = list.front().get();
        list.front()->OnWork();
    }
    // Walks a copy, because AddBuff and OnWork may change the live list. The threshold uses the
    // hit points before this hit: with value 30 and a maximum of 1000, the buff can fire at 300 or
    // less. IsTriggered is asked only when the threshold is met.
    for (const auto& buff : std::vector(_Buffs(td::BuffType::HurtGetBuff))) {
        if (m_iCurHp <= GetMaxHp() * buff->GetValue(2).value_or(0) / 100 && buff->IsTriggered()) {
            for (int id : buff->GetTriggerBuffId()) {
                BuffManager::GetInstance()->AddBuff(this, id);
            }
            buff->OnWork();
        }
    }
    if (attacker) {
        for (const auto& buff : std::vector(_Buffs(td::BuffType::HurtCauseBuff))) {
            if (buff->IsTriggered()) {
                for (int id : buff->GetTriggerBuffId()) {
                    BuffManager::GetInstance()->AddBuff(attacker, id);
                }
                buff->OnWork();
            }
        }
    }
    // Reflection hurts the attacker and life steal heals it, settled in one call. With delta -100,
    // reflect 0.3 and steal 0.1, the change is -30 + 10 = -20. It is sent as indirect with no
    // attacker, so it causes no further reflection.
    if (attacker && !attacker->IsDead()) {
        td::CareerType career = attacker->GetCareerType();
        double reflect = GetReflect(career);
        auto* unit = dynamic_cast<Actor*>(attacker);
        double steal = unit ? unit->GetSuckHp() : 0;
        double change = delta * reflect - delta * steal;
        auto keepAttacker = attacker->getPtr();
        if (change != 0) {
            attacker->ChangeHp(change, true, nullptr);
        }
        td::BuffType careerReflect = career == td::CareerType::Archer ? td::BuffType::ReflectArcher
                                     : career == td::CareerType::Saber
                                         ? td::BuffType::ReflectSaber
                                         : td::BuffType::ReflectCaster;
        // Needed because the choice above falls through to ReflectCaster for any other career.
        // When the unit holds the reflect buff matching the attacker's career, the whole hit is
        // cancelled after its share has been sent back.
        bool hasCareer = career == td::CareerType::Archer || career == td::CareerType::Saber ||
                         career == td::CareerType::Caster;
        if (hasCareer && !_Buffs(careerReflect).empty()) {
            delta = 0;
        }
    }
    // The buff's object takes the remaining damage instead. It is passed on as indirect, so the
    // object's own shields and reflection stay out of it, and this unit's shield below is left
    // with 0 to block.
    if (meatShield) {
        meatShield->ChangeHp(delta, true, nullptr);
        delta = 0;
    }
    if (shield) {
        delta = shield->BlockDamage(delta, attacker);
    }
    // Reached for every direct hit that got past the immunity test, even when shields or
    // reflection brought the damage down to 0. The attacker can be null here.
    if (m_pSkillManager) {
        m_pSkillManager->OnGetHurt(attacker);
    }
    return delta;
}

// Frees the tile here because setPosition no longer touches the occupancy of a dead unit, so the
// tile would otherwise stay taken. The rest depends on the side: an enemy can pay resources and
// count as a kill, while any other unit counts as a loss.
void Actor::OnDead(ActorBase* attacker) {
    MoveOccupancy(std::nullopt);
    GameDataManager* state = battle();
    ActorManager* registry = ActorManager::GetInstance();
    if (m_eGroupType == td::GroupType::Enemy) {
        if (!state->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Trial,
                                    td::MapType::Bomb}) &&
            !IsZombie()) {
            // A percentage to which the boost and the attacker's buffs are added. With a boost of
            // 20 and a buff of 10 it is 130, so a unit worth 15 pays 19.5, rounded down to 19.
            double ratio = 100 + UserDataManager::GetInstance()->GetBoostValue(td::BoostType::KillRes);
            if (attacker) {
                const auto& buffs = BuffManager::GetInstance()->GetBuffByTag(attacker->getTag());
                auto found = buffs.find(td::BuffType::KillEnemyResAdd);
                if (found != buffs.end()) {
                    for (const auto& buff : std::vector(found->second)) {
                        ratio += buff->GetValue();
                        buff->OnWork();
                    }
                }
            }
            state->UpdateCurResCount(std::floor(m_pData.resource.value_or(0) * ratio / 100));
            state->UpdateStarCondition(td::StarLevel::KILL_ENEMY, 1);
        }
        // The event needs the monster count to have reached its maximum as well; otherwise a pause
        // in which no enemy happens to be alive would already report the enemy side as beaten.
        if (state->IsSingleCreateAll() &&
            state->GetCurMonsterCount() >= state->GetMaxMonsterCount() &&
            registry->IsAllSideDead(true)) {
            TriggerManager::GetInstance()->SendEvent(TriggerEvent(
                td::ConditionType::AllSideDead, {{"allSideDead", true}, {"isEnemy", true}}));
        }
    } else {
        state->UpdateStarCondition(td::StarLevel::UNIT_DEATH, 1);
        if (registry->IsAllSideDead(false)) {
            TriggerManager::GetInstance()->SendEvent(TriggerEvent(
                td::ConditionType::AllSideDead, {{"allSideDead", true}, {"isEnemy", false}}));
        }
    }
}

void Actor::OnKillEnemy(int enemyTag) {
    if (m_pSkillManager) {
        m_pSkillManager->OnKillEnemy(enemyTag);
    }
}

void Actor::SetRemove(bool remove) {
    ActorBase::SetRemove(remove);
    if (!remove) {
        return;
    }
    // Cuts the unit's ties to shared objects. Its buffs are stored in BuffManager under its tag
    // and would not go away with the unit itself.
    SetEnemy(nullptr);
    if (m_pSkillManager) {
        m_pSkillManager->StopPassiveSkill();
    }
    BuffManager::GetInstance()->RemoveBuffByTag(getTag());
    std::shared_ptr<FocusNode> focus = battle()->GetFocusNode();
    // Compared as FocusNode pointers, since a base part of an object can have a different address
    // from the object itself.
    if (focus && focus.get() == static_cast<FocusNode*>(this)) {
        battle()->SetFocusNode(nullptr);
    }
}

// Brings the unit back with the given hit points on the given side. The side changes first,
// because the new blood bar is made for m_eGroupType, and the hit points are set after the bar
// exists so that it shows them. Idle comes last, so the state starts with the new enemy, side and
// path in place.
void Actor::Alive(double hp, td::GroupType side) {
    std::optional<td::GroupType> oldSide = m_eGroupType;
    ActorManager::GetInstance()->ChangeActorGroup(this, side);
    if (m_pHpBar) {
        m_pHpBar->removeFromParent();
        m_pHpBar = nullptr;
    }
    CreateHPBar();
    SetEnemy(nullptr);
    SetCurHp(hp);
    // A unit that changes sides walks the path the other way.
    if (oldSide != m_eGroupType) {
        m_bInverted = !GetInverted();
    }
    std::vector<engine::Vec2> tiles;
    if (native::CGameTileMap* map = battle()->GetGameMap()) {
        for (int key : map->GetMapPath(m_iPathId)) {
            engine::Vec2 tile = native::PulibcFunc::GetInstance()->GetPointForInt(key);
            // The detour through pixels gives each point the form that GetTilePosFromPixelPos
            // produces, which GetNextMovePos compares with ==.
            tiles.push_back(map->GetTilePosFromPixelPos(map->GetPixelPosFromTilePos(tile)));
        }
        if (!tiles.empty()) {
            // The path index counts from 1. On a path of 8 points an inverted unit starts at index
            // 8 and heads for the first point, and any other starts at 1 and heads for the last.
            if (GetInverted()) {
                m_iCurPathCount = int(tiles.size());
                m_FinalTargetPos = map->GetPixelPosFromTilePos(tiles.front());
            } else {
                m_iCurPathCount = 1;
                m_FinalTargetPos = map->GetPixelPosFromTilePos(tiles.back());
            }
        }
    }
    // Without path points the unit keeps its final target and index: it stays where it is.
    SetPath(std::move(tiles));
    ChangeState(td::StateType::Idle);
}

// Stores the value as given and refreshes the bar. Keeping it between 0 and the maximum is up to
// the caller, as ChangeHp does.
void Actor::SetCurHp(double hp) {
    m_iCurHp = hp;
    SetBloodBar(m_pHpBar.get(), m_iCurHp, GetMaxHp());
}

double Actor::GetHpPercent() const {
    double max = GetMaxHp();
    return max > 0 ? m_iCurHp / max * 100 : 0;
}

// ---- enemy, ranges, permissions -----------------------------------------------------------------

void Actor::SetEnemy(ActorBase* enemy) {
    // While a taunt buff is present, its object replaces whatever enemy was asked for, null
    // included.
    if (IsTaunted()) {
        const auto& taunts = _Buffs(td::BuffType::Taunted);
        if (!taunts.empty()) {
            enemy = taunts.front()->GetObject();
        }
    }
    ActorBase::SetEnemy(enemy);
}

namespace {

// Tells whether a circle of radius r around q reaches the target. The own base is tested as an
// ellipse, another base as a rectangle, and any other target by its position alone. Squares are
// compared to save the root: a target 30 across and 40 up is just inside range 50, as 2500 <=
// 2500. scaledBase chooses between the node's plain content size and GetContentSize times the
// scale.
bool rangeTest(ActorBase* target, const engine::Vec2& q, double r, bool scaledBase) {
    if (target->GetType() == td::ActorType::Home) {
        auto* home = static_cast<Home*>(target);
        if (home->GetGroupType() == td::GroupType::Self) {
            engine::Vec2 c = home->GetCenterPos();
            engine::Size e = home->GetEllipseSize();
            return IsCircleAndEllipseCross(c.x, c.y, e.width / 2, e.height / 2, q.x, q.y, r);
        }
        engine::Size size = home->getContentSize();
        if (scaledBase) {
            size = home->GetContentSize();
            size = engine::Size(size.width * std::fabs(home->getScaleX()),
                                size.height * std::fabs(home->getScaleY()));
        }
        engine::Vec2 p = home->getPosition();
        return IsRectAndCircleCross(q.x, q.y, r, p.x, p.y, size.width, size.height);
    }
    return (target->getPosition() - q).lengthSquared() <= r * r;
}

}  // namespace

// The second value is the squared distance, fit for comparing targets but not a length: 60 across
// and 80 up gives 10000. It is 0 when there is no enemy.
std::pair<bool, double> Actor::IsInViewRange(ActorBase* enemy) {
    if (!enemy) {
        return {false, 0};
    }
    double distance = (enemy->getPosition() - getPosition()).lengthSquared();
    return {rangeTest(enemy, getPosition(), GetViewRange(), true), distance};
}

bool Actor::IsInAttackRange(ActorBase* enemy) {
    return IsInAttackRangeForPos(enemy, getPosition());
}

// Asks whether the enemy could be hit from a point where the unit need not be standing, which
// GetHole uses to test places. The call has a side effect: it selects the prior skill again, and
// that skill's range is what counts. Without a skill the range is 0.
bool Actor::IsInAttackRangeForPos(ActorBase* enemy, const engine::Vec2& point) {
    if (!enemy) {
        return false;
    }
    SelectPriorSkill();
    SkillBase* skill = GetCurSkill();
    double range = skill ? skill->GetAttackRange() : 0;
    return rangeTest(enemy, point, range, false);
}

bool Actor::IsCanAttack() const {
    return ActorBase::IsCanAttack() && !IsDead() && !IsPeace();
}

// A hiding unit cannot be attacked, though IsCanAttack above does not stop it from attacking.
bool Actor::IsCanAttacked() const {
    return ActorBase::IsCanAttacked() && !IsDead() && !IsPeace() && !IsHiding();
}

// ---- record and numbers -------------------------------------------------------------------------

void Actor::SetData(const ActorData& record) {
    // The record has to be stored first, since GetMaxHp reads it. Setting a record also refills
    // the hit points to the new maximum.
    m_pData = record;
    m_iCareerType = record.career;
    SetCurHp(GetMaxHp());
}

// Returns the live list, or a shared empty one, so callers need no null check. The reference
// follows later changes, so loops that call OnWork or AddBuff copy the list first.
const std::vector<std::shared_ptr<BuffBase>>& Actor::_Buffs(td::BuffType type) const {
    static const std::vector<std::shared_ptr<BuffBase>> kNone;
    const auto& buffs = BuffManager::GetInstance()->GetBuffByTag(getTag());
    auto found = buffs.find(type);
    return found == buffs.end() ? kNone : found->second;
}

// With absolute set, the size of a value counts and not its sign, so a reducing buff stored as 20
// or as -20 has the same effect in the getters below.
double Actor::_SumBuffs(td::BuffType type, bool absolute) const {
    double sum = 0;
    for (const auto& buff : _Buffs(type)) {
        sum += absolute ? std::fabs(buff->GetValue()) : buff->GetValue();
    }
    return sum;
}

namespace {

double property(const ActorData& data, td::Property kind) {
    auto found = data.property.find(kind);
    return found == data.property.end() ? 0 : found->second.value;
}

}  // namespace

// The percentages are added up before they are applied, not compounded. A base of 200 with buffs
// of 30 and 20 and a reduction of 10 gives 200 * 1.4 = 280. Reductions beyond 100% stop at 0.
double Actor::GetAttackValue() const {
    double v = property(m_pData, td::Property::Atk) *
               (1 + _SumBuffs(td::BuffType::AtkAdd, true) / 100 -
                _SumBuffs(td::BuffType::AtkReduce, true) / 100);
    return std::max(v, 0.0);
}

double Actor::GetDefense() const {
    double v = property(m_pData, td::Property::Def) *
               (1 + _SumBuffs(td::BuffType::DefAdd, true) / 100 -
                _SumBuffs(td::BuffType::DefReduce, true) / 100);
    return std::max(v, 0.0);
}

// Follows the buffs of the moment but does not touch m_iCurHp; a later ChangeHp clamps that to the
// new maximum.
double Actor::GetMaxHp() const {
    double v = property(m_pData, td::Property::HP) *
               (1 + _SumBuffs(td::BuffType::HpMaxAdd, true) / 100 -
                _SumBuffs(td::BuffType::HpMaxReduce, true) / 100);
    return std::max(v, 0.0);
}

double Actor::GetRealMaxHp() const {
    return property(m_pData, td::Property::HP);
}

// These buffs compound, unlike those of the attack value: +50 and -20 give 1.5 * 0.8 = 1.2, so a
// base of 100 becomes 120. LockFeet overrides everything with 0, and _WalkStep then holds the unit
// in place with its path kept.
double Actor::GetSpeed() const {
    if (!_Buffs(td::BuffType::LockFeet).empty()) {
        return 0;
    }
    double factor = 1;
    for (const auto& buff : _Buffs(td::BuffType::SpVary_P)) {
        factor *= 1 + buff->GetValue() / 100;
    }
    return property(m_pData, td::Property::Speed) * std::max(factor, 0.0);
}

double Actor::GetViewRange() const {
    if (battle()->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Trial,
                                  td::MapType::Boss, td::MapType::Bomb})) {
        // Stands for an unlimited view on these maps, whatever the record says.
        return 10000;
    }
    return m_pData.view.value_or(0);
}

// The sign works the other way round than in GetSpeed: a buff value of 20 multiplies the result by
// 0.8.
double Actor::GetAttackSpeed() const {
    double factor = 1;
    for (const auto& buff : _Buffs(td::BuffType::AtkSpVary_P)) {
        factor *= 1 - buff->GetValue() / 100;
    }
    return property(m_pData, td::Property::AtkSp) * std::max(factor, 0.0);
}

double Actor::GetCritRate() const {
    return std::clamp(property(m_pData, td::Property::Crit) +
                          _SumBuffs(td::BuffType::CritVary_V, false),
                      0.0, 1000.0);
}

// Adds the buff kind that matches the attacker's career to the general dodge. With a property of
// 50, a general buff of 100 and an archer buff of 30, the result is 180 against an archer and 150
// against a saber.
double Actor::GetDodgeRate(td::CareerType attackerCareer) const {
    double v = property(m_pData, td::Property::Dodge) + _SumBuffs(td::BuffType::DodgeVary_V, false);
    switch (attackerCareer) {
        case td::CareerType::Saber:
            v += _SumBuffs(td::BuffType::DodgeSaber, false);
            break;
        case td::CareerType::Archer:
            v += _SumBuffs(td::BuffType::DodgeArcher, false);
            break;
        case td::CareerType::Caster:
            v += _SumBuffs(td::BuffType::DodgeCaster, false);
            break;
        default:
            break;
    }
    return std::clamp(v, 0.0, 1000.0);
}

// Capped at 100, while crit, dodge and hit rates go up to 1000.
double Actor::GetBlockRate() const {
    return std::clamp(m_pData.block_rate.value_or(0) + _SumBuffs(td::BuffType::BlockVary_V, false),
                      0.0, 100.0);
}

double Actor::GetHitRate() const {
    // Starts from a fixed 100, as the record has no part in it; a buff of -30 gives 70.
    return std::clamp(100 + _SumBuffs(td::BuffType::HitVary_V, false), 0.0, 1000.0);
}

// Turns a percentage into a fraction, so 15 becomes 0.15, ready to be multiplied with the damage.
double Actor::GetSuckHp() const {
    return (property(m_pData, td::Property::SuckHp) + _SumBuffs(td::BuffType::HpAbsorb, false)) /
           100;
}

// More than a getter: it calls OnWork on the buffs it counts, so it should be asked once per hit.
// It returns a fraction; a property of 10 and a buff of 20 give 0.3.
double Actor::GetReflect(td::CareerType attackerCareer) const {
    double v = property(m_pData, td::Property::Reflect);
    for (const auto& buff : std::vector(_Buffs(td::BuffType::Rebound))) {
        v += buff->GetValue();
        buff->OnWork();
    }
    std::optional<td::BuffType> careerType;
    switch (attackerCareer) {
        case td::CareerType::Archer:
            careerType = td::BuffType::ReflectArcher;
            break;
        case td::CareerType::Saber:
            careerType = td::BuffType::ReflectSaber;
            break;
        case td::CareerType::Caster:
            careerType = td::BuffType::ReflectCaster;
            break;
        default:
            break;
    }
    if (careerType) {
        for (const auto& buff : std::vector(_Buffs(*careerType))) {
            v += buff->GetValue();
            buff->OnWork();
        }
    }
    return v / 100;
}

// There is nothing to wait for here, so the callback runs within the call itself.
void Actor::BeforeAttack(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}

void Actor::AfterAttack(std::function<void()> callback) {
    if (callback) {
        callback();
    }
}

// ---- skills and states --------------------------------------------------------------------------

void Actor::Skill(int skillId, std::function<void()> endCallback) {
    if (m_pSkillManager) {
        m_pSkillManager->Skill(skillId, std::move(endCallback));
    }
}

void Actor::SelectPriorSkill() {
    if (m_pSkillManager) {
        m_pSkillManager->SelectPriorSkill();
    }
}

// The id is stored before the state changes, so the attack state already finds the new skill
// through GetCurSkill. Dead units keep their old one.
void Actor::SetCurSkill(int skillId, bool changeState) {
    if (IsDead()) {
        return;
    }
    m_iCurSkillID = skillId;
    if (changeState) {
        ChangeState(td::StateType::Attack);
    }
}

SkillBase* Actor::GetCurSkill() const {
    if (m_iCurSkillID == 0 || !m_pSkillManager) {
        return nullptr;
    }
    return m_pSkillManager->GetSkill(m_iCurSkillID);
}

void Actor::AddSkill(int skillId, std::optional<int> priority) {
    if (m_pSkillManager) {
        m_pSkillManager->AddSkill(skillId, priority);
    }
}

void Actor::RemoveSkill(int skillId) {
    if (m_pSkillManager) {
        m_pSkillManager->RemoveSkill(skillId);
    }
}

void Actor::ChangeState(td::StateType type) {
    if (m_pStateManager) {
        m_pStateManager->ChangeState(type);
    }
}

std::optional<td::StateType> Actor::GetCurStateType() const {
    if (!m_pStateManager || !m_pStateManager->GetCurState()) {
        return std::nullopt;
    }
    return m_pStateManager->GetCurState()->GetType();
}

// Replaces any earlier manager. The set has to be added before the first state can be entered.
void Actor::StartStates(td::StatesType set, td::StateType first) {
    m_pStateManager = std::make_unique<StateManager>(this);
    m_pStateManager->AddStates(set);
    m_pStateManager->ChangeState(first);
}

void Actor::UpdateEnemyAzimuth() {
    m_pEnemyAzimuth = td::GunActorAzimuth(*this, GetEnemy());
}

// ---- movement, paths, attack slots --------------------------------------------------------------

void Actor::SetPathList(std::vector<engine::Vec2> points, std::function<void()> endCallback) {
    // Drops an unfinished walk together with its callback, which is not called. An empty list does
    // not call the new callback either, as Update walks only while points are left.
    m_PathVec = std::move(points);
    m_MoveEndCallback = std::move(endCallback);
}

void Actor::StopMove() {
    m_PathVec.clear();
    m_MoveEndCallback = nullptr;
    // Keeps a hero from setting off again, since GetNextMovePos sends it to m_TempTargetPos.
    m_TempTargetPos = getPosition();
}

// Moves towards the first point and detects arrival by a change of direction. With the point 10 to
// the right and speed 100, a dt of 0.05 moves 5 and keeps the direction; a dt of 0.2 would
// overshoot by 10, so the unit is put exactly on the point and the rest of the step is lost.
void Actor::_WalkStep(float dt) {
    engine::Vec2 target = m_PathVec.front();
    engine::Vec2 current = getPosition();
    engine::Vec2 d = (target - current).normalized();
    engine::Vec2 next = current + d * float(GetSpeed() * dt);
    native::PulibcFunc* pulibc = native::PulibcFunc::GetInstance();
    if (!(d == engine::Vec2()) &&
        pulibc->GetDirection(current, target) == pulibc->GetDirection(next, target)) {
        // Must come before setPosition, because MoveAction works out the heading from the old
        // position to the new one.
        MoveAction(next);
        setPosition(next);
        return;
    }
    m_PathVec.erase(m_PathVec.begin());
    MoveAction(target);
    setPosition(target);
    if (m_PathVec.empty() && m_MoveEndCallback) {
        // Moved out and cleared before the call, since the callback may start a new walk whose own
        // callback must not be wiped.
        auto callback = std::move(m_MoveEndCallback);
        m_MoveEndCallback = nullptr;
        callback();
    }
}

void Actor::MoveAction(const engine::Vec2& point) {
    engine::Vec2 d = (point - getPosition()).normalized();
    std::string name = "run";
    // The direction has length 1, so an x below 0.5 means less than 30 degrees from vertical:
    // (0.28, 0.96) plays "BMrun" and (0.6, 0.8) plays "run". The second test matters for a zero
    // direction, which stays with "run".
    if (m_bHaveZBMRun && std::fabs(d.x) < 0.5f && std::fabs(d.y) > std::fabs(d.x)) {
        name = d.y > 0 ? "BMrun" : "ZMrun";
    }
    // An animation that is already playing is left alone, as starting it in each frame would hold
    // it at its beginning.
    if (!m_pSkeleton || m_pSkeleton->getCurrentAnimation() != _SkeletonName(name) ||
        !FindAnimation(name)) {
        PlayAnimation(name, true);
    }
    // A purely vertical step keeps the side the unit was facing.
    if (d.x > 0) {
        SetDirType(td::DirType::Right);
    } else if (d.x < 0) {
        SetDirType(td::DirType::Left);
    }
}

void Actor::SetDirType(td::DirType dir) {
    m_eDirType = dir;
    if (m_pSkeleton) {
        // Mirrors the skeleton and not the node, so the blood bar and other children are not
        // flipped.
        m_pSkeleton->setScaleX(dir == td::DirType::Left ? -1.f : 1.f);
    }
}

// Opens the unit's own block types on the shared map for one search and closes them again, so
// other units cannot path through them. Types that are already open to everyone are left out, as
// closing them afterwards would block them for all. Entries that are not numbers become 0 and are
// skipped.
std::vector<engine::Vec2> Actor::FindPath(const engine::Vec2& point) {
    native::CGameTileMap* map = battle()->GetGameMap();
    if (!map) {
        return {};
    }
    std::vector<int> opened;
    for (const std::string& block : m_canMoveBlockIds) {
        int id = std::atoi(block.c_str());
        if (id != 0 && !battle()->IsAllPassBlock(id)) {
            map->AddPassableRoadType(id);
            opened.push_back(id);
        }
    }
    std::vector<engine::Vec2> path = map->FindPath(getPosition(), point);
    for (int id : opened) {
        map->RemovePassableRoadType(id);
    }
    return path;
}

// Returns the next pixel position to walk to and whether a transfer belongs to that step. Heroes
// outside the arena-like maps go to their own target, and other units follow the path. Without a
// map, a path or a valid index, the final target is used.
std::pair<engine::Vec2, bool> Actor::GetNextMovePos() {
    if (m_eType == td::ActorType::Hero && !isArenaLike()) {
        return {m_TempTargetPos, false};
    }
    native::CGameTileMap* map = battle()->GetGameMap();
    if (!map || !m_vPath || m_iCurPathCount < 1 || m_iCurPathCount > int(m_vPath->size())) {
        return {m_FinalTargetPos, false};
    }
    const std::vector<engine::Vec2>& path = *m_vPath;
    const int length = int(path.size());
    engine::Vec2 t = map->GetTilePosFromPixelPos(getPosition());
    int i = std::max(GetMinCountForPath(path, t), 1);
    int transfer = map->GetPathPointTransferID(m_iPathId, i);
    const int step = m_bInverted ? -1 : 1;  // the stored direction, not charm-flipped
    // This also guards the neighbour lookup below, which would run off the path at either end.
    const bool atEnd = m_bInverted ? i == 1 : i == length;
    if (!(t == path[i - 1])) {
        if (atEnd) {
            m_iCurPathCount = i;
            return {m_FinalTargetPos, false};
        }
        const engine::Vec2& neighbour = path[i - 1 + step];
        // Between two points the unit goes on to the next one and does not turn back. On a forward
        // path, between points 2 and 3, it heads for 3 and the index stays 2; standing on point 2,
        // it heads for 3 and the index becomes 3.
        if (IsIn2Point(t, path[i - 1], neighbour)) {
            m_iCurPathCount = i;
            return {map->GetPixelPosFromTilePos(neighbour), transfer == i};
        }
    }
    if (atEnd) {
        m_iCurPathCount = i;
        return {m_FinalTargetPos, false};
    }
    i += step;
    m_iCurPathCount = i;
    return {map->GetPixelPosFromTilePos(path[i - 1]),
            map->GetPathPointTransferID(m_iPathId, i) == i};
}

// Finds a place to fight the enemy from, preferring a tile that nobody else holds. It tries the
// enemy's row for short-range sabers, then the unit's own tile, then rows and columns nearer the
// enemy, and settles for the least crowded place seen. It reserves nothing; the tile is taken when
// the occupancy is updated.
engine::Vec2 Actor::GetHole(ActorBase* enemy) {
    engine::Vec2 a = getPosition();
    native::CGameTileMap* map = battle()->GetGameMap();
    if (!map || !enemy) {
        return a;
    }
    engine::Vec2 e = enemy->getPosition();
    engine::Size tileSize = map->GetTileSize();
    const float w = tileSize.width, h = tileSize.height;
    SelectPriorSkill();
    SkillBase* skill = GetCurSkill();
    double range = skill ? skill->GetAttackRange() : 0;
    const int tag = getTag();
    GameDataManager* state = battle();
    auto tileOf = [&](const engine::Vec2& p) { return map->GetTilePosFromPixelPos(p); };
    auto keyOf = [&](const engine::Vec2& p) {
        return native::PulibcFunc::GetInstance()->GetIntForPoint(tileOf(p));
    };
    auto occupants = [&](const engine::Vec2& p) -> int {
        const std::vector<int>* list = state->GetInTileActors(keyOf(p));
        return list ? int(list->size()) : 0;
    };
    // A tile held by this unit alone counts as free, whereas occupants above includes the unit in
    // its count.
    auto isFree = [&](const engine::Vec2& p) {
        const std::vector<int>* list = state->GetInTileActors(keyOf(p));
        return !list || (list->size() == 1 && list->front() == tag);
    };
    auto walkable = [&](const engine::Vec2& p) { return map->IsWalkable(tileOf(p)); };
    auto inRange = [&](const engine::Vec2& p) { return IsInAttackRangeForPos(enemy, p); };
    // Scatters units inside a tile, moving from q towards the enemy but no further than the tile's
    // edge. With the tile starting at x 100, a width of 60, q at 130 and the enemy to the right,
    // there is room for 30, so x ends between 131 and 160. Callers test the result again and fall
    // back to q.
    auto randomPos = [&](const engine::Vec2& q) {
        engine::Vec2 m = map->GetPixelPosFromTilePos(tileOf(q));
        engine::Vec2 u = (e - q).normalized();
        engine::Random& random = state->GetRandom();
        auto offset = [&](float room, float direction) {
            if (room >= 1) {
                room = float(random.nextInt(1, int(std::floor(room))));
            }
            return direction < 0 ? -room : room;
        };
        float roomX = u.x < 0 ? q.x - m.x : m.x + w - q.x;
        float roomY = u.y < 0 ? q.y - m.y : m.y + h - q.y;
        // One draw per statement: the order of two draws in one call is up to the compiler.
        const float dy = offset(roomY, u.y);
        const float dx = offset(roomX, u.x);
        return engine::Vec2(q.x + dx, q.y + dy);
    };

    // 1. Own short-range fighters line up in front of the enemy on its row.
    if (m_iCareerType == td::CareerType::Saber && GetGroupType() == td::GroupType::Self &&
        range < 100) {
        engine::Vec2 q = e;
        if (a.x <= e.x) {
            // Starts at the outer edge of the range and steps in by one tile width. With the enemy
            // at 500, range 80 and width 60 it tries 421 and 481. The extra 1 keeps the first
            // place inside the range.
            for (q.x = float(e.x - range + 1); q.x <= e.x; q.x += w) {
                if (walkable(q) && inRange(q) && isFree(q)) {
                    return q;
                }
            }
        } else {
            for (q.x = float(e.x + range - 1); q.x >= e.x; q.x -= w) {
                if (walkable(q) && inRange(q) && isFree(q)) {
                    return q;
                }
            }
        }
    }
    // 2. Its own tile.
    if (isFree(a)) {
        return a;
    }
    // 3. Rows above and below, then a column nearer the enemy; bounded by the map's size.
    Home* ownBase = nullptr;
    if (enemy->GetType() == td::ActorType::Home && enemy->GetGroupType() == td::GroupType::Self) {
        ownBase = static_cast<Home*>(enemy);
    }
    engine::Size mapTiles = map->GetMapSize();
    // These limits end the search even if the map and range tests never stop it.
    const int maxRows = int(mapTiles.height) + 1;
    const int maxColumns = int(mapTiles.width) + 1;
    const float enemyColumn = tileOf(e).x;
    // Another tile must hold fewer units than the present one to be worth the move.
    int best = occupants(a);
    engine::Vec2 bestPos = a;
    engine::Vec2 q = a;
    int k = 1;
    bool upBlocked = false, downBlocked = false;
    int columns = 0;
    // Tries rows outwards in the order 1, -1, 2, -2. Once one side is blocked, the search goes on
    // along the other: blocked at 3, it continues with -3 and -4; blocked at -2, with 3 and 4.
    // When both are blocked, it moves one column towards the enemy and starts again at row 1.
    while (true) {
        q.y = a.y + k * h;
        bool takeable = true;
        if (ownBase) {
            engine::Vec2 c = e + engine::Vec2(ownBase->getContentSize().width / 2,
                                              ownBase->getContentSize().height / 2);
            engine::Size ellipse = ownBase->GetEllipseSize();
            // A place inside the base's ellipse is passed over but does not block the direction,
            // so the rows beyond it are still tried.
            takeable = !IsInEllipse(c.x, c.y, ellipse.width / 2, ellipse.height / 2, q);
        }
        if (!walkable(q) || !inRange(q) || std::abs(k) > maxRows) {
            (k > 0 ? upBlocked : downBlocked) = true;
        } else if (takeable) {
            int count = occupants(q);
            if (count == 0) {
                engine::Vec2 moved = randomPos(q);
                return walkable(moved) && inRange(moved) ? moved : q;
            }
            if (count < best) {
                best = count;
                bestPos = q;
            }
        }
        if (upBlocked && downBlocked) {
            // The search ends at the enemy's column, or when more columns have been tried than the
            // map has.
            if (tileOf(q).x == enemyColumn || ++columns > maxColumns) {
                break;
            }
            q.x += tileOf(q).x < enemyColumn ? w : -w;
            upBlocked = downBlocked = false;
            k = 1;
        } else if (upBlocked) {
            k = k > 0 ? -k : k - 1;
        } else if (downBlocked) {
            k = k > 0 ? k + 1 : -k + 1;
        } else {
            k = k > 0 ? -k : -k + 1;
        }
    }
    // Nothing less crowded was found, so the unit stays on its tile and just shifts within it to
    // avoid standing exactly on another.
    if (bestPos == a) {
        engine::Vec2 moved = randomPos(a);
        return walkable(moved) && inRange(moved) ? moved : a;
    }
    return bestPos;
}

std::optional<int> Actor::TileKeyOf(const engine::Vec2& point) {
    native::CGameTileMap* map = GameDataManager::GetInstance()->GetGameMap();
    if (!map) {
        return std::nullopt;
    }
    // Without a map there is no key, so setPosition sees two equal empty keys and leaves the
    // occupancy alone.
    return native::PulibcFunc::GetInstance()->GetIntForPoint(map->GetTilePosFromPixelPos(point));
}

// Hands over the old and the new key together, so the unit leaves one tile as it enters the other.
// An empty key means leaving without entering, as on death. m_iOccupiedTile must stay in step with
// the shared table, or a later call would clear the wrong tile.
void Actor::MoveOccupancy(std::optional<int> key) {
    if (m_iOccupiedTile == key) {
        return;
    }
    battle()->SetActorInTile(m_iOccupiedTile, key, getTag());
    m_iOccupiedTile = key;
}

void Actor::setPosition(const engine::Vec2& point) {
    engine::Vec2 old = getPosition();
    ActorBase::setPosition(point);
    // The node still moves in these cases, but the occupancy stays as it is. A dead unit must not
    // take a tile again after OnDead has freed it, and a unit on its way to its place does not
    // claim the tiles it crosses.
    if (!m_bIsInScene || !m_pStateManager || IsDead() ||
        GetCurStateType() == td::StateType::MoveToHole) {
        return;
    }
    std::optional<int> newKey = TileKeyOf(point);
    // Steps within one tile need no update.
    if (newKey != TileKeyOf(old)) {
        MoveOccupancy(newKey);
    }
}

/*
 * Adds player control, regeneration, voices and line-up bookkeeping to an ordinary unit. A tap on
 * the hero toggles the focus, and while it holds the focus DoFocus() turns a map tap into a walk
 * through Move(). ChangeHp() and Update() share the recovery flag and timer: a blow resets them,
 * quiet time starts the healing. Many steps depend on the map type, since heroes on arena-like
 * maps get no steering or HUD events.
 */
#include "app/actor/Hero.h"

#include "app/GameDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/UnitSupport.h"
#include "app/actor/skill/SkillManager.h"
#include "app/actor/state/StateBase.h"
#include "app/actor/state/StateManager.h"
#include "app/config/hero_sound_config.h"
#include "app/effect/EffectManager.h"
#include "app/info/SkillInfoManager.h"
#include "app/trigger/TriggerManager.h"
#include "app/utils/EventUtils.h"
#include "app/utils/MapView.h"
#include "app/utils/LanguageManager.h"
#include "app/utils/SoundUtil.h"
#include "app/utils/UIUtils.h"
#include "app/utils/constants/EventNames.h"
#include "app/utils/constants/GameConstants.h"
#include "engine/core/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Log.h"
#include "native/CGameTileMap.h"

#include <cmath>

namespace {

GameDataManager* battle() {
    return GameDataManager::GetInstance();
}

// Heroes of these maps are ordinary units of a side: no steering, no revive, no hero HUD.
bool isArenaLike() {
    return battle()->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Rob});
}

void updateHeroButton(int hide) {
    engine::Value payload = engine::Value::table();
    payload.set("hide", hide);
    td::dispatchEvent(td::UPDATE_HERO, payload);
}

}  // namespace

Hero::Hero(const ActorData& record) : Actor(td::ActorType::Hero, record) {
    SetEnterEffect(2064);
    // May be null for a hero without voices, so each use tests it.
    m_soundConfig = GetHeroSoundConfig(record.id);
}

double Hero::GetSpeed() const {
    double speed = Actor::GetSpeed();
    // On rob maps heroes walk at double speed: 80 becomes 160.
    return battle()->IsMapTypeOneOf({td::MapType::Rob}) ? speed * 2 : speed;
}

void Hero::onEnter() {
    Actor::onEnter();
    if (m_initSkillCD) {
        for (const auto& [skillId, timer] : *m_initSkillCD) {
            // Runs after the base onEnter(), because SetSkillCD() silently ignores a skill that
            // the manager does not hold yet.
            SetSkillCD(skillId, timer.time);
        }
    }
}

void Hero::Update(float dt) {
    Actor::Update(dt);
    if (IsRemove() || battle()->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild})) {
        return;
    }
    m_timeInvl += dt;
    if (m_isRecovering) {
        if (m_iCurHp < GetMaxHp()) {
            // Heals a tenth of the maximum per second: with 1000 HP and a frame of 0.02 s that is
            // 2 HP. The positive delta keeps ChangeHp() from ending the recovery it serves.
            ChangeHp(GetMaxHp() * 0.1 * dt, true, nullptr);
        }
        // Held at 0 during recovery, so the wait starts from nothing after the next blow. The
        // recovery flag stays set at full HP too.
        m_timeInvl = 0;
    } else if (m_timeInvl >= CheckRecoverCD) {
        m_isRecovering = true;
        m_timeInvl = 0;
        td::dispatchEvent(td::HERO_GET_HURT, 0);
    }
}

void Hero::Move(const engine::Vec2& screenPoint) {
    // The old target is dropped first, so the hero follows the order instead of its fight.
    SetEnemy(nullptr);
    native::CGameTileMap* map = battle()->GetGameMap();
    engine::Vec2 target = map ? map->GetMapPosFromWorldPos(screenPoint) : screenPoint;
    SetTempTargetPos(target);
    SetFinalTargetPos(target);
    if (GetCurStateType() == td::StateType::Move) {
        m_pStateManager->GetCurState()->OnEnter();  // the walk is planned again to the new target
    } else {
        ChangeState(td::StateType::Move);
    }
}

bool Hero::_IsInTouchArea(const engine::Vec2& worldPoint) const {
    if (!getParent()) {
        return false;
    }
    engine::Vec2 p = getParent()->convertToNodeSpace(worldPoint);
    engine::Size size = GetContentSize();
    // The absolute scale keeps the width positive when the figure is mirrored by a negative one. A
    // 100 by 160 figure at scale 0.5 with feet at (200, 300) takes touches from x 175 to 225 and y
    // 300 to 380.
    float w = size.width * std::fabs(getScaleX());
    float h = size.height * std::fabs(getScaleY());
    engine::Vec2 feet = getPosition();
    return p.x >= feet.x - w / 2 && p.x <= feet.x + w / 2 && p.y >= feet.y && p.y <= feet.y + h;
}

void Hero::AddTouch() {
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch& touch, engine::EventTouch&) {
        // Returning true claims the touch, and as the listener swallows it, it does not also reach
        // the map below as a move order.
        return battle()->GetActorCanTouch() && _IsInTouchArea(touch.getLocation());
    };
    listener->onTouchEnded = [this](engine::Touch& touch, engine::EventTouch&) {
        // Tested again on release, so sliding the finger off the hero cancels the tap.
        if (!_IsInTouchArea(touch.getLocation()) || !battle()->GetActorCanTouch()) {
            return;
        }
        if (td::Debug_Tag) {
            engine::log::info("hero {} hp {}/{} state {}", getTag(), m_iCurHp, GetMaxHp(),
                              GetCurStateType() ? int(*GetCurStateType()) : -1);
            m_bDebug = !m_bDebug;
        }
        std::shared_ptr<FocusNode> focus = battle()->GetFocusNode();
        // A second tap on the focused hero gives the focus back.
        if (focus.get() == static_cast<FocusNode*>(this)) {
            battle()->SetFocusNode(nullptr);
        } else {
            battle()->SetFocusNode(std::dynamic_pointer_cast<FocusNode>(getPtr()));
        }
    };
    m_touchListener = listener;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);
}

void Hero::InitState() {
    StartStates(td::StatesType::Hero, td::StateType::Idle);
}

td::HpChange Hero::ChangeHp(double delta, bool isIndirect, td::Damageable* attacker) {
    auto keep = getPtr();  // the death handling may take the hero off the field
    td::HpChange result = Actor::ChangeHp(delta, isIndirect, attacker);
    // The delta as passed in: a blow that a shield or invulnerability absorbs still counts.
    if (delta <= 0) {
        // Regeneration stops and its five-second wait starts over. A delta of exactly 0 counts as
        // a blow here.
        m_isRecovering = false;
        m_timeInvl = 0;
        td::dispatchEvent(td::HERO_GET_HURT, 1);
    }
    if (!isArenaLike()) {
        td::dispatchEvent(td::UPDATE_HERO);
    }
    return result;
}

void Hero::OnDead(ActorBase*) {
    MoveOccupancy(std::nullopt);  // the base death step this replaces: no ghost on the tile
    GameDataManager* state = battle();
    state->UpdateStarCondition(td::StarLevel::HERO_DEATH, 1);
    // Bomb maps are in this list but are not arena-like, so there both this block and the next one
    // run; on rob maps neither does.
    if (state->IsMapTypeOneOf({td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Bomb})) {
        bool isEnemy = m_eGroupType == td::GroupType::Enemy;
        if (ActorManager::GetInstance()->IsAllSideDead(isEnemy)) {
            TriggerManager::GetInstance()->SendEvent(TriggerEvent(
                td::ConditionType::AllSideDead, {{"allSideDead", true}, {"isEnemy", isEnemy}}));
        }
    }
    if (!isArenaLike()) {
        state->OnCurHeroDead();
        std::shared_ptr<FocusNode> focus = state->GetFocusNode();
        if (focus.get() == static_cast<FocusNode*>(this)) {
            // Without this the next map tap would still be sent to the dead hero.
            state->SetFocusNode(nullptr);
        }
        td::alert(g_LM().getBy("a00321"), true);
    }
    if (m_soundConfig) {
        _PlayVoice(m_soundConfig->dead);
    }
}

void Hero::SetCurSkill(int skillId, bool changeState) {
    if (IsDead()) {
        return;
    }
    m_iCurSkillID = skillId;
    // Without changeState the skill is only noted and the current state goes on.
    if (!changeState) {
        return;
    }
    std::optional<td::SkillType> type;
    if (SkillBase* skill = m_pSkillManager ? m_pSkillManager->GetSkill(skillId) : nullptr) {
        type = skill->GetType();
    } else if (std::optional<SkillInfo> info = SkillInfoManager::GetInstance()->GetInfo(skillId)) {
        // The skill table is the fallback for a skill the manager does not hold. If neither knows
        // the id, the type stays empty, matches no magic type and leads to the Attack state.
        type = info->type;
    }
    bool magic = type == td::SkillType::FixedMagic || type == td::SkillType::RandomMagic;
    // On arena-like maps even a magic skill goes through the Attack state, without the magic
    // voice.
    if (magic && !isArenaLike()) {
        ChangeState(td::StateType::Magic);
        if (m_soundConfig) {
            _PlayVoice(m_soundConfig->magic);
        }
    } else {
        ChangeState(td::StateType::Attack);
    }
}

void Hero::SetSkillCD(int skillId, double seconds) {
    if (SkillBase* skill = m_pSkillManager ? m_pSkillManager->GetSkill(skillId) : nullptr) {
        skill->SetCDTime(seconds);
    }
}

void Hero::SetRemove(bool remove) {
    // Read before the base call, which sets the mark.
    bool wasRemoved = IsRemove();
    Actor::SetRemove(remove);
    // A hero leaves the field once: a second mark must not bring in a second successor.
    if (remove && !wasRemoved) {
        td::dispatchEvent(td::CHANGE_HERO);
    }
}

void Hero::OnKillEnemy(int enemyTag) {
    Actor::OnKillEnemy(enemyTag);
    battle()->AddBattleLog(GetID(), 1);
    battle()->UpdateStarCondition(td::StarLevel::HERO_SKILL_KILL, 1);
}

void Hero::ActiveFocus() {
    m_isActiveMove = true;
    // InactiveFocus() mirrors this step for step: -1 in place of the tag, and hide 1 in place of
    // 0.
    if (isArenaLike()) {
        ShowActorDetail(getTag());
    } else {
        updateHeroButton(0);
    }
    Actor::ActiveFocus();
}

void Hero::InactiveFocus() {
    m_isActiveMove = false;
    if (isArenaLike()) {
        ShowActorDetail(-1);
    } else {
        updateHeroButton(1);
    }
    Actor::InactiveFocus();
}

void Hero::DoFocus(const engine::Vec2& point) {
    GameDataManager* state = battle();
    native::CGameTileMap* map = state->GetGameMap();
    if (isArenaLike() || !map || !getParent()) {
        // No order can be carried out here, so the focus is released rather than left waiting for
        // further taps.
        state->SetFocusNode(nullptr);
        return;
    }
    engine::Vec2 tapped = map->GetMapPosFromWorldPos(point);
    std::vector<engine::Value> roadTypes(m_canMoveBlockIds.begin(), m_canMoveBlockIds.end());
    // A tap may land on a tile the hero cannot enter, so it is replaced by a position valid for
    // the block types it can walk on.
    engine::Vec2 target = td::GetValidPos(*map, roadTypes, tapped);
    StopMove();
    // Move() expects a world point and converts it back to map coordinates, hence the conversion
    // here.
    Move(getParent()->convertToWorldSpace(target));
    // The cursor shows where the player tapped, not where the hero will stand.
    if (engine::Ptr<EffectBase> cursor =
            EffectManager::GetInstance()->CreateEffect(2006, nullptr, nullptr, tapped)) {
        cursor->AddToMap(map);
    }
    if (m_soundConfig && !m_bIsPlayingMoveSound) {
        _PlayVoice(m_soundConfig->move);
        // Quick repeated taps would stack the voice; the flag blocks it until the timer clears it.
        // The walk itself is not held up.
        m_bIsPlayingMoveSound = true;
        scheduleOnce([this] { m_bIsPlayingMoveSound = false; }, kMoveVoiceGap, "moveVoice");
    }
}

void Hero::_PlayVoice(const std::vector<int>& voices) {
    if (voices.empty()) {
        return;
    }
    // Both bounds can be drawn, so the last index is the upper one; the early return keeps it from
    // becoming -1 for an empty list.
    int pick = battle()->GetCosmeticRandom().nextInt(0, int(voices.size()) - 1);
    G_SoundUtil().PlaySound(voices[pick]);
}

/*
 * Gives a battle map actor its figure, its choice of enemy, its side and its buff visuals.
 * InitAnimation has to run after construction: it builds the skeleton and finds the home, and
 * until then the animation calls do nothing. PlayAnimation and PlayAnimations drive the skeleton,
 * and StrikeOnSkeletonEvent turns its events into blows of a skill. FindEnemy proposes a target
 * without storing it; SetEnemy stores it and keeps the attacker counts that later searches read.
 * The enemy is held by tag and the home by weak reference, so both must be looked up again at each
 * use and may come back null.
 */
#include "app/actor/ActorBase.h"

#include "app/GameDataManager.h"
#include "app/actor/Actor.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Home.h"
#include "app/actor/skill/SkillBase.h"
#include "app/effect/EffectManager.h"
#include "app/utils/MathUtils.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace {

// The figure of an actor whose skeleton cannot be loaded: a plain box with the bones the
// battle asks for, and one animation that completes and strikes ("hit") halfway.
const char* const kStandInSkeleton = R"({
  "bones": [
    {"name": "root"},
    {"name": "bone_beiji", "parent": "root", "y": 40},
    {"name": "bone_shoot", "parent": "root", "x": 12, "y": 44}
  ],
  "attachments": [
    {"name": "body", "x": 0, "y": 32, "width": 32, "height": 64, "color": "8c8c8cff"}
  ],
  "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
  "animations": {
    "standin": {"duration": 0.5, "bones": {}, "events": [[0.25, "hit"]]}
  }
})";

std::shared_ptr<const engine::SkeletonData> standInData() {
    static std::shared_ptr<const engine::SkeletonData> data =
        engine::SkeletonData::parse(kStandInSkeleton, "{}", "stand-in");
    return data;
}

}  // namespace

ActorBase::ActorBase(td::ActorType type, std::string skeletonFile)
    : m_eType(type), m_strSkeletonFile(std::move(skeletonFile)) {}

ActorBase::~ActorBase() = default;

// Kept out of the constructor because CreateAnimation is virtual: called from the base
// constructor, it would not reach a subclass's override.
void ActorBase::InitAnimation() {
    CreateAnimation();
    if (ActorBase* home = ActorManager::GetInstance()->FindHome(false)) {
        m_home = std::static_pointer_cast<ActorBase>(home->getPtr());
    }
}

void ActorBase::onEnter() {
    Node::onEnter();
    m_bIsInScene = true;
}

void ActorBase::onExit() {
    m_bIsInScene = false;
    // A null effect with its count intact lets later RemoveBuffEffect calls still balance earlier
    // adds; the methods below therefore test the pointer before they use it.
    for (auto& [id, entry] : m_vBuffEffects) {
        entry.effect = nullptr;  // the entries stay; the effect manager keeps its own
    }
    Node::onExit();
}

void ActorBase::Update(float) {}

// ---- animation ----------------------------------------------------------------------------------

const std::string& ActorBase::_SkeletonName(const std::string& name) const {
    // Static because the function returns a reference, which has to outlive the call. In the other
    // case the reference is the caller's own string.
    static const std::string standIn = kStandInAnimation;
    return m_bStandIn ? standIn : name;
}

// The callback fires on events of `eventKind` that belong to this animation. If the figure lacks
// the animation, the callback runs at once, before this returns, so a caller waiting for it moves
// on; callers must be ready for that immediate call. With no skeleton at all, nothing is played
// and the callback is not run.
void ActorBase::PlayAnimation(const std::string& name, bool loop, std::function<void()> callback,
                              engine::AnimationEventKind eventKind) {
    if (!m_pSkeleton) {
        return;
    }
    if (!FindAnimation(name)) {
        engine::log::warn("actor {}: no animation \"{}\" in \"{}\"", getTag(), name,
                          m_strSkeletonFile);
        if (callback) {
            callback();
        }
        return;
    }
    m_strPlayingName = name;
    const std::string& played = _SkeletonName(name);
    if (callback) {
        m_pSkeleton->registerSpineEventHandler(
            [played, callback = std::move(callback)](const native::SpineEvent& event) {
                if (event.animation == played) {
                    callback();
                }
            },
            eventKind);
    }
    m_pSkeleton->PlayAni(played, loop, false);
}

void ActorBase::PlayAnimations(const std::vector<AnimationEntry>& list) {
    if (!m_pSkeleton) {
        return;
    }
    for (const AnimationEntry& entry : list) {
        if (!FindAnimation(entry.aniName)) {
            engine::log::warn("actor {}: no animation \"{}\" in \"{}\"", getTag(), entry.aniName,
                              m_strSkeletonFile);
            continue;
        }
        const std::string& played = _SkeletonName(entry.aniName);
        if (entry.callback) {
            m_pSkeleton->registerSpineEventHandler(
                [played, callback = entry.callback](const native::SpineEvent& event) {
                    if (event.animation == played) {
                        callback();
                    }
                },
                engine::AnimationEventKind::Complete);
        }
        m_pSkeleton->PlayAni(played, entry.isLoop, true);
    }
}

void ActorBase::Transform(std::function<void()>) {}

void ActorBase::CreateAnimation(std::optional<std::string> file) {
    std::string path = file.value_or(m_strSkeletonFile);
    RemoveAnimation();
    if (!path.empty()) {
        m_pSkeleton = native::SkeletonUnit::create(path);
    }
    m_bStandIn = false;
    if (!m_pSkeleton && !path.empty()) {
        // A figure that cannot be loaded still plays, completes and strikes, so nothing that
        // waits for its animations can freeze.
        if (auto data = standInData()) {
            m_pSkeleton = engine::make<native::SkeletonUnit>(data, nullptr);
            m_bStandIn = true;
        }
    }
    if (!m_pSkeleton) {
        m_bHaveZBMRun = false;
        return;
    }
    m_pSkeleton->setPosition(getContentSize().width / 2, 0);
    addChild(m_pSkeleton);
    m_bHaveZBMRun = !m_bStandIn && m_pSkeleton->FindAnimation("ZMrun");
}

void ActorBase::StrikeOnSkeletonEvent(SkillBase& skill, const std::string& event) {
    auto keep = skill.shared_from_this();  // a blow may end the cast that holds the skill
    if (m_bStandIn) {
        const std::string kind = m_strPlayingName.substr(0, m_strPlayingName.find('_'));
        if (kind != "attack" && kind != "skill" && kind != "fire") {
            return;
        }
        // A skill with a nonzero track effect shoots; a missing or zero one hits directly.
        if (keep->GetData().track_effect.value_or(0) != 0) {
            keep->Shoot();
        } else {
            keep->Hit();
        }
        return;
    }
    if (event == "hit") {
        keep->Hit();
    } else if (event == "shoot") {
        keep->Shoot();
    }
}

void ActorBase::SetTimeScale(float scale) {
    if (m_pSkeleton) {
        m_pSkeleton->setTimeScale(scale);
    }
}

bool ActorBase::FindAnimation(const std::string& name) const {
    if (!m_pSkeleton) {
        return false;
    }
    if (m_bStandIn) {
        return name != "ZMrun" && name != "BMrun";  // the stand-in has no vertical runs
    }
    return m_pSkeleton->FindAnimation(name);
}

void ActorBase::RemoveAnimation() {
    if (m_pSkeleton) {
        m_pSkeleton->removeFromParent();
        m_pSkeleton = nullptr;
    }
    m_bStandIn = false;
}

void ActorBase::RegisterSkeletonHandler(native::SkeletonUnit::Handler handler,
                                        engine::AnimationEventKind kind) {
    if (m_pSkeleton) {
        m_pSkeleton->registerSpineEventHandler(std::move(handler), kind);
    }
}

// ---- enemy search -----------------------------------------------------------------------------

bool ActorBase::_CheckCanBeEnemy(ActorBase* candidate, ActorBase* exclude) {
    if (candidate == this || candidate == exclude) {
        return false;
    }
    if (!candidate->IsCanAttacked()) {
        return false;
    }
    // For the enemy side, units inside the home's ellipse are no targets, but the home itself
    // stays one. The side is the effective one, so a charmed unit of the player's side is bound by
    // this too.
    if (GetGroupType() == td::GroupType::Enemy) {
        Home* home = GetOwnHome();
        if (home && candidate != static_cast<ActorBase*>(home) &&
            home->IsInEllipse(candidate->getPosition())) {
            return false;
        }
    }
    if (GetCareerType() == td::CareerType::Saber &&
        candidate->GetCareerType() == td::CareerType::Fly) {
        return false;
    }
    return true;
}

// Searches the opposing list in two passes: units first, then towers and the base if no unit
// qualified. Returns null when nothing in view is allowed. The result is not stored, but a Defend
// actor also alerts nearby soldiers through CallAssist.
ActorBase* ActorBase::FindEnemy(ActorBase* exclude) {
    ActorManager* registry = ActorManager::GetInstance();
    const auto& candidates = GetGroupType() == td::GroupType::Self ? registry->GetEnemyVec()
                                                                   : registry->GetSelfVec();
    GameDataManager* battle = GameDataManager::GetInstance();
    // Monsters leave soldiers with three attackers alone except on these maps.
    bool soldierRule =
        m_eType == td::ActorType::Monster &&
        !battle->IsMapTypeOneOf(
            {td::MapType::PVP, td::MapType::PVPGuild, td::MapType::Rob, td::MapType::Trial});
    bool ignoresBases =
        m_eBehaveType == td::BehaveType::Collect || m_eBehaveType == td::BehaveType::UFO;

    // The nearest unit in view wins over any building (the first in tag order among equals).
    ActorBase* pick = nullptr;
    double pickDistance = 0;
    int pickTag = 0;
    // Keeps the smallest distance, then the smallest tag, so the result does not depend on
    // visiting order and the indexed search and the full scan agree. With tag 7 at 50 and tag 4 at
    // 50, tag 4 wins whichever is seen first.
    auto considerUnit = [&](int tag, ActorBase* candidate) {
        if (!_CheckCanBeEnemy(candidate, exclude) ||
            (candidate->GetType() == td::ActorType::Soldier && soldierRule &&
             candidate->GetAttackActorNum() >= 3)) {
            return;
        }
        auto [inView, distance] = IsInViewRange(candidate);
        if (inView &&
            (!pick || distance < pickDistance || (distance == pickDistance && tag < pickTag))) {
            pick = candidate;
            pickDistance = distance;
            pickTag = tag;
        }
    };
    // A unit's view is a circle: the cells it reaches hold every unit it can see.
    const EnemyIndex* index = registry->GetIndexOf(candidates);
    const auto* viewer = dynamic_cast<const Actor*>(this);
    // The index serves if there is one for this list, the searcher is an Actor (which has a view
    // range) and ForEachUnitNear returns true. Otherwise the full scan runs; units already
    // considered do no harm, since considering one twice changes nothing.
    const bool indexed =
        index && viewer &&
        index->ForEachUnitNear(
            getPosition(), viewer->GetViewRange(), [&](int tag, ActorBase* candidate) {
                // Confirms that the list still holds this very actor under the tag before the
                // index's raw pointer is used.
                if (candidates.Get(tag) == candidate) {
                    considerUnit(tag, candidate);
                }
            });
    if (!indexed) {
        for (const auto& [tag, actor] : candidates) {
            if (EnemyIndex::IsUnit(actor.get())) {
                considerUnit(tag, actor.get());
            }
        }
    }
    // No unit in view: the towers and the base, in tag order.
    if (!pick) {
        // Set once the base has been picked, and it stays set. Without it, the first tower in view
        // is final: tower 3 at 200 is kept even if tower 5 is at 100. With the base picked first
        // at 150, tower 3 at 200 does not replace it, but tower 5 at 100 does.
        bool baseMark = false;
        auto considerBuilding = [&](ActorBase* candidate) {
            if (!_CheckCanBeEnemy(candidate, exclude)) {
                return;
            }
            const td::ActorType type = candidate->GetType();
            if (type == td::ActorType::FangYuTa) {
                if (pick && !baseMark) {
                    return;
                }
                auto [inView, distance] = IsInViewRange(candidate);
                if (inView && (!pick || distance < pickDistance)) {
                    pick = candidate;
                    pickDistance = distance;
                }
            } else if (type == td::ActorType::Home) {
                if (pick || ignoresBases) {
                    return;
                }
                auto [inView, distance] = IsInViewRange(candidate);
                if (inView) {
                    pick = candidate;
                    pickDistance = distance;
                    baseMark = true;
                }
            }
        };
        if (indexed) {
            for (const auto& [tag, candidate] : index->Buildings()) {
                if (candidates.Get(tag) == candidate) {
                    considerBuilding(candidate);
                }
            }
        } else {
            for (const auto& [tag, actor] : candidates) {
                if (!EnemyIndex::IsUnit(actor.get())) {
                    considerBuilding(actor.get());
                }
            }
        }
    }
    if (pick && m_eBehaveType == td::BehaveType::Defend) {
        CallAssist(pick);
    }
    return pick;
}

// The base sees nothing, so FindEnemy finds no target for a class that does not override this.
std::pair<bool, double> ActorBase::IsInViewRange(ActorBase*) {
    return {false, 0};
}

// Sends idle soldiers of the caller's current side against `enemy`. Only an uncharmed soldier or
// hero can call, and soldiers that are charmed or already have an enemy are left alone. The
// caller's call range is the radius; a missing one counts as 0, which reaches only soldiers on the
// very same point.
void ActorBase::CallAssist(ActorBase* enemy) {
    if (IsCharmed() || (m_eType != td::ActorType::Soldier && m_eType != td::ActorType::Hero)) {
        return;
    }
    auto* self = dynamic_cast<Actor*>(this);
    if (!self || !enemy) {
        return;
    }
    double radius = self->GetData().call_range.value_or(0);
    ActorManager* registry = ActorManager::GetInstance();
    const auto& side = GetGroupType() == td::GroupType::Self ? registry->GetSelfVec()
                                                             : registry->GetEnemyVec();
    engine::Vec2 enemyPos = enemy->getPosition();
    // Runs over a snapshot, so a state change that alters the side's list cannot upset the loop.
    for (const auto& [tag, actor] : ActorManager::Snapshot(side)) {
        if (actor.get() == this || actor->GetType() != td::ActorType::Soldier ||
            actor->IsCharmed() || actor->GetEnemy()) {
            continue;
        }
        if ((actor->getPosition() - getPosition()).lengthSquared() > radius * radius) {
            continue;
        }
        auto* soldier = static_cast<Actor*>(actor.get());
        // Enemy and target point are set before the state change, so they are in place when Guard
        // is entered.
        soldier->SetEnemy(enemy);
        soldier->SetTempTargetPos(enemyPos);
        soldier->ChangeState(td::StateType::Guard);
    }
}

// ---- identity, side, enemy ------------------------------------------------------------------

td::GroupType ActorBase::GetGroupType() const {
    // Charm flips the stored side without changing it, so the unit returns to its own side when
    // the charm ends. A charmed Self unit counts as Enemy and searches the Self list for targets.
    bool self = m_eGroupType == td::GroupType::Self;
    if (m_bIsCharmed) {
        self = !self;
    }
    return self ? td::GroupType::Self : td::GroupType::Enemy;
}

void ActorBase::SetRemove(bool remove) {
    m_bRemove = remove;
}

ActorBase* ActorBase::GetEnemy() const {
    if (!m_iEnemyTag) {
        return nullptr;
    }
    return ActorManager::GetInstance()->FindActorByTag(*m_iEnemyTag);
}

// Moves this actor's entry in the attacker counts from the old enemy to the new one. Change the
// target through this method alone: writing the tag directly would leave the counts wrong, and
// FindEnemy uses them to spare soldiers with three attackers. Setting the same enemy again returns
// early, so it is not counted twice.
void ActorBase::SetEnemy(ActorBase* enemy) {
    ActorBase* current = GetEnemy();
    if (enemy == current) {
        if (!enemy) {
            m_iEnemyTag.reset();  // a stored enemy that has gone is forgotten
        }
        return;
    }
    // A refused flyer leaves the current enemy and its count untouched.
    if (enemy && GetCareerType() == td::CareerType::Saber &&
        enemy->GetCareerType() == td::CareerType::Fly) {
        return;
    }
    if (current) {
        current->DecAttackActorNum();
    }
    m_iEnemyTag.reset();
    if (enemy) {
        enemy->AddAttackActorNum();
        m_iEnemyTag = enemy->getTag();
    }
}

bool ActorBase::IsCanAttack() const {
    return m_bAttack && !IsTrapped();
}

// An actor marked for removal stops being a target at once, even while it is still in the lists
// that FindEnemy searches.
bool ActorBase::IsCanAttacked() const {
    return m_bAttacked && !m_bRemove;
}

// ---- hooks --------------------------------------------------------------------------------------

void ActorBase::OnDead(ActorBase*) {}

void ActorBase::OnKillEnemy(int) {}

double ActorBase::GetDodgeRate(td::CareerType) const {
    return 0;
}

td::HpChange ActorBase::ChangeHp(double, bool, td::Damageable*) {
    return {};
}

void ActorBase::SetCurSkill(int, bool) {}

// ---- geometry, colour, buff effects -----------------------------------------------------------

engine::Size ActorBase::GetContentSize() const {
    return m_pSkeleton ? m_pSkeleton->GetContentSize() : engine::Size();
}

engine::Node* ActorBase::FindBoneNode(const std::string& bone) const {
    return m_pSkeleton ? m_pSkeleton->FindBoneNode(bone) : nullptr;
}

// The bone's offset scaled by both the actor's and the skeleton's scale: a bone at y 40 on an
// actor scaled 1.5 with skeleton scale 1 gives 60. Without a skeleton it is zero, so GetBeHitPos
// falls back to the actor's own position.
engine::Vec2 ActorBase::FindBonePos(const std::string& bone) const {
    if (!m_pSkeleton) {
        return {};
    }
    engine::Vec2 pos = m_pSkeleton->FindBonePos(bone);
    return {pos.x * getScaleX() * m_pSkeleton->getScaleX(),
            pos.y * getScaleY() * m_pSkeleton->getScaleY()};
}

engine::Vec2 ActorBase::GetBeHitPos() {
    return getPosition() + FindBonePos("bone_beiji");
}

void ActorBase::setPosition(const engine::Vec2& point) {
    Node::setPosition(point);
    // Reports every move made through this overload to the manager; a move that bypasses it would
    // go unreported.
    ActorManager::GetInstance()->OnActorMoved(this);
}

// Tints are stacked, with the newest showing. Passing no colour pushes nothing and reapplies the
// top one, for example onto a newly created skeleton. Each pushed colour needs its own UnsetColor.
void ActorBase::SetColor(std::optional<engine::Color3B> color) {
    if (color) {
        m_vColors.push_back(*color);
        setColor(*color);
    } else if (!m_vColors.empty()) {
        setColor(m_vColors.back());
    }
}

void ActorBase::setColor(const engine::Color3B& color) {
    if (m_pSkeleton) {
        m_pSkeleton->setColor(color);
    }
}

// Removes the newest matching entry, wherever it lies, and shows what is then on top. From red,
// blue, red, unsetting red leaves red, blue and shows blue; an empty stack shows white.
void ActorBase::UnsetColor(const engine::Color3B& color) {
    for (auto it = m_vColors.rbegin(); it != m_vColors.rend(); ++it) {
        if (*it == color) {
            // erase needs a forward iterator, and base() points one element past the reverse
            // iterator's; stepping on first makes it point at the match itself.
            m_vColors.erase(std::next(it).base());
            break;
        }
    }
    setColor(m_vColors.empty() ? engine::Color3B::WHITE : m_vColors.back());
}

// Counts holders per effect id: a second add raises the count without another node, tint or
// scaling, and RemoveBuffEffect must be called once per add. Effects that remove themselves are
// not recorded, so removing them by id does nothing.
void ActorBase::AddBuffEffect(int effectId) {
    auto found = m_vBuffEffects.find(effectId);
    if (found != m_vBuffEffects.end()) {
        ++found->second.count;
        return;
    }
    engine::Ptr<EffectBase> effect = EffectManager::GetInstance()->CreateEffect(effectId);
    if (!effect) {
        return;
    }
    if (!effect->IsAutoRemove()) {
        m_vBuffEffects[effectId] = BuffEffectEntry{effect, 1};
    }
    if (IsHex()) {
        return;  // kept detached, without colour and scale, until the hex ends
    }
    effect->AddToActor(this);
    if (auto color = effect->GetActorColor()) {
        SetColor(*color);
    }
    if (auto scale = effect->GetActorScale()) {
        setScale(float(getScaleX() * *scale), float(getScaleY() * *scale));
    }
}

void ActorBase::RemoveBuffEffect(int effectId) {
    auto found = m_vBuffEffects.find(effectId);
    if (found == m_vBuffEffects.end()) {
        return;
    }
    if (--found->second.count > 0) {
        return;
    }
    // Holds the effect past the erase below, which drops the entry's own reference.
    engine::Ptr<EffectBase> effect = found->second.effect;
    m_vBuffEffects.erase(found);
    if (!effect) {
        return;
    }
    if (auto color = effect->GetActorColor()) {
        UnsetColor(*color);
    }
    // Divides out the factor that was multiplied in, so overlapping effects can end in any order:
    // scaled by 1.5 and then 2, removing the 1.5 leaves 2. A factor of 0 cannot be divided out and
    // is skipped.
    if (auto scale = effect->GetActorScale(); scale && *scale != 0) {
        setScale(float(getScaleX() / *scale), float(getScaleY() / *scale));
    }
    effect->SetRemove();
}

// Detaches the effects but keeps their entries and counts, so ShowBuffEffects can attach them
// again. The parent check makes a repeated call harmless: without it, a tint would be taken off
// twice and could remove another effect's equal colour.
void ActorBase::HideBuffEffects() {
    for (auto& [id, entry] : m_vBuffEffects) {
        if (entry.effect && entry.effect->getParent()) {
            if (auto color = entry.effect->GetActorColor()) {
                UnsetColor(*color);
            }
            entry.effect->removeFromParent(false);
        }
    }
}

void ActorBase::ShowBuffEffects() {
    for (auto& [id, entry] : m_vBuffEffects) {
        if (entry.effect && !entry.effect->getParent()) {
            // A negative type is used directly as the child order; zero and above all become 5.
            int z = int(entry.effect->GetZType()) < 0 ? int(entry.effect->GetZType()) : 5;
            addChild(entry.effect, z);
            if (auto color = entry.effect->GetActorColor()) {
                SetColor(*color);
            }
        }
    }
}

// Null before InitAnimation has found a home and after that home is gone. The returned pointer
// does not keep the home alive, so use it at once and do not store it.
Home* ActorBase::GetOwnHome() const {
    engine::Ptr<ActorBase> home = m_home.lock();
    return home ? static_cast<Home*>(home.get()) : nullptr;
}

/*
 * Decides for each condition whether a reported fact, or the present state of the game, fulfils
 * it. The constructors take the wanted values out of the table entry; CheckSatisfy compares them
 * later with the fields of a fact, and some conditions also ask the running map, the actors, the
 * effects or the guide. The checks only answer true or false, and TriggerManager sets the latch.
 * Conditions that may hold before any fact arrives answer in CheckSatisfyOnInit, asked while the
 * trigger is built. The table at the end links a kind to its factory and its permitted fields.
 */
#include "app/trigger/condition/Conditions.h"

#include "app/GameDataManager.h"
#include "app/GuideManager.h"
#include "app/UserDataManager.h"
#include "app/actor/ActorManager.h"
#include "app/actor/Monster.h"
#include "app/effect/EffectManager.h"
#include "app/trigger/TriggerLinks.h"

#include <algorithm>
#include <array>

namespace {

/// The current map's type as a field value (nil when the map row has none); nothing while no
/// map is set up.
std::optional<engine::Value> CurrentMapType() {
    // Two different empty answers: nothing means that no map is set up and the callers refuse at
    // once, while a nil value means a map without a type and still goes into the comparison.
    const MissionInfo* map = GameDataManager::GetInstance()->GetGameMapInfo();
    if (!map) {
        return std::nullopt;
    }
    return map->type ? engine::Value(td::toInt(*map->type)) : engine::Value();
}

bool ListHolds(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// The ids of a field that is one id or a list of ids.
std::vector<int> OneOrList(const engine::Value& value) {
    // A single 5 gives {5} and [5, 6] gives {5, 6}, so the callers need to handle lists only.
    if (value.isNumber()) {
        return {static_cast<int>(value.asInt())};
    }
    std::vector<int> ids;
    for (int64_t i = 1; i <= value.length(); ++i) {
        ids.push_back(static_cast<int>(value.get(i).asInt()));
    }
    return ids;
}

bool IsLiveBoss(const ActorBase* actor) {
    // The cast gives null for a null pointer as well as for an actor that is no monster, so both
    // end as false here.
    const auto* monster = dynamic_cast<const Monster*>(actor);
    if (!monster || monster->IsDead() || monster->IsRemove()) {
        return false;
    }
    td::MonsterType type = monster->GetMonsterType();
    // Deputy bosses count as bosses: one that is still alive keeps AllBossDeadCondition from being
    // fulfilled.
    return type == td::MonsterType::BOSS || type == td::MonsterType::DeputyBoss;
}

}  // namespace

// ---- shared forms -----------------------------------------------------------------------------

FieldMatchCondition::FieldMatchCondition(td::ConditionType type, const ConditionInfo& info,
                                         std::initializer_list<Pair> pairs)
    : ConditionBase(type) {
    // The event and the entry may name the same thing differently, so each pair holds both names.
    // The entry's value is stored under the event's name, ready for the comparison.
    for (const Pair& pair : pairs) {
        m_vFields.emplace_back(pair.eventName, info.Get(pair.infoName));
    }
}

bool FieldMatchCondition::CheckSatisfy(const TriggerEvent& event) {
    // All fields must be equal. A field that the entry leaves out is compared as nil, not skipped;
    // BuildCampCondition fills its list itself to avoid that. With an empty list every fact of the
    // kind fits.
    return std::all_of(m_vFields.begin(), m_vFields.end(), [&](const auto& field) {
        return event.Get(field.first) == field.second;
    });
}

MapTypeMatchCondition::MapTypeMatchCondition(td::ConditionType type, const ConditionInfo& info,
                                             std::initializer_list<Pair> pairs)
    : FieldMatchCondition(type, info, pairs), m_mapType(info.Get("mapType")) {}

// The map type comes from the running map and not from the fact, so senders need not report it.
// While no map is set up nothing fits, whatever the fields say.
bool MapTypeMatchCondition::CheckSatisfy(const TriggerEvent& event) {
    std::optional<engine::Value> mapType = CurrentMapType();
    return mapType && *mapType == m_mapType && FieldMatchCondition::CheckSatisfy(event);
}

GuideGroupCondition::GuideGroupCondition(td::ConditionType type, const ConditionInfo& info)
    : ConditionBase(type), m_guideGroup(OneOrList(info.Get("group"))) {}

// One matching group is enough: with groups {5, 6} in the entry, a fact for group 6 fits. A fact
// without a numeric group never does.
bool GuideGroupCondition::CheckSatisfy(const TriggerEvent& event) {
    const engine::Value& group = event.Get("group");
    return group.isNumber() && ListHolds(m_guideGroup, static_cast<int>(group.asInt()));
}

// ---- the kinds --------------------------------------------------------------------------------

MonsterRefreshCountCondition::MonsterRefreshCountCondition(const ConditionInfo& info)
    : ConditionBase(td::ConditionType::BeforeRefreshMonster),
      m_waveCnt(triggerfields::IntList(info.fields, "waveCnt")) {}

bool MonsterRefreshCountCondition::CheckSatisfy(const TriggerEvent& event) {
    // In this kind -1 in the list stands for any wave, and it is tested first so that even a fact
    // without a wave number fits. Otherwise [3, 5] fits waves 3 and 5 only.
    if (ListHolds(m_waveCnt, -1)) {
        return true;
    }
    const engine::Value& wave = event.Get("waveCnt");
    return wave.isNumber() && ListHolds(m_waveCnt, static_cast<int>(wave.asInt()));
}

AllBossDeadCondition::AllBossDeadCondition(const ConditionInfo& info)
    : ConditionBase(td::ConditionType::AllBossDead), m_mapType(info.Get("mapType")) {}

bool AllBossDeadCondition::CheckSatisfy(const TriggerEvent& event) {
    std::optional<engine::Value> mapType = CurrentMapType();
    // At least one boss must have died. Without this test a level in which no boss has appeared
    // would pass the search below, since it finds no live boss there either.
    if (!mapType || *mapType != m_mapType || event.Get("deadBossCnt").asNumber() < 1) {
        return false;
    }
    const ActorManager::ActorMap& enemies = ActorManager::GetInstance()->GetEnemyVec();
    // The count in the fact does not tell whether others are left, so the enemies are searched.
    // Dead bosses that are still in the map, and those marked for removal, do not stand in the
    // way.
    return std::none_of(enemies.begin(), enemies.end(),
                        [](const auto& entry) { return IsLiveBoss(entry.second.get()); });
}

MonsterRefreshCountEndCondition::MonsterRefreshCountEndCondition(const ConditionInfo& info)
    : ConditionBase(td::ConditionType::AfterRefreshMonster),
      m_waveCnt(triggerfields::IntList(info.fields, "waveCnt")) {}

// Unlike MonsterRefreshCountCondition, -1 has no special meaning here; the wave must be listed by
// its number.
bool MonsterRefreshCountEndCondition::CheckSatisfy(const TriggerEvent& event) {
    const engine::Value& wave = event.Get("waveCnt");
    return wave.isNumber() && ListHolds(m_waveCnt, static_cast<int>(wave.asInt()));
}

MonsterHpCondition::MonsterHpCondition(const ConditionInfo& info)
    : ConditionBase(td::ConditionType::MonsterHp),
      m_monsterId(info.Get("monsterId")),
      m_hpRatio(triggerfields::Number(info.fields, "hpRatio", 0)) {}

// The limit itself counts: with 0.5 in the entry, ratios of 0.5 and 0.3 fit and 0.51 does not. An
// entry without a ratio has the limit 0.
bool MonsterHpCondition::CheckSatisfy(const TriggerEvent& event) {
    const engine::Value& ratio = event.Get("hpRatio");
    return event.Get("monsterId") == m_monsterId && ratio.isNumber() &&
           ratio.asNumber() <= m_hpRatio;
}

MapGunFireCondition::MapGunFireCondition(const ConditionInfo& info)
    : ConditionBase(td::ConditionType::MapGunFire),
      m_caidanEffectId(triggerfields::Int(info.fields, "caidanEffectId")) {}

bool MapGunFireCondition::CheckSatisfy(const TriggerEvent& event) {
    // Without an effect id there is nothing to hit, so the condition can never be fulfilled.
    if (!m_caidanEffectId) {
        return false;
    }
    // The effect is looked up at every shot and not kept, as it may not exist yet when the trigger
    // is loaded, or may be gone by now. Without it the shot does not count.
    EffectBase* effect = EffectManager::GetInstance()->GetEffectById(*m_caidanEffectId);
    std::optional<engine::Vec2> pos = triggerfields::Point(event.data, "pos");
    const engine::Value& size = event.Get("size");
    if (!effect || !pos || !size.get("width").isNumber() || !size.get("height").isNumber()) {
        return false;
    }
    // The effect's position is compared directly with the shot's, without conversion, so both must
    // be given in the same coordinate space.
    return IsInHitRect(*pos, size.get("width").asNumber(), size.get("height").asNumber(),
                       effect->getPosition());
}

bool MapGunFireCondition::IsInHitRect(const engine::Vec2& centre, double width, double height,
                                      const engine::Vec2& point) {
    // The shot's position is the centre of the rectangle. A centre of (100, 50) with size 40 by 20
    // covers x from 80 to 120 and y from 40 to 60, edges included.
    const double left = centre.x - width / 2, bottom = centre.y - height / 2;
    return point.x >= left && point.x <= left + width && point.y >= bottom &&
           point.y <= bottom + height;
}

bool GuideEndCondition::CheckSatisfyOnInit() {
    const auto& isOver = TriggerLinks::Get().isGuideGroupOver;
    // One finished group is enough, the same rule as for the facts. While the link is unset the
    // answer is false and the condition waits for a fact.
    return isOver && std::any_of(m_guideGroup.begin(), m_guideGroup.end(), isOver);
}

// The city id is kept twice: as a field value to compare with facts, and as a number for the
// lookup at load.
CityStateCondition::CityStateCondition(const ConditionInfo& info)
    : FieldMatchCondition(td::ConditionType::CityState, info,
                          {{"cityId", "cityId"}, {"state", "state"}}),
      m_cityId(triggerfields::Int(info.fields, "cityId")),
      m_state(info.Get("state")) {}

// A city may have reached the wanted state before the trigger was loaded, so the stored city data
// is asked as well. An entry without a city id, or a city without data, is left to the facts.
bool CityStateCondition::CheckSatisfyOnInit() {
    if (!m_cityId) {
        return false;
    }
    const CityData* city = UserDataManager::GetInstance()->GetCityData(*m_cityId);
    // The occupation is turned into a field value so that it compares with the entry's "state" in
    // the same way as a fact's field does.
    return city && engine::Value(td::toInt(city->occupation)) == m_state;
}

// Without "over" in the entry the wanted value is false, so the condition then holds while the
// forced guide is not over.
ForceGuideOver_Condition::ForceGuideOver_Condition(const ConditionInfo& info)
    : ConditionBase(td::ConditionType::ForceGuide),
      m_bOver(triggerfields::Bool(info.fields, "over")) {}

bool ForceGuideOver_Condition::CheckSatisfyOnInit() {
    return GuideManager::GetInstance()->IsForceGuideOver() == m_bOver;
}

// The fact's fields are ignored; it is only the signal to ask GuideManager again. GuideManager
// must therefore have its new state before the fact is sent.
bool ForceGuideOver_Condition::CheckSatisfy(const TriggerEvent&) {
    return CheckSatisfyOnInit();
}

// Passes no pairs to the base, because those would compare an omitted field as nil. Here an
// omitted field means that any value will do.
BuildCampCondition::BuildCampCondition(const ConditionInfo& info)
    : FieldMatchCondition(td::ConditionType::BuildCamp, info, {}) {
    for (const char* name : {"campId", "campType", "level"}) {
        // An entry with only "campType" 2 fits a camp of that type with any id and level. If none
        // of the three is given, every build fact fits.
        if (info.fields.has(name)) {
            m_vFields.emplace_back(name, info.Get(name));
        }
    }
}

// ---- the kind table ---------------------------------------------------------------------------

namespace {

// Gives all condition classes a creation function of one and the same signature, so that the table
// below can hold them side by side.
template <typename C>
std::unique_ptr<ConditionBase> Make(const ConditionInfo& info) {
    return std::make_unique<C>(info);
}

using K = FieldKind;
using T = td::ConditionType;

// A row joins a kind, its class name, its factory and the fields that its entries may carry. A new
// condition class needs a row here, or TriggerManager falls back to the plain condition. A field
// that a constructor reads must be listed under the same name. The table is built once, on the
// first call, and not changed afterwards.
const std::vector<ConditionClass>& ConditionClasses() {
    static const std::vector<ConditionClass> classes = {
        {T::BeforeRefreshMonster, "MonsterRefreshCountCondition",
         Make<MonsterRefreshCountCondition>, {{"waveCnt", K::NumberList}}, true},
        {T::HomeState, "HomeStateCondition", Make<HomeStateCondition>,
         {{"isEnemy", K::Bool}, {"mapType", K::Number}}, true},
        {T::ResourceEnough, "ResourceEnoughCondition", Make<ResourceEnoughCondition>,
         {{"mapType", K::Number}}, true},
        {T::AllBossDead, "AllBossDeadCondition", Make<AllBossDeadCondition>,
         {{"mapType", K::Number}}, false},
        {T::AllSideDead, "AllSideDeadCondition", Make<AllSideDeadCondition>,
         {{"isEnemy", K::Bool}, {"mapType", K::Number}}, true},
        {T::TimeOver, "TimeoverCondition", Make<TimeoverCondition>,
         {{"timeOver", K::Bool}, {"mapType", K::Number}}, true},
        {T::MonsterBirth, "MonsterBirth_Condition", Make<MonsterBirth_Condition>,
         {{"monsterId", K::Number}}, true},
        {T::AddOrRemoveBuff, "AddOrRemoveBuffCondition", Make<AddOrRemoveBuffCondition>, {},
         false},
        {T::AddOrRemoveSkill, "AddOrRemoveSkillCondition", Make<AddOrRemoveSkillCondition>, {},
         false},
        {T::AfterRefreshMonster, "MonsterRefreshCountEndCondition",
         Make<MonsterRefreshCountEndCondition>, {{"waveCnt", K::NumberList}}, true},
        {T::MonsterFlyEnd, "MonsterFlyEnd_Condition", Make<MonsterFlyEnd_Condition>,
         {{"monsterId", K::Number}, {"time", K::Number}}, true},
        {T::MonsterHp, "MonsterHpCondition", Make<MonsterHpCondition>,
         {{"monsterId", K::Number}, {"hpRatio", K::Number}}, true},
        {T::MonsterStop, "MonsterStop_Condition", Make<MonsterStop_Condition>,
         {{"monsterId", K::Number}, {"pathId", K::Number}}, true},
        {T::SacrificeMonster, "SacrificeMonster_Condition", Make<SacrificeMonster_Condition>,
         {{"monsterId", K::Number}}, true},
        {T::MapGunFire, "MapGunFireCondition", Make<MapGunFireCondition>,
         {{"caidanEffectId", K::Number}}, true},
        {T::EffectEnd, "EffectEndCondition", Make<EffectEndCondition>,
         {{"effectID", K::Number}}, true},
        {T::PyramidOutBack, "PyramidOutBackCondition", Make<PyramidOutBackCondition>,
         {{"state", K::Number}}, true},
        {T::AllHYRDead, "AllHYRDeadCondition", Make<AllHYRDeadCondition>, {}, true},
        {T::MonstPath, "MonstPathCondition", Make<MonstPathCondition>,
         {{"pathId", K::Number}}, false},
        {T::GuideStepEnd, "GuideStepEnd_Condition", Make<GuideStepEnd_Condition>,
         {{"group", K::Number}, {"guideIdx", K::Number}}, true},
        {T::ViewportMoveOver, "ViewportMoveOver_Condition", Make<ViewportMoveOver_Condition>,
         {{"triggerId", K::Number}}, true},
        {T::ActorAnimOver, "ActorPlayAnimEnd_Condition", Make<ActorPlayAnimEnd_Condition>,
         {{"monsterId", K::Number}, {"triggerId", K::Number}}, true},
        {T::DeputyDead, "DeputyHomeDead_Condition", Make<DeputyHomeDead_Condition>,
         {{"deputyId", K::Number}}, true},
        {T::CloseModule, "CloseModuleCondition", Make<CloseModuleCondition>,
         {{"moduleID", K::Number}}, true},
        {T::GuideStepBegin, "GuideStepBegin_Condition", Make<GuideStepBegin_Condition>,
         {{"group", K::Number}, {"guideIdx", K::Number}}, true},
        {T::GuideEnd, "GuideEndCondition", Make<GuideEndCondition>,
         {{"group", K::NumberOrList}}, true},
        {T::CityState, "CityStateCondition", Make<CityStateCondition>,
         {{"cityId", K::Number}, {"state", K::Number}}, false},
        {T::ForceGuide, "ForceGuideOver_Condition", Make<ForceGuideOver_Condition>,
         {{"over", K::Bool}}, false},
        {T::GuideBegin, "GuideBeginCondition", Make<GuideBeginCondition>,
         {{"group", K::NumberOrList}}, true},
        {T::BuildCamp, "BuildCampCondition", Make<BuildCampCondition>,
         {{"campId", K::Number}, {"campType", K::Number}, {"level", K::Number}}, true},
        {T::UnlockModule, "UnlockModuleCondition", Make<UnlockModuleCondition>,
         {{"uiId", K::Number}}, false},
    };
    return classes;
}

}  // namespace

// The pointer leads into the static table and stays valid for the rest of the run. Null means that
// the kind has no row, and the caller has to choose a substitute.
const ConditionClass* FindConditionClass(td::ConditionType kind) {
    for (const ConditionClass& entry : ConditionClasses()) {
        if (entry.kind == kind) {
            return &entry;
        }
    }
    return nullptr;
}

// Keeps the entry's kind, so facts of that kind still reach the condition, but the base class
// answers false to each of them.
std::unique_ptr<ConditionBase> CreatePlainCondition(const ConditionInfo& info) {
    return std::make_unique<ConditionBase>(info.type);
}

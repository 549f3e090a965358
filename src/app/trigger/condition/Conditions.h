// The condition kinds: each class copies the fields it reads from its ConditionInfo and answers
// whether a fact of its kind fulfils it. Comparisons are plain equality of values; a field that
// one side lacks equals only a lacking field on the other (except in BuildCampCondition, which
// compares only the fields its entry gives).
#pragma once

#include "app/trigger/TriggerInfo.h"
#include "app/trigger/TriggerSchema.h"
#include "app/trigger/condition/ConditionBase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

/// A condition that holds when some event fields equal the entry's: each pair names the entry's
/// field and the event's field it is compared with.
class FieldMatchCondition : public ConditionBase {
public:
    struct Pair {
        const char* infoName;
        const char* eventName;
    };
    FieldMatchCondition(td::ConditionType type, const ConditionInfo& info,
                        std::initializer_list<Pair> pairs);
    bool CheckSatisfy(const TriggerEvent& event) override;

protected:
    std::vector<std::pair<std::string, engine::Value>> m_vFields;  ///< event name, wanted value
};

/// A field match that also needs the current map's type to equal the entry's `mapType`; false
/// while no map is set up.
class MapTypeMatchCondition : public FieldMatchCondition {
public:
    MapTypeMatchCondition(td::ConditionType type, const ConditionInfo& info,
                          std::initializer_list<Pair> pairs);
    bool CheckSatisfy(const TriggerEvent& event) override;

protected:
    engine::Value m_mapType;
};

/// One guide group id or a list of them (`group`).
class GuideGroupCondition : public ConditionBase {
public:
    GuideGroupCondition(td::ConditionType type, const ConditionInfo& info);
    bool CheckSatisfy(const TriggerEvent& event) override;

protected:
    std::vector<int> m_guideGroup;
};

// ---- the kinds, in kind order -------------------------------------------------------------

/// BeforeRefreshMonster: a wave of `waveCnt` starts; -1 stands for any wave.
class MonsterRefreshCountCondition : public ConditionBase {
public:
    explicit MonsterRefreshCountCondition(const ConditionInfo& info);
    bool CheckSatisfy(const TriggerEvent& event) override;

private:
    std::vector<int> m_waveCnt;
};

class HomeStateCondition : public MapTypeMatchCondition {
public:
    explicit HomeStateCondition(const ConditionInfo& info)
        : MapTypeMatchCondition(td::ConditionType::HomeState, info, {{"isEnemy", "isEnemy"}}) {}
};

/// Every report of a met resource goal (the sender raises it only where a goal exists).
class ResourceEnoughCondition : public ConditionBase {
public:
    explicit ResourceEnoughCondition(const ConditionInfo&)
        : ConditionBase(td::ConditionType::ResourceEnough) {}
    bool CheckSatisfy(const TriggerEvent&) override { return true; }
};

/// The map's type matches and no boss of the enemy side is left alive, with at least one boss
/// reported dead (`deadBossCnt`).
class AllBossDeadCondition : public ConditionBase {
public:
    explicit AllBossDeadCondition(const ConditionInfo& info);
    bool CheckSatisfy(const TriggerEvent& event) override;

private:
    engine::Value m_mapType;
};

class AllSideDeadCondition : public MapTypeMatchCondition {
public:
    explicit AllSideDeadCondition(const ConditionInfo& info)
        : MapTypeMatchCondition(td::ConditionType::AllSideDead, info, {{"isEnemy", "isEnemy"}}) {}
};

class TimeoverCondition : public MapTypeMatchCondition {
public:
    explicit TimeoverCondition(const ConditionInfo& info)
        : MapTypeMatchCondition(td::ConditionType::TimeOver, info, {{"timeOver", "timeOver"}}) {}
};

class MonsterBirth_Condition : public FieldMatchCondition {
public:
    explicit MonsterBirth_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::MonsterBirth, info, {{"monsterId", "monsterId"}}) {}
};

/// Holds no link to its trigger, and nothing reports buff changes: never latches.
class AddOrRemoveBuffCondition : public ConditionBase {
public:
    explicit AddOrRemoveBuffCondition(const ConditionInfo&)
        : ConditionBase(td::ConditionType::AddOrRemoveBuff) {}
};

/// Holds no link to its trigger, and nothing reports skill changes: never latches.
class AddOrRemoveSkillCondition : public ConditionBase {
public:
    explicit AddOrRemoveSkillCondition(const ConditionInfo&)
        : ConditionBase(td::ConditionType::AddOrRemoveSkill) {}
};

/// AfterRefreshMonster: the last sub-wave of a wave of `waveCnt` was created (-1 is no wildcard).
class MonsterRefreshCountEndCondition : public ConditionBase {
public:
    explicit MonsterRefreshCountEndCondition(const ConditionInfo& info);
    bool CheckSatisfy(const TriggerEvent& event) override;

private:
    std::vector<int> m_waveCnt;
};

class MonsterFlyEnd_Condition : public FieldMatchCondition {
public:
    explicit MonsterFlyEnd_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::MonsterFlyEnd, info,
                              {{"monsterId", "monsterId"}, {"time", "time"}}) {}
};

/// The monster's hit-point fraction at or below `hpRatio` (0 when absent).
class MonsterHpCondition : public ConditionBase {
public:
    explicit MonsterHpCondition(const ConditionInfo& info);
    bool CheckSatisfy(const TriggerEvent& event) override;

private:
    engine::Value m_monsterId;
    double m_hpRatio = 0;
};

class MonsterStop_Condition : public FieldMatchCondition {
public:
    explicit MonsterStop_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::MonsterStop, info,
                              {{"monsterId", "monsterId"}, {"pathId", "pathId"}}) {}
};

class SacrificeMonster_Condition : public FieldMatchCondition {
public:
    explicit SacrificeMonster_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::SacrificeMonster, info,
                              {{"monsterId", "monsterId"}}) {}
};

/// An area hit landed on a rectangle (`size` centred on `pos`, edges included) that holds the
/// live map effect `caidanEffectId`.
class MapGunFireCondition : public ConditionBase {
public:
    explicit MapGunFireCondition(const ConditionInfo& info);
    bool CheckSatisfy(const TriggerEvent& event) override;

    /// Whether `point` lies in the rectangle of `width` by `height` centred on `centre`.
    static bool IsInHitRect(const engine::Vec2& centre, double width, double height,
                            const engine::Vec2& point);

private:
    std::optional<int> m_caidanEffectId;
};

class EffectEndCondition : public FieldMatchCondition {
public:
    explicit EffectEndCondition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::EffectEnd, info, {{"effectID", "effectID"}}) {}
};

class PyramidOutBackCondition : public FieldMatchCondition {
public:
    explicit PyramidOutBackCondition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::PyramidOutBack, info, {{"state", "state"}}) {}
};

/// Every report that the last men in black fell.
class AllHYRDeadCondition : public ConditionBase {
public:
    explicit AllHYRDeadCondition(const ConditionInfo&)
        : ConditionBase(td::ConditionType::AllHYRDead) {}
    bool CheckSatisfy(const TriggerEvent&) override { return true; }
};

class MonstPathCondition : public FieldMatchCondition {
public:
    explicit MonstPathCondition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::MonstPath, info, {{"pathId", "pathId"}}) {}
};

class GuideStepEnd_Condition : public FieldMatchCondition {
public:
    explicit GuideStepEnd_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::GuideStepEnd, info,
                              {{"group", "guideGroup"}, {"guideIdx", "guideIdx"}}) {}
};

class ViewportMoveOver_Condition : public FieldMatchCondition {
public:
    explicit ViewportMoveOver_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::ViewportMoveOver, info,
                              {{"triggerId", "triggerId"}}) {}
};

class ActorPlayAnimEnd_Condition : public FieldMatchCondition {
public:
    explicit ActorPlayAnimEnd_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::ActorAnimOver, info,
                              {{"monsterId", "monsterId"}, {"triggerId", "triggerId"}}) {}
};

class DeputyHomeDead_Condition : public FieldMatchCondition {
public:
    explicit DeputyHomeDead_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::DeputyDead, info, {{"deputyId", "deputyId"}}) {}
};

class CloseModuleCondition : public FieldMatchCondition {
public:
    explicit CloseModuleCondition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::CloseModule, info, {{"moduleID", "moduleID"}}) {}
};

class GuideStepBegin_Condition : public FieldMatchCondition {
public:
    explicit GuideStepBegin_Condition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::GuideStepBegin, info,
                              {{"group", "guideGroup"}, {"guideIdx", "guideIdx"}}) {}
};

/// A listed guide group ended; already latched at load when one of them is over.
class GuideEndCondition : public GuideGroupCondition {
public:
    explicit GuideEndCondition(const ConditionInfo& info)
        : GuideGroupCondition(td::ConditionType::GuideEnd, info) {}
    bool CheckSatisfyOnInit() override;
};

/// The city `cityId` in `state`; at load, the player's city record of it in that state (the
/// record's occupation stands for its state).
class CityStateCondition : public FieldMatchCondition {
public:
    explicit CityStateCondition(const ConditionInfo& info);
    bool CheckSatisfyOnInit() override;

private:
    std::optional<int> m_cityId;
    engine::Value m_state;
};

/// The forced tutorial is over (`over` true) or not; the event's fields are not read.
class ForceGuideOver_Condition : public ConditionBase {
public:
    explicit ForceGuideOver_Condition(const ConditionInfo& info);
    bool CheckSatisfyOnInit() override;
    bool CheckSatisfy(const TriggerEvent& event) override;

private:
    bool m_bOver = false;
};

class GuideBeginCondition : public GuideGroupCondition {
public:
    explicit GuideBeginCondition(const ConditionInfo& info)
        : GuideGroupCondition(td::ConditionType::GuideBegin, info) {}
};

/// A barracks was built; only the fields the entry gives (`campId`, `campType`, `level`) are
/// compared.
class BuildCampCondition : public FieldMatchCondition {
public:
    explicit BuildCampCondition(const ConditionInfo& info);
};

class UnlockModuleCondition : public FieldMatchCondition {
public:
    explicit UnlockModuleCondition(const ConditionInfo& info)
        : FieldMatchCondition(td::ConditionType::UnlockModule, info, {{"uiId", "uiId"}}) {}
};

// ---- the kind table -------------------------------------------------------------------------

using ConditionFactory = std::unique_ptr<ConditionBase> (*)(const ConditionInfo& info);

/// A condition kind: its class, the fields its entry may give, and whether any part of the game
/// sends facts of that kind.
struct ConditionClass {
    td::ConditionType kind;
    const char* className;
    ConditionFactory create;
    FieldList fields;
    bool sent;
};

/// The class of a kind, or null for a kind without one.
const ConditionClass* FindConditionClass(td::ConditionType kind);
/// Makes the plain condition that never latches, for a kind without a class.
std::unique_ptr<ConditionBase> CreatePlainCondition(const ConditionInfo& info);

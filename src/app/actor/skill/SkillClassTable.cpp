/*
 * Turns a kind of skill record and a skill id into a skill object of the right class. Constant
 * rows pair ids with a maker function, and every table has a default row for ids that no row
 * lists. A request enters at MakeSkillOfClass, which asks FindSkillClass for the row; that walks
 * the rows from GetSkillClassRows and falls back on GetDefaultSkillClass. The rows are file-level
 * constants built at program start and not changed afterwards, so the references and spans handed
 * out stay valid for the whole run.
 */
#include "app/actor/skill/SkillClassTable.h"

#include "app/actor/skill/SkillBase.h"
#include "engine/platform/Log.h"

// Normal attacks, tower and base attacks.
#include "app/actor/skill/normal/BounceNormal.h"
#include "app/actor/skill/normal/ChainNormal.h"
#include "app/actor/skill/normal/FastHit.h"
#include "app/actor/skill/normal/FireNormalSkill.h"
#include "app/actor/skill/normal/GunNormalSkill.h"
#include "app/actor/skill/normal/HomeSkill.h"
#include "app/actor/skill/normal/HomeSkill2.h"
#include "app/actor/skill/normal/IceNormalSkill.h"
#include "app/actor/skill/normal/MummyNormalSkill.h"
#include "app/actor/skill/normal/NormalSkill.h"
#include "app/actor/skill/normal/SnipeNormalSkill.h"

// Soldier strikes, shots, marks, protection and healing; passive skills.
#include "app/actor/skill/AncientShield.h"
#include "app/actor/skill/AngelCure.h"
#include "app/actor/skill/AngelSanction.h"
#include "app/actor/skill/BarrageShot.h"
#include "app/actor/skill/DeadMark.h"
#include "app/actor/skill/Flashbomb.h"
#include "app/actor/skill/ImproveSelf.h"
#include "app/actor/skill/NuclearDetected.h"
#include "app/actor/skill/SuddenStrike.h"
#include "app/actor/skill/Taunt.h"
#include "app/actor/skill/passive/AlongPassive.h"
#include "app/actor/skill/passive/BuffPassive.h"
#include "app/actor/skill/passive/CDBuffPassive.h"
#include "app/actor/skill/passive/DeadCallPassive.h"
#include "app/actor/skill/passive/DeadPassive.h"
#include "app/actor/skill/passive/GetHurtPassive.h"
#include "app/actor/skill/passive/HaloPassive.h"
#include "app/actor/skill/passive/KillPassive.h"
#include "app/actor/skill/passive/MummyPassive.h"
#include "app/actor/skill/passive/SneakPassive.h"

// Hero map skills, summons, charms and reanimation, knock-back volley and transformation.
#include "app/actor/skill/AreaSkill.h"
#include "app/actor/skill/Charm.h"
#include "app/actor/skill/DarkInvade.h"
#include "app/actor/skill/ExtremeCold.h"
#include "app/actor/skill/HellDoor.h"
#include "app/actor/skill/HitBackShort.h"
#include "app/actor/skill/ImproveMate.h"
#include "app/actor/skill/JusticeTrial.h"
#include "app/actor/skill/OriginalFury.h"
#include "app/actor/skill/SteelySky.h"
#include "app/actor/skill/Summon.h"
#include "app/actor/skill/SummonShadow.h"
#include "app/actor/skill/SummonSprite.h"
#include "app/actor/skill/SummonTower.h"
#include "app/actor/skill/Transform.h"
#include "app/actor/skill/ZombieReborn.h"

// Dashes and strikes, the vampire boss's phases, thrown and field skills, binding, shields and
// life drain.
#include "app/actor/skill/BandageTwine.h"
#include "app/actor/skill/BlinkStrike.h"
#include "app/actor/skill/BlockLong.h"
#include "app/actor/skill/BloodFog.h"
#include "app/actor/skill/CastBomb.h"
#include "app/actor/skill/Charge.h"
#include "app/actor/skill/CrossChop.h"
#include "app/actor/skill/EvilSweep.h"
#include "app/actor/skill/FireworkShot.h"
#include "app/actor/skill/ForceSource.h"
#include "app/actor/skill/FuryCharge.h"
#include "app/actor/skill/LifeDrawing.h"
#include "app/actor/skill/LifeDrawingSuper.h"
#include "app/actor/skill/PoisonRain.h"

#include <algorithm>
#include <set>

namespace {

// Rows are grouped by the families of classes (each group is one family's to fill); within a
// table no id appears twice, so the order of the rows decides nothing.

const std::vector<SkillClassRow> kNormalRows = {
    {{1001, 1013, 1024}, "FastHit", MakeSkill<FastHit>},
    {{1008, 1020}, "FireNormalSkill", MakeSkill<FireNormalSkill>},
    {{1009, 1021}, "IceNormalSkill", MakeSkill<IceNormalSkill>},
    {{14}, "MummyNormalSkill", MakeSkill<MummyNormalSkill>},
    {{15, 16, 27, 60}, "GunNormalSkill", MakeSkill<GunNormalSkill>},
    {{17, 35, 36, 37}, "SnipeNormalSkill", MakeSkill<SnipeNormalSkill>},
    {{50}, "ChainNormal", MakeSkill<ChainNormal>},
    {{32}, "BounceNormal", MakeSkill<BounceNormal>},
    {{21}, "HomeSkill", MakeSkill<HomeSkill>},
    {{61}, "HomeSkill2", MakeSkill<HomeSkill2>},
};
// A default row has an empty id list, so no search can match it; it is reached through
// GetDefaultSkillClass alone. A normal attack with id 5, for example, is in no row above and
// becomes a NormalSkill.
const SkillClassRow kNormalDefault = {{}, "NormalSkill", MakeSkill<NormalSkill>};

// The id alone does not tell which table it belongs to: 1000 and 1002 are listed here, while 1001
// between them is a normal attack. Asking this table for 1001 would give the default class, so the
// caller must choose the table by the record's type.
const std::vector<SkillClassRow> kSoldierRows = {
    // soldier strikes, shots, marks, protection and healing
    {{1000, 1012}, "SuddenStrike", MakeSkill<SuddenStrike>},
    {{1002, 1014}, "AncientShield", MakeSkill<AncientShield>},
    {{1003, 1015, 3053}, "Taunt", MakeSkill<Taunt>},
    {{1004, 1016, 3109}, "BarrageShot", MakeSkill<BarrageShot>},
    {{1005, 1017}, "DeadMark", MakeSkill<DeadMark>},
    {{1006, 1018, 1026}, "Flashbomb", MakeSkill<Flashbomb>},
    {{1007}, "NuclearDetected", MakeSkill<NuclearDetected>},
    {{1010, 1022, 1028}, "AngelCure", MakeSkill<AngelCure>},
    {{1011, 1023}, "AngelSanction", MakeSkill<AngelSanction>},
    {{1025}, "ImproveSelf", MakeSkill<ImproveSelf>},

    // summons, charms and reanimation, knock-back volley and transformation
    {{3043}, "DarkInvade", MakeSkill<DarkInvade>},
    {{3047}, "Summon", MakeSkill<Summon>},
    {{3051}, "Charm", MakeSkill<Charm>},
    {{3103}, "ZombieReborn", MakeSkill<ZombieReborn>},
    {{3106}, "HitBackShort", MakeSkill<HitBackShort>},
    {{3113}, "HellDoor", MakeSkill<HellDoor>},
    {{3121}, "Transform", MakeSkill<Transform>},

    // dashes and strikes, the vampire boss, thrown and field skills, binding and life drain
    {{3027, 3115}, "Charge", MakeSkill<Charge>},
    {{3036, 3037}, "LifeDrawing", MakeSkill<LifeDrawing>},
    {{3039}, "BloodFog", MakeSkill<BloodFog>},
    {{3045}, "FireworkShot", MakeSkill<FireworkShot>},
    {{3046}, "BlinkStrike", MakeSkill<BlinkStrike>},
    {{3102}, "BandageTwine", MakeSkill<BandageTwine>},
    {{3105}, "BlockLong", MakeSkill<BlockLong>},
    {{3107}, "CastBomb", MakeSkill<CastBomb>},
    {{3108}, "CrossChop", MakeSkill<CrossChop>},
    {{3110}, "EvilSweep", MakeSkill<EvilSweep>},
    {{3111}, "FuryCharge", MakeSkill<FuryCharge>},
    {{3112}, "ForceSource", MakeSkill<ForceSource>},
    {{3117}, "PoisonRain", MakeSkill<PoisonRain>},
    {{3119}, "LifeDrawingSuper", MakeSkill<LifeDrawingSuper>},
};
// A soldier skill without a row is a plain SkillBase: it still has its cool-down, its cast
// animation and the base handling of "hit" and "shoot", with no behaviour of its own.
const SkillClassRow kSoldierDefault = {{}, "SkillBase", MakeSkill<SkillBase>};

// Searched only for records of type Passive. Should one of these ids come with a BuffPassive
// record, this list is not consulted and the id gets the BuffPassive class.
const std::vector<SkillClassRow> kPassiveRows = {
    {{2018, 2019, 2020, 2021, 2062}, "AlongPassive", MakeSkill<AlongPassive>},
    {{3038, 3054}, "DeadPassive", MakeSkill<DeadPassive>},
    {{3040, 2088}, "DeadCallPassive", MakeSkill<DeadCallPassive>},
    {{3044}, "CDBuffPassive", MakeSkill<CDBuffPassive>},
    {{3052}, "SneakPassive", MakeSkill<SneakPassive>},
    {{3114}, "MummyPassive", MakeSkill<MummyPassive>},
    {{3120, 2090}, "KillPassive", MakeSkill<KillPassive>},
    {{2016, 2022, 2061}, "GetHurtPassive", MakeSkill<GetHurtPassive>},
};
// The class of a Passive record whose id has no row. It differs from the buff default below, so
// the record's type must be settled before either is asked for.
const SkillClassRow kPassiveDefault = {{}, "HaloPassive", MakeSkill<HaloPassive>};

// Every record of type BuffPassive, whatever its id.
const SkillClassRow kBuffPassiveDefault = {{}, "BuffPassive", MakeSkill<BuffPassive>};

// Serves both magic types, FixedMagic and RandomMagic. ImproveSelf, Charm, HellDoor, HitBackShort
// and DarkInvade also have rows in the soldier table, so a change to one of those classes reaches
// both kinds of skill.
const std::vector<SkillClassRow> kHeroRows = {
    // self-improvement (also a soldier skill)
    {{2050, 2054, 2058, 2064, 2067, 2068, 2069, 4024}, "ImproveSelf", MakeSkill<ImproveSelf>},

    // hero map skills, summons, charms, knock-back volley
    {{2055, 2056, 2076, 4004, 4005, 4019, 4021, 4023}, "OriginalFury", MakeSkill<OriginalFury>},
    {{2077}, "SummonShadow", MakeSkill<SummonShadow>},
    {{2078}, "SummonTower", MakeSkill<SummonTower>},
    {{2079, 2091}, "SummonSprite", MakeSkill<SummonSprite>},
    {{2089}, "Charm", MakeSkill<Charm>},
    {{4012, 4013}, "ExtremeCold", MakeSkill<ExtremeCold>},
    {{4014, 4015}, "JusticeTrial", MakeSkill<JusticeTrial>},
    {{4010, 4011}, "SteelySky", MakeSkill<SteelySky>},
    {{2070, 4016, 4018}, "ImproveMate", MakeSkill<ImproveMate>},
    {{4022}, "HellDoor", MakeSkill<HellDoor>},
    {{4025}, "HitBackShort", MakeSkill<HitBackShort>},
    {{4026}, "DarkInvade", MakeSkill<DarkInvade>},
};
// A hero skill without a row hits an area instead of falling back to the bare base class, so a new
// id of that sort needs no row here.
const SkillClassRow kHeroDefault = {{}, "AreaSkill", MakeSkill<AreaSkill>};

// The last resort, used for a table value outside the enum and when a table's default has no
// maker. MakeSkillOfClass calls its maker without a test, so that maker must stay set.
const SkillClassRow kStandIn = {{}, "SkillBase", MakeSkill<SkillBase>};

}  // namespace

// The span only views the constant vector and copies nothing. A table without rows gives an empty
// span, which callers can loop over without a special case.
std::span<const SkillClassRow> GetSkillClassRows(SkillTable table) {
    switch (table) {
        case SkillTable::Normal:
            return kNormalRows;
        case SkillTable::Soldier:
            return kSoldierRows;
        case SkillTable::Passive:
            return kPassiveRows;
        case SkillTable::BuffPassive:
            // No rows on purpose: the search in FindSkillClass ends at once and the default row
            // decides, which makes the id irrelevant for this type.
            return {};
        case SkillTable::Hero:
            return kHeroRows;
    }
    // Reached only by a value that is none of the enumerators. The switch has no default label, so
    // a compiler that checks enum switches can point out a newly added table.
    return {};
}

// Must handle the same enumerators as GetSkillClassRows. A table added there but not here would
// send its unlisted ids to the plain SkillBase row.
const SkillClassRow& GetDefaultSkillClass(SkillTable table) {
    switch (table) {
        case SkillTable::Normal:
            return kNormalDefault;
        case SkillTable::Soldier:
            return kSoldierDefault;
        case SkillTable::Passive:
            return kPassiveDefault;
        case SkillTable::BuffPassive:
            return kBuffPassiveDefault;
        case SkillTable::Hero:
            return kHeroDefault;
    }
    return kStandIn;
}

// A linear search that returns the first row holding the id, and the table's default otherwise, so
// there is no "not found" result to test for. In the soldier table 3115 finds the row {3027, 3115}
// and gives Charge, while 3116 is in no row and gives the SkillBase default.
const SkillClassRow& FindSkillClass(SkillTable table, int id) {
    for (const SkillClassRow& row : GetSkillClassRows(table)) {
        if (std::find(row.ids.begin(), row.ids.end(), id) != row.ids.end()) {
            return row;
        }
    }
    return GetDefaultSkillClass(table);
}

// The record is only borrowed for the call; SkillBase takes it by value and keeps its own copy, so
// the caller's record may go away afterwards.
std::shared_ptr<SkillBase> MakeSkillOfClass(SkillTable table, ActorBase* owner, int id,
                                            const SkillInfo& record) {
    const SkillClassRow& row = FindSkillClass(table, id);
    if (row.make) {
        return row.make(owner, id, record);
    }
    // The default of the same table is preferred, so that a replaced skill still behaves like its
    // kind. The conditional picks between two long-lived rows, so binding a reference to the
    // result is valid.
    const SkillClassRow& fallback =
        GetDefaultSkillClass(table).make ? GetDefaultSkillClass(table) : kStandIn;
    // The set is keyed by the id alone, without the table: an id asked for in two tables is logged
    // once.
    static std::set<int> logged;  // one line per id and process: the tables never change
    // insert reports in `second` whether the id was new, so one call both tests and records it.
    if (logged.insert(id).second) {
        engine::log::warn("skill {}: class {} is not built yet; {} stands in", id, row.name,
                          fallback.name);
    }
    return fallback.make(owner, id, record);
}

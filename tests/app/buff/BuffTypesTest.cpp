// Every buff type: the class the manager builds for it and the reader that counts it. Each case
// puts the fixture's buff of that type on a fresh unit of round numbers (1000 HP, attack and
// defence 100, speed 100, interval 2 s, crit, dodge and block 10, a saber) and reads the number
// or flag its reader gives, before and after.
#include "BuffFixture.h"

#include "app/buff/BloodBuff.h"
#include "app/buff/ChanceBuffs.h"
#include "app/buff/FlagBuffs.h"
#include "app/buff/HaloBuff.h"
#include "app/buff/MaxHPVaryBuff.h"
#include "app/buff/ObjectiveBuff.h"
#include "app/buff/ReflectBuff.h"
#include "app/buff/ShieldBuff.h"
#include "app/utils/FunctionUtils.h"

#include <functional>
#include <set>
#include <typeindex>

namespace bufftest {
namespace {

using td::BuffType;
using td::CareerType;

/// What a reading acts on: the holder, attackers of the three careers, and another unit (the
/// bound actor of the bound types, the unit inside a halo).
struct World {
    // None of these pointers owns its unit. They serve one case only, and the test fills a new
    // World for the next.
    Actor* u;
    Actor* saber;
    Actor* archer;
    Actor* caster;
    Actor* other;
    Actor* victim;  ///< a monster worth 15 force, for the kill reward
};
using Reading = std::function<double(World&)>;

// One row is used twice: TypeRows turns its type, value and customData into a buff table row, and
// the test adds that buff and checks cls, before and after. A changed value therefore needs its
// expected number changed with it.
struct TypeCase {
    BuffType type;
    std::type_index cls;
    // Text as the buff table holds it, with several numbers parted by a bar: in "100|2" of
    // AttackCauseSkill the 2 is the skill that triggering() looks for.
    const char* value;
    // For the linkage types and the halo, the id of the buff handed on: "1" takes an attack of 100
    // to 120, "3" takes it to 80. Empty where the type needs none.
    const char* customData;
    // Called twice on the same World, without and then with the buff, so it must cope with what
    // its own first call left behind.
    Reading reading;
    double before;
    double after;
};

// The holder's HP lost to a direct hit of `amount` from `attacker`.
double lost(Actor* u, Actor* attacker, double amount) {
    // The hit is real and stays on the unit, so the result is a difference and not the HP left.
    // Shield_P shows why this matters: the first reading leaves 700 of 1000 HP, then the 20 %
    // shield takes 200 of the next 300, a fifth of the maximum and not of the 700 left, and 100
    // are lost.
    double hp = u->GetCurHp();
    u->ChangeHp(-amount, false, attacker);
    return hp - u->GetCurHp();
}

// The buffs of `type` the holder holds that trigger and hand out buff 1, or cast skill 2.
double triggering(Actor* u, BuffType type) {
    double n = 0;
    const auto& lists = BuffManager::GetInstance()->GetBuffByTag(u->getTag());
    // Before the buff is added the holder may have no list of this type, and at() below would
    // throw for a missing key.
    if (!lists.count(type)) {
        return 0;
    }
    for (const auto& buff : lists.at(type)) {
        // The buff id list must be exactly {1}, so a buff that hands out 1 together with others is
        // not counted. The skill id is the alternative for types that cast instead.
        if (buff->IsTriggered() &&
            (buff->GetTriggerBuffId() == std::vector<int>{1} || buff->GetTriggerSkillId() == 2)) {
            ++n;
        }
    }
    return n;
}

// Only computes the damage and takes no HP, so both readings start from the same holder. With the
// +50 % types the saber's 60 becomes 90, the archer's 30 becomes 45 and the caster's 90 becomes
// 135.
double damageFrom(Actor* attacker, Actor* u) {
    return td::AttackFormula(td::CreateActorParams(*attacker), *u);
}

const std::vector<TypeCase>& Cases() {
    // Built on the first call, so TypeRows may be called at any time, even while other globals are
    // being set up. The sign of a value does not always give the direction: AtkAdd with "-20"
    // raises 100 to 120 and DefReduce with "-20" lowers it to 80, while for SpVary_P "-50" halves
    // the speed. AtkSpVary_P with "50" shortens the interval from 2 s to 1 s.
    static const std::vector<TypeCase> cases = {
        {BuffType::AtkAdd, typeid(BuffBase), "-20", "",
         [](World& w) { return w.u->GetAttackValue(); }, 100, 120},
        {BuffType::AtkReduce, typeid(BuffBase), "20", "",
         [](World& w) { return w.u->GetAttackValue(); }, 100, 80},
        {BuffType::DefAdd, typeid(BuffBase), "20", "",
         [](World& w) { return w.u->GetDefense(); }, 100, 120},
        {BuffType::DefReduce, typeid(BuffBase), "-20", "",
         [](World& w) { return w.u->GetDefense(); }, 100, 80},
        {BuffType::HpMaxAdd, typeid(MaxHPVaryBuff), "20", "",
         [](World& w) { return w.u->GetMaxHp(); }, 1000, 1200},
        {BuffType::HpMaxReduce, typeid(MaxHPVaryBuff), "20", "",
         [](World& w) { return w.u->GetMaxHp(); }, 1000, 800},
        {BuffType::SpVary_P, typeid(BuffBase), "-50", "",
         [](World& w) { return w.u->GetSpeed(); }, 100, 50},
        {BuffType::AtkSpVary_P, typeid(BuffBase), "50", "",
         [](World& w) { return w.u->GetAttackSpeed(); }, 2, 1},
        {BuffType::LockFeet, typeid(BuffBase), "0", "",
         [](World& w) { return w.u->GetSpeed(); }, 100, 0},
        {BuffType::CritVary_V, typeid(BuffBase), "15", "",
         [](World& w) { return w.u->GetCritRate(); }, 10, 25},
        {BuffType::DodgeVary_V, typeid(BuffBase), "15", "",
         [](World& w) { return w.u->GetDodgeRate(CareerType::Non); }, 10, 25},
        {BuffType::DodgeSaber, typeid(BuffBase), "15", "",
         [](World& w) { return w.u->GetDodgeRate(CareerType::Saber); }, 10, 25},
        {BuffType::DodgeArcher, typeid(BuffBase), "15", "",
         [](World& w) { return w.u->GetDodgeRate(CareerType::Archer); }, 10, 25},
        {BuffType::DodgeCaster, typeid(BuffBase), "15", "",
         [](World& w) { return w.u->GetDodgeRate(CareerType::Caster); }, 10, 25},
        {BuffType::BlockVary_V, typeid(BuffBase), "15", "",
         [](World& w) { return w.u->GetBlockRate(); }, 10, 25},
        {BuffType::HitVary_V, typeid(BuffBase), "15", "",
         [](World& w) { return w.u->GetHitRate(); }, 100, 115},
        {BuffType::HpAbsorb, typeid(BuffBase), "10", "",
         [](World& w) { return w.u->GetSuckHp(); }, 0, 0.1},
        {BuffType::Rebound, typeid(ReflectBuff), "10", "",
         [](World& w) { return w.u->GetReflect(CareerType::Archer); }, 0, 0.1},
        {BuffType::ReflectSaber, typeid(ReflectBuff), "10", "",
         [](World& w) { return lost(w.u, w.saber, 30); }, 30, 0},
        {BuffType::ReflectArcher, typeid(ReflectBuff), "10", "",
         [](World& w) { return lost(w.u, w.archer, 30); }, 30, 0},
        {BuffType::ReflectCaster, typeid(ReflectBuff), "10", "",
         [](World& w) { return lost(w.u, w.caster, 30); }, 30, 0},
        {BuffType::SaberBuster, typeid(BuffBase), "50", "",
         [](World& w) { return td::CreateActorParams(*w.u).buster[0]; }, 1, 1.5},
        {BuffType::ArcherBuster, typeid(BuffBase), "50", "",
         [](World& w) { return td::CreateActorParams(*w.u).buster[1]; }, 1, 1.5},
        {BuffType::CasterBuster, typeid(BuffBase), "50", "",
         [](World& w) { return td::CreateActorParams(*w.u).buster[2]; }, 1, 1.5},
        {BuffType::HpVary_P, typeid(BloodBuff), "-10", "",
         [](World& w) { return w.u->GetCurHp(); }, 1000, 900},
        {BuffType::HpVary_V, typeid(BloodBuff), "-50", "",
         [](World& w) { return w.u->GetCurHp(); }, 1000, 950},
        {BuffType::HurtVary_P, typeid(BuffBase), "50", "",
         [](World& w) { return damageFrom(w.saber, w.u); }, 60, 90},
        {BuffType::HpVaryAC_P, typeid(BloodBuff), "-10", "",
         [](World& w) { return w.u->GetCurHp(); }, 1000, 900},
        {BuffType::HpVaryAC_V, typeid(BloodBuff), "-50", "",
         [](World& w) { return w.u->GetCurHp(); }, 1000, 950},
        {BuffType::Shield, typeid(ShieldBuff), "100", "",
         [](World& w) { return lost(w.u, w.saber, 30); }, 30, 0},
        {BuffType::SaberHurtVary, typeid(ReflectBuff), "50", "",
         [](World& w) { return damageFrom(w.saber, w.u); }, 60, 90},
        {BuffType::ArcherHurtVary, typeid(ReflectBuff), "50", "",
         [](World& w) { return damageFrom(w.archer, w.u); }, 30, 45},
        {BuffType::CasterHurtVary, typeid(ReflectBuff), "50", "",
         [](World& w) { return damageFrom(w.caster, w.u); }, 90, 135},
        {BuffType::Shield_P, typeid(ShieldBuff), "20", "",
         [](World& w) { return lost(w.u, w.saber, 300); }, 300, 100},
        {BuffType::MeatShield, typeid(ObjectiveBuff), "0", "",
         [](World& w) { return lost(w.u, w.saber, 30); }, 30, 0},
        {BuffType::Taunted, typeid(TauntedBuff), "0", "",
         [](World& w) {
             // Asks for the saber on purpose: a taunted holder must still answer with the actor
             // its buff is bound to, while an untaunted one takes the saber and reads 0.
             w.u->SetEnemy(w.saber);
             return double(w.u->GetEnemy() == w.other);
         },
         0, 1},
        {BuffType::Trapped, typeid(TrappedBuff), "0", "",
         [](World& w) { return double(w.u->IsTrapped()); }, 0, 1},
        {BuffType::Hex, typeid(HexBuff), "0", "", [](World& w) { return double(w.u->IsHex()); },
         0, 1},
        {BuffType::Zombie, typeid(ZombieBuff), "0", "",
         [](World& w) { return double(w.u->IsZombie()); }, 0, 1},
        {BuffType::Hurtless, typeid(HurtlessBuff), "0", "",
         [](World& w) { return lost(w.u, w.saber, 30); }, 30, 0},
        {BuffType::Peace, typeid(PeaceBuff), "0", "",
         [](World& w) { return double(w.u->IsCanAttack()); }, 1, 0},
        {BuffType::Hiding, typeid(HidingBuff), "0", "",
         [](World& w) { return double(w.u->IsCanAttacked()); }, 1, 0},
        {BuffType::Charmed, typeid(CharmedBuff), "0", "",
         [](World& w) { return double(w.u->GetGroupType() == td::GroupType::Enemy); }, 0, 1},
        {BuffType::HurtGetBuff, typeid(LinkageBuff), "100|100", "1",
         [](World& w) {
             // The hit has to come before the read, as it is what hands out buff 1. The 1 HP it
             // costs does not touch the attack value.
             lost(w.u, w.saber, 1);
             return w.u->GetAttackValue();
         },
         100, 120},
        {BuffType::AttackCauseBuff, typeid(LinkageBuff), "100", "1",
         [](World& w) { return triggering(w.u, BuffType::AttackCauseBuff); }, 0, 1},
        {BuffType::HurtCauseBuff, typeid(LinkageBuff), "100", "3",
         [](World& w) {
             // Here the buff goes to the attacker, so the saber's attack is read and not the
             // holder's.
             lost(w.u, w.saber, 1);
             return w.saber->GetAttackValue();
         },
         100, 80},
        {BuffType::AttackCauseSkill, typeid(SkillBuff), "100|2", "",
         [](World& w) { return triggering(w.u, BuffType::AttackCauseSkill); }, 0, 1},
        {BuffType::SkillCDVary, typeid(SkillCDBuff), "-20", "",
         [](World& w) { return w.u->GetSkillCDVary(); }, 0, -20},
        {BuffType::SkillRatioVary, typeid(SkillRatioBuff), "20", "",
         [](World& w) { return w.u->GetSkillRatioVary(); }, 0, 20},
        {BuffType::KillEnemyResAdd, typeid(BuffBase), "50", "",
         [](World& w) {
             // The force is shared by the whole game and grows with each kill, so only the gain of
             // this kill is returned.
             double force = GameDataManager::GetInstance()->GetCurResCount();
             // The first reading has killed the victim, so it is brought back to life for the
             // second to have something to kill.
             w.victim->Alive(100, td::GroupType::Enemy);
             // Far more than the 100 HP it has, so one hit kills. The holder must be the attacker
             // for its buff to count: 15 * 1.5 = 22.5, paid as 22.
             w.victim->ChangeHp(-10000, false, w.u);
             return GameDataManager::GetInstance()->GetCurResCount() - force;
         },
         15, 22},
        {BuffType::Halo, typeid(HaloBuff), "0", "1",
         [](World& w) {
             const auto& lists = BuffManager::GetInstance()->GetBuffByTag(w.u->getTag());
             // Without a halo there is no list, the loop is skipped and the other unit reads its
             // plain 100.
             if (auto found = lists.find(BuffType::Halo); found != lists.end()) {
                 for (const auto& halo : found->second) {
                     // The collision is reported by hand, so the reading does not depend on where
                     // the units stand. The cast is unchecked and relies on the manager building a
                     // HaloBuff for each buff of this type.
                     static_cast<HaloBuff&>(*halo).DidCollide({w.other});
                 }
             }
             return w.other->GetAttackValue();
         },
         100, 120},
    };
    return cases;
}

class BuffTypesTest : public BuffTest {};

// The test runs no frame between adding a buff and reading it, so each effect must show as soon as
// the buff is added or its reader is called.
TEST_F(BuffTypesTest, EachTypeHasItsClassAndItsReader) {
    setMap(1001);
    std::set<BuffType> covered;
    for (const TypeCase& c : Cases()) {
        std::string name;
        // The name only labels failures; it stays empty if the type is not among the enum's
        // members.
        for (const auto& member : td::EnumTraits<BuffType>::members) {
            if (member.value == c.type) {
                name = member.name;
            }
        }
        covered.insert(c.type);
        // The order must follow the fields of World: all are plain Actor pointers, so a swapped
        // pair would still compile and give wrong readings. The pointers come from temporary
        // handles and rely on an owner elsewhere.
        World w{spawnUnit(tileCentre(4, 3)).get(),
                spawnUnit(tileCentre(8, 3), true, CareerType::Saber).get(),
                spawnUnit(tileCentre(8, 4), true, CareerType::Archer).get(),
                spawnUnit(tileCentre(8, 5), true, CareerType::Caster).get(),
                spawnUnit(tileCentre(9, 3), true).get(),
                spawnMonster(5001, tileCentre(12, 5)).get()};
        EXPECT_NEAR(c.reading(w), c.before, 1e-9) << name << " before";
        // The row id is built just as in TypeRows; both must change together. The tag passed last
        // binds the buff to the other unit, which the Taunted reading expects as the enemy.
        auto buff = add(w.u, kTypeRowBase + td::toInt(c.type), w.other->getTag());
        // Stops the whole test and not just this case, since the lines below dereference the buff.
        ASSERT_TRUE(buff) << name;
        const auto& made = *buff;
        // Through the reference typeid gives the class of the object itself. The match is exact: a
        // class derived from the expected one fails too.
        EXPECT_EQ(std::type_index(typeid(made)), c.cls) << name;
        EXPECT_NEAR(c.reading(w), c.after, 1e-9) << name << " after";
    }
    // A set counts a repeated type once, so a new member of BuffType fails here until it gets a
    // case of its own.
    EXPECT_EQ(covered.size(), td::EnumTraits<BuffType>::members.size());
}

}  // namespace

// Outside the unnamed namespace, so other files can call it. Ids are unique only while each type
// has a single case, as the id is the base plus the type's number.
std::vector<BuffRow> TypeRows() {
    std::vector<BuffRow> rows;
    for (const TypeCase& c : Cases()) {
        rows.push_back({kTypeRowBase + td::toInt(c.type), td::toInt(c.type), c.value,
                        c.customData});
    }
    return rows;
}

}  // namespace bufftest

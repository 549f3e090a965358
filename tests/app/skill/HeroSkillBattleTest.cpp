// Every class of the hero map skills, summons, charms, reanimation, the volley and the change of
// form casts in a battle on the lane: the hero's skills from the magic state as the skill button
// starts it, the unit skills chosen by their casters' own states.
#include "app/actor/GHBoss1.h"
#include "app/actor/VampireBoss.h"
#include "app/actor/skill/BlastWill.h"
#include "app/actor/skill/DamageTransfer.h"
#include "app/actor/skill/HitBackShort.h"

#include "HeroSkillFixture.h"

#include <functional>
#include <type_traits>

namespace skilltest {

// Plays skills out in short battles on the plain map and judges each by what it leaves behind:
// effects made, buffs held, actors alive on a side. Both tests walk a table whose entries prepare
// a skill and check its result. The hero's skill is started by id at a set target point, while a
// unit is only given its skill and left to its own states. The map must be set before actors are
// spawned, and the caster must exist before `prefer` files a skill with it.
class HeroSkillBattleTest : public HeroSkillTest {
protected:
    void SetUp() override {
        HeroSkillTest::SetUp();
        setMap(kPlainMission);
    }

    /// The skill of the record's class (or of `T`), filed with priority 1: the caster's first
    /// choice. Its cool-down is 30 s.
    template <class T = void>
    std::shared_ptr<SkillBase> prefer(Actor& caster, SkillInfo info) {
        // The fixture's records have a cool-down of 0, which leaves no range below it for a used
        // skill's time. With 30, a cast is still cooling down when the tests look 2 or 5 s later.
        info.cd = 30;
        std::shared_ptr<SkillBase> skill;
        // Without `T` the skill table picks the class from the record's id and type. With `T` the
        // class is built directly and the table is not asked, so the id need not be listed there.
        if constexpr (std::is_void_v<T>) {
            SkillTable table =
                info.type == td::SkillType::Soldier ? SkillTable::Soldier : SkillTable::Hero;
            skill = MakeSkillOfClass(table, &caster, info.id, info);
        } else {
            skill = std::make_shared<T>(&caster, info.id, info);
        }
        caster.GetSkillManager()->AddSkillObject(skill, 1);
        return skill;
    }
    int count(bool enemy, td::ActorType type) const {
        int n = 0;
        // The dead are skipped because a fallen unit may still be registered. In the Summon case
        // the expected 2 are the caster and the one monster it calls.
        for (const auto& [tag, actor] :
             enemy ? registry()->GetEnemyVec() : registry()->GetSelfVec()) {
            n += actor->GetType() == type && !actor->IsDead();
        }
        return n;
    }
    std::shared_ptr<Actor> still(std::shared_ptr<Actor> unit) {
        // Only attacking is switched off. The unit stays a valid target but cannot disturb the
        // result with blows of its own.
        unit->SetCanAttack(false);
        return unit;
    }
    std::shared_ptr<Actor> corpse(engine::Vec2 point, bool enemy) {
        auto unit = still(enemy ? spawnMonster(5001, point) : spawnUnit(point, {}));
        // The body is spawned alive and then loses its whole maximum through `ChangeHp`, so it
        // dies by the usual path for damage, with no actor named as the cause.
        unit->ChangeHp(-unit->GetMaxHp(), false, nullptr);
        return unit;
    }
};

TEST_F(HeroSkillBattleTest, HeroSkillsCastFromTheMagicState) {
    struct Case {
        int id;
        td::SkillType type;
        // Fills in the fields of the record this one skill needs. It runs before the skill is
        // built, since the skill is made from the finished record.
        std::function<void(SkillInfo&)> data;
        std::function<bool()> done;
    };
    // Declared outside the loop because the checks below capture them by reference. The table is
    // built while they are still empty, and each check then sees the actors of its own round.
    std::shared_ptr<Actor> dummy, fallen;
    std::shared_ptr<Hero> hero;
    const Case cases[] = {
        {4001, td::SkillType::RandomMagic, [](SkillInfo& i) { i.atk_effect = 303; },
         [&] { return madeOf(303) == 1; }},
        {2055, td::SkillType::RandomMagic, [](SkillInfo& i) { i.atk_effect = 301; },
         [&] { return madeOf(301) == 15; }},
        {4010, td::SkillType::FixedMagic, [](SkillInfo& i) { i.atk_effect = 83; },
         [&] { return madeOf(83) == 1; }},
        {4012, td::SkillType::RandomMagic, [](SkillInfo& i) { i.atk_effect = 304; },
         [&] { return madeOf(304) == 1; }},
        {4014, td::SkillType::FixedMagic, [](SkillInfo& i) { i.atk_effect = 305; },
         [&] { return madeOf(305) == 1; }},
        {4016, td::SkillType::FixedMagic, [](SkillInfo& i) { i.buff_id = groups("1"); },
         [&] { return held(hero.get()) == std::vector<int>{kAtkBuff}; }},
        {2077, td::SkillType::FixedMagic, [](SkillInfo& i) { i.custom_data = "20"; },
         [&] { return count(false, td::ActorType::SummonUnit) == 1; }},
        {2078, td::SkillType::FixedMagic, [](SkillInfo&) {},
         [&] { return count(false, td::ActorType::FangYuTa) == 1; }},
        {2079, td::SkillType::FixedMagic, [](SkillInfo& i) { i.custom_data = "5001#5001"; },
         [&] { return count(false, td::ActorType::SummonUnit) == 2; }},
        {2089, td::SkillType::RandomMagic,
         [](SkillInfo& i) { i.buff_id = groups(std::to_string(kCharmBuff)); },
         [&] { return dummy->IsCharmed(); }},
        {4022, td::SkillType::FixedMagic, [](SkillInfo&) {},
         [&] { return count(false, td::ActorType::Door) == 1; }},
        {4025, td::SkillType::RandomMagic, [](SkillInfo&) {},
         [&] { return madeOf(HitBackShort::kSparkEffect) == 1; }},
        {4026, td::SkillType::FixedMagic, [](SkillInfo&) {},
         [&] { return !fallen->IsDead() && fallen->GetRealGroupType() == td::GroupType::Self; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        setMap(kPlainMission);
        hero = spawnHero(tileCentre(10, 3));
        dummy = spawnDummy(tileCentre(14, 3));
        // An enemy body, so the last case has to show both that it lives again and that it has
        // changed to the hero's side.
        fallen = corpse(tileCentre(11, 4), true);
        SkillInfo info = record(c.id, c.type);
        c.data(info);
        auto skill = prefer(*hero, info);
        // The target point is the dummy's own tile, set before the skill starts so that the cast
        // already has its aim.
        battle()->SetSkillTarget(tileCentre(14, 3));
        hero->SetCurSkill(c.id, true);
        tick(2);
        // Shows that the skill really went through a cast, while the case's own check shows that
        // the cast had its effect.
        EXPECT_LT(skill->GetCDTime(), skill->GetCD());
        EXPECT_TRUE(c.done());
    }
}

TEST_F(HeroSkillBattleTest, UnitSkillsAreChosenAndCastByTheirCastersStates) {
    struct Case {
        const char* name;
        int monster;
        // Builds the skill for the spawned caster and also puts the caster into any condition the
        // case starts from, such as lost hit points or a boss state.
        std::function<std::shared_ptr<SkillBase>(Actor&)> give;
        std::function<bool()> done;
    };
    std::shared_ptr<Actor> victim, fallen, caster;
    const Case cases[] = {
        {"Summon", 5001,
         [&](Actor& a) {
             SkillInfo i = unitRecord(3047);
             i.custom_data = "5001";
             return prefer(a, i);
         },
         [&] { return count(true, td::ActorType::Monster) == 2; }},
        {"Charm", 5001,
         [&](Actor& a) {
             SkillInfo i = unitRecord(3051);
             i.buff_id = groups(std::to_string(kCharmBuff));
             return prefer(a, i);
         },
         [&] { return victim->IsCharmed(); }},
        {"DarkInvade", 5001, [&](Actor& a) { return prefer(a, unitRecord(3043)); },
         [&] { return !fallen->IsDead() && fallen->GetRealGroupType() == td::GroupType::Enemy; }},
        {"ZombieReborn", 5001, [&](Actor& a) { return prefer(a, unitRecord(3103)); },
         [&] { return !fallen->IsDead(); }},
        {"HitBackShort", 5001,
         [&](Actor& a) {
             // The caster starts at 70 % of its hit points; the other cases leave it unhurt.
             static_cast<Actor&>(a).SetCurHp(a.GetMaxHp() * 0.7);
             return prefer(a, unitRecord(3106));
         },
         [&] { return madeOf(HitBackShort::kSparkEffect) == 1; }},
        {"HellDoor", 9005,
         [&](Actor& a) {
             // The cast is unchecked, so monster 9005 must be a `VampireBoss`. Its state is set
             // before the skill is filed.
             static_cast<VampireBoss&>(a).SetBossState(int(VampireBoss::BossState::Normal1));
             return prefer(a, unitRecord(3113));
         },
         [&] { return count(true, td::ActorType::Door) == 1; }},
        {"Transform", 9010,
         [&](Actor& a) {
             auto skill = prefer(a, unitRecord(3121));
             // A time of 1000 is far past the cool-down of 30, so the skill is ready at once. The
             // later check below 30 can then hold only if the time was started again.
             skill->SetCDTime(1000);
             return skill;
         },
         [&] {
             return static_cast<GHBoss1&>(*caster).GetBossState() == GHBoss1::BossState::Archor;
         }},
        {"DamageTransfer", 5001,
         [&](Actor& a) {
             SkillInfo i = unitRecord(9301);
             // The same buff is what the caster must hold at the end, and it must hold no other.
             i.get_buff_id = {kAtkBuff};
             return prefer<DamageTransfer>(a, i);
         },
         [&] { return held(caster.get()) == std::vector<int>{kAtkBuff}; }},
        {"BlastWill", 5001,
         [&](Actor& a) {
             SkillInfo i = unitRecord(9302);
             i.atk_effect = 22;
             return prefer<BlastWill>(a, i);
         },
         [&] { return madeOf(22) == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kPlainMission);
        // Drops the effects recorded in earlier rounds, so that a count of 1 speaks of this caster
        // alone.
        seen.clear();
        caster = spawnMonster(c.monster, tileCentre(10, 3));
        victim = still(spawnUnit(tileCentre(11, 3)));
        fallen = corpse(tileCentre(10, 4), false);  // of the caster's opponents
        auto skill = c.give(*caster);
        // No skill is started by hand here: within these 5 s the caster has to choose its skill
        // and cast it.
        tick(5);
        EXPECT_LT(skill->GetCDTime(), skill->GetCD());
        EXPECT_TRUE(c.done());
    }
}

}  // namespace skilltest

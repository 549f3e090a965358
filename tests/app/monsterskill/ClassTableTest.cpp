// What is tested: the skill manager builds each class of these families for its ids, and the
// units cast them on their own in a fixture battle.
#include "MonsterSkillFixture.h"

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

#include <typeindex>

namespace monsterskilltest {

// Ids that share a class differ in their table rows alone: 3027 and 3115 are both Charge with
// damage ratios 100 and 150, 3036 and 3037 both LifeDrawing with 100 and 60.
TEST_F(MonsterSkillTest, TheManagerBuildsTheClassOfEachId) {
    const std::pair<int, std::type_index> cases[] = {
        {3027, typeid(Charge)},       {3115, typeid(Charge)},
        {3046, typeid(BlinkStrike)},  {3108, typeid(CrossChop)},
        {3110, typeid(EvilSweep)},    {3111, typeid(FuryCharge)},
        {3112, typeid(ForceSource)},  {3039, typeid(BloodFog)},
        {3045, typeid(FireworkShot)}, {3107, typeid(CastBomb)},
        {3117, typeid(PoisonRain)},   {3102, typeid(BandageTwine)},
        {3105, typeid(BlockLong)},    {3036, typeid(LifeDrawing)},
        {3037, typeid(LifeDrawing)},  {3119, typeid(LifeDrawingSuper)},
    };
    setMap(kYard);
    auto unit = spawnUnit(tileCentre(10, 6), {}, true);
    for (const auto& [id, type] : cases) {
        std::shared_ptr<SkillBase> skill = unit->GetSkillManager()->CreateSkill(id);
        ASSERT_TRUE(skill) << id;
        const SkillBase& made = *skill;
        // typeid on the dereferenced object yields its dynamic type, so the match is exact; a
        // class derived from the expected one would fail here, though a dynamic_cast would accept
        // it.
        EXPECT_EQ(std::type_index(typeid(made)), type) << id;
    }
}

// The caster is not held, so it has to find the enemy, trigger and cast without help. Two rows
// depend on their skill: 3046 gets an archer because a blink ignores swordsmen, and 3105 starts at
// 450 HP because a block needs a passed threshold.
TEST_F(MonsterSkillTest, UnitsCastTheseSkillsOnTheirOwn) {
    struct Case {
        int skill;
        td::CareerType enemy;
        double hp;  ///< the caster's HP
    };
    const Case cases[] = {
        {3027, td::CareerType::Saber, 1000},  {3046, td::CareerType::Archer, 1000},
        {3108, td::CareerType::Saber, 1000},  {3039, td::CareerType::Saber, 1000},
        {3045, td::CareerType::Saber, 1000},  {3107, td::CareerType::Saber, 1000},
        {3117, td::CareerType::Saber, 1000},  {3102, td::CareerType::Saber, 1000},
        {3105, td::CareerType::Saber, 450},   {3036, td::CareerType::Saber, 1000},
        {3119, td::CareerType::Saber, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        setMap(kYard);
        auto caster = spawnUnit(tileCentre(10, 6), {c.skill}, true);
        caster->SetCurHp(c.hp);
        auto enemy = spawnUnit(tileCentre(12, 6), {}, false, c.enemy);
        hold(*enemy);
        SkillBase* skill = caster->GetSkillManager()->GetSkill(c.skill);
        const double lastHp = c.skill == 3105 ? 1 : 0;
        // A binding starts its cool-down only when it ends, about 2 s after the cast, so a much
        // shorter wait would miss 3102.
        tick(3);
        if (auto* block = dynamic_cast<BlockLong*>(skill)) {
            // A block leaves its cool-down untouched, so its cast shows in other ways: it is still
            // running, or it has ended and replaced the initial ratio of 1.
            EXPECT_TRUE(block->IsExecuting() || block->GetLastHp() != lastHp);
        } else {
            EXPECT_FALSE(skill->IsCDOver());  // cast: its cool-down runs
        }
    }
}

}  // namespace monsterskilltest

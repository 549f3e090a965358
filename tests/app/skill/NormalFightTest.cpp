// A fight in which every class of normal attack takes part: each attacker and its own enemy
// stand apart from the other pairs on an open map, the enemies strike back, and the towers
// of the own side shoot at theirs.
#include "SkillFixture.h"

#include "app/actor/FangYuTa.h"
#include "app/actor/skill/normal/ChainNormal.h"
#include "app/effect/EffectBase.h"

namespace skilltest {

TEST_F(SkillTest, EveryNormalAttackClassFights) {
    setMap(1101);  // open ground, 3000 x 2000
    struct Pair {
        const char* name;
        std::vector<int> skills;
        bool ranged;
        std::shared_ptr<ActorBase> attacker = nullptr;
        std::shared_ptr<Actor> enemy = nullptr;
    };
    std::vector<Pair> pairs = {
        {"melee", {kMelee}, false},          {"shot", {kRanged}, true},
        {"combo", {kNoCombo}, false},        {"mummy", {kMummy}, false},
        {"sniper", {kSnipe}, true},          {"gun", {kGun}, true},
        {"fire", {kSeniorFire}, true},       {"ice", {kSeniorIce}, true},
        {"bounce", {kBounce}, true},         {"chain", {kMelee}, false},
        {"bolt tower", {}, false},           {"shell tower", {}, true},
    };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        engine::Vec2 at(300 + 600 * float(i % 4), 400 + 600 * float(i / 4));
        Pair& pair = pairs[i];
        if (pair.skills.empty()) {
            pair.attacker = spawnTower(pair.ranged ? kShellTower : kBoltTower, at);
        } else {
            pair.attacker = spawnUnit(at, pair.skills);
        }
        ASSERT_TRUE(pair.attacker) << pair.name;
        pair.enemy = spawnUnit(at + engine::Vec2(120, 0), {kMelee}, true);
    }
    ASSERT_TRUE(buffs()->AddBuff(pairs[9].attacker.get(), kCauseSkill));  // casts the chain

    tick(6);
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.name);
        int shots = 0;
        for (const auto& effect : seen) {
            if (effect->GetSelfActorTag() == pair.attacker->getTag() &&
                (effect->GetID() == kShot || effect->GetID() == 4)) {
                ++shots;
            }
        }
        if (pair.ranged) {
            EXPECT_GE(shots, 2);
        } else if (pair.skills.empty()) {
            EXPECT_GE(shots, 2);  // the bolt tower's bolts
        } else {
            EXPECT_LT(pair.enemy->GetCurHp(), 1000);
        }
        EXPECT_FALSE(pair.attacker->IsDead());
    }
    EXPECT_GE(madeOf(ChainNormal::kMarkEffect), 1);
}

}  // namespace skilltest

// Normal attacks: the dodge, the buffs set off by hits, and the variants' animations, shots,
// bounces and chains.
#include "SkillFixture.h"

#include "app/actor/skill/normal/BounceNormal.h"
#include "app/actor/skill/normal/ChainNormal.h"
#include "app/effect/EffectBase.h"
#include "app/effect/EffectManager.h"
#include "app/utils/FunctionUtils.h"

#include <algorithm>
#include <map>
#include <set>

namespace skilltest {

namespace {

// What a projectile's damage attribute does when it arrives: one attack with the effect's
// snapshot at its target, with the ratio its skill object gives now, then the hit hook. The
// ratio used.
double arrive(EffectBase* effect) {
    std::shared_ptr<SkillObject> skill = effect->GetSkill();
    // Read before `DidHit`, which may move a bouncing shot on to its next hit. Read afterwards,
    // the first arrival would report 80 where it struck with 100.
    double ratio = skill->GetSkillRatio();
    // The target is also taken first, because the hook can point the shot at another actor.
    ActorBase* target = effect->GetTargetActor();
    const std::optional<td::ActorParams>& params = effect->GetSelfActorParams();
    // Without a target the test stops here and counts as a miss, so `HurtEnemy` is not called with
    // a null target. An effect without a snapshot passes a null attacker.
    bool hit = target && td::HurtEnemy(params ? &*params : nullptr, target, ratio,
                                       skill->GetSkillFixed(), skill->IsMustHit());
    // The hook runs on a miss too, with a null target. Bounce chains need this to go on after a
    // dodge.
    skill->DidHit(hit ? target : nullptr, effect);
    return ratio;
}

}  // namespace

// Drives single steps of an attack by hand, calling `Hit`, `Shoot`, `Execute` or `DidHit` on the
// owner's skill, so that a test sees one blow or shot apart from a whole fight. The helpers read
// the results back from the effect manager and from the recorded words.
class NormalSkillTest : public SkillTest {
protected:
    void SetUp() override {
        SkillTest::SetUp();
        setMap(1001);
    }

    /// The owner's skill of `id` (from its own skill list).
    static SkillBase* skillOf(const std::shared_ptr<Actor>& unit, int id) {
        // The pointer is borrowed from the unit's skill manager, so it must not be used after the
        // unit is gone.
        return unit->GetSkillManager()->GetSkill(id);
    }
    /// The ids of the effects the actor made, in order, among `ids`.
    std::vector<int> shotsOf(const ActorBase& owner, std::set<int> ids) const {
        std::vector<int> made;
        // This reads the manager's present list, so ask before ticking the battle, while the shots
        // are still there.
        for (const auto& effect : EffectManager::GetInstance()->GetEffects()) {
            if (effect->GetSelfActorTag() == owner.getTag() && ids.count(effect->GetID())) {
                made.push_back(effect->GetID());
            }
        }
        return made;
    }
    int wordsOf(const std::string& word, const ActorBase& actor) const {
        // An entry is the word, a space and the actor's tag, as in "miss 7" for tag 7. The whole
        // text must match, so another actor's words are not counted.
        return int(std::count(words.begin(), words.end(),
                              word + " " + std::to_string(actor.getTag())));
    }
};

TEST_F(NormalSkillTest, NormalAttackCanBeDodgedWhereASkillCannot) {
    struct Case {
        int skill;
        int minMisses, maxMisses;  // of 200 hits at a 70 % hit chance
    };
    // A 30 % dodge over 200 hits gives 60 misses on average with a spread of about 6.5, so 40 to
    // 80 leaves three spreads on either side. For the second skill even one miss fails the test.
    const Case cases[] = {{kMelee, 40, 80}, {kTenSeconds, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        auto owner = spawnOwner(tileCentre(5, 3), {c.skill});
        auto target = spawnDummy(tileCentre(6, 3), 30);
        owner->SetEnemy(target.get());
        for (int i = 0; i < 200; ++i) {
            skillOf(owner, c.skill)->Hit();
            // A melee blow takes 100 of the 1000 hit points, so without this the target would be
            // dead after ten hits and the rest would prove nothing.
            target->SetCurHp(1000);
        }
        EXPECT_GE(wordsOf("miss", *target), c.minMisses);
        EXPECT_LE(wordsOf("miss", *target), c.maxMisses);
    }
}

TEST_F(NormalSkillTest, HitsGiveTheOwnersAttackBuffsToLiveBuffableTargetsOnly) {
    auto owner = spawnOwner(tileCentre(5, 3));
    ASSERT_TRUE(buffs()->AddBuff(owner.get(), kCauseBuff));
    auto target = spawnDummy(tileCentre(6, 3));
    owner->SetEnemy(target.get());
    skillOf(owner, kMelee)->Hit();
    EXPECT_EQ(held(target.get()), std::vector<int>{kAtkBuff});
    EXPECT_EQ(audio->played.size(), 1u);  // the attack sound on every blow

    auto dead = spawnDummy(tileCentre(7, 3));
    dead->SetCurHp(0);
    // `DidHit` is called directly, without a blow, so only the handing on of buffs is tested. The
    // target has 0 hit points and must get none.
    skillOf(owner, kMelee)->DidHit(dead.get());
    EXPECT_TRUE(held(dead.get()).empty());
}

TEST_F(NormalSkillTest, BuffChecksRunOnEveryHitAndOnEverySixthForGuns) {
    struct Case {
        int skill;
        std::vector<int> checkedHits;  // of the first twelve
    };
    const Case cases[] = {{kMelee, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {kGun, {6, 12}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        auto owner = spawnOwner(tileCentre(5, 3), {c.skill});
        ASSERT_TRUE(buffs()->AddBuff(owner.get(), kCauseBuff));
        auto target = spawnDummy(tileCentre(6, 3));
        // Each check gives the target a new buff 1 (the one before ends).
        auto given = [&]() -> BuffBase* {
            // `begin()` needs at least one entry, so callers must first make sure that the target
            // has buffs.
            for (const auto& buff : buffs()->GetBuffByTag(target->getTag()).begin()->second) {
                if (!buff->IsRemove()) {
                    return buff.get();
                }
            }
            return nullptr;
        };
        std::vector<int> checked;
        BuffBase* last = nullptr;
        for (int hit = 1; hit <= 12; ++hit) {
            skillOf(owner, c.skill)->DidHit(target.get());
            // The emptiness test comes first because `given` may not run without it. A check is
            // recognised by a new buff object on the target: if hit 7 leaves the buff of hit 6 in
            // place, 7 is not recorded.
            if (!buffs()->GetBuffByTag(target->getTag()).empty() && given() != last) {
                last = given();
                checked.push_back(hit);
            }
        }
        EXPECT_EQ(checked, c.checkedHits);
    }
}

TEST_F(NormalSkillTest, FastHitPlaysItsComboByItsOdds) {
    struct Case {
        int skill;
        std::set<std::string> animations;
        bool ownerBuff;
        bool nameShown;
    };
    const Case cases[] = {{kCombo, {"combo"}, true, true},
                          {kNoCombo, {"attack", "attack2"}, false, false},
                          {kPlainCombo, {"combo"}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        auto owner = spawnOwner(tileCentre(5, 3), {c.skill});
        std::set<std::string> played;
        for (int i = 0; i < 40; ++i) {
            skillOf(owner, c.skill)->Execute();
            played.insert(owner->GetPlayingName());
        }
        // The sets must be equal, so over the 40 runs each listed animation has to turn up and no
        // other may.
        EXPECT_EQ(played, c.animations);
        EXPECT_EQ(held(owner.get()) == std::vector<int>{kAtkBuff}, c.ownerBuff);
        // The skill's name must appear on each of the 40 runs. Where it is not expected, this only
        // demands a count other than 40.
        EXPECT_EQ(wordsOf(Record(c.skill).name, *owner) == 40, c.nameShown);
    }
}

TEST_F(NormalSkillTest, MummyPlaysItsSecondAnimationOneTimeInFive) {
    auto owner = spawnOwner(tileCentre(5, 3), {kMummy});
    std::map<std::string, int> played;
    for (int i = 0; i < 300; ++i) {
        skillOf(owner, kMummy)->Execute();
        ++played[owner->GetPlayingName()];
    }
    // One in five of 300 is 60, with a spread of about 7. The bounds of 35 and 90 lie more than
    // three spreads away, so chance hardly ever breaks them.
    EXPECT_GE(played["skill"], 35);
    EXPECT_LE(played["skill"], 90);
    // The two counts must make up all 300 runs, which rules out a third animation.
    EXPECT_EQ(played["attack"] + played["skill"], 300);
}

TEST_F(NormalSkillTest, GunAndSniperAimTheirShotAtTheEnemy) {
    struct Case {
        engine::Vec2 enemy;
        const char* animation;
    };
    // The owner stands at (200, 100); the enemy's hit bone is 50 above its feet.
    const Case cases[] = {{{300, 83}, "fire_03"}, {{220, 210}, "fire_01"},
                          {{220, 0}, "fire_05"}, {{600, 100}, "fire_03"}};
    for (int skill : {kGun, kSnipe}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << skill << " " << c.animation);
            auto owner = spawnOwner({200, 100}, {skill});
            auto enemy = spawnDummy(c.enemy);
            owner->SetEnemy(enemy.get());
            skillOf(owner, skill)->Execute();
            EXPECT_EQ(owner->GetPlayingName(), c.animation);
            // Both actors are taken away and the battle runs on briefly, so that the next case's
            // pair does not share the spot with this one.
            owner->SetRemove(true);
            enemy->SetRemove(true);
            tick(0.5f);
        }
    }
}

TEST_F(NormalSkillTest, GunPutsSixBulletsOnTheMapOnItsTimetable) {
    auto owner = spawnOwner(tileCentre(3, 3), {kGun});
    auto enemy = spawnDummy(tileCentre(8, 3));
    owner->SetEnemy(enemy.get());
    SkillBase* gun = skillOf(owner, kGun);
    gun->Shoot();
    std::vector<EffectBase*> bullets = effectsOf(kShot);
    // All six bullets exist as soon as the gun shoots; what is spread over time is their entry on
    // the map, seen by their getting a parent.
    ASSERT_EQ(bullets.size(), 6u);
    std::vector<float> entered(6, -1);
    for (float t = 0; t < 1; t += GameDataManager::kFixedFrameTime) {
        for (int k = 0; k < 6; ++k) {
            // A bullet that has entered is not looked at again, because the sign test comes first.
            // Its pointer is therefore not needed once the bullet is in flight.
            if (entered[k] < 0 && bullets[k]->getParent()) {
                entered[k] = t;
            }
        }
        tick(GameDataManager::kFixedFrameTime);
    }
    // The gaps grow by 0.05 s each time: 0.05, 0.10, 0.15, 0.20 and 0.25, which add up to 0.75 for
    // the last bullet. The loop of one second covers them all.
    const float expected[] = {0, 0.05f, 0.15f, 0.30f, 0.50f, 0.75f};
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(entered[k], expected[k], 0.02) << k;
    }
    EXPECT_TRUE(audio->played.empty());  // no attack sound on the gun's shot

    // One muzzle flash, kept on the unit while it is there, removed when the skill exits.
    gun->Shoot();
    // The gun has shot twice by now, yet there is one flash and not two.
    ASSERT_EQ(effectsOf(23).size(), 1u);
    EffectBase* flash = effectsOf(23).front();
    gun->OnExit();
    EXPECT_TRUE(flash->IsRemove());
}

TEST_F(NormalSkillTest, GunPlaysItsAttackSoundAtMostOnceASecond) {
    auto owner = spawnOwner(tileCentre(3, 3), {kGun});
    SkillBase* gun = skillOf(owner, kGun);
    gun->Execute();
    tick(0.5f);
    gun->Execute();
    EXPECT_EQ(audio->played.size(), 1u);
    // The third call comes 1.1 s after the first sound, past the one-second limit. The second came
    // after 0.5 s and stayed silent.
    tick(0.6f);
    gun->Execute();
    EXPECT_EQ(audio->played.size(), 2u);
}

TEST_F(NormalSkillTest, SeniorMagesShootTheirSpecialShotEveryThirdTime) {
    struct Case {
        int skill;
        std::vector<int> shots;
    };
    // The plain shot is 21. The senior skills put their own shot, 68 or 67, in third and sixth
    // place, and the other two skills keep to the plain one.
    const Case cases[] = {{kSeniorFire, {21, 21, 68, 21, 21, 68}},
                          {kSeniorIce, {21, 21, 67, 21, 21, 67}},
                          {kFire, {21, 21, 21, 21, 21, 21}},
                          {kIce, {21, 21, 21, 21, 21, 21}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        auto owner = spawnOwner(tileCentre(3, 3), {c.skill});
        auto enemy = spawnDummy(tileCentre(8, 3));
        owner->SetEnemy(enemy.get());
        for (int i = 0; i < 6; ++i) {
            skillOf(owner, c.skill)->Shoot();
        }
        EXPECT_EQ(shotsOf(*owner, {21, 67, 68}), c.shots);
        int specials = int(std::count_if(c.shots.begin(), c.shots.end(),
                                         [](int id) { return id != 21; }));
        // The skill's name is shown with the special shots only: twice for the senior skills, not
        // at all for the others.
        EXPECT_EQ(wordsOf(Record(c.skill).name, *owner), specials);
    }
}

TEST_F(NormalSkillTest, FireBoltPushesMovableTargetsBack) {
    auto owner = spawnOwner({200, 128}, {kSeniorFire});
    SkillBase* fire = skillOf(owner, kSeniorFire);
    auto bolt = EffectManager::GetInstance()->CreateEffect(68);
    auto shot = EffectManager::GetInstance()->CreateEffect(kShot);
    auto pushed = spawnDummy({300, 128});
    auto kept = spawnDummy({300, 160});
    // The gate comes straight from the registry, so the test has to place it and add it to the map
    // itself.
    auto gate = registry()->CreateActor(td::ActorType::Door, 0, true);
    gate->setPosition({300, 96});
    addToMap(gate);
    // The effect passed with the hit decides whether there is a push: the same skill moves a
    // target with the bolt and leaves it standing with the plain shot. The gate is hit by the bolt
    // but cannot be moved.
    fire->DidHit(pushed.get(), bolt.get());
    fire->DidHit(kept.get(), shot.get());
    fire->DidHit(gate.get(), bolt.get());
    tick(0.5f);
    // The push carries the target 100 further from the owner, from 300 to 400. It takes time,
    // hence the tick before.
    EXPECT_NEAR(pushed->getPositionX(), 400, 0.5);
    EXPECT_EQ(kept->getPosition(), engine::Vec2(300, 160));
    EXPECT_EQ(gate->getPosition(), engine::Vec2(300, 96));
}

TEST_F(NormalSkillTest, BounceHitsWeakerFromTargetToTarget) {
    auto owner = spawnOwner({250, 128}, {kBounce});
    auto first = spawnDummy({300, 128});
    auto second = spawnDummy({450, 128});  // 150 from the first
    auto third = spawnDummy({600, 128});   // 300 from the first, 150 from the second
    owner->SetEnemy(first.get());
    auto* bounce = static_cast<BounceNormal*>(skillOf(owner, kBounce));
    bounce->Shoot();
    ASSERT_EQ(effectsOf(kShot).size(), 1u);
    EffectBase* shot = effectsOf(kShot).front();

    EXPECT_EQ(arrive(shot), 100);
    // The second dummy is 150 from the first and the third is 300 away, so the shot goes to the
    // second.
    EXPECT_EQ(shot->GetTargetActor(), second.get());
    EXPECT_EQ(arrive(shot), 80);
    EXPECT_FALSE(shot->IsRemove());
    ActorBase* last = shot->GetTargetActor();
    // From the second dummy both others are 150 away, so either may be chosen.
    EXPECT_TRUE(last == first.get() || last == third.get());
    EXPECT_EQ(arrive(shot), 60);
    EXPECT_TRUE(shot->IsRemove());  // three hits at most
    // The last target is not fixed, so the loss is summed over all three: 100 + 80 + 60 = 240.
    EXPECT_EQ(first->GetCurHp() + second->GetCurHp() + third->GetCurHp(), 3000 - 240);
    EXPECT_EQ(bounce->GetSkillRatio(), 100);  // the chain's ratio is its own

    // Alone in range of its target, the shot stops after one hit.
    third->SetRemove(true);
    second->SetRemove(true);
    tick(0.5f);
    bounce->Shoot();
    // Earlier shots may still be listed, so the newest is taken from the end.
    EffectBase* alone = effectsOf(kShot).back();
    arrive(alone);
    EXPECT_TRUE(alone->IsRemove());
}

TEST_F(NormalSkillTest, OverlappingBounceChainsKeepTheirOwnCounts) {
    auto owner = spawnOwner({250, 128}, {kBounce});
    auto first = spawnDummy({300, 128}, 100);  // dodges every normal attack
    auto second = spawnDummy({450, 128});
    owner->SetEnemy(first.get());
    SkillBase* bounce = skillOf(owner, kBounce);
    bounce->Shoot();
    bounce->Shoot();
    std::vector<EffectBase*> shots = effectsOf(kShot);
    ASSERT_EQ(shots.size(), 2u);
    std::vector<double> ratios;
    for (int round = 0; round < 3; ++round) {
        for (EffectBase* shot : shots) {
            // A finished shot must not arrive again, or it would add a fourth hit to its chain.
            if (!shot->IsRemove()) {
                ratios.push_back(arrive(shot));
            }
        }
    }
    // A miss bounces too; between two actors each shot goes back and forth.
    EXPECT_EQ(ratios, (std::vector<double>{100, 100, 80, 80, 60, 60}));
    EXPECT_TRUE(shots[0]->IsRemove() && shots[1]->IsRemove());
}

TEST_F(NormalSkillTest, BounceRatioFallsByAFifthAndNeverBelowNone) {
    auto owner = spawnOwner({250, 128}, {kBounce});
    auto* bounce = static_cast<BounceNormal*>(skillOf(owner, kBounce));
    EXPECT_EQ(bounce->GetMaxTime(), 3);
    // Each hit loses 20 points of the first ratio, not a fifth of the one before: the third gives
    // 60, not 64. Hit 6 reaches 0, and hit 7 stays there instead of falling to -20. The formula is
    // tried beyond the three hits a shot really makes.
    const std::pair<int, double> cases[] = {{1, 100}, {2, 80}, {3, 60}, {5, 20}, {6, 0},
                                            {7, 0},   {9, 0}};
    for (const auto& [hit, ratio] : cases) {
        EXPECT_NEAR(bounce->RatioOfHit(hit), ratio, 1e-9) << hit;
    }
}

TEST_F(NormalSkillTest, ChainStrikesUpToThreeAtFallingRatiosAndFixedDamage) {
    auto owner = spawnOwner({200, 128}, {kChain});
    auto first = spawnDummy({300, 128});
    auto second = spawnDummy({450, 128});
    auto third = spawnDummy({600, 128});
    auto far = spawnDummy({800, 128});
    owner->SetEnemy(first.get());
    skillOf(owner, kChain)->Execute();
    // The first strike lands at once within `Execute`; the later ones need time, one for each 0.2
    // s ticked here.
    EXPECT_EQ(first->GetCurHp(), 890);  // 100 % of 100, plus 10
    EXPECT_EQ(second->GetCurHp(), 1000);
    tick(0.2f);
    // The ratio covers the fixed part as well: 80 % of 110 is 88, which leaves 912. At 60 % the
    // third loses 66 and keeps 934.
    EXPECT_EQ(second->GetCurHp(), 912);  // 80 % of both
    EXPECT_EQ(third->GetCurHp(), 1000);
    tick(0.2f);
    EXPECT_EQ(third->GetCurHp(), 934);  // 60 % of both
    EXPECT_EQ(far->GetCurHp(), 1000);
    // Three strikes need two links between them, while each struck target gets a mark of its own.
    EXPECT_EQ(madeOf(ChainNormal::kLinkEffect), 2);
    EXPECT_EQ(madeOf(ChainNormal::kMarkEffect), 3);
}

TEST_F(NormalSkillTest, ChainStrikesALoneEnemyOnlyAndSkipsADeadOne) {
    auto owner = spawnOwner({200, 128}, {kChain});
    auto lone = spawnDummy({300, 128});
    auto away = spawnDummy({700, 128});
    owner->SetEnemy(lone.get());
    skillOf(owner, kChain)->Execute();
    tick(0.5f);
    // The other dummy is 400 away, out of the chain's reach. The lone enemy is struck once, and
    // the chain does not come back to it.
    EXPECT_EQ(lone->GetCurHp(), 890);
    EXPECT_EQ(away->GetCurHp(), 1000);

    // A dead enemy is not struck: the chain starts from the owner.
    lone->SetCurHp(0);
    auto near = spawnDummy({350, 200});
    // The chain has just been cast, so its cool-down time is set far ahead to make it ready again.
    skillOf(owner, kChain)->SetCDTime(1000);
    skillOf(owner, kChain)->Execute();
    tick(0.5f);
    EXPECT_EQ(lone->GetCurHp(), 0);
    // The dead enemy still uses up the first slot, so the new target loses 88 and not 110.
    EXPECT_EQ(near->GetCurHp(), 912);  // the second slot: 80 %
}

TEST_F(NormalSkillTest, ChainCastByAHitNeverCastsItselfAgain) {
    auto owner = spawnOwner({200, 128}, {kMelee});
    ASSERT_TRUE(buffs()->AddBuff(owner.get(), kCauseSkill));  // every hit casts the chain
    auto enemy = spawnDummy({240, 128});
    owner->SetEnemy(enemy.get());
    skillOf(owner, kMelee)->Hit();
    // A full second is time enough for further chains to show, if the chain's own strike could set
    // one off.
    tick(1);
    EXPECT_EQ(enemy->GetCurHp(), 1000 - 100 - 110);  // the blow, then one chain strike
    EXPECT_EQ(madeOf(ChainNormal::kMarkEffect), 1);
}

}  // namespace skilltest

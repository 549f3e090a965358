// Summons: the monster beside its caster, the hero's shadow, sprites and tower, and the gate
// that sends the skill's attack every 5 s until it falls.
#include "app/actor/Door.h"
#include "app/actor/FangYuTa.h"
#include "app/actor/SummonUnit.h"
#include "app/actor/VampireBoss.h"
#include "app/actor/skill/HellDoor.h"
#include "app/actor/skill/Summon.h"
#include "app/actor/skill/SummonShadow.h"
#include "app/actor/skill/SummonSprite.h"
#include "app/effect/EffectBase.h"

#include "HeroSkillFixture.h"

#include <cmath>
#include <numbers>

namespace skilltest {

namespace {

// Casts summoning skills through the fixture, advances the game with tick and then looks in the
// registry, the effect tally or the skill's own gate list for what came of it. Summons arrive
// about one second after the cast, so their tests look at 1.1 s; a gate stands as soon as Execute
// returns. The fields a test depends on are put into the record before the skill is given to its
// caster, and the battle's skill target is set before the cast.
constexpr int kSummon = 3047;
constexpr int kShadow = 2077;
constexpr int kTower = 2078;
constexpr int kSprites = 2079;
constexpr int kBossGate = 3113;
constexpr int kGate = 4022;
constexpr int kBlast = 22;  // what the fixture's gates send

float distance(engine::Vec2 a, engine::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// The point is set on the battle after the map is loaded; tests that load the map again in a loop
// and aim at kPoint repeat both calls in that order.
class SummonSkillTest : public HeroSkillTest {
protected:
    void SetUp() override {
        HeroSkillTest::SetUp();
        setMap(kPlainMission);
        battle()->SetSkillTarget(kPoint);
    }

    /// The actors of `type` on a side, in tag order.
    std::vector<std::shared_ptr<ActorBase>> onSide(bool enemy, td::ActorType type) const {
        // The shared pointers keep the actors alive for as long as the caller holds the list, so
        // raw pointers taken from it stay valid.
        std::vector<std::shared_ptr<ActorBase>> found;
        for (const auto& [tag, actor] :
             enemy ? registry()->GetEnemyVec() : registry()->GetSelfVec()) {
            if (actor->GetType() == type) {
                found.push_back(actor);
            }
        }
        return found;
    }

    const engine::Vec2 kPoint = tileCentre(14, 3);
};

TEST_F(SummonSkillTest, MonsterComesOneSecondAfterTheCastBesideItsCasterOnItsSide) {
    for (bool enemy : {true, false}) {
        SCOPED_TRACE(enemy ? "enemy caster" : "own caster");
        setMap(kPlainMission);
        auto caster = spawnOwner(tileCentre(8, 3), {});
        if (enemy) {
            // The enemy caster is itself a monster of the side that is searched, so that round
            // counts 1 before and 2 after the summoning, against 0 and 1 for the own side.
            caster = spawnMonster(5003, tileCentre(8, 3));
            caster->SetCanAttack(false);
        }
        auto foe = spawnUnit(tileCentre(9, 3), {}, !enemy);
        foe->SetCanAttack(false);
        caster->SetEnemy(foe.get());
        // Enemy, path 2 and the inverted flag are given to the caster before the cast, because the
        // monster must arrive with the same three.
        caster->SetPathId(2, true);
        SkillInfo info = unitRecord(kSummon);
        info.cd = 20;
        info.custom_data = "5001";
        auto skill = give<Summon>(*caster, info);
        const int entries = madeOf(Summon::kEnterEffect);
        int ends = 0;
        EXPECT_TRUE(skill->Execute([&] { ++ends; }));
        // 0.9 s and then 0.2 s put the two checks on either side of the one-second mark; with a
        // cool-down of 20 s the second one cannot find it already over.
        tick(0.9f);
        EXPECT_TRUE(onSide(enemy, td::ActorType::Monster).size() == (enemy ? 1u : 0u));
        EXPECT_EQ(ends, 0);
        EXPECT_TRUE(skill->IsCDOver());  // the cool-down starts with the summoning
        tick(0.2f);
        auto monsters = onSide(enemy, td::ActorType::Monster);
        ASSERT_EQ(monsters.size(), enemy ? 2u : 1u);
        auto* monster = static_cast<Actor*>(monsters.back().get());
        EXPECT_EQ(monster->GetID(), 5001);
        EXPECT_NEAR(distance(monster->getPosition(), caster->getPosition()), 30, 0.01);
        EXPECT_EQ(monster->GetEnemy(), foe.get());
        EXPECT_EQ(monster->GetPathId(), 2);
        EXPECT_TRUE(monster->GetInverted());
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(skill->IsCDOver());
        EXPECT_EQ(madeOf(Summon::kEnterEffect), entries + 1);
    }
}

TEST_F(SummonSkillTest, MonsterTheTableLacksSummonsNothingAndTheCastEnds) {
    auto caster = spawnOwner(tileCentre(8, 3), {});
    SkillInfo info = unitRecord(kSummon);
    info.cd = 20;
    // No monster has this id. The cast must still run its callback and start the cool-down, just
    // as a successful one does.
    info.custom_data = "4444";
    auto skill = give<Summon>(*caster, info);
    int ends = 0;
    skill->Execute([&] { ++ends; });
    tick(1.1f);
    EXPECT_TRUE(onSide(false, td::ActorType::Monster).empty());
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(skill->IsCDOver());
}

TEST_F(SummonSkillTest, SpritesStandAThirdOfATurnApartAroundTheSkillPoint) {
    struct Case {
        std::string custom;
        std::size_t count;
        double attack, life;
    };
    // The ids are parted by #, then follow the attack ratio and the life in seconds. 0.3 gives an
    // attack of 30, hence a base of 100; a bare id falls back to half of that and 10 s.
    const Case cases[] = {{"5001#5003#5001#5003;0.3;4", 4, 30, 4}, {"5001", 1, 50, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.custom);
        setMap(kPlainMission);
        battle()->SetSkillTarget(kPoint);
        auto hero = spawnHero(tileCentre(10, 3));
        hero->SetCanAttack(false);
        SkillInfo info = heroRecord(kSprites);
        info.custom_data = c.custom;
        give(*hero, info)->Execute();
        tick(1.1f);
        auto sprites = onSide(false, td::ActorType::SummonUnit);
        ASSERT_EQ(sprites.size(), c.count);
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            SCOPED_TRACE(i);
            auto* sprite = static_cast<SummonUnit*>(sprites[i].get());
            // The places repeat after three: sprites 0 and 3 both stand at angle 0, 50 to the
            // right of the point, sprite 1 at 120 degrees, which is (-25, 43.3) from it.
            double angle = double(i % 3) * 120 * std::numbers::pi / 180;
            engine::Vec2 expected =
                kPoint + engine::Vec2(float(50 * std::cos(angle)), float(50 * std::sin(angle)));
            EXPECT_NEAR(distance(sprite->getPosition(), expected), 0, 0.01);
            EXPECT_DOUBLE_EQ(sprite->GetData().property.at(td::Property::Atk).value, c.attack);
            EXPECT_NEAR(sprite->GetLife(), c.life - 0.1, 0.05);
            EXPECT_EQ(sprite->GetSummonerTag(), hero->getTag());
            EXPECT_EQ(held(sprite), std::vector<int>{kPeaceBuff});
        }
    }
}

TEST_F(SummonSkillTest, ShadowIsADarkDoubleWithHalfTheHitPoints) {
    auto hero = spawnHero(tileCentre(10, 3), {kTenSeconds, kMelee, kRanged});
    hero->SetCanAttack(false);
    SkillInfo info = heroRecord(kShadow);
    info.custom_data = "20";
    give(*hero, info)->Execute();
    tick(1.1f);
    auto shadows = onSide(false, td::ActorType::SummonUnit);
    ASSERT_EQ(shadows.size(), 1u);
    auto* shadow = static_cast<SummonUnit*>(shadows.front().get());
    EXPECT_EQ(shadow->getPosition(), kPoint);
    EXPECT_DOUBLE_EQ(shadow->GetMaxHp(), hero->GetMaxHp() * 0.5);
    // Two fixed ids lead the list, and of the hero's three skills only kMelee is kept. The direct
    // call of the filter below shows that the two are there even when nothing is kept.
    EXPECT_EQ(shadow->GetData().skill, (td::IdList{3053, 3054, kMelee}));
    EXPECT_NEAR(shadow->GetLife(), 19.9, 0.05);
    EXPECT_EQ(shadow->GetColors().back(), (engine::Color3B{0, 0, 0}));
    EXPECT_EQ(SummonShadow::_filterSkill({kTenSeconds}), (td::IdList{3053, 3054}));
}

TEST_F(SummonSkillTest, TowerStandsAtTheSkillPointForTheHerosSide) {
    auto hero = spawnHero(tileCentre(10, 3));
    hero->SetCanAttack(false);
    give(*hero, heroRecord(kTower))->Execute();
    tick(1.1f);
    auto towers = onSide(false, td::ActorType::FangYuTa);
    ASSERT_EQ(towers.size(), 1u);
    EXPECT_EQ(towers.front()->GetID(), kShellTower);
    EXPECT_EQ(towers.front()->getPosition(), kPoint);
    // A parent shows that the tower hangs in the scene and is not merely registered.
    EXPECT_NE(towers.front()->getParent(), nullptr);
}

TEST_F(SummonSkillTest, GateSendsEveryFiveSecondsUntilItFalls) {
    struct Case {
        const char* name;
        float fallsAt;  // seconds after opening; 0: never
        int sendings;   // within 11 s
    };
    // Sendings fall at 5 s and 10 s after the opening: a standing gate reaches both within 11 s,
    // one that falls at 7 s only the first.
    const Case cases[] = {{"standing", 0, 2}, {"falls at 4.9 s", 4.9f, 0}, {"falls at 7 s", 7, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setMap(kPlainMission);
        battle()->SetSkillTarget(kPoint);
        auto hero = spawnHero(tileCentre(10, 3));
        hero->SetCanAttack(false);
        SkillInfo info = heroRecord(kGate);
        info.atk_effect = kBlast;
        auto skill = give<HellDoor>(*hero, info);
        const int before = madeOf(kBlast);
        skill->Execute();
        ASSERT_EQ(skill->GetDoors().size(), 1u);
        ActorBase* gate = skill->GetDoors().front();
        EXPECT_EQ(gate->getPosition(), kPoint);
        EXPECT_EQ(gate->GetRealGroupType(), td::GroupType::Self);
        tick(4.9f);
        EXPECT_EQ(madeOf(kBlast), before);
        if (c.fallsAt > 0) {
            tick(c.fallsAt - 4.9f);
            gate->ChangeHp(-Door::kMaxHp, false, nullptr);
            EXPECT_TRUE(skill->GetDoors().empty());
        }
        tick(11 - std::max(4.9f, c.fallsAt));
        EXPECT_EQ(madeOf(kBlast) - before, c.sendings);
    }
}

TEST_F(SummonSkillTest, EachGateOfAHeroSendsUntilItselfFalls) {
    auto hero = spawnHero(tileCentre(10, 3));
    hero->SetCanAttack(false);
    SkillInfo info = heroRecord(kGate);
    info.atk_effect = kBlast;
    auto skill = give<HellDoor>(*hero, info);
    skill->Execute();
    tick(2);
    battle()->SetSkillTarget(tileCentre(16, 5));
    skill->Execute();
    // A copy, because the skill takes a fallen gate out of its own list at once.
    std::vector<ActorBase*> gates = skill->GetDoors();
    ASSERT_EQ(gates.size(), 2u);
    gates.front()->ChangeHp(-Door::kMaxHp, false, nullptr);  // the older falls at 2 s
    // The clock reaches 9.1 s: the older gate would have sent at 5 s; the younger, opened at 2 s,
    // sends at 7 s and next at 12 s. One blast at the second target is therefore the younger's.
    tick(7.1f);  // the younger sends at 5 s after its opening
    ASSERT_EQ(madeOf(kBlast), 1);
    auto blast = std::find_if(seen.begin(), seen.end(),
                              [](const auto& effect) { return effect->GetID() == kBlast; });
    EXPECT_EQ((*blast)->getPosition(), tileCentre(16, 5));
    EXPECT_EQ(skill->GetDoors(), std::vector<ActorBase*>{gates.back()});
}

TEST_F(SummonSkillTest, VampireOpensAGateOnlyInItsFirstFightingPhaseAndOneAtATime) {
    auto boss = std::dynamic_pointer_cast<VampireBoss>(spawnMonster(9005, tileCentre(5, 2)));
    ASSERT_TRUE(boss);
    boss->SetCanAttack(false);
    auto skill = give<HellDoor>(*boss, unitRecord(kBossGate));
    using State = VampireBoss::BossState;
    // Normal1 comes last so that the boss is still in it for the checks after the loop.
    for (State phase : {State::Summon1, State::Summon2, State::Normal2, State::Normal1}) {
        boss->SetBossState(int(phase));
        EXPECT_EQ(skill->IsTriggered(), phase == State::Normal1) << int(phase);
    }
    skill->Execute();
    std::vector<ActorBase*> gates = skill->GetDoors();
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates.front()->getPosition(), boss->getPosition() + engine::Vec2(300, 150));
    EXPECT_EQ(gates.front()->GetRealGroupType(), td::GroupType::Enemy);
    // The open gate alone blocks the trigger, since the phase has not changed; its fall lifts the
    // block without a tick.
    EXPECT_FALSE(skill->IsTriggered());
    gates.front()->ChangeHp(-Door::kMaxHp, false, nullptr);
    EXPECT_TRUE(skill->IsTriggered());
}

TEST_F(SummonSkillTest, GateOutlivesItsSkillWithoutCallingIt) {
    auto hero = spawnHero(tileCentre(10, 3));
    // Made here instead of through give, so that this pointer is the only owner and the reset
    // below really destroys the skill.
    auto skill = std::make_shared<HellDoor>(hero.get(), kGate, heroRecord(kGate));
    skill->CallDoor();
    ActorBase* gate = skill->GetDoors().front();
    // Read now, because the gate may be gone after the tick and only its tag can then be looked
    // up.
    int tag = gate->getTag();
    std::weak_ptr<HellDoor> gone = skill;
    skill.reset();
    ASSERT_TRUE(gone.expired());
    gate->ChangeHp(-Door::kMaxHp, false, nullptr);
    tick(1.5f);
    EXPECT_EQ(registry()->FindActorByTag(tag), nullptr);
}

}  // namespace skilltest

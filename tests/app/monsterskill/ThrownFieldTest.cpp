// What is tested: the fog of BloodFog (its buffs on who stands in it, one fog per skill), the
// landing points of FireworkShot and CastBomb, and the drops of PoisonRain.
#include "MonsterSkillFixture.h"

#include "app/actor/Home.h"
#include "app/actor/skill/BloodFog.h"
#include "app/actor/skill/CastBomb.h"
#include "app/actor/skill/FireworkShot.h"
#include "app/actor/skill/MonsterSkillSupport.h"
#include "app/actor/skill/PoisonRain.h"
#include "app/effect/EffectBase.h"
#include "app/effect/attribute/ParabolaAttribute.h"
#include "native/CGameTileMap.h"

#include <algorithm>
#include <set>

namespace monsterskilltest {

TEST_F(MonsterSkillTest, TheFogBuffsWhoStandsInItUntilItStepsOut) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(4, 6), {3039}, true);
    auto enemy = spawnUnit(tileCentre(8, 6), {});
    auto neighbour = spawnUnit(tileCentre(9, 6), {});
    auto boss = ownMonster(kBigBoss, tileCentre(8, 7));
    for (Actor* unit : {caster.get(), enemy.get(), neighbour.get(), boss.get()}) {
        hold(*unit);
    }
    caster->SetEnemy(enemy.get());
    auto* fog = skillOf<BloodFog>(*caster, 3039);
    fog->Execute(end);
    engine::Ptr<EffectBase> laid = fog->GetTerrainEffect();
    ASSERT_TRUE(laid);
    EXPECT_EQ(laid->getPosition(), enemy->getPosition());
    EXPECT_EQ(laid->GetSkill().get(), fog);
    EXPECT_EQ(words, std::vector<std::string>{"fog " + std::to_string(caster->getTag())});

    // The fog looks at its 160 x 100 area every half second.
    tick(0.55f);
    EXPECT_EQ(held(*enemy), std::vector<int>{kPoison});
    EXPECT_EQ(held(*neighbour), std::vector<int>{kPoison});
    enemy->setPosition(tileCentre(14, 6));  // steps out
    tick(0.55f);
    EXPECT_TRUE(held(*enemy).empty());
    EXPECT_EQ(held(*neighbour), std::vector<int>{kPoison});
    enemy->setPosition(tileCentre(8, 6));  // and back in
    tick(0.55f);
    EXPECT_EQ(held(*enemy), std::vector<int>{kPoison});
    EXPECT_TRUE(held(*boss).empty());  // bosses take no buffs

    // A fog buff that runs out while the unit stays is not given again.
    tick(5.1f);
    EXPECT_TRUE(held(*enemy).empty());
}

TEST_F(MonsterSkillTest, ANewFogReplacesTheOldOneWhoseLeavingEndsEveryFogBuff) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(4, 6), {3039}, true);
    auto enemy = spawnUnit(tileCentre(8, 6), {});
    hold(*caster);
    hold(*enemy);
    caster->SetEnemy(enemy.get());
    auto* fog = skillOf<BloodFog>(*caster, 3039);
    fog->Execute(end);
    engine::Ptr<EffectBase> first = fog->GetTerrainEffect();
    fog->DidCollide({enemy.get()}, first.get());
    EXPECT_EQ(held(*enemy), std::vector<int>{kPoison});

    for (int cast = 0; cast < 2; ++cast) {
        SCOPED_TRACE(cast);
        engine::Ptr<EffectBase> old = fog->GetTerrainEffect();
        fog->Execute(end);
        engine::Ptr<EffectBase> next = fog->GetTerrainEffect();
        ASSERT_TRUE(next);
        EXPECT_NE(next, old);
        EXPECT_TRUE(old->IsRemove());
        tick(0.1f);  // the old fog leaves the map
        EXPECT_TRUE(held(*enemy).empty());
        EXPECT_EQ(fog->GetTerrainEffect(), next);
        EXPECT_EQ(liveEffects(401).size(), 1u);
        fog->DidCollide({enemy.get()}, next.get());
        EXPECT_EQ(held(*enemy), std::vector<int>{kPoison});
    }
}

TEST_F(MonsterSkillTest, AFogThatRunsOutTakesItsBuffsWithIt) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(4, 6), {3039}, true);
    auto enemy = spawnUnit(tileCentre(8, 6), {});
    hold(*caster);
    hold(*enemy);
    caster->SetEnemy(enemy.get());
    auto* fog = skillOf<BloodFog>(*caster, 3039);
    fog->Execute(end);
    enemy->setPosition(tileCentre(14, 6));  // out of the fog until near its end
    tick(8.5f);
    ASSERT_TRUE(fog->GetTerrainEffect());
    enemy->setPosition(tileCentre(8, 6));
    tick(0.55f);
    EXPECT_EQ(held(*enemy), std::vector<int>{kPoison});  // a buff of 5 s

    tick(1.1f);  // the fog's 10 s are over: it leaves the map, its buffs go
    EXPECT_FALSE(fog->GetTerrainEffect());
    EXPECT_TRUE(liveEffects(401).empty());
    EXPECT_TRUE(held(*enemy).empty());
}

TEST_F(MonsterSkillTest, TheFireworkIsAimedAtTheEnemyOnACurveFromTheShootingBone) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(4, 6), {3045}, true);
    auto enemy = spawnUnit(tileCentre(10, 2), {});
    hold(*caster);
    hold(*enemy);
    caster->SetEnemy(enemy.get());
    caster->SetCurSkill(3045, false);
    auto* firework = skillOf<FireworkShot>(*caster, 3045);
    firework->Execute(end);
    tick(0.3f);  // past the "shoot" event
    ASSERT_EQ(liveEffects(405).size(), 1u);
    EffectBase* shot = liveEffects(405).front();
    EXPECT_EQ(shot->GetTargetActor(), enemy.get());
    EXPECT_EQ(shot->GetSkill().get(), firework);
    const engine::Vec2 distance = enemy->getPosition() - caster->getPosition();
    // The entry's point (0, 20) turned into the enemy's distance above the entry's height: from
    // the shooting bone the curve lands that far above the same bone over the enemy.
    const auto* curve = monsterskill::FirstAttribute<ParabolaAttribute>(*shot);
    EXPECT_EQ(curve->m_pos, engine::Vec2(distance.x, 20 + distance.y));
    EXPECT_EQ(curve->GetEndPos(),
              enemy->getPosition() + caster->FindBonePos("bone_shoot") + engine::Vec2(0, 20));
    ASSERT_EQ(liveEffects(408).size(), 1u);  // the flash rides on the caster
    engine::Node* holder = liveEffects(408).front()->getParent();
    while (holder && holder != caster.get()) {
        holder = holder->getParent();
    }
    EXPECT_EQ(holder, caster.get());
    tick(0.3f);
    EXPECT_EQ(ends, 1);
}

TEST_F(MonsterSkillTest, BombsLandOnWalkableGroundOutsideTheBaseShieldEachWhereItFalls) {
    setMap(kYard);
    auto base = ownBase({260, 94});  // its shield covers most of the yard
    auto machine = spawnUnit(tileCentre(17, 6), {3107}, true);
    hold(*machine);
    machine->SetCurSkill(3107, false);
    auto* bomb = skillOf<CastBomb>(*machine, 3107);
    native::CGameTileMap* map = battle()->GetGameMap();
    std::set<std::pair<float, float>> points;
    for (int i = 0; i < 40; ++i) {
        const std::optional<engine::Vec2> found = bomb->FindTargetPos();
        ASSERT_TRUE(found);
        const engine::Vec2 p = *found;
        EXPECT_FALSE(base->IsInEllipse(p)) << p.x << "," << p.y;
        EXPECT_TRUE(map->IsWalkable(map->GetTilePosFromPixelPos(p))) << p.x << "," << p.y;
        points.insert({p.x, p.y});
    }
    EXPECT_GT(points.size(), 10u);

    // A cast throws one bomb per "shoot" at such a point, and shows no name.
    bomb->Execute(end);
    EXPECT_EQ(machine->GetPlayingName(), "fire_03");
    tick(0.3f);
    ASSERT_EQ(liveEffects(406).size(), 1u);
    EffectBase* thrown = liveEffects(406).front();
    EXPECT_EQ(thrown->GetSkill().get(), bomb);
    const auto* curve = monsterskill::FirstAttribute<ParabolaAttribute>(*thrown);
    ASSERT_TRUE(curve->m_pos);
    EXPECT_EQ(curve->GetEndPos(), *curve->m_pos);  // an absolute point of the map
    EXPECT_FALSE(base->IsInEllipse(curve->GetEndPos()));
    tick(0.3f);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(words.empty());
}

TEST_F(MonsterSkillTest, UnderAShieldOverTheWholeMapNoBombIsThrownAndTheCastEnds) {
    setMap(kPen);  // 256 x 160: the shield of a base in its middle covers all of it
    auto base = ownBase({68, 30});
    auto machine = spawnUnit(tileCentre(7, 2), {3107}, true);
    hold(*machine);
    machine->SetCurSkill(3107, false);
    auto* bomb = skillOf<CastBomb>(*machine, 3107);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(bomb->FindTargetPos());
    }
    bomb->Execute(end);
    tick(0.3f);  // past the "shoot"
    EXPECT_TRUE(liveEffects(406).empty());
    tick(0.3f);
    EXPECT_EQ(ends, 1);
}

TEST_F(MonsterSkillTest, TheRainFallsOnEveryOpponentAliveAtTheCastWhereverItStands) {
    setMap(kYard);
    auto caster = spawnUnit(tileCentre(4, 6), {3117}, true);
    hold(*caster);
    auto near = spawnUnit(tileCentre(5, 6), {});
    auto far = spawnUnit(tileCentre(18, 2), {});
    auto base = ownBase({500, 100});
    auto dying = spawnUnit(tileCentre(12, 6), {});
    auto leaving = spawnUnit(tileCentre(13, 6), {});
    auto dead = spawnUnit(tileCentre(14, 6), {});
    dead->SetCurHp(0);
    auto* rain = skillOf<PoisonRain>(*caster, 3117);
    const engine::Vec2 from = caster->getPosition() + caster->FindBonePos("bone_shoot");

    rain->Execute(end);
    tick(0.3f);
    dying->ChangeHp(-dying->GetCurHp(), false, nullptr);
    registry()->RemoveActor(leaving.get());
    leaving->removeFromParent();
    auto late = spawnUnit(tileCentre(15, 6), {});
    EXPECT_TRUE(liveEffects(407).empty());
    tick(0.45f);
    std::set<ActorBase*> targets;
    for (EffectBase* drop : liveEffects(407)) {
        targets.insert(drop->GetTargetActor());
        EXPECT_EQ(drop->getPosition(), from);
        EXPECT_EQ(drop->GetSkill().get(), rain);
    }
    EXPECT_EQ(targets, (std::set<ActorBase*>{near.get(), far.get(), base.get(), dying.get()}));
    EXPECT_EQ(liveEffects(407).size(), 4u);
    EXPECT_EQ(ends, 1);
}

}  // namespace monsterskilltest

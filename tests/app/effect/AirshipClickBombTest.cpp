// What is tested: the airship's growth, ring, volleys of bombs over its skill's area and its
// flight off the map; the click bomb's readiness, its tap, its fuse and its run to the nearest
// opponent it can reach in a straight walkable line.
// Setup: the shipped entries 83 (with its bombs 84 and ring 193) and 114 (with its blast 115);
// standing soldiers on the fixture lane or the wall lane; a recording skill object.
#include "app/effect/AirshipEffect.h"
#include "app/effect/ClickBombEffect.h"
#include "engine/event/EventDispatcher.h"

#include "AttributeFixture.h"

#include <algorithm>
#include <cmath>

namespace attrtest {
namespace {

using battletest::tileCentre;

class AirshipTest : public AttributeTest {
protected:
    /// The ids 84 made since the last call (held weakly: a new one may take a gone one's place).
    int newBombs() {
        int made = 0;
        for (const auto& effect : effects()->GetEffects()) {
            if (effect->GetID() != AirshipEffect::kBombId) {
                continue;
            }
            bool known = false;
            for (const auto& old : seen) {
                known = known || old.lock() == effect;
            }
            if (!known) {
                seen.push_back(effect);
                ++made;
            }
        }
        return made;
    }
    std::vector<std::weak_ptr<EffectBase>> seen;
};

TEST_F(AirshipTest, AnAirshipGrowsInBombsForFiveSecondsAndFliesOff) {
    std::shared_ptr<Actor> caster = unit(tileCentre(2, 3));
    auto skill = std::make_shared<RecordingSkill>();
    skill->range = {200, 60};
    engine::Ptr<EffectBase> created = effects()->CreateEffect(83, caster.get(), nullptr, {400, 120});
    auto* airship = dynamic_cast<AirshipEffect*>(created.get());
    ASSERT_TRUE(airship);
    airship->SetDir(td::DirType::Left);
    airship->SetSkill(skill);
    airship->AddToMap(battle()->GetGameMap());

    ticks(10, 0.05f);  // 0.5 s
    EXPECT_FLOAT_EQ(airship->getScaleX(), -3.5f);
    EXPECT_FLOAT_EQ(airship->getScaleY(), 3.5f);
    EXPECT_FALSE(airship->IsBombing());
    ticks(4, 0.05f);  // 0.7 s: settled, ringed, bombing
    EXPECT_FLOAT_EQ(airship->getScaleX(), -3);
    ASSERT_TRUE(airship->GetRing());
    EXPECT_EQ(airship->GetRing()->GetID(), AirshipEffect::kRingId);
    EXPECT_EQ(airship->GetRing()->getParent(), airship);
    EXPECT_EQ(airship->GetRing()->getLocalZOrder(), 1);
    EXPECT_TRUE(airship->IsBombing());

    // The first volley goes at the next step; its bombs drop 0.1, 0.2 and 0.3 s later.
    std::vector<int> drops;
    for (int frame = 0; frame < 8; ++frame) {
        tick(0.05f);
        drops.push_back(newBombs());
    }
    // Volleys at 0 and 0.2 s (steps 0 and 4): bombs at 0.1, 0.2, 0.3 s, then 0.3, 0.4, 0.5 s.
    EXPECT_EQ(drops, (std::vector<int>{0, 1, 0, 1, 0, 2, 0, 1}));

    // Every bomb carries the caster's numbers and the skill, and lands inside the skill's area.
    int bombs = 0;
    for (const auto& effect : effects()->GetEffects()) {
        if (effect->GetID() == AirshipEffect::kBombId) {
            ++bombs;
            EXPECT_EQ(effect->GetSkill(), skill);
            EXPECT_TRUE(effect->GetSelfActorParams());
            EXPECT_LE(std::fabs(effect->getPositionX() - 400), 100);
        }
    }
    EXPECT_GT(bombs, 0);

    // Five seconds of volleys of three: 25 of them.
    for (int frame = 0; frame < 100 && airship->IsBombing(); ++frame) {
        tick(0.05f);
        newBombs();
    }
    EXPECT_FALSE(airship->IsBombing());
    EXPECT_TRUE(airship->GetRing()->IsRemove());
    // A second's wait (the last volley's bombs still falling), then 3000 to the left in 2 s.
    ticks(18, 0.05f);
    newBombs();
    EXPECT_NEAR(int(seen.size()), 75, 3);
    EXPECT_FLOAT_EQ(airship->getPositionX(), 400);
    ticks(23, 0.1f);
    EXPECT_NEAR(airship->getPositionX(), 400 - 3000, 1);
    EXPECT_TRUE(airship->IsRemove());
}

TEST_F(AirshipTest, AnAirshipWithoutSkillBombsAHundredSquare) {
    engine::Ptr<EffectBase> created = effects()->CreateEffect(83, nullptr, nullptr, {400, 120});
    created->AddToMap(battle()->GetGameMap());
    EXPECT_FLOAT_EQ(created->getScaleX(), 1);
    ticks(40, 0.05f);
    EXPECT_FLOAT_EQ(created->getScaleX(), 3);  // facing right unless told
    for (const auto& effect : effects()->GetEffects()) {
        if (effect->GetID() == AirshipEffect::kBombId) {
            EXPECT_LE(std::fabs(effect->getPositionX() - 400), 50);
        }
    }
}

class ClickBombTest : public AttributeTest {
protected:
    void SetUp() override {
        AttributeTest::SetUp();
        auto map = engine::EventListenerTouchOneByOne::create();
        map->onTouchBegan = [this](engine::Touch&, engine::EventTouch&) {
            ++unitTaps;
            return false;
        };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(map, 1);
    }
    /// A bomb of the boss `owner` at `at`, carrying the skill.
    ClickBombEffect* drop(ActorBase* owner, engine::Vec2 at) {
        created = effects()->CreateEffect(114, owner, nullptr, at);
        auto* bomb = dynamic_cast<ClickBombEffect*>(created.get());
        bomb->SetSkill(skill);
        bomb->AddToMap(battle()->GetGameMap());
        return bomb;
    }
    void tapAt(ClickBombEffect& bomb, engine::Vec2 local) {
        engine::Vec2 world = bomb.getParent()->convertToWorldSpace(bomb.getPosition() + local);
        director->getEventDispatcher()->dispatchTouchBegan(1, world);
        director->getEventDispatcher()->dispatchTouchEnded(1, world);
    }
    /// Steps until the bomb lies ready (at most 5 s).
    void untilReady(ClickBombEffect& bomb) {
        for (int frame = 0; frame < 50 && bomb.GetState() == ClickBombEffect::State::CannotClick;
             ++frame) {
            tick();
        }
        ASSERT_EQ(bomb.GetState(), ClickBombEffect::State::CanClick);
    }

    std::shared_ptr<RecordingSkill> skill = std::make_shared<RecordingSkill>();
    engine::Ptr<EffectBase> created;
    int unitTaps = 0;
};

TEST_F(ClickBombTest, ATapDefusesAReadyBombOnly) {
    std::shared_ptr<Actor> boss = unit(tileCentre(20, 3), true);
    ClickBombEffect* bomb = drop(boss.get(), tileCentre(8, 3));
    const float h = bomb->GetContentSize().height * bomb->getScaleY();
    tapAt(*bomb, {0, h / 2});  // still playing its landing: ignored, passed on
    EXPECT_EQ(bomb->GetState(), ClickBombEffect::State::CannotClick);
    EXPECT_EQ(unitTaps, 1);
    untilReady(*bomb);
    EXPECT_TRUE(bomb->GetProgress());
    tapAt(*bomb, {0, -2});  // just below its box: the units below get it
    EXPECT_EQ(unitTaps, 2);
    EXPECT_EQ(bomb->GetState(), ClickBombEffect::State::CanClick);
    tapAt(*bomb, {0, 2});
    EXPECT_EQ(unitTaps, 2);
    EXPECT_EQ(bomb->GetState(), ClickBombEffect::State::Clicked);
    EXPECT_TRUE(bomb->IsRemove());
    const std::vector<int> ended = endedEffects();
    EXPECT_EQ(std::count(ended.begin(), ended.end(), 114), 1);
    ticks(20);
    EXPECT_EQ(effects()->GetEffectById(ClickBombEffect::kBlastId), nullptr);
    EXPECT_TRUE(skill->hits.empty());  // no blast, no damage
}

TEST_F(ClickBombTest, AnUntouchedBombRunsToTheNearestFoeItCanSeeAndBlows) {
    setMap(kWallMission);  // a wall across column 12
    std::shared_ptr<Actor> boss = unit(tileCentre(22, 3), true);
    std::shared_ptr<Actor> behindTheWall = unit(tileCentre(10, 3));  // 4 tiles, behind the wall
    std::shared_ptr<Actor> inSight = unit(tileCentre(19, 4));       // about 5 tiles, in sight
    skill->range = {100, 100};
    ClickBombEffect* bomb = drop(boss.get(), tileCentre(14, 3));
    untilReady(*bomb);
    EXPECT_EQ(bomb->FindTarget(), inSight.get());
    ticks(48);
    EXPECT_EQ(bomb->GetState(), ClickBombEffect::State::CanClick);
    ticks(3);  // 5 s
    EXPECT_EQ(bomb->GetState(), ClickBombEffect::State::TimeOver);
    EXPECT_EQ(bomb->GetTargetActor(), inSight.get());
    EXPECT_TRUE(bomb->IsAutoRemove());
    for (int frame = 0; frame < 100 && !bomb->IsRemove(); ++frame) {
        tick();
    }
    EXPECT_TRUE(bomb->IsRemove());
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_TRUE(effects()->GetEffectById(ClickBombEffect::kBlastId));
    EXPECT_EQ(skill->hits, (std::vector<int>{0, inSight->getTag()}));
    EXPECT_EQ(behindTheWall->GetCurHp(), 120);
}

}  // namespace
}  // namespace attrtest

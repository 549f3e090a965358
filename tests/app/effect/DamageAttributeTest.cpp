// What is tested: the single-target hit with its ratio and its hook calls; the area hit against
// walkers (the near edge of their feet), flyers (their hit point), towers, the enemy base's box
// and the own base's shield ellipse; collision watches by side, count and time.
// Setup: standing soldiers (attack 25, no defence, 120 HP) and buildings on the fixture lane; a
// recording skill object; the owner's numbers are the first soldier's.
#include "app/actor/FangYuTa.h"
#include "app/actor/Home.h"
#include "app/effect/attribute/CollideAttribute.h"
#include "app/effect/attribute/RangeAttackAttribute.h"

#include "AttributeFixture.h"

namespace attrtest {
namespace {

using battletest::tileCentre;

class DamageTest : public AttributeTest {
protected:
    void SetUp() override {
        AttributeTest::SetUp();
        owner = unit(tileCentre(2, 3));
        skill->mustHit = true;
    }
    /// An effect of `attrs` made by the owner (its numbers) at `at`, with the skill set.
    engine::Ptr<EffectBase> cast(const std::string& attrs, engine::Vec2 at,
                                 ActorBase* target = nullptr, bool withSkill = true) {
        useTables(entry(10, attrs));
        engine::Ptr<EffectBase> effect = effects()->CreateEffect(10, owner.get(), target, at);
        if (withSkill) {
            effect->SetSkill(skill);
        }
        effect->AddToMap(battle()->GetGameMap());
        return effect;
    }
    template <class T>
    std::shared_ptr<T> building(td::ActorType type, int id, bool enemy, engine::Vec2 at) {
        auto actor = std::dynamic_pointer_cast<T>(registry()->CreateActor(type, id, enemy));
        actor->setPosition(at);
        addToMap(actor);
        actor->SetCurHp(1000);
        return actor;
    }

    std::shared_ptr<Actor> owner;
    std::shared_ptr<RecordingSkill> skill = std::make_shared<RecordingSkill>();
};

TEST_F(DamageTest, AHitHurtsItsTargetWithTheEntrysRatioElseTheSkills) {
    skill->ratio = 80;
    struct Case {
        const char* attrs;
        double loss;
    };
    const Case cases[] = {
        {R"([{"type": "Attack", "damage": 150, "timeNext": 0}])", 25 * 1.5},
        {R"([{"type": "Attack", "timeNext": 0}])", 25 * 0.8},
        {R"([{"type": "Attack", "fixedDamage": 7, "timeNext": 0}])", 25 * 0.8 + 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        std::shared_ptr<Actor> target = unit(tileCentre(8, 3), true);
        skill->hits.clear();
        engine::Ptr<EffectBase> shot = cast(c.attrs, tileCentre(8, 3), target.get());
        EXPECT_NEAR(target->GetCurHp(), 120 - c.loss, 1e-6);
        EXPECT_EQ(skill->hits, std::vector<int>{target->getTag()});
        EXPECT_TRUE(shot->GetAttributes()[0]->IsOver());
        registry()->RemoveActor(target.get());
    }
    // The owner's numbers of the moment the effect was made count, after its death too.
    std::shared_ptr<Actor> target = unit(tileCentre(8, 3), true);
    useTables(entry(11, R"([{"type": "Delay", "timeNext": 0.3}, {"type": "Attack", "timeNext": 0}])"));
    engine::Ptr<EffectBase> late = effects()->CreateEffect(11, owner.get(), target.get());
    late->AddToMap(battle()->GetGameMap());
    registry()->RemoveActor(owner.get());
    ticks(5);
    EXPECT_NEAR(target->GetCurHp(), 120 - 25, 1e-6);
}

TEST_F(DamageTest, AHitWhoseTargetHasGoneHurtsNobodyAndTellsTheSkill) {
    std::shared_ptr<Actor> target = unit(tileCentre(8, 3), true);
    useTables(entry(10, R"([{"type": "Delay", "timeNext": 0.2}, {"type": "Attack", "timeNext": 0},
        {"type": "Delay", "timeNext": -1}])"));
    engine::Ptr<EffectBase> shot = effects()->CreateEffect(10, owner.get(), target.get());
    shot->SetSkill(skill);
    shot->AddToMap(battle()->GetGameMap());
    registry()->RemoveActor(target.get());
    ticks(4);
    EXPECT_EQ(target->GetCurHp(), 120);
    EXPECT_EQ(skill->hits, std::vector<int>{0});
    EXPECT_TRUE(shot->GetAttributes()[2]->IsActive());  // the chain goes on
}

TEST_F(DamageTest, AnAreaHitTellsTheSkillOnceThenPerActorHit) {
    std::shared_ptr<Actor> a = unit(tileCentre(10, 3), true);
    std::shared_ptr<Actor> b = unit(tileCentre(11, 4), true);
    std::shared_ptr<Actor> dead = unit(tileCentre(10, 4), true);
    std::shared_ptr<Actor> far = unit(tileCentre(20, 3), true);
    std::shared_ptr<Actor> ownSide = unit(tileCentre(10, 2));
    dead->SetCurHp(0);
    cast(R"([{"type": "RangeAttack", "width": 200, "height": 200, "timeNext": 0}])", tileCentre(10, 3));
    EXPECT_EQ(skill->hits, (std::vector<int>{0, a->getTag(), b->getTag()}));
    EXPECT_EQ(far->GetCurHp(), 120);
    EXPECT_EQ(ownSide->GetCurHp(), 120);
    EXPECT_EQ(a->GetCurHp(), 95);

    // The skill's ratio and area when the entry gives none.
    skill->hits.clear();
    skill->ratio = 40;
    skill->range = {40, 10};  // reaches the near foot end (half of 60 x 0.5) of a level unit
    cast(R"([{"type": "RangeAttack", "timeNext": 0}])", tileCentre(10, 3));
    EXPECT_EQ(skill->hits, (std::vector<int>{0, a->getTag()}));
    EXPECT_EQ(a->GetCurHp(), 95 - 10);
}

TEST_F(DamageTest, AnAreaMeetsWalkersAtTheirFeetAndFlyersAtTheirHitPoint) {
    // The rectangle 100 x 40 around (300, 100): x 250..350, y 80..120.
    struct Case {
        engine::Vec2 at;
        bool fly;
        bool hit;
    };
    const Case cases[] = {
        // Units are 60 wide at scale 0.5: their foot ends lie 15 from their middle.
        {{360, 100}, false, true},   // its middle outside, its near foot end (x 345) inside
        {{370, 100}, false, false},  // near end at 355
        {{240, 110}, false, true},   // left of the effect: its right end 255
        {{300, 125}, false, false},  // feet above the rectangle
        {{300, 100}, true, false},   // a flyer's feet inside, its hit point 25 above: outside
        {{300, 70}, true, true},     // its hit point at 95
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + "," + std::to_string(c.at.y));
        std::shared_ptr<Actor> actor = unit(c.at, true);
        if (c.fly) {
            actor->SetCareerType(td::CareerType::Fly);
        }
        skill->hits.clear();
        cast(R"([{"type": "RangeAttack", "width": 100, "height": 40, "timeNext": 0}])", {300, 100});
        EXPECT_EQ(skill->hits.size(), c.hit ? 2u : 1u);
        registry()->RemoveActor(actor.get());
    }
}

TEST_F(DamageTest, AnAreaMeetsBasesByTheirBoxOrTheirShieldOnceAndMapSkillsSpareBuildings) {
    // The enemy base's box from its position up and right by its scaled size.
    auto enemyBase = building<Home>(td::ActorType::Home, 1, true, {500, 100});
    const engine::Size size = enemyBase->GetContentSize();
    const float w = size.width * enemyBase->getScaleX();
    ASSERT_GT(w, 0);
    cast(R"([{"type": "RangeAttack", "width": 40, "height": 40, "timeNext": 0}])",
         {500 + w + 20, 120});  // the rectangle's left edge touches the box
    EXPECT_EQ(skill->hits, (std::vector<int>{0, enemyBase->getTag()}));
    registry()->RemoveActor(enemyBase.get());

    // The own base, hit by an enemy's blast: once per blast when a corner of its rectangle lies
    // in the shield; a rectangle that only crosses the rim or holds the whole shield misses.
    registry()->RemoveActor(owner.get());  // the base alone on its side
    auto ownBase = building<Home>(td::ActorType::Home, 1, false, {100, 100});
    const engine::Vec2 centre = ownBase->GetCenterPos();
    std::shared_ptr<Actor> foe = unit(tileCentre(20, 3), true);
    struct Case {
        engine::Vec2 at;
        float w, h;
        bool hit;
    };
    const Case cases[] = {
        {centre, 1000, 1000, false},                    // around the whole shield
        {centre + engine::Vec2(250, 0), 40, 40, true},  // crosses its right end
        {centre + engine::Vec2(250, 0), 20, 400, false},  // through its rim, no corner inside
        {centre, 10, 10, true},
        {centre + engine::Vec2(300, 0), 40, 40, false},
        {centre + engine::Vec2(240, 170), 20, 20, false},  // beside the ellipse's corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w));
        skill->hits.clear();
        useTables(entry(10, R"([{"type": "RangeAttack", "width": )" + std::to_string(c.w) +
                                R"(, "height": )" + std::to_string(c.h) + R"(, "timeNext": 0}])"));
        engine::Ptr<EffectBase> blast = effects()->CreateEffect(10, foe.get(), nullptr, c.at);
        blast->SetSkill(skill);
        blast->AddToMap(battle()->GetGameMap());
        EXPECT_EQ(skill->hits.size(), c.hit ? 2u : 1u);
    }

    // Hero map skills hurt units only.
    auto tower = building<FangYuTa>(td::ActorType::FangYuTa, 8000, true, {300, 150});
    std::shared_ptr<Actor> monster = unit({300, 150}, true);
    skill->hits.clear();
    skill->type = td::SkillType::FixedMagic;
    cast(R"([{"type": "RangeAttack", "width": 200, "height": 200, "timeNext": 0}])", {300, 150});
    EXPECT_EQ(skill->hits, (std::vector<int>{0, monster->getTag()}));
    EXPECT_EQ(tower->GetCurHp(), 1000);
}

TEST_F(DamageTest, ACollisionWatchHandsTheSkillWhatItFindsEveryHalfSecond) {
    std::shared_ptr<Actor> foe = unit(tileCentre(10, 3), true);
    std::shared_ptr<Actor> deadFoe = unit(tileCentre(10, 4), true);
    std::shared_ptr<Actor> friendly = unit(tileCentre(11, 3));
    std::shared_ptr<Actor> deadFriend = unit(tileCentre(11, 4));
    deadFoe->SetCurHp(0);
    deadFriend->SetCurHp(0);
    struct Case {
        const char* keys;
        int frames;
        std::vector<std::vector<int>> collided;
        bool over;
    };
    const int f = foe->getTag(), o = friendly->getTag();
    const Case cases[] = {
        // The owner's foes, its own side, both; the dead of either side are passed over.
        {R"("groupType": 2, "overType": 2)", 10, {{f}, {f}}, false},
        {R"("groupType": 1, "overType": 2)", 5, {{o}}, false},
        {R"("groupType": 0, "overType": 2)", 5, {{o, f}}, false},
        // Sightings add up over the checks: the third ends the watch.
        {R"("groupType": 2, "overType": 0, "value": 3)", 20, {{f}, {f}, {f}}, true},
        {R"("groupType": 0, "overType": 0, "value": 0)", 5, {{o}}, true},
        // Two seconds: three checks, none on the step that ends it.
        {R"("groupType": 2, "overType": 1, "value": 2)", 30, {{f}, {f}, {f}}, true},
        // No side: nobody watched, the skill hears of every check all the same.
        {R"("overType": 2)", 10, {{}, {}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        skill->collided.clear();
        engine::Ptr<EffectBase> watch =
            cast(std::string(R"([{"type": "Collide", "width": 200, "height": 200, "timeNext": -1, )") +
                     c.keys + "}]",
                 tileCentre(10, 3));
        ticks(4);
        EXPECT_TRUE(skill->collided.empty());  // the first check after 0.5 s
        ticks(c.frames - 4);
        EXPECT_EQ(skill->collided, c.collided);
        EXPECT_EQ(watch->GetAttributes()[0]->IsOver(), c.over);
        watch->SetRemove();
        tick();
    }
    // A watch of an enemy unit's foes looks at the player's side.
    skill->collided.clear();
    useTables(entry(11, R"([{"type": "Collide", "groupType": 2, "overType": 2, "width": 200,
        "height": 200, "timeNext": -1}])"));
    engine::Ptr<EffectBase> enemyWatch = effects()->CreateEffect(11, foe.get(), nullptr, tileCentre(10, 3));
    enemyWatch->SetSkill(skill);
    enemyWatch->AddToMap(battle()->GetGameMap());
    ticks(5);
    EXPECT_EQ(skill->collided, (std::vector<std::vector<int>>{{o}}));
}

}  // namespace
}  // namespace attrtest

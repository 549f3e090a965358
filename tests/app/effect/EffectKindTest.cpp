// What is tested: what each kind of effect draws and where it puts it: the skeletal, image and
// frame content as the effect's child, the particle system beside the effect or inside it; and
// how an effect is added to the map and to an actor.
// Setup: small entries of the shipped stand-in skeletons, particles and the explosion's sheet,
// on a layer of the running scene; frames of 0.1 s.
#include "app/actor/ActorBase.h"
#include "app/effect/ImageEffect.h"
#include "app/effect/ParticleEffect.h"
#include "app/effect/SkeletonEffect.h"
#include "app/utils/constants/UiEnums.h"
#include "engine/nodes/Sprite.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "native/CGameTileMap.h"
#include "native/SkeletonUnit.h"

#include "EffectFixture.h"

namespace effecttest {
namespace {

// The entries differ in just what a test compares: 6 and 7 show the same particles but only 7 is
// Grouped, 8 scales by a pair, 10 and 11 set a depth kind that 1 leaves out, and 12 and 13 name a
// bone that exists and one that does not. Entry 2 names a skeleton file that does not exist;
// useTables expects no problems, so that must only show when the effect is created.
const char* const kTables = R"([
  {"id": 1, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "attrs": []},
  {"id": 2, "type": "Skeleton", "file": "effect/no_such_skeleton", "scale": 1, "attrs": []},
  {"id": 3, "type": "Image", "file": "#Effect/test_shell", "scale": 1, "anchor": [0.5, 0],
   "attrs": []},
  {"id": 4, "type": "Image", "file": "particles/dot", "scale": 1, "attrs": []},
  {"id": 5, "type": "Frames", "file": "Effect/baozha", "scale": 1, "attrs": []},
  {"id": 6, "type": "Particle", "file": "Effect/paodanyanwu", "scale": 1, "attrs": []},
  {"id": 7, "type": "Particle", "file": "Effect/paodanyanwu", "scale": 1, "posType": "Grouped",
   "attrs": []},
  {"id": 8, "type": "Particle", "file": "Effect/paodanyanwu", "scale": [2, 3], "attrs": []},
  {"id": 10, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "zType": "Y", "attrs": []},
  {"id": 11, "type": "Skeleton", "file": "effect/EFT_shifa_01", "scale": 1, "zType": "Bottom",
   "attrs": []},
  {"id": 12, "type": "Skeleton", "file": "effect/EFT_beiji_01", "scale": 1, "bone": "bone_beiji",
   "attrs": []},
  {"id": 13, "type": "Skeleton", "file": "effect/EFT_beiji_01", "scale": 1, "bone": "bone_none",
   "attrs": []}
])";

// Puts kTables in force before each test; the base's TearDown resets the config again.
class EffectKind : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        useTables(kTables);
    }
    // Gives null for an effect of another kind. The tests use the result at once, so pass it only
    // entries of type Particle.
    static ParticleEffect* particle(const engine::Ptr<EffectBase>& e) {
        return dynamic_cast<ParticleEffect*>(e.get());
    }
};

TEST_F(EffectKind, SkeletonContentIsTheEffectsChildAndGivesItsSize) {
    engine::Ptr<EffectBase> effect = manager()->CreateEffect(1, nullptr, nullptr, {40, 50});
    auto* kind = dynamic_cast<SkeletonEffect*>(effect.get());
    ASSERT_TRUE(kind && kind->GetSkeleton());
    EXPECT_EQ(effect->GetContentNode()->getParent(), effect.get());
    EXPECT_EQ(effect->GetContentNode()->getLocalZOrder(), 1);
    EXPECT_EQ(effect->GetContentNode()->getPosition(), engine::Vec2());
    EXPECT_EQ(effect->GetContentSize(), kind->GetSkeleton()->GetContentSize());
    engine::Rect box = effect->GetBoundingBox();
    EXPECT_GT(box.size.width, 1);
    EXPECT_LT(box.origin.x, 0);  // in the effect's own space, around its origin

    engine::Ptr<EffectBase> missing = manager()->CreateEffect(2);
    ASSERT_TRUE(missing);  // without content it still runs its chain
    EXPECT_EQ(missing->GetContentNode(), nullptr);
    // Without content the size is 1 by 1, not zero.
    EXPECT_EQ(missing->GetContentSize(), engine::Size(1, 1));
}

TEST_F(EffectKind, AnImageNamedWithHashIsAFrameOfALoadedSheet) {
    // The frame is registered by hand, before the effect is created, so the test needs no real
    // sheet. Entry 3 says "#Effect/test_shell": the '#' is left off and ".png" added to reach the
    // cached name.
    auto texture = engine::TextureCache::getInstance().addImage("particles/dot.png");
    auto frame = engine::SpriteFrame::fromTexture(texture);
    engine::SpriteFrameCache::getInstance().addSpriteFrame(frame, "Effect/test_shell.png");
    engine::Ptr<EffectBase> shell = manager()->CreateEffect(3);
    auto* sprite = dynamic_cast<engine::Sprite*>(shell->GetContentNode());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getSpriteFrame(), frame);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0));
    // The cache is shared by the whole program, so the made-up frame is taken out before it can
    // reach another test.
    engine::SpriteFrameCache::getInstance().removeSpriteFrameByName("Effect/test_shell.png");

    engine::Ptr<EffectBase> plain = manager()->CreateEffect(4);
    sprite = dynamic_cast<engine::Sprite*>(plain->GetContentNode());
    ASSERT_TRUE(sprite);
    // Entry 4 names "particles/dot" without an extension and still has to end at the very texture
    // loaded above as "particles/dot.png".
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(plain->GetContentSize(), sprite->getContentSize());
}

TEST_F(EffectKind, AFrameEffectLoadsItsSheetAndShowsTheFirstFrame) {
    engine::Ptr<EffectBase> blast = manager()->CreateEffect(5);
    auto* sprite = dynamic_cast<engine::Sprite*>(blast->GetContentNode());
    ASSERT_TRUE(sprite);
    // Asked for only after the effect exists, because the test does not add the sheet itself and
    // relies on the effect to do it.
    auto first =
        engine::SpriteFrameCache::getInstance().getSpriteFrameByName("Effect/baozha0001.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(sprite->getSpriteFrame(), first);
    // A missing picture would still leave the sprite with a texture, so having one proves nothing
    // by itself.
    EXPECT_FALSE(sprite->getTexture()->isPlaceholder());
}

TEST_F(EffectKind, RelativeParticlesStandBesideTheEffectAndFollowIt) {
    engine::Ptr<EffectBase> smoke = manager()->CreateEffect(6, nullptr, nullptr, {100, 50});
    layer->addChild(smoke, 7);
    engine::ParticleSystem* system = particle(smoke)->GetParticle();
    ASSERT_TRUE(system);
    engine::Ptr<engine::Node> keep = system->getPtr();  // the effect lets go of it when flagged
    EXPECT_EQ(system->getParent(), layer.get());
    EXPECT_EQ(system->getPositionType(), engine::ParticlePositionType::Relative);
    EXPECT_EQ(system->getPosition(), engine::Vec2(100, 50));
    // The effect is moved and reordered after it was added, and the particles are checked after
    // one frame: as a sibling on the layer they inherit neither change from the node tree, so both
    // must be carried over to them.
    smoke->setPosition(300, 80);
    layer->reorderChild(smoke.get(), 9);
    frame();
    EXPECT_EQ(system->getPosition(), engine::Vec2(300, 80));
    EXPECT_EQ(system->getLocalZOrder(), 9);
    // Visibility, rotation and the number scale act on the particles, not on the node.
    smoke->setVisible(false);
    smoke->setRotation(30);
    EXPECT_FALSE(system->isVisible());
    EXPECT_TRUE(smoke->isVisible());
    EXPECT_EQ(system->getStartSpin(), 30);
    EXPECT_EQ(smoke->getRotation(), 0);
    // Flagged, it takes its particles off at once.
    smoke->SetRemove();
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(smoke->GetContentNode(), nullptr);
}

TEST_F(EffectKind, GroupedParticlesStayAtTheEffectsOrigin) {
    engine::Ptr<EffectBase> smoke = manager()->CreateEffect(7, nullptr, nullptr, {100, 50});
    layer->addChild(smoke);
    engine::ParticleSystem* system = particle(smoke)->GetParticle();
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getParent(), smoke.get());
    EXPECT_EQ(system->getPositionType(), engine::ParticlePositionType::Grouped);
    // As a child, the system already moves with the effect. Were the effect's position copied to
    // it as well, it would stand at (800, 400) on the layer instead of (400, 200), so its own
    // position must stay at zero.
    smoke->setPosition(400, 200);
    frames(2);
    EXPECT_EQ(system->getPosition(), engine::Vec2());
}

TEST_F(EffectKind, APairScalesTheParticleEffectsNode) {
    engine::Ptr<EffectBase> smoke = manager()->CreateEffect(8);
    EXPECT_EQ(smoke->getScaleX(), 2);
    EXPECT_EQ(smoke->getScaleY(), 3);
    // The system is scaled through its parent. If it took the pair too, the factors would multiply
    // and x would come out as 4 instead of 2.
    EXPECT_EQ(particle(smoke)->GetParticle()->getScaleX(), 1);
}

TEST_F(EffectKind, OnTheMapTheDepthKindGivesTheZOrder) {
    auto map = native::CGameTileMap::create("Map/test_paths", 3);
    ASSERT_TRUE(map);
    layer->addChild(map);
    const float height = map->GetPiexlSize().height;
    engine::Ptr<EffectBase> top = manager()->CreateEffect(1, nullptr, nullptr, {10, 100});
    engine::Ptr<EffectBase> byY = manager()->CreateEffect(10, nullptr, nullptr, {10, 100});
    engine::Ptr<EffectBase> bottom = manager()->CreateEffect(11, nullptr, nullptr, {10, 100});
    engine::Ptr<EffectBase> given = manager()->CreateEffect(11);
    // Set before AddToMap, which is then called without a tag, to show that the effect keeps the
    // one it has.
    top->setTag(5);
    top->AddToMap(map.get());
    byY->AddToMap(map.get());
    bottom->AddToMap(map.get());
    // Entry 11 is of the Bottom kind, yet the z-order given in the call wins over it.
    given->AddToMap(map.get(), 33, 44);
    EXPECT_EQ(top->getLocalZOrder(), td::toInt(td::InMapZOrder::Top));
    EXPECT_EQ(top->getTag(), 5);
    // The z-order is the map's height minus y, so an effect lower on the map gets the larger value
    // and is drawn over those above it.
    EXPECT_EQ(byY->getLocalZOrder(), int(height - 100));
    EXPECT_EQ(bottom->getLocalZOrder(), td::toInt(td::InMapZOrder::Bottom));
    EXPECT_EQ(given->getLocalZOrder(), 33);
    EXPECT_EQ(given->getTag(), 44);
    // Z-orders are only compared among children of one parent, so the kinds have to share it.
    EXPECT_EQ(top->getParent(), given->getParent());
}

TEST_F(EffectKind, OnAnActorTheEntrysBoneElseRootElseTheActor) {
    auto actor = engine::make<ActorBase>(td::ActorType::Hero, "renwu/GHboss_001");
    // Gives this actor the skeleton whose bones are looked up below; the bare actor further down
    // gets none.
    actor->CreateAnimation();
    layer->addChild(actor);
    engine::Ptr<EffectBase> onBone = manager()->CreateEffect(12);
    engine::Ptr<EffectBase> onRoot = manager()->CreateEffect(13);
    onBone->AddToActor(actor.get(), 2);
    onRoot->AddToActor(actor.get());
    EXPECT_EQ(onBone->getParent(), actor->FindBoneNode("bone_beiji"));
    EXPECT_EQ(onBone->getLocalZOrder(), 2);
    EXPECT_EQ(onRoot->getParent(), actor->FindBoneNode("root"));

    auto bare = engine::make<ActorBase>(td::ActorType::Hero, "");
    layer->addChild(bare);
    // The effect still hangs on the first actor's root bone here, so this also checks that adding
    // it again moves it to the new parent.
    onRoot->AddToActor(bare.get());
    EXPECT_EQ(onRoot->getParent(), bare.get());
}

}  // namespace
}  // namespace effecttest

// What is tested: one headless frame of each family of attributes at work, drawn by the software
// renderer into a PNG in the build tree for a person to look at: a shell in flight on its arc
// with its trail, a beam between two units, sparks orbiting a unit, a prop walking, an area
// blast and a collision aura, an explosion's frames, a talking prop's bubble, a bomb's fuse and
// an airship bombing.
// Setup: the fixture lane in the running scene, standing soldiers, the shipped tables.
// Expected: each frame draws something where its effects stand.
#include "app/effect/AirshipEffect.h"
#include "app/effect/ClickBombEffect.h"
#include "app/effect/attribute/TalkAttribute.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"
#include "native/CGameTileMap.h"

#include "AttributeFixture.h"
#include "support/TestSupport.h"

#include <functional>
#include <iostream>

namespace attrtest {
namespace {

using battletest::tileCentre;

class FramesTest : public AttributeTest {
protected:
    /// Pixels of the frame around a map point that differ from the frame's corner.
    static int drawnAround(const engine::Image& image, engine::Vec2 screen) {
        const engine::Color4B back = image.pixelAt(2, 2);
        int drawn = 0;
        for (int dy = -30; dy <= 30; dy += 3) {
            for (int dx = -30; dx <= 30; dx += 3) {
                const int x = int(screen.x) + dx, y = image.height() - int(screen.y) + dy;
                if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) {
                    continue;
                }
                const engine::Color4B c = image.pixelAt(x, y);
                drawn += c.r != back.r || c.g != back.g || c.b != back.b;
            }
        }
        return drawn;
    }
};

TEST_F(FramesTest, EachFamilyOfAttributesDraws) {
    struct Family {
        const char* name;
        std::function<engine::Vec2()> setUp;  ///< returns a map point where something shows
        float seconds;
    };
    std::shared_ptr<Actor> own, foe;
    auto units = [&] {
        own = unit(tileCentre(4, 3));
        foe = unit(tileCentre(14, 4), true);
    };
    const Family families[] = {
        {"motion", [&] {
             units();
             engine::Ptr<EffectBase> shell = onMap(5, tileCentre(4, 3), own.get(), foe.get());
             return tileCentre(9, 5);
         }, 0.3f},
        {"tracking", [&] {
             units();
             onMap(62, {0, 0}, own.get(), foe.get());
             return (own->GetBeHitPos() + foe->GetBeHitPos()) / 2;
         }, 0.1f},
        {"circling", [&] {
             units();
             onMap(25, own->GetBeHitPos() + engine::Vec2(60, 0), own.get());
             return own->GetBeHitPos();
         }, 0.5f},
        {"walkers", [&] {
             useTables(R"([{"id": 30, "type": "Skeleton", "file": "fixture/walker", "scale": 1,
                 "attrs": [{"type": "Walk", "posList": [[500, 180], [200, 100]], "speed": 100,
                 "repeatCnt": -1, "timeNext": 0}]}])");
             onMap(30, {200, 100});
             return engine::Vec2(380, 180);
         }, 2},
        {"damage", [&] {
             units();
             onMap(1066, {0, 0}, foe.get());
             onMap(22, tileCentre(14, 4), own.get());
             return foe->getPosition();
         }, 0.2f},
        {"animation", [&] {
             onMap(6, tileCentre(10, 4));
             return tileCentre(10, 4);
         }, 0.15f},
        {"interaction", [&] {
             useTables(entry(30, R"([{"type": "Talk", "word": "cd00002", "time": 0,
                 "timeNext": 0}])"));
             onMap(30, tileCentre(6, 2));
             return tileCentre(6, 2) + engine::Vec2(80, 120);
         }, 0.5f},
        {"click-bomb", [&] {
             units();
             onMap(114, tileCentre(10, 3), foe.get());
             return tileCentre(10, 3) + engine::Vec2(0, 20);
         }, 1.5f},
        {"airship", [&] {
             units();
             auto skill = std::make_shared<RecordingSkill>();
             skill->range = {240, 120};
             engine::Ptr<EffectBase> ship = effects()->CreateEffect(83, own.get(), nullptr,
                                                                   tileCentre(12, 4));
             ship->SetSkill(skill);
             ship->AddToMap(battle()->GetGameMap());
             return tileCentre(12, 4);
         }, 1.2f},
    };
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        setMap(1001);
        effects()->ClearAllEffect();
        EffectConfig::Reset();  // the shipped tables, unless the family writes its own
        const engine::Vec2 at = family.setUp();
        for (float t = 0; t < family.seconds - 1e-4f; t += 0.05f) {
            tick(0.05f);
        }
        native::CGameTileMap* map = battle()->GetGameMap();
        engine::Image image = engine::renderNodeToImage(*scene, 1136, 640);
        std::string png =
            (testsupport::binaryDir() / (std::string("effect-attrs-") + family.name + ".png"))
                .string();
        ASSERT_TRUE(image.savePng(png));
        std::cout << "frame written to " << png << "\n";
        EXPECT_GT(drawnAround(image, map->convertToWorldSpace(at)), 20);
        for (const auto& actor : ActorManager::Snapshot(registry()->GetSelfVec())) {
            registry()->RemoveActor(actor.second.get());
        }
        for (const auto& actor : ActorManager::Snapshot(registry()->GetEnemyVec())) {
            registry()->RemoveActor(actor.second.get());
        }
    }
}

}  // namespace
}  // namespace attrtest

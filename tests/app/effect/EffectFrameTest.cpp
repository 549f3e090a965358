// What is tested: one headless frame with an effect of each kind from the shipped tables, drawn
// by the software renderer into a PNG (written to the build tree for a person to look at).
// Setup: the unit entry 2003 (skeleton), the shell's smoke 2 (particles), the snowy tree 2314
// (an image, with its shadow member) and the explosion 6 (frames) on a dark layer; the particles
// emit for 0.3 s, within the explosion's single 0.36 s run of frames. Expected: each one draws
// something in its own place.
#include "app/config/EffectConfig.h"
#include "engine/nodes/LayerColor.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Image.h"

#include "EffectFixture.h"
#include "support/TestSupport.h"

#include <iostream>

namespace effecttest {
namespace {

TEST_F(EffectTest, AnEffectOfEachKindDraws) {
    EffectConfig::Reset();  // the shipped tables
    auto background = engine::LayerColor::create({30, 40, 60, 255});
    layer->addChild(background, -1);
    struct Shown {
        int id;
        engine::Vec2 at;
    };
    const Shown shown[] = {
        {2003, {180, 320}}, {2, {440, 320}}, {2314, {700, 260}}, {6, {960, 320}}};
    for (const Shown& s : shown) {
        engine::Ptr<EffectBase> effect = manager()->CreateEffect(s.id, nullptr, nullptr, s.at);
        ASSERT_TRUE(effect) << s.id;
        layer->addChild(effect);
    }
    for (int i = 0; i < 18; ++i) {
        director->mainLoop(1 / 60.f);  // the content plays; the chains are not stepped
    }
    engine::Image image = engine::renderNodeToImage(*scene, 1136, 640);
    std::string png = (testsupport::binaryDir() / "effect-kinds.png").string();
    ASSERT_TRUE(image.savePng(png));
    std::cout << "frame written to " << png << "\n";
    const engine::Color4B back = image.pixelAt(20, 20);
    for (const Shown& s : shown) {
        int drawn = 0;  // round the place: a stand-in skeletal effect leaves its middle clear
        for (int dy = -120; dy <= 120; dy += 2) {
            for (int dx = -120; dx <= 120; dx += 2) {
                engine::Color4B c = image.pixelAt(int(s.at.x) + dx, 640 - int(s.at.y) + dy);
                drawn += c.r != back.r || c.g != back.g || c.b != back.b;
            }
        }
        EXPECT_GT(drawn, 20) << "effect " << s.id;
    }
}

}  // namespace
}  // namespace effecttest

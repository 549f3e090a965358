/*
 * Builds emitter dictionaries as plist text, parses them, and steps the resulting emitters and
 * nodes by fixed times to check which particles live, where they are and what is drawn. One steady
 * dictionary is the common base: parser tests change its keys as text, while emitter and node
 * tests change fields of the parsed description. The emitter is first tested alone, then inside a
 * node tree, where removal and position types matter. The last tests go through the shared
 * particle cache, with a temporary file and with the descriptions in the resource folder. Expected
 * numbers follow from the rate, life and cap of the base dictionary.
 */
#include "engine/particle/ParticleCache.h"
#include "engine/particle/ParticleDescription.h"
#include "engine/particle/ParticleEmitter.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Values come already wrapped in their type tag and go in unescaped. As the entries are a map, a
// test replaces or erases a key without leaving a duplicate behind.
std::string plist(const std::map<std::string, std::string>& entries) {
    std::string body;
    for (const auto& [key, value] : entries) {
        body += "<key>" + key + "</key>" + value + "\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n" + body +
           "</dict></plist>";
}

std::string real(float v) {
    return "<real>" + std::to_string(v) + "</real>";
}

// A steady emitter: 40 particles a second living 2 s, at most 50.
std::map<std::string, std::string> steadyKeys() {
    // Uncapped, 40 a second living 2 s would come to 80 alive, so the maximum of 50 really takes
    // effect. Several keys are left out on purpose of the defaults checked below, such as
    // gravityx, positionType and the finish colour's red, green and blue.
    return {{"maxParticles", "<integer>50</integer>"},
            {"particleLifespan", real(2.f)},
            {"emissionRate", real(40.f)},
            {"duration", real(-1.f)},
            {"speed", real(30.f)},
            {"speedVariance", real(10.f)},
            {"angle", real(90.f)},
            {"angleVariance", real(20.f)},
            {"startParticleSize", real(8.f)},
            {"finishParticleSize", real(2.f)},
            {"startColorRed", real(1.f)},
            {"startColorGreen", real(0.5f)},
            {"startColorBlue", real(0.f)},
            {"startColorAlpha", real(1.f)},
            {"finishColorAlpha", real(0.f)},
            {"gravityy", real(-10.f)},
            {"blendFuncSource", "<integer>770</integer>"},
            {"blendFuncDestination", "<integer>1</integer>"},
            {"textureFileName", "<string>spark.png</string>"}};
}

ParticleDescription steady() {
    auto d = ParticleDescription::parse(plist(steadyKeys()), "steady");
    // ASSERT_TRUE cannot be used in a function that returns a value, so a failed parse is reported
    // here and the caller goes on with a default description.
    EXPECT_TRUE(d);
    return d.value_or(ParticleDescription{});
}

}  // namespace

TEST(ParticleDescription, ReadsTheEmitterDictionary) {
    ParticleDescription d = steady();
    EXPECT_EQ(d.maxParticles, 50);
    EXPECT_FLOAT_EQ(d.emissionRate, 40.f);
    EXPECT_FLOAT_EQ(d.duration, -1.f);
    EXPECT_EQ(d.mode, ParticleDescription::Mode::Gravity);
    EXPECT_EQ(d.gravity, Vec2(0, -10));
    EXPECT_EQ(d.startColor, Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(d.endColor, Color4F(1, 1, 1, 0));  // absent channels of the colours are 1
    EXPECT_TRUE(d.additive);
    EXPECT_EQ(d.textureFileName, "spark.png");
    // The dictionary has no positionType, so this is the default.
    EXPECT_EQ(d.positionType, ParticlePositionType::Free);

    auto keys = steadyKeys();
    keys.erase("emissionRate");
    keys["emitterType"] = "<integer>1</integer>";
    keys["positionType"] = "<integer>2</integer>";
    keys["maxRadius"] = real(40.f);
    auto radius = ParticleDescription::parse(plist(keys), "radius");
    ASSERT_TRUE(radius);
    // 50 particles over a life of 2 s give 25 a second, the rate that just keeps the maximum
    // filled.
    EXPECT_FLOAT_EQ(radius->emissionRate, 25.f);  // maxParticles / life
    EXPECT_EQ(radius->mode, ParticleDescription::Mode::Radius);
    EXPECT_EQ(radius->positionType, ParticlePositionType::Grouped);
    // The starting radius is read from the maxRadius key.
    EXPECT_FLOAT_EQ(radius->startRadius, 40.f);
}

TEST(ParticleDescription, BrokenFilesGiveNothingAndOneErrorLine) {
    // Works on a fresh copy of the good dictionary, so each case built with it has a single fault.
    // An empty value means the key is taken out.
    auto with = [](const std::string& key, const std::string& value) {
        auto keys = steadyKeys();
        if (value.empty()) {
            keys.erase(key);
        } else {
            keys[key] = value;
        }
        return plist(keys);
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not xml", "<plist><dict>"},
        {"no dict", "<plist version=\"1.0\"><array/></plist>"},
        {"no maximum", with("maxParticles", "")},
        {"no life", with("particleLifespan", "")},
        {"negative maximum", with("maxParticles", "<integer>-3</integer>")},
        {"huge maximum", with("maxParticles", "<integer>100000000</integer>")},
        {"text for a number", with("speed", "<string>fast</string>")},
        {"overflowing number", with("speed", "<real>1e999</real>")},
        {"unknown emitter type", with("emitterType", "<integer>7</integer>")},
        {"unknown position type", with("positionType", "<integer>3</integer>")},
        {"negative rate", with("emissionRate", real(-1.f))},
        {"key without value", "<plist><dict><key>speed</key></dict></plist>"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        // A new capture for each case starts its counts at zero. The one error line must also
        // carry the name given to parse, so that a reader of the log can tell which file is
        // broken.
        log::Capture capture;
        EXPECT_FALSE(ParticleDescription::parse(text, "fx/broken.plist"));
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
        EXPECT_EQ(capture.countContaining("fx/broken.plist"), 1u);
    }
}

TEST(ParticleEmitter, CountNeverExceedsTheMaximum) {
    // The steps run from one frame to 1000 s, far beyond the 2 s life, where a single update has
    // to cope with births and deaths together.
    for (float step : {1 / 60.f, 0.5f, 3.f, 1000.f}) {
        SCOPED_TRACE(step);
        ParticleEmitter emitter(steady());
        std::size_t most = 0;
        for (int i = 0; i < 200; ++i) {
            emitter.update(step, {});
            most = std::max(most, emitter.particles().size());
            ASSERT_LE(emitter.particles().size(), 50u);
        }
        // Without a lower bound, an emitter that never emits would pass. Even the smallest step
        // covers 200 / 60 = 3.3 s, and 50 births take only 1.25 s.
        EXPECT_GE(most, 40u);
    }
}

TEST(ParticleEmitter, ParticlesAgeMoveAndFade) {
    ParticleDescription d = steady();
    // With no spread and no gravity, the position can be worked out exactly.
    d.speedVar = 0.f;
    d.angleVar = 0.f;
    d.gravity = {};
    ParticleEmitter emitter(d);
    emitter.update(0.03f, {5, 5});  // one birth (every 0.025 s)
    ASSERT_EQ(emitter.particles().size(), 1u);
    // Stopped before the long step; otherwise another second would bring about 40 more births.
    emitter.stop();
    // The emitter position is now the origin, yet startPos below must still be the place of birth.
    emitter.update(1.f, {});
    ASSERT_EQ(emitter.particles().size(), 1u);
    const Particle& p = emitter.particles()[0];
    EXPECT_EQ(p.startPos, Vec2(5, 5));
    // pos is counted from startPos, hence 30 and not 35. The tolerances leave room for the 0.005 s
    // left over from the birth step, worth 0.15 in height.
    EXPECT_NEAR(p.pos.y, 30.f, 0.5f);  // straight up at 30 per second
    EXPECT_NEAR(p.size, 5.f, 0.1f);    // halfway from 8 to 2
    EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
    // The age passes 2 s, and since the emitter was stopped, nothing is left to come.
    emitter.update(1.1f, {});
    EXPECT_TRUE(emitter.isFinished());
}

TEST(ParticleEmitter, EmitsForItsDurationOnly) {
    ParticleDescription d = steady();
    d.duration = 0.5f;
    ParticleEmitter emitter(d);
    for (int i = 0; i < 30; ++i) {
        emitter.update(1 / 60.f, {});
    }
    EXPECT_FALSE(emitter.isActive());
    std::size_t born = emitter.particles().size();
    // Half a second at 40 a second is 20 births. None has reached its 2 s life and the cap of 50
    // is far off, so the live count equals the births; one either way allows for rounding at the
    // end.
    EXPECT_NEAR(static_cast<double>(born), 20.0, 1.0);
    emitter.update(0.1f, {});
    EXPECT_EQ(emitter.particles().size(), born);
    emitter.reset();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_EQ(emitter.particles().size(), 0u);
}

TEST(ParticleSystem, RemovesItselfWhenDoneIfAsked) {
    for (bool autoRemove : {false, true}) {
        auto parent = Node::create();
        auto fx = ParticleSystem::createWithDescription(steady());
        fx->setAutoRemoveOnFinish(autoRemove);
        parent->addChild(fx);
        fx->update(0.5f);
        fx->stopSystem();
        // At 1.5 s in all, even the oldest particle is younger than 2 s, so the node has to stay
        // even with auto-removal on.
        fx->update(1.f);
        EXPECT_EQ(parent->getChildrenCount(), 1u);  // particles still alive
        // At 3 s in all, the youngest particle, born by 0.5 s, is past its end at 2.5 s.
        fx->update(1.5f);
        EXPECT_EQ(parent->getChildrenCount(), autoRemove ? 0u : 1u);
    }
}

TEST(ParticleSystem, PositionTypeDecidesWhetherParticlesFollowTheEmitter) {
    ParticleDescription d = steady();
    // A particle that stands still and keeps its size and opaque white colour leaves a plain
    // square whose place depends on the position type alone.
    d.speed = d.speedVar = d.angleVar = 0.f;
    d.gravity = {};
    d.startSize = d.endSize = 4.f;
    d.endColor = d.startColor = {1, 1, 1, 1};
    d.additive = false;
    for (auto type : {ParticlePositionType::Free, ParticlePositionType::Relative,
                      ParticlePositionType::Grouped}) {
        SCOPED_TRACE(static_cast<int>(type));
        auto scene = Scene::create();
        auto holder = Node::create();
        scene->addChild(holder);
        auto fx = ParticleSystem::createWithDescription(d);
        fx->setPositionType(type);
        fx->setPosition(10, 10);
        holder->addChild(fx);
        // The holder is still at the origin, so the birth place is (10, 10) both in the parent and
        // in the world.
        fx->update(0.03f);  // one particle at the emitter
        // No births may follow at the new place, or a second square would appear there. No update
        // comes after the moves either, so drawing alone has to account for them.
        fx->stopSystem();
        fx->setPosition(30, 10);     // the emitter moves right
        holder->setPosition(0, 10);  // and its parent moves up
        SoftwareRenderer renderer(40, 40);
        renderer.beginFrame(Color4B::BLACK);
        scene->visit(&renderer, AffineTransform::identity(), true);
        renderer.endFrame();
        // Where the white square is, in world space (y up): free stays at (10, 10); relative
        // keeps its place in the parent, so it moves up with it; grouped goes along with both.
        Vec2 expected = type == ParticlePositionType::Free       ? Vec2(10, 10)
                        : type == ParticlePositionType::Relative ? Vec2(10, 20)
                                                                 : Vec2(30, 20);
        auto white = [&](Vec2 p) {
            // Rows count from the top, so y 10 is row 40 - 10 - 1 = 29.
            return renderer.image().pixelAt(int(p.x), 40 - int(p.y) - 1) == Color4B::WHITE;
        };
        EXPECT_TRUE(white(expected));
        // The square reaches 2 pixels from its centre and the candidates are at least 10 apart, so
        // no square can cover a neighbouring candidate.
        for (Vec2 other : {Vec2(10, 10), Vec2(10, 20), Vec2(30, 20)}) {
            if (!(other == expected)) {
                EXPECT_FALSE(white(other));
            }
        }
    }
}

TEST(ParticleSystem, MissingFilesCreateNothingAndPreloadKeepsTheDescription) {
    testsupport::TempDir dir;
    std::string file = dir.write("fire.plist", plist(steadyKeys())).string();
    ASSERT_TRUE(ParticleCache::getInstance().preload(file));
    // With the file gone, the creation below can only succeed from what preload kept.
    std::filesystem::remove(file);
    EXPECT_NE(ParticleSystem::create(file), nullptr);

    log::Capture capture;
    EXPECT_EQ(ParticleSystem::create((dir.path() / "none.plist").string()), nullptr);
    EXPECT_EQ(ParticleSystem::create((dir.path() / "none.plist").string()), nullptr);
    // Two failed creations of the same file leave one error line; the second is silent.
    EXPECT_EQ(capture.count(LogLevel::Error), 1u);
}

TEST(ShippedParticles, EveryDescriptionLoadsWithItsTexture) {
    int count = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::sourceDir() / "res" / "particles")) {
        if (entry.path().extension() != ".plist") {
            continue;
        }
        // The name is given relative to the resource folder, leaving the loader to find the file.
        std::string file = "particles/" + entry.path().filename().string();
        SCOPED_TRACE(file);
        ParticleCache::Entry loaded = ParticleCache::getInstance().load(file);
        ASSERT_NE(loaded.description, nullptr);
        ASSERT_NE(loaded.texture, nullptr);
        EXPECT_FALSE(loaded.texture->isPlaceholder());
        ++count;
    }
    // Keeps the test from passing on a folder without descriptions, where the loop checks nothing.
    EXPECT_GE(count, 3);
}

/*
 * Loads the shared fixture skeleton and compares the parsed data with the fixture's JSON, then
 * hands the parser broken skeleton and atlas texts that must each give null and one error line.
 * The last two tests build a Skeleton on the good data and check its pose in numbers. Posing runs
 * in a fixed order: setToSetupPose, apply at a time, then updateWorldTransforms before a world
 * position is read. Bones, slots and attachments are looked up by name, and the index that comes
 * back is used in the matching vector.
 */
#include "engine/platform/Log.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include "SkeletonFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

TEST(SkeletonData, LoadsBonesSlotsSheetAndAnimations) {
    auto data = skeletonfixture::load();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->bones[data->findBone("hand")].parent, data->findBone("arm"));
    // The atlas names only fx.png; the folder "spine/" that the fixture passes to parse is put in
    // front of it.
    EXPECT_EQ(data->imagePath, "spine/fx.png");
    const AttachmentData& flash = data->attachments[data->findAttachment("flash")];
    ASSERT_GE(flash.region, 0);
    EXPECT_EQ(data->regions[flash.region].rect, Rect(2, 4, 8, 8));
    EXPECT_EQ(data->attachments[data->findAttachment("torso")].region, -1);  // a plain box
    // The colour text is read as red, green, blue, alpha: ffffff80 ends in 0x80, which is alpha
    // 128.
    EXPECT_EQ(data->slots[1].color, Color4B(255, 255, 255, 128));
    EXPECT_TRUE(data->slots[2].additive);
    // The fx slot names no attachment in the JSON, and -1 stands for showing nothing.
    EXPECT_EQ(data->slots[2].attachment, -1);
    ASSERT_NE(data->findAnimation("attack"), nullptr);
    // The duration is the one written in the file, not the time of the last key, which is 0.1
    // here.
    EXPECT_FLOAT_EQ(data->findAnimation("dead")->duration, 0.3f);
    EXPECT_EQ(data->findAnimation("fly"), nullptr);
}

TEST(SkeletonData, BrokenFilesGiveNothingAndOneErrorLine) {
    const std::string good = skeletonfixture::kSkeleton;
    // Changes the first match only. The expectation names a pattern the fixture no longer
    // contains, so an edit of the fixture text cannot quietly turn a broken case into a good one.
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        auto at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // The first three cases are whole texts; the others are the good skeleton with one change. A
    // key time of 1.5 comes before the key at 1, and a duration of 0.05 ends before the event at
    // 0.1, so events count as keys too.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not json", "{\"bones\": ["},
        {"not an object", "[]"},
        {"no bones", "{}"},
        {"unknown parent", replace("\"parent\": \"arm\"", "\"parent\": \"leg\"")},
        {"second root", replace(", \"parent\": \"root\"", "")},
        {"repeated bone", replace("\"name\": \"hand\"", "\"name\": \"arm\"")},
        {"number as text", replace("\"y\": 10", "\"y\": \"10\"")},
        {"huge number", replace("\"y\": 10", "\"y\": 1e999")},
        {"bad colour", replace("\"ff0000\"", "\"red\"")},
        {"unknown slot bone", replace("\"bone\": \"hand\"", "\"bone\": \"foot\"")},
        {"unknown attachment", replace("\"attachment\": \"sleeve\"", "\"attachment\": \"cape\"")},
        {"keys out of order", replace("[0.5, -90]", "[1.5, -90]")},
        {"missing key value", replace("[0.5, -90]", "[0.5]")},
        {"unknown timeline", replace("\"rotate\"", "\"shear\"")},
        {"draw order misses a slot", replace("[\"arm\", \"fx\", \"torso\"]", "[\"arm\", \"fx\"]")},
        {"draw order repeats a slot",
         replace("[\"arm\", \"fx\", \"torso\"]", "[\"arm\", \"fx\", \"fx\"]")},
        {"event without name", replace("[0.4, \"hit\"]", "[0.4]")},
        {"duration before last key", replace("\"duration\": 0.3", "\"duration\": 0.05")},
        {"bad blend", replace("\"additive\"", "\"screen\"")},
    };
    // One error line in total, and one line holding the skeleton's name, means that the single
    // line says which skeleton failed.
    for (const auto& [name, json] : cases) {
        SCOPED_TRACE(name);
        log::Capture capture;
        EXPECT_EQ(SkeletonData::parse(json, skeletonfixture::kAtlas, "units/broken"), nullptr);
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
        EXPECT_EQ(capture.countContaining("units/broken"), 1u);
    }
    // An unclosed object, an array at the top, a region with two of its four numbers, and an image
    // that is not text.
    for (const char* atlas : {"{", "[]", "{\"regions\": {\"glow\": [1, 2]}}", "{\"image\": 3}"}) {
        SCOPED_TRACE(atlas);
        log::Capture capture;
        EXPECT_EQ(SkeletonData::parse(skeletonfixture::kSkeleton, atlas, "units/broken"), nullptr);
        EXPECT_EQ(capture.count(LogLevel::Error), 1u);
    }
}

TEST(Skeleton, WorldTransformsFollowTheHierarchy) {
    Skeleton skeleton(skeletonfixture::load());
    const auto& bones = skeleton.bones();
    const auto& data = skeleton.data();
    // body at (0, 10); arm 10 to the right, turned up by 90 degrees; hand 5 along the arm.
    EXPECT_TRUE(bones[data.findBone("arm")].world.apply({}).fuzzyEquals({10, 10}, 1e-4f));
    EXPECT_TRUE(bones[data.findBone("hand")].world.apply({}).fuzzyEquals({10, 15}, 1e-4f));
    // The torso box (20 x 20 around the body) and the sleeve (10 x 4 along the arm, vertical).
    Rect b = skeleton.bounds();
    // The torso box spans x -10..10 and y 0..20. The sleeve is centred on (10, 10) and turned
    // upright, so it spans x 8..12 and y 5..15 and alone sets the right edge at 12.
    EXPECT_NEAR(b.getMinX(), -10, 1e-4);
    EXPECT_NEAR(b.getMaxX(), 12, 1e-4);
    EXPECT_NEAR(b.getMinY(), 0, 1e-4);
    EXPECT_NEAR(b.getMaxY(), 20, 1e-4);
}

TEST(Skeleton, AnimationsPoseBonesSlotsAndDrawOrder) {
    auto data = skeletonfixture::load();
    Skeleton skeleton(data);
    const SkeletonAnimation& attack = *data->findAnimation("attack");
    int arm = data->findBone("arm");
    int hand = data->findBone("hand");
    int fx = data->findSlot("fx");
    int torso = data->findSlot("torso");

    skeleton.apply(attack, 0.25f);
    skeleton.updateWorldTransforms();
    EXPECT_FLOAT_EQ(skeleton.bones()[arm].rotation, 45.f);  // halfway to -90 over the setup 90
    // A quarter of the way from 0 to 4 is 1; the scale key pair 1 to 2 gives 1.25 in the same way.
    EXPECT_FLOAT_EQ(skeleton.bones()[data->findBone("body")].x, 1.f);
    EXPECT_FLOAT_EQ(skeleton.bones()[data->findBone("body")].scaleX, 1.25f);
    EXPECT_EQ(skeleton.slots()[fx].attachment, -1);  // before its first key: setup
    EXPECT_NEAR(skeleton.slots()[torso].color.a, 0.75f, 1e-5);
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2}));

    // Going back to the setup pose first keeps the values applied for 0.25 s out of this pose.
    skeleton.setToSetupPose();
    skeleton.apply(attack, 0.5f);
    skeleton.updateWorldTransforms();
    EXPECT_EQ(skeleton.slots()[fx].attachment, data->findAttachment("flash"));
    // The key at 0.5 s already counts at exactly 0.5 s. Its names arm, fx, torso become the slot
    // indices 1, 2, 0.
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{1, 2, 0}));
    // Arm straight along the body's x axis now: the hand sits 15 to the right of the body.
    Vec2 handAt = skeleton.bones()[hand].world.apply({});
    Vec2 bodyAt = skeleton.bones()[data->findBone("body")].world.apply({});
    EXPECT_TRUE((handAt - bodyAt).fuzzyEquals({15 * 1.5f, 0}, 1e-3f));

    skeleton.setToSetupPose();
    skeleton.apply(attack, 0.7f);
    EXPECT_EQ(skeleton.slots()[fx].attachment, -1);  // hidden again by the null key
}

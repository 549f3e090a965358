// The software backend on its own: design-size letterbox, nested clips, stencil masks, shared
// triangle edges drawn once, and the span fast path agreeing with the exact triangle path.
// Setup: raw triangles in world coordinates into small frames.
// Expected: the pixels the geometry covers, each blended exactly once.
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

const uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};

/// An axis-aligned rectangle as the usual sprite quad.
void fillRect(Renderer& r, const Rect& rect, Color4B color, const Texture* texture = nullptr,
              BlendMode blend = BlendMode::Alpha) {
    Vertex v[4] = {{{rect.getMinX(), rect.getMinY()}, {0, 1}, color},
                   {{rect.getMaxX(), rect.getMinY()}, {1, 1}, color},
                   {{rect.getMinX(), rect.getMaxY()}, {0, 0}, color},
                   {{rect.getMaxX(), rect.getMaxY()}, {1, 0}, color}};
    r.drawTriangles(texture, v, 4, kQuad, 6, blend);
}

}  // namespace

TEST(SoftwareRenderer, DesignSizeIsLetterboxedIntoTheOutput) {
    SoftwareRenderer r(100, 100);
    r.setDesignSize({200, 100});  // scale 0.5, bars of 25 px above and below
    r.beginFrame({0, 0, 255, 255});
    fillRect(r, {0, 0, 100, 100}, {255, 0, 0, 255});
    r.endFrame();
    EXPECT_EQ(r.image().pixelAt(50, 10), Color4B::BLACK);             // bar
    EXPECT_EQ(r.image().pixelAt(25, 50), (Color4B{255, 0, 0, 255}));  // left half drawn
    EXPECT_EQ(r.image().pixelAt(75, 50), (Color4B{0, 0, 255, 255}));  // clear colour
    EXPECT_EQ(r.outputToWorld({50, 50}), (Vec2{100, 50}));
}

TEST(SoftwareRenderer, NestedClipsIntersectAndPopRestores) {
    SoftwareRenderer r(100, 100);
    r.beginFrame(Color4B::BLACK);
    r.pushClipRect({0, 0, 60, 60});
    r.pushClipRect({40, 40, 60, 60});
    fillRect(r, {0, 0, 100, 100}, {255, 0, 0, 255});
    r.popClipRect();
    fillRect(r, {0, 0, 20, 20}, {0, 255, 0, 255});
    r.popClipRect();
    fillRect(r, {80, 80, 20, 20}, {0, 0, 255, 255});
    r.endFrame();
    const Image& img = r.image();
    EXPECT_EQ(img.pixelAt(50, 50), (Color4B{255, 0, 0, 255}));  // world (50,50): both clips
    EXPECT_EQ(img.pixelAt(30, 70), Color4B::BLACK);             // world (30,30): outer only
    EXPECT_EQ(img.pixelAt(70, 30), Color4B::BLACK);             // world (70,70): inner only
    EXPECT_EQ(img.pixelAt(10, 90), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(img.pixelAt(90, 10), (Color4B{0, 0, 255, 255}));
}

TEST(SoftwareRenderer, NestedStencilsKeepOnlyTheirOverlap) {
    SoftwareRenderer r(100, 100);
    r.beginFrame(Color4B::BLACK);
    r.beginStencilMask(0.5f);
    fillRect(r, {0, 0, 60, 100}, {255, 255, 255, 255});
    fillRect(r, {60, 0, 40, 100}, {255, 255, 255, 100});  // below the threshold
    r.endStencilMask();
    r.beginStencilMask(0.5f);
    fillRect(r, {0, 0, 100, 50}, {255, 255, 255, 255});
    r.endStencilMask();
    fillRect(r, {0, 0, 100, 100}, {255, 0, 0, 255});
    r.popStencilMask();
    fillRect(r, {0, 90, 100, 10}, {0, 255, 0, 255});  // only the first mask again
    r.popStencilMask();
    r.endFrame();
    const Image& img = r.image();
    EXPECT_EQ(img.pixelAt(30, 75), (Color4B{255, 0, 0, 255}));  // world (30,25)
    EXPECT_EQ(img.pixelAt(30, 25), Color4B::BLACK);             // world (30,75): 2nd mask off
    EXPECT_EQ(img.pixelAt(80, 75), Color4B::BLACK);             // too transparent in the 1st
    EXPECT_EQ(img.pixelAt(30, 5), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(img.pixelAt(80, 5), Color4B::BLACK);
}

TEST(SoftwareRenderer, TrianglesSharingAnEdgeBlendItOnce) {
    // A half-transparent rotated square as two triangles: no darker seam on the diagonal.
    SoftwareRenderer r(64, 64);
    r.beginFrame(Color4B::BLACK);
    Color4B c{255, 255, 255, 128};
    Vertex v[4] = {{{32, 4}, {}, c}, {{60, 32}, {}, c}, {{4, 32}, {}, c}, {{32, 60}, {}, c}};
    r.drawTriangles(nullptr, v, 4, kQuad, 6, BlendMode::Alpha);
    r.endFrame();
    Color4B expected = r.image().pixelAt(32, 20);
    ASSERT_NE(expected, Color4B::BLACK);
    for (int y = 6; y < 58; ++y) {
        for (int x = 6; x < 58; ++x) {
            if (std::abs(x - 32) + std::abs(y - 32) < 26) {
                ASSERT_EQ(r.image().pixelAt(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(SoftwareRenderer, SpanPathMatchesTheTrianglePath) {
    // A scaled, flipped, tinted sprite through the quad fast path and as four triangles.
    Image checker(8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            checker.setPixel(x, y, {uint8_t(x * 30), uint8_t(y * 30), 90, uint8_t(100 + x * 20)});
        }
    }
    Texture texture(checker, "checker");
    Color4B tint{200, 255, 120, 230};
    auto drawn = [&](bool asFan) {
        SoftwareRenderer r(48, 48);
        r.beginFrame({20, 40, 60, 255});
        Rect rect{3.3f, 5.6f, 37.5f, 29.2f};
        Vertex corners[4] = {{{rect.getMinX(), rect.getMinY()}, {1, 1}, tint},
                             {{rect.getMaxX(), rect.getMinY()}, {0, 1}, tint},
                             {{rect.getMinX(), rect.getMaxY()}, {1, 0}, tint},
                             {{rect.getMaxX(), rect.getMaxY()}, {0, 0}, tint}};
        if (asFan) {
            Vertex v[5] = {corners[0],
                           corners[1],
                           corners[3],
                           corners[2],
                           {{rect.getMidX(), rect.getMidY()}, {0.5f, 0.5f}, tint}};
            const uint16_t fan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
            r.drawTriangles(&texture, v, 5, fan, 12, BlendMode::Alpha);
        } else {
            r.drawTriangles(&texture, corners, 4, kQuad, 6, BlendMode::Alpha);
        }
        r.endFrame();
        return r.image();
    };
    Image fast = drawn(false), exact = drawn(true);
    const Color4B background{20, 40, 60, 255};
    int different = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            Color4B a = fast.pixelAt(x, y), b = exact.pixelAt(x, y);
            // Coverage is exact; a texel edge on a pixel centre may round either way.
            ASSERT_EQ(a == background, b == background) << x << "," << y;
            different += !(a == b);
        }
    }
    EXPECT_LE(different, 48);
    EXPECT_EQ(fast.pixelAt(0, 0), (Color4B{20, 40, 60, 255}));
}

TEST(SoftwareRenderer, BadIndicesDropTheCallInsteadOfReadingOutside) {
    SoftwareRenderer r(16, 16);
    r.beginFrame(Color4B::BLACK);
    Vertex v[3] = {
        {{0, 0}, {}, Color4B::WHITE}, {{16, 0}, {}, Color4B::WHITE}, {{0, 16}, {}, Color4B::WHITE}};
    const uint16_t bad[3] = {0, 1, 7};
    r.drawTriangles(nullptr, v, 3, bad, 3, BlendMode::Alpha);
    r.endFrame();
    EXPECT_EQ(r.image().pixelAt(2, 13), Color4B::BLACK);
    EXPECT_EQ(r.stats().triangles, 0);

    // A dropped call leaves what the batch already held.
    r.beginFrame(Color4B::BLACK);
    const uint16_t good[3] = {0, 1, 2};
    r.drawTriangles(nullptr, v, 3, good, 3, BlendMode::Alpha);
    r.drawTriangles(nullptr, v, 3, bad, 3, BlendMode::Alpha);
    r.endFrame();
    EXPECT_EQ(r.image().pixelAt(2, 13), Color4B::WHITE);
    EXPECT_EQ(r.stats().triangles, 1);
    EXPECT_EQ(r.stats().batches, 1);
}

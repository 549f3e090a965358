// render-sample: builds a scene with sprites from a generated frame sheet, a placeholder for a
// missing file, a nine-slice panel, TTF labels with outline (Latin and Chinese), bitmap digits,
// a radial cooldown, a bar, a clipped list, an alpha-clipped portrait and shapes, and writes it
//   render-sample OUT.png [--window WINDOW.png]
// to OUT.png through the software backend; with --window also through an SDL window.
#include "engine/nodes/ClippingRectangleNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/text/BMFontWriter.h"
#include "engine/text/Label.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

// Builds one scene out of many of the engine's node kinds and saves it as a picture, so that
// drawing can be judged by eye. main has writeSheet put a frame sheet into a temporary folder;
// buildScene reads it from there and adds a digit font to the same folder. The finished scene goes
// to saveFrameAsPng, and with --window the same scene object is drawn again through SdlRenderer.
// The order matters: the sheet must exist before the scene is built, and the folder is removed
// only after the last drawing. Positions are in a 1136 x 640 space with y running up.
const Size kDesign{1136, 640};
const char* kFont = "fonts/DejaVuSans.ttf";
const char* kBold = "fonts/DejaVuSans-Bold.ttf";

/// A round icon: a disc with a lighter rim, on transparent.
Image discIcon(int size, Color4B color) {
    Image img(size, size);
    float r = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances are taken from pixel centres, hence the 0.5, which keeps the disc
            // symmetrical.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            if (d < r - 1) {
                // For size 64 the radius r is 32: distances above 27 and below 31 form the rim,
                // 1.3 times brighter. Inside it the colour fades from full at the top to about 0.7
                // at the bottom.
                float k = d > r - 5 ? 1.3f : 1.f - 0.3f * (float(y) / size);
                // The cap is needed on the rim: a channel of 220 becomes 286, which does not fit
                // in a byte.
                auto ch = [k](uint8_t c) { return uint8_t(std::min(255.f, c * k)); };
                img.setPixel(x, y, {ch(color.r), ch(color.g), ch(color.b), 255});
            }
        }
    }
    return img;
}

/// Writes a frame sheet (three icons side by side) and its .plist into `dir`.
void writeSheet(const std::filesystem::path& dir) {
    Image sheet(192, 64);
    sheet.blit(discIcon(64, {200, 60, 60, 255}), 0, 0);
    sheet.blit(discIcon(64, {60, 160, 220, 255}), 64, 0);
    sheet.blit(discIcon(64, {90, 200, 90, 255}), 128, 0);
    sheet.savePng((dir / "icons.png").string());
    // The stream closes when the function returns, so the text is complete on disk before
    // buildScene reads it.
    std::ofstream plist(dir / "icons.plist");
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
             "<key>frames</key><dict>\n";
    // The order must follow the blits above, as entry i is cut at x = i * 64: the leaf gets
    // {{128,0},{64,64}}. buildScene asks for these names with a "#" in front.
    const char* names[3] = {"UI/battle/fire.png", "UI/battle/ice.png", "UI/battle/leaf.png"};
    for (int i = 0; i < 3; ++i) {
        plist << "<key>" << names[i] << "</key><dict><key>frame</key><string>{{" << i * 64
              << ",0},{64,64}}</string><key>offset</key><string>{0,0}</string>"
                 "<key>rotated</key><false/><key>sourceSize</key><string>{64,64}</string>"
                 "</dict>\n";
    }
    // The texture name must stay the one the sheet was saved under.
    plist << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
             "<key>textureFileName</key><string>icons.png</string></dict></dict></plist>\n";
}

/// A 24x24 panel picture: dark fill, light 3 px border, rounded corners.
Image panelPicture() {
    Image img(24, 24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            // Distances to the nearest side edge and the nearest top or bottom edge, so one test
            // serves all four corners.
            int dx = std::min(x, 23 - x), dy = std::min(y, 23 - y);
            // Six pixels go at each corner: (0,0), (1,0), (2,0), (0,1), (1,1) and (0,2), counted
            // inward.
            if (dx + dy < 3) {
                continue;  // cut corner
            }
            bool border = dx < 3 || dy < 3;
            img.setPixel(x, y, border ? Color4B{230, 200, 120, 255} : Color4B{40, 44, 60, 230});
        }
    }
    return img;
}

// `assets` must already hold the sheet and be writable, since the digit font is created there.
// Nodes are added from back to front: the background comes first, and the cooldown cover after its
// button.
Ptr<Scene> buildScene(const std::filesystem::path& assets) {
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({52, 70, 86, 255}, kDesign.width, kDesign.height));

    // Sprites from the sheet: plain, rotated and flipped, and an additive glow.
    std::string dir = assets.string() + "/";
    // Must run before the first "#" name, which asks the cache for a frame; a name without "#"
    // asks for a file.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(dir + "icons.plist");
    auto fire = Sprite::create("#UI/battle/fire.png");
    fire->setPosition(80, 560);
    scene->addChild(fire);
    auto ice = Sprite::create("#UI/battle/ice.png");
    ice->setPosition(170, 560);
    ice->setRotation(30);
    ice->setScale(1.2f);
    scene->addChild(ice);
    auto leaf = Sprite::create("#UI/battle/leaf.png");
    leaf->setPosition(260, 560);
    leaf->setFlippedY(true);
    leaf->setColor({255, 255, 120});
    scene->addChild(leaf);
    auto glow = Sprite::create("#UI/battle/fire.png");
    // Placed to overlap the leaf, so that the additive blend has something to brighten.
    glow->setPosition(290, 540);
    glow->setBlendMode(BlendMode::Additive);
    glow->setOpacity(160);
    scene->addChild(glow);
    // A file that does not exist: the placeholder shows its name.
    auto missing = Sprite::create("UI/hero_portrait.png");
    missing->setPosition(390, 560);
    scene->addChild(missing);

    // Nine-slice panel with labels.
    auto panelTexture = std::make_shared<Texture>(panelPicture(), "panel");
    // The insets divide the 24 pixel picture into bands of 8. The corners, with their cut and 3
    // pixel border, keep their shape while the middle stretches to 420 x 230.
    auto panel =
        Scale9Sprite::createWithSpriteFrame(SpriteFrame::fromTexture(panelTexture), {8, 8, 8, 8});
    panel->setContentSize({420, 230});
    panel->setPosition(250, 300);
    scene->addChild(panel);
    auto title = Label::createWithTTF("Wave 3 / 10", kBold, 30);
    title->setTextColor({255, 230, 120, 255});
    title->enableOutline({90, 30, 0, 255}, 2);
    // Children of the panel are placed from its bottom left corner, so x = 210 is the middle of
    // its 420 width.
    title->setPosition(210, 190);
    panel->addChild(title);
    auto chinese = Label::createWithTTF("第三波敌人来袭！", kFont, 26);
    chinese->enableOutline({0, 0, 0, 255}, 2);
    chinese->setPosition(210, 145);
    panel->addChild(chinese);
    auto body = Label::createWithTTF(
        "Build barracks on the marked spots and hold the road until the boss falls.", kFont, 16,
        {380, 70}, TextHAlignment::Center, TextVAlignment::Center);
    body->enableShadow({0, 0, 0, 160}, {1, -1});
    body->setPosition(210, 75);
    panel->addChild(body);

    // Bitmap digits.
    BitmapFontStyle style;
    style.size = 36;
    style.color = {255, 214, 64, 255};
    style.outlineWidth = 2;
    style.outlineColor = {120, 40, 0, 255};
    // The font must be written before the labels below load it, and it holds only these
    // characters; a text using another one needs it added here.
    writeBitmapFont(kBold, "0123456789+-/:%.,", style, dir + "digits");
    auto gold = Label::createWithBMFont(dir + "digits.fnt", "12,580");
    gold->setAnchorPoint({0, 0.5f});
    gold->setPosition(520, 580);
    scene->addChild(gold);
    auto timer = Label::createWithBMFont(dir + "digits.fnt", "00:45");
    timer->setAnchorPoint({0, 0.5f});
    timer->setPosition(520, 530);
    scene->addChild(timer);

    // Skill button with a radial cooldown cover at 35 %, and a bar at 30 %.
    auto skill = Sprite::create("#UI/battle/ice.png");
    skill->setPosition(560, 400);
    scene->addChild(skill);
    // The black disc has the icon's size of 64 and its position, so it shades exactly the button.
    auto cover = ProgressTimer::create(Sprite::createWithTexture(
        std::make_shared<Texture>(discIcon(64, {0, 0, 0, 255}), "shade")));
    cover->setOpacity(170);
    cover->setPercentage(35);
    cover->setReverseDirection(true);
    cover->setPosition(560, 400);
    scene->addChild(cover);
    auto barBack = LayerColor::create({20, 20, 20, 255}, 204, 20);
    barBack->setPosition(498, 300);
    scene->addChild(barBack);
    auto bar = ProgressTimer::create(Sprite::createWithTexture(
        std::make_shared<Texture>(Image(200, 16, {220, 60, 60, 255}), "hp")));
    bar->setType(ProgressTimer::Type::Bar);
    // The midpoint pins the left edge and the change rate lets only the width vary: at 30 % the
    // bar shows 60 of its 200 pixels.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(30);
    // The bar is placed by its centre and covers 500 to 700 by 302 to 318, leaving an even 2 pixel
    // frame of barBack.
    bar->setPosition(600, 310);
    scene->addChild(bar);

    // A list scrolled half a row: rows outside the clip rectangle are cut.
    auto listFrame = LayerColor::create({20, 24, 30, 255}, 260, 250);
    listFrame->setPosition(760, 300);
    scene->addChild(listFrame);
    auto clip = ClippingRectangleNode::create({0, 0, 260, 250});
    clip->setPosition(760, 300);
    scene->addChild(clip);
    for (int i = 0; i < 7; ++i) {
        auto row = LayerColor::create(
            i % 2 ? Color4B{70, 80, 100, 255} : Color4B{90, 100, 125, 255}, 260, 60);
        // Row 0 starts at 220 and reaches 280, so its upper half is cut at 250. Row 4 starts at
        // -20 and loses its lowest 20, while rows 5 and 6 lie wholly outside.
        row->setPosition(0, 250 - 60 * (i + 1) + 30);
        clip->addChild(row);
        auto text = Label::createWithTTF("Mission " + std::to_string(i + 1), kFont, 20);
        text->setAnchorPoint({0, 0.5f});
        text->setPosition(16, 30);
        row->addChild(text);
    }

    // A portrait clipped to a circle by an alpha threshold of 0.3.
    auto stencil = DrawNode::create();
    stencil->drawDot({0, 0}, 50, {1, 1, 1, 1});
    // The stencil is drawn around the clipping node's origin, so setting that node's position
    // moves circle and portrait together.
    auto portrait = ClippingNode::create(stencil);
    portrait->setAlphaThreshold(0.3f);
    portrait->setPosition(620, 140);
    auto face = Sprite::create("UI/hero_portrait.png");
    face->setScale(1.3f);
    portrait->addChild(face);
    scene->addChild(portrait);

    // Shapes: a tower's range circle and a path.
    auto shapes = DrawNode::create();
    shapes->drawCircle({900, 140}, 90, 48, {0.4f, 1, 0.4f, 0.8f}, 2);
    shapes->drawLine({780, 60}, {1100, 200}, {1, 0.8f, 0.2f, 1}, 4);
    shapes->drawSolidRect({880, 120}, {920, 160}, {0.9f, 0.3f, 0.3f, 1});
    scene->addChild(shapes);
    return scene;
}

// Draws a single frame and saves it, without an event loop. A failure to get the window or the
// renderer still passes through the clean-up below and returns false.
bool renderInWindow(Scene& scene, const std::string& out) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        log::error("render-sample: no video: {}", SDL_GetError());
        return false;
    }
    SDL_Window* window =
        SDL_CreateWindow("render-sample", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                         int(kDesign.width), int(kDesign.height), 0);
    auto renderer = window ? SdlRenderer::create(window) : nullptr;
    bool ok = false;
    if (renderer) {
        renderer->setDesignSize(kDesign);
        // Asked for before beginFrame, so that the frame drawn next is the one kept.
        renderer->captureNextFrame();
        renderer->beginFrame(Color4B::BLACK);
        scene.visit(renderer.get(), AffineTransform::identity(), true);
        renderer->endFrame();
        ok = renderer->capturedFrame() && renderer->capturedFrame()->savePng(out);
    }
    // The renderer was made for the window, so it goes first, then the window, and SDL itself
    // last.
    renderer.reset();
    if (window) {
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render-sample OUT.png [--window WINDOW.png]\n");
        return 2;
    }
    // The label fonts are given relative to this folder.
    FileUtils::getInstance().addSearchPath(std::string(TD_SOURCE_DIR) + "/res/");
    auto assets = std::filesystem::temp_directory_path() / "render-sample-assets";
    std::filesystem::create_directories(assets);
    writeSheet(assets);
    auto scene = buildScene(assets);
    bool ok = saveFrameAsPng(*scene, argv[1], int(kDesign.width), int(kDesign.height));
    // The window pass runs only after the first picture was saved, and its result then decides the
    // exit status.
    if (ok && argc >= 4 && std::string(argv[2]) == "--window") {
        ok = renderInWindow(*scene, argv[3]);
    }
    // Runs after a failed drawing too, so the temporary folder does not stay behind.
    std::filesystem::remove_all(assets);
    return ok ? 0 : 1;
}

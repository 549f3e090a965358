// layout-preview: loads res/layouts/NAME.json, fits it to the screen and writes one frame to
// OUT.png through the software backend.
//   layout-preview NAME OUT.png [--size WIDTHxHEIGHT]
// The default size is the design size 1136x640. Exits with 1 when the layout does not load.
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/DirectorDrawing.h"
#include "engine/ui/LayoutLoader.h"

#include <cstdio>
#include <string>

using namespace engine;

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--size")) {
        std::fprintf(stderr, "usage: layout-preview NAME OUT.png [--size WIDTHxHEIGHT]\n");
        return 2;
    }
    Size frame = Director::kDesignSize;
    if (argc == 5) {
        int w = 0, h = 0;
        if (std::sscanf(argv[4], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 8192 ||
            h > 8192) {
            std::fprintf(stderr, "layout-preview: --size wants WIDTHxHEIGHT, e.g. 1280x720\n");
            return 2;
        }
        frame = Size(float(w), float(h));
    }
    // Works from any folder: the source tree's res/ comes after the working folder's.
    FileUtils::getInstance().addSearchPath(std::string(TD_SOURCE_DIR) + "/res/");

    Director* director = Director::getInstance();
    installDrawingServices();
    director->setFrameSize(frame);
    auto root = ui::LayoutLoader::load(argv[1]);
    if (!root) {
        return 1;
    }
    ui::LayoutLoader::fitToScreen(*root);
    auto scene = Scene::create();
    scene->addChild(root);
    director->runWithScene(scene);
    director->mainLoop(0.f);
    bool saved = saveFrameAsPng(argv[2]);
    Director::reset();
    return saved ? 0 : 1;
}

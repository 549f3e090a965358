// The game's entry point.
#include "engine/platform/Log.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    engine::log::info("korvat: starting");
    engine::log::info("korvat: no scene exists yet; nothing to show");
    return 0;
}

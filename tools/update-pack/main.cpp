// update-pack: signs a folder for the hot update. See CMakeLists.txt and README.md.
#include "app/utils/NumberText.h"
#include "app/utils/UpdateUtil.h"

#include "UpdatePack.h"

#include <cstdio>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    // argc counts the program name, so 5 means four arguments; testing it first ensures argv[3]
    // exists before it is compared. Wrong usage exits with 2, a failed run with 1.
    if (argc != 5 || std::string_view(argv[3]) != "--version") {
        std::fprintf(stderr,
                     "usage: update-pack FOLDER PRIVATE_KEY.pem --version V\n"
                     "  writes FOLDER/flist.upd (every file with its digest and size) and its\n"
                     "  signature FOLDER/flist.upd.sig; V is a number or a text\n");
        return 2;
    }
    const std::optional<std::string> key = Launcher::readFile(argv[2]);
    if (!key) {
        std::fprintf(stderr, "update-pack: cannot read the key %s\n", argv[2]);
        return 1;
    }
    const std::string versionText = argv[4];
    const std::optional<double> number = td::ParseNumber(versionText);
    // The version keeps its kind: text that ParseNumber accepts becomes a numeric Value, anything
    // else stays a string.
    const engine::Value version = number ? engine::Value(*number) : engine::Value(versionText);
    // No app version is passed, so the default of 1 from the declaration goes into the list.
    const updatepack::PackResult result = updatepack::PackFolder(argv[1], *key, version);
    if (!result.ok) {
        std::fprintf(stderr, "update-pack: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("update-pack: %d files listed in %s/flist.upd, signed\n", result.files, argv[1]);
    return 0;
}

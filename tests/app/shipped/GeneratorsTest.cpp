// What is tested: the stand-in generators are deterministic and the shipped stand-ins are what
// their lists give: each generator (pictures, skeletons, sounds, maps), run on its list into an
// empty folder holding a copy of the shipped tables, writes files byte for byte the same as those
// under res/. A difference means the list or a table changed without the generator being run
// again (or the generator is not deterministic); the message names the file.
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Generator {
    const char* tool;    ///< below tools/ of the build tree
    const char* list;    ///< below tools/ of the source tree
    const char* output;  ///< the folder below res/ it writes into, given to it ("" for res/)
};

class GeneratorsTest : public ::testing::TestWithParam<Generator> {};

TEST_P(GeneratorsTest, WritesTheShippedFilesAgain) {
    const Generator& g = GetParam();
    testsupport::TempDir out;
    const fs::path res = testsupport::sourceDir() / "res";
    fs::copy(res / "Config", out.path() / "Config", fs::copy_options::recursive);
    fs::create_directories(out.path() / g.output);
    const std::string command = "\"" + (testsupport::binaryDir() / "tools" / g.tool).string() +
                                "\" \"" + (testsupport::sourceDir() / "tools" / g.list).string() +
                                "\" \"" + (out.path() / g.output).string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(out.path())) {
        const fs::path relative = fs::relative(entry.path(), out.path());
        if (!entry.is_regular_file() || *relative.begin() == "Config") {
            continue;
        }
        EXPECT_TRUE(bytes(entry.path()) == bytes(res / relative))
            << "res/" << relative.string() << " is not what " << g.list
            << " gives: run the generator again";
        ++files;
    }
    EXPECT_GT(files, 0);
}

INSTANTIATE_TEST_SUITE_P(
    StandIns, GeneratorsTest,
    ::testing::Values(Generator{"ui-skin-gen/ui-skin-gen", "ui-skin-gen/skins.txt", ""},
                      Generator{"skeleton-gen/skeleton-gen", "skeleton-gen/skeletons.txt", ""},
                      Generator{"sound-gen/sound-gen", "sound-gen/sounds.txt", ""},
                      Generator{"map-gen/map-gen", "map-gen/chapter1.txt", "Map"},
                      Generator{"map-gen/map-gen", "map-gen/chapter2.txt", "Map"},
                      Generator{"map-gen/map-gen", "map-gen/modes.txt", "Map"}),
    [](const ::testing::TestParamInfo<Generator>& info) {
        std::string name = fs::path(info.param.list).stem().string();
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    });

}  // namespace

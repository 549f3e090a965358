// The data-table reader: header and type lines, text and number columns, short and long rows,
// blank lines, carriage returns and missing files; reading line by line cuts as lines then
// cells do; reading into a reused buffer.
// Setup: small tables written as text or to a temporary folder.
// Expected: records keyed by column name; bad cells are absent, never an error.
#include "app/utils/CSVLoader.h"
#include "engine/platform/FileUtils.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

TEST(CSVLoader, TextAndNumberColumnsFollowTheTypeLine) {
    auto rows = CSVLoader::parseCSV(
        "id,name,hp,rate\nchar,char,int,float\na00009,Knight,12, 2.5 \nb1,,abc,1e2\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["id"], engine::Value("a00009"));
    EXPECT_EQ(rows[0]["name"], engine::Value("Knight"));
    EXPECT_EQ(rows[0]["hp"], engine::Value(12));
    EXPECT_EQ(rows[0]["rate"], engine::Value(2.5));
    EXPECT_EQ(rows[1]["name"], engine::Value(""));  // empty text cell is the empty text
    EXPECT_FALSE(rows[1].has("hp"));                // not a number: absent
    EXPECT_EQ(rows[1]["rate"], engine::Value(100));

    auto numericId = CSVLoader::parseCSV("id\nint\n12\n");
    EXPECT_EQ(numericId[0]["id"], engine::Value(12));
}

TEST(CSVLoader, ShortLongBlankAndTrailingLines) {
    auto rows = CSVLoader::parseCSV("a,b,c\nchar,int,int\n1,2\n1,2,3,4,5\n\n9,8,7\n\n");
    // The last line feed ends the table; the empty line before it is one more record.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0]["b"], engine::Value(2));
    EXPECT_FALSE(rows[0].has("c"));
    EXPECT_EQ(rows[1].entries().size(), 3u);  // extra cells dropped
    EXPECT_EQ(rows[2]["a"], engine::Value(""));
    EXPECT_FALSE(rows[2].has("b"));
    EXPECT_EQ(rows[3]["c"], engine::Value(7));
    EXPECT_EQ(rows[4]["a"], engine::Value(""));
}

TEST(CSVLoader, NoQuotingAndCarriageReturnsStayInTheLastCell) {
    auto rows = CSVLoader::parseCSV("a,b\nchar,char\n\"x,y\"\r\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["a"], engine::Value("\"x"));
    EXPECT_EQ(rows[0]["b"], engine::Value("y\"\r"));

    // With carriage returns in the header the last column is "b\r" of type "char\r", a
    // number column; the number reader skips the trailing white space.
    auto crlf = CSVLoader::parseCSV("a,b\r\nchar,char\r\nx,2\r\n");
    EXPECT_FALSE(crlf[0].has("b"));
    EXPECT_EQ(crlf[0]["b\r"], engine::Value(2));
}

TEST(CSVLoader, DuplicateColumnLaterWins) {
    auto rows = CSVLoader::parseCSV("v,v\nint,int\n1,2\n3\n");
    EXPECT_EQ(rows[0]["v"], engine::Value(2));
    EXPECT_FALSE(rows[1].has("v"));  // the later column's cell is missing
}

TEST(CSVLoader, TooFewLinesAndMissingFilesGiveNothing) {
    EXPECT_TRUE(CSVLoader::parseCSV("").empty());
    EXPECT_TRUE(CSVLoader::parseCSV("a,b\nint,int\n").empty());
    EXPECT_TRUE(CSVLoader::loadCSV("Config/no_such_table.csv").empty());
    EXPECT_TRUE(CSVLoader::getLines("/no/such/file").empty());
}

TEST(CSVLoader, LoadsThroughTheResourceSearchPath) {
    testsupport::TempDir dir;
    dir.write("Config/t.csv", "id,n\nint,char\n5,five\n");
    engine::FileUtils::getInstance().addSearchPath(dir.path().string());
    auto rows = CSVLoader::loadCSV("Config/t.csv");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["n"], engine::Value("five"));
    EXPECT_EQ(CSVLoader::getLines((dir.path() / "Config/t.csv").string()).size(), 3u);
}

TEST(CSVLoader, GetValuesAlwaysGivesACell) {
    EXPECT_EQ(CSVLoader::getValues(""), std::vector<std::string>{""});
    EXPECT_EQ(CSVLoader::getValues("a"), std::vector<std::string>{"a"});
    EXPECT_EQ(CSVLoader::getValues(",a,"), (std::vector<std::string>{"", "a", ""}));
}

// Line by line, a table is cut exactly as cutting it into lines and each line into cells:
// hand-picked texts (separators on and across eight-byte words, empty lines and cells, no
// last line feed) and every text of a fixed mixed pattern, short and longer than the widest
// step of the search.
TEST(CSVLoader, LineByLineCutsAsLinesThenCells) {
    std::vector<std::string> texts = {
        "a",
        "a\n",
        "\n",
        "\n\n",
        ",",
        "abcdefg,hijklmn,\nopqrstu\n",
        "abcdefgh,ijklmnop\nqrstuvwx,",
        ",,,,,,,,,,,,,,,,,\n,,,,,,,,\n",
        "id,name,hp\nint,char,char\n101,role101,300#15\r\n102,,\n\n103",
        "0123456\n89abcde\n0123456789abcdef,0123456789abcdef",
    };
    const char pieces[] = {'x', ',', '\n', 'y', 'z', ','};
    std::uint32_t seed = 7;
    for (int n = 0; n < 400; ++n) {
        std::string text;
        for (int i = 0; i < n % 201; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += pieces[(seed >> 16) % sizeof(pieces)];
        }
        texts.push_back(text);
    }
    std::vector<std::string_view> cells, expected;
    for (const std::string& text : texts) {
        std::vector<std::vector<std::string_view>> byLine;
        for (std::size_t pos = 0; pos < text.size();) {
            pos = CSVLoader::splitLine(text, pos, cells);
            byLine.push_back(cells);
        }
        const std::vector<std::string_view> lines = CSVLoader::splitLines(text);
        ASSERT_EQ(byLine.size(), lines.size()) << text;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            CSVLoader::splitValues(lines[i], expected);
            EXPECT_EQ(byLine[i], expected) << text << " line " << i;
            // and as a comma at a time cuts it
            std::vector<std::string_view> oneByOne;
            std::size_t start = 0;
            for (std::size_t at = 0; at <= lines[i].size(); ++at) {
                if (at == lines[i].size() || lines[i][at] == ',') {
                    oneByOne.push_back(lines[i].substr(start, at - start));
                    start = at + 1;
                }
            }
            EXPECT_EQ(expected, oneByOne) << text << " line " << i;
            for (std::string_view cell : expected) {  // views into the text, not copies
                EXPECT_TRUE(cell.data() >= text.data() && cell.data() <= text.data() + text.size());
            }
        }
    }
}

TEST(CSVLoader, ReadingIntoAReusedBufferHoldsOnlyTheFile) {
    testsupport::TempDir dir;
    dir.write("Config/short.csv", "id\nint\n5\n");
    engine::FileUtils::getInstance().addSearchPath(dir.path().string());
    std::string buffer(1000, 'q');
    EXPECT_TRUE(CSVLoader::readResource("Config/short.csv", buffer));
    EXPECT_EQ(buffer, "id\nint\n5\n");
    EXPECT_FALSE(CSVLoader::readResource("Config/no_such_table.csv", buffer));
    EXPECT_TRUE(buffer.empty());
    EXPECT_FALSE(CSVLoader::readFile(dir.path().string(), buffer));  // a folder is no table
    EXPECT_EQ(CSVLoader::readResource("Config/short.csv"),
              std::optional<std::string>("id\nint\n5\n"));
    // A folder of the table's name searched first is passed over, and a shorter buffer grows.
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> searched = files.getSearchPaths();
    testsupport::TempDir shadow;
    std::filesystem::create_directories(shadow.path() / "Config" / "short.csv");
    files.addSearchPath(shadow.path().string(), true);
    buffer = "xy";
    EXPECT_TRUE(CSVLoader::readResource("Config/short.csv", buffer));
    EXPECT_EQ(buffer, "id\nint\n5\n");
    // A file larger than a first read's room is read whole, also as exact text; a room kept
    // from file to file holds the next file in its first bytes, and an empty file is a file.
    std::string big(40000, ' ');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>('a' + i % 26);
    }
    dir.write("Config/big.csv", big);
    dir.write("Config/empty.csv", "");
    std::string room;
    EXPECT_EQ(CSVLoader::readResourceInto("Config/big.csv", room), big.size());
    EXPECT_EQ(std::string_view(room).substr(0, big.size()), big);
    EXPECT_EQ(CSVLoader::readResourceInto("Config/short.csv", room), std::size_t{9});
    EXPECT_EQ(std::string_view(room).substr(0, 9), "id\nint\n5\n");
    EXPECT_EQ(CSVLoader::readResourceInto("Config/empty.csv", room), std::size_t{0});
    EXPECT_FALSE(CSVLoader::readResourceInto("Config/no_such_table.csv", room));
    EXPECT_EQ(CSVLoader::readResource("Config/big.csv"), std::optional<std::string>(big));
    files.setSearchPaths(searched);
}

TEST(CSVLoader, OnlyRegularFilesAreTables) {
    // A device, a pipe or a folder named as a table is no table: the endless device is not
    // read on (the room stays small), and the pipe with no writer answers at once.
    testsupport::TempDir dir;
    const std::string pipe = (dir.path() / "pipe.csv").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::string room;
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/null"), pipe,
                                    dir.path().string()}) {
        EXPECT_FALSE(CSVLoader::readResourceInto(path, room)) << path;
        EXPECT_FALSE(CSVLoader::readFile(path)) << path;
        EXPECT_LE(room.size(), std::size_t{1} << 20) << path;
    }
}

}  // namespace

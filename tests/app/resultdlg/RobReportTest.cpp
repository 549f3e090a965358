// What is tested: the robbery report line as the robber writes it and as the robbed player's
// heartbeat reads it back, hostile nicknames included.
#include "app/data/RobReport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using td::RobReport;

// Checks the text form of robbery reports in both directions. WriteRobReport makes one line of
// four fields parted by commas, the last being the kill log with & between entries and # inside
// each pair; ReadRobReports takes such lines joined by bars. A comma or bar in a nickname must
// therefore be written in another form, and damaged input must cost only the entry or log pair it
// stands in.
TEST(RobReport, WritesNicknameItemAmountAndTheKillLog) {
    RobReport report{"Ann", 20001, 240, {{11, 0}, {12, 3}}};
    EXPECT_EQ(td::WriteRobReport(report), "Ann,20001,240,11#0&12#3");
    // An empty log leaves the last field empty.
    EXPECT_EQ(td::WriteRobReport({"NO.77", 20000, 0, {}}), "NO.77,20000,0,");
}

TEST(RobReport, HostileNicknamesRoundTripWithoutAddingOrSplittingAField) {
    // Names that already look like an escape, such as %2C or the cut-off trail%2, must come back
    // as typed and not turn into a comma.
    const std::vector<std::string> names = {"a,b",     "x|y",   "100%",     "%2C",     ",,||",
                                            "%",       "ab%7",  "名字,有|", "",        "%%7C,",
                                            "trail%2", "%zz|,", "Ann&1#2",  "a,20001,9,1#1"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string line = td::WriteRobReport({name, 20001, 5, {{3, 4}}});
        EXPECT_EQ(std::count(line.begin(), line.end(), ','), 3);
        EXPECT_EQ(line.find('|'), std::string::npos);
        // Joining the line to itself shows that neither copy runs over into the other at the bar.
        const std::vector<RobReport> read = td::ReadRobReports(line + "|" + line);
        ASSERT_EQ(read.size(), 2u);
        for (const RobReport& r : read) {
            EXPECT_EQ(r.nickname, name);
            EXPECT_EQ(r.itemId, 20001);
            EXPECT_EQ(r.amount, 5);
            EXPECT_EQ(r.log, (std::vector<std::pair<int, int>>{{3, 4}}));
        }
    }
}

TEST(RobReport, ReadsRaidsUnderWayFinishedRaidsAndSkipsWhatIsNotAnEntry) {
    const std::vector<RobReport> read =
        td::ReadRobReports("Bob,20000|Ann,20001,240,11#0&12#3||single|Cy,20001,7,|Dee,x,1,|"
                           "Eve,20001,many,|Fay,20001,9,1#2&bad&3#x&4#5");
    // Of the eight pieces between the bars four are kept. The empty one, the one without commas,
    // Dee's with a non-numeric item and Eve's with a non-numeric amount are skipped.
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].nickname, "Bob");
    EXPECT_EQ(read[0].itemId, 20000);
    // Bob's entry ends after the item, which marks a raid still under way. Cy's has an amount and
    // an empty log, and that counts as finished.
    EXPECT_FALSE(read[0].IsFinished());
    EXPECT_TRUE(read[0].log.empty());
    EXPECT_EQ(read[1].nickname, "Ann");
    EXPECT_EQ(read[1].amount, 240);
    EXPECT_EQ(read[1].log, (std::vector<std::pair<int, int>>{{11, 0}, {12, 3}}));
    EXPECT_EQ(read[2].nickname, "Cy");
    EXPECT_TRUE(read[2].IsFinished());
    EXPECT_TRUE(read[2].log.empty());
    // Broken log entries are dropped one by one.
    EXPECT_EQ(read[3].log, (std::vector<std::pair<int, int>>{{1, 2}, {4, 5}}));
    EXPECT_TRUE(td::ReadRobReports("").empty());
}

}  // namespace

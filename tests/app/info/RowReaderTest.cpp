// What is tested: a table row read by column name: the type line makes a column text or a
// number, a later column of the same name wins (short and long names, and long names that
// differ only in the middle stay apart), a missing cell or column reads as absent.
// Setup: one small table in a temporary folder put first on the search path.
#include "app/info/InfoManager.h"
#include "engine/platform/FileUtils.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RowReader, ColumnsByNameTheLaterOfTwoWinning) {
    testsupport::TempDir dir;
    dir.write("Config/rows.csv",
              "id,name,a_rather_long_column_name,level_one__x_bonus_cd,name,"
              "a_rather_long_column_name,level_one__y_bonus_cd\n"
              "int,char,int,int,int,char,int\n"
              "1,first,5,7,11,long text,9\n"
              "2,second\n");
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::vector<std::string> paths = files.getSearchPaths();
    files.addSearchPath(dir.path().string(), true);

    std::vector<int> ids;
    info::ForEachRow("Config/rows.csv", [&](const info::Row& row, int id) {
        ids.push_back(id);
        ASSERT_EQ(row.columns.all.size(), 5u);  // one entry per name, in first-seen order
        EXPECT_EQ(row.columns.all[1].first, "name");
        EXPECT_EQ(row.columns.all[1].second.index, 4u);
        if (id == 1) {
            EXPECT_FALSE(row.IsText("name"));
            EXPECT_EQ(row.Whole("name"), 11);
            EXPECT_TRUE(row.IsText("a_rather_long_column_name"));
            EXPECT_EQ(row.Text("a_rather_long_column_name"), "long text");
            EXPECT_EQ(row.Number("level_one__x_bonus_cd"), 7.0);
            EXPECT_EQ(row.Number("level_one__y_bonus_cd"), 9.0);
            EXPECT_FALSE(row.Number("level_one__z_bonus_cd"));
        } else {
            EXPECT_FALSE(row.Number("name"));  // the later column's cell is missing
            EXPECT_EQ(row.Text("a_rather_long_column_name"), "");
        }
    });
    EXPECT_EQ(ids, (std::vector<int>{1, 2}));
    files.setSearchPaths(paths);
}

}  // namespace

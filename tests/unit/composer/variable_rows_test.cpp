#include "composer/variable_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VariableRows, SetValueMatchesNamesWithoutCaseAndKeepsTheRowsName)
{
    TVariableRows rows;
    int changes = 0;
    rows.OnChange = [&] { ++changes; };
    rows.SetRows({"Name=1", "\xC9t\xE9=2", "Plain"});
    rows.SetValue("NAME", "x");       // ASCII case
    rows.SetValue("\xE9T\xC9", "y");  // Windows-1252 letters
    rows.SetValue("plain", "z");      // a row without "=" is all name
    rows.SetValue("NAME", "x");       // no change, no notification
    rows.SetValue("missing", "");     // appended
    EXPECT_EQ(rows.Rows(), (std::vector<std::string>{"Name=x", "\xC9t\xE9=y", "Plain=z", "missing="}));
    EXPECT_EQ(changes, 5);
    rows.Clear();
    rows.Clear(); // already empty: nothing changes
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(rows.Strings(0), "");
}

} // namespace

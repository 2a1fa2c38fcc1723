/*
 * Tests TVariableRows: SetValue matching names without regard to case, Windows-1252 letters
 * included, and notifying only on real changes, the indexed lookups IndexOfKey and IndexOfName
 * compared with plain scans after each kind of change, and TVariableRowsUpdate holding back
 * notifications until the outermost update ends.
 */
#include "letter_engine/variable_rows.h"

#include "platform/encoding.h"
#include "support/string_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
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
    EXPECT_EQ(rows.Rows().ToStrings(), (std::vector<std::string>{"Name=x", "\xC9t\xE9=y", "Plain=z", "missing="}));
    // SetRows and the four SetValue calls that changed something notify once each; the repeated
    // "NAME=x" does not.
    EXPECT_EQ(changes, 5);
    rows.Clear();
    rows.Clear(); // already empty: nothing changes
    // The first Clear notifies, the second finds nothing to remove.
    EXPECT_EQ(changes, 6);
    // With no rows, Strings(0) gives an empty text.
    EXPECT_EQ(rows.Strings(0), "");
}

} // namespace

namespace {

// The lookups as the rules define them: the first row whose trimmed key equals the name exactly,
// and the first row whose untrimmed name equals it without regard to letter case.
int LinearIndexOfKey(const TVariableRows& rows, const std::string& key)
{
    // The name is the text before the first "=", or the whole row when there is none, since find
    // then gives npos; it is trimmed of blanks and control bytes and then compared exactly.
    for (int i = 0; i < rows.Count(); ++i) {
        std::string name(rows.Strings(i).substr(0, rows.Strings(i).find('=')));
        TrimBlanksAndControls(name);
        if (name == key)
            return i;
    }
    return -1;
}

// Same name as above, but untrimmed and compared without regard to Windows-1252 letter case.
int LinearIndexOfName(const TVariableRows& rows, const std::string& name)
{
    for (int i = 0; i < rows.Count(); ++i)
        if (platform::EqualsIgnoringWindows1252Case(rows.Strings(i).substr(0, rows.Strings(i).find('=')), name))
            return i;
    return -1;
}

TEST(VariableRows, LookupsStayRightThroughEveryChange)
{
    // Padded, control-led, empty and Windows-1252 names and names differing only in case test both
    // lookups' trimming and case rules.
    const std::vector<std::string> names = {"Name", "name", "NAME", " Name ", "Name\t", "City", "city", "", "=",
                                            "Zip", "\xC9t\xE9", "\xE9T\xC9", "Plain", "missing", "\x01Name"};
    TVariableRows rows;
    // The changes run in order, each on the rows the last one left, so the lookups are checked
    // after duplicates, reordering, clearing and appending anew.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"set", [&] { rows.SetRows({" Name =1", "name=2", "City", "", "Name=3", "\xC9t\xE9=4"}); }},
        {"append a new name", [&] { rows.Append("Zip", "z"); }},
        {"append a name already there", [&] { rows.Append("city", "c"); }},
        {"append a padded name", [&] { rows.Append("\x01Name", "p"); }},
        {"set a value by name", [&] { rows.SetValue("CITY", "v"); }},
        {"set a value of a new name", [&] { rows.SetValue("Plain", "q"); }},
        {"set fewer rows, in another order", [&] { rows.SetRows({"Zip=1", "NAME=2", "Name=3"}); }},
        {"clear", [&] { rows.Clear(); }},
        {"append after clearing", [&] { rows.Append("Name", "again"); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        for (const std::string& name : names) {
            // The plain scans define the right answer, so both indexed lookups must give the same
            // row or -1.
            EXPECT_EQ(rows.IndexOfKey(name), LinearIndexOfKey(rows, name)) << what << ": key [" << name << "]";
            EXPECT_EQ(rows.IndexOfName(name), LinearIndexOfName(rows, name)) << what << ": name [" << name << "]";
        }
    }
}

TEST(VariableRows, AnUpdateNotifiesOnceAtItsEndAndOnlyAfterAChange)
{
    TVariableRows rows;
    std::vector<int> countsSeen;
    rows.OnChange = [&] { countsSeen.push_back(rows.Count()); };
    {
        // Updates nest: only when the outermost one ends is OnChange called, once, and it sees
        // both appended rows.
        TVariableRowsUpdate outer(rows);
        rows.Append("A", "1");
        {
            TVariableRowsUpdate inner(rows);
            rows.Append("B", "2");
        }
        EXPECT_TRUE(countsSeen.empty()); // the outer update still holds it
        // "a" matches row A without regard to case and changes its value while the outer update is
        // still open.
        rows.SetValue("a", "3");
    }
    EXPECT_EQ(countsSeen, std::vector<int>{2});
    {
        // An update in which nothing changed ends without a notification.
        TVariableRowsUpdate nothing(rows);
        rows.SetValue("A", "3"); // the same value: no change
    }
    EXPECT_EQ(countsSeen, std::vector<int>{2});
    rows.Append("C", "4"); // outside an update: at once
    EXPECT_EQ(countsSeen, (std::vector<int>{2, 3}));
}

} // namespace

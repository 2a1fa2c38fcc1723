#include "letter_engine/row_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Every change keeps the other rows as they were, whether the changed row grows, shrinks or stays
// the same size, at the start, in the middle or at the end; rows may hold any bytes.
TEST(RowText, ChangesKeepTheOtherRows)
{
    const std::string withBreaks = std::string("a\r\nb\0c", 6);
    struct Case {
        const char* what;
        void (*change)(TRowText&);
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases = {
        {"append", [](TRowText& t) { t.Append("D=4"); }, {"A=1", "", "Bb=22", "D=4"}},
        {"grow first", [](TRowText& t) { t.Replace(0, "A=longer"); }, {"A=longer", "", "Bb=22"}},
        {"shrink last", [](TRowText& t) { t.Replace(2, "B"); }, {"A=1", "", "B"}},
        {"fill the empty row", [](TRowText& t) { t.Replace(1, "E=5"); }, {"A=1", "E=5", "Bb=22"}},
        {"empty the first row", [](TRowText& t) { t.Replace(0, ""); }, {"", "", "Bb=22"}},
        {"remove first", [](TRowText& t) { t.Remove(0); }, {"", "Bb=22"}},
        {"remove middle", [](TRowText& t) { t.Remove(1); }, {"A=1", "Bb=22"}},
        {"remove last", [](TRowText& t) { t.Remove(2); }, {"A=1", ""}},
        {"clear", [](TRowText& t) { t.Clear(); }, {}},
    };
    for (const Case& c : cases) {
        TRowText rows{"A=1", "", "Bb=22"};
        c.change(rows);
        EXPECT_EQ(rows.ToStrings(), c.rows) << c.what;
        EXPECT_EQ(rows, TRowText(c.rows)) << c.what;
    }
    TRowText binary{withBreaks, ""};
    binary.Replace(1, withBreaks);
    EXPECT_EQ(binary.ToStrings(), (std::vector<std::string>{withBreaks, withBreaks}));
}

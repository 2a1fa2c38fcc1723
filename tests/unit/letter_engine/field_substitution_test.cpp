/*
 * Checks that TFieldSubstitution, under each of its methods, fills a text from name=value rows
 * with the same bytes as the reference, which does one replace-all pass per row in row order. A
 * hand-written table pins the rules down, two cases cover letters that are or become mostly "%"
 * signs, and twenty thousand random rounds on small alphabets compare every method with the
 * reference. Every call goes through `substituted`, so each method's object and the one scratch
 * string carry over from case to case and from test to test.
 */
#include "letter_engine/field_substitution.h"

#include "unit/letter_engine/field_substitution_reference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{

using Method = TFieldSubstitution::Method;
// Each table case and each random round runs under all three methods; the dense-letter test names
// its two methods itself.
constexpr Method kMethods[] = {Method::Chosen, Method::Runs, Method::PlainPasses};

// Kept from call to call, as the engine keeps its own.
std::string substituted(std::string text, const std::vector<std::string>& rows, Method method)
{
    // Being static, a method that leaves stale bytes in its object or in `scratch` shows up as a
    // wrong result in some later case, not only in the first call.
    static TFieldSubstitution chosen(Method::Chosen), runs(Method::Runs), plain(Method::PlainPasses);
    static std::string scratch;
    (method == Method::Runs ? runs : method == Method::PlainPasses ? plain : chosen).Substitute(text, rows, scratch);
    return text;
}

// Only labels failure messages, with the same fallback to "chosen" as `substituted`.
const char* nameOf(Method method)
{
    return method == Method::Runs ? "runs" : method == Method::PlainPasses ? "plain passes" : "chosen";
}

// Each case is checked both ways: every method must give `expected`, and so must the reference, so
// the table also proves that its stated rules are what plain passes do.
TEST(FieldSubstitution, OneLeftToRightPassPerRowInRowOrder)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::string text;
        std::string expected;
    };
    // Worked example, "a pass goes on after its match": in "%a%a%a%" the first "%a%" becomes "v",
    // the search resumes at "a%a%", finds "%a%" one byte on and gives "v" + "a" + "v" = "vav". For
    // "%%%" with the empty name, "%%" becomes "x", leaving "x%".
    const std::vector<Case> cases = {
        {"earlier rows feed later ones", {"A=%B%", "B=x"}, "%A%", "x"},
        {"later rows do not feed earlier ones", {"B=x", "A=%B%"}, "%A%", "%B%"},
        {"adjacent fields", {"A=1", "B=2"}, "%A%%B%", "12"},
        {"a pass goes on after its match", {"a=v"}, "%a%a%a%", "vav"},
        {"no re-search of a replacement", {"A=%A%%A%"}, "x%A%y", "x%A%%A%y"},
        {"a field formed by a replacement and the text after it waits for a later row",
         {"A=%", "A=z"},
         "%A%A%",
         "z"},
        {"a field forms across a replacement's edge", {"X=", "NAME=bob"}, "%NA%X%ME%", "bob"},
        {"a value's % opens a field with the text after it", {"A=%N", "NAME=bob"}, "%A%AME%", "bob"},
        {"a value's % closes a field with the text before it", {"A=E%", "NAME=bob"}, "%NAM%A%", "bob"},
        {"duplicate rows: the first wins", {"A=1", "A=2"}, "%A%", "1"},
        {"a value that is its own field changes nothing", {"A=%A%", "B=%A%", "A=z"}, "%A%%B%A%", "zzA%"},
        {"row without = removes the field", {"Foo"}, "a%Foo%b", "ab"},
        {"empty row removes %%", {""}, "a%%b%%", "ab"},
        {"empty name takes the leftmost %%", {"=x"}, "%%%", "x%"},
        {"value keeps later =", {"K=a=b"}, "%K%", "a=b"},
        {"names are case-sensitive and untrimmed", {"name=v", " A =w"}, "%Name% %A% % A %", "%Name% %A% w"},
        {"a name holding %", {"a%b=X"}, "%a%a%b%", "%aX"},
        {"overlapping matches of a name holding %", {"a%a=X"}, "%a%a%a%a%", "Xa%a%"},
        {"name %", {"%=P"}, "%%%%%%", "PP"},
        {"no % in the text", {"A=1"}, "plain text", "plain text"},
        {"a % at either end only", {"A=1"}, "%A", "%A"},
    };
    for (const Case& c : cases) {
        for (const Method method : kMethods)
            EXPECT_EQ(substituted(c.text, c.rows, method), c.expected) << c.what << ", " << nameOf(method);
        // The reference runs on its own copy, because `substituted` never changes `c.text`.
        std::string plain = c.text;
        reference::SubstituteRowFields(plain, c.rows);
        EXPECT_EQ(plain, c.expected) << c.what << " (reference)";
    }
}

// A letter of little else than "%" signs goes through plain passes, from the start or once the
// replacements have made it so; the bytes are the same.
TEST(FieldSubstitution, LettersOfMostlyPercentSignsGiveTheSameBytes)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> rows;
    };
    // With the empty name every "%%" becomes "%%%%": "%%%A%" grows to "%%%%%A%", then to nine
    // signs before A, so after the 17 rows the run is 2^18+1 long and "A=done" then swaps its last
    // sign and "A%" for "done".
    std::vector<std::string> doubling(17, "=%%%%"); // every pass doubles the "%" signs
    doubling.push_back("A=done");
    const std::vector<Case> cases = {
        {"dense from the start", std::string(1 << 17, '%') + "%A%%B%", {"A=%B%", "B=x", "=y"}},
        {"dense after some rows", "%%%A%", doubling},
    };
    for (const Case& c : cases) {
        std::string expected = c.text;
        reference::SubstituteRowFields(expected, c.rows);
        // The expected bytes come from the reference; only Chosen and Runs are compared with them
        // here.
        for (const Method method : {Method::Chosen, Method::Runs})
            EXPECT_EQ(substituted(c.text, c.rows, method), expected) << c.what << ", " << nameOf(method);
    }
}

// Small alphabets make fields, chains of matches and fields across replacement edges common.
TEST(FieldSubstitution, EqualsOnePassPerRowOnRandomRowsAndTexts)
{
    // A fixed seed makes every round repeat exactly, so a failure message's round number can be
    // replayed.
    std::mt19937 random(20240305);
    // Builds a random word of 0 to `longest` letters, each drawn evenly from `alphabet`.
    const auto word = [&](const char* alphabet, int longest) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, longest)(random);
        const std::string letters(alphabet);
        for (int i = 0; i < length; ++i)
            text += letters[std::uniform_int_distribution<std::size_t>(0, letters.size() - 1)(random)];
        return text;
    };
    for (int round = 0; round < 20000; ++round) {
        std::vector<std::string> rows;
        const int count = std::uniform_int_distribution<int>(0, 6)(random);
        for (int i = 0; i < count; ++i)
            rows.push_back(word("ab%", 3) + (round % 7 == 0 ? "" : "=") + word("ab%=", 5));
        // "%" is three of the five letters, so fields, "%%" pairs and fields across replacement
        // edges turn up often.
        const std::string text = word("ab%%%", 40);
        std::string expected = text;
        reference::SubstituteRowFields(expected, rows);
        // ASSERT stops the test at the first mismatch, so one bad method gives one message and not
        // thousands.
        for (const Method method : kMethods)
            ASSERT_EQ(substituted(text, rows, method), expected)
                << nameOf(method) << ", text " << text << " round " << round;
    }
}

} // namespace

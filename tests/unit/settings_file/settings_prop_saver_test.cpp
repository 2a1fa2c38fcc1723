/*
 * Tests the placement text format, the mapping from show command to window state, and a property
 * saver that loads and saves listed properties and the window placement in one storage section. A
 * placement is exactly ten comma-separated integers with no blanks. Recorder builds a saver over
 * three keys: each reader yields "<key> now", and each applier records "key=value". The tests
 * check that Load applies only listed keys that are stored, in list order, and then the placement.
 * They also check that section and key lookups ignore case, and that Save writes every listed key
 * plus the placement while leaving unlisted keys in place.
 */
#include "settings_file/settings_prop_saver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

TEST(FormPlacement, IsTenIntegersWithoutBlanks)
{
    // The later tests read the second number as showCmd and the last as bottom, so the fields
    // follow the text order.
    const TrsFormPlacement placement{0, 3, -1, -1, -8, -8, 100, 50, 974, 697};
    EXPECT_EQ(FormatPlacement(placement), "0,3,-1,-1,-8,-8,100,50,974,697");
    EXPECT_EQ(ParsePlacement("0,3,-1,-1,-8,-8,100,50,974,697"), placement);
    // Each string must fail for its own reason: nine numbers, eleven numbers, a trailing comma, a
    // blank before a number, a non-digit, 3000000000 (above the 32-bit maximum of 2147483647), and
    // the empty string.
    for (const char* bad : {"0,1,-1,-1,-1,-1,100,50,974", "0,1,-1,-1,-1,-1,100,50,974,697,1",
                            "0,1,-1,-1,-1,-1,100,50,974,", "0, 1,-1,-1,-1,-1,100,50,974,697",
                            "0,1,-1,-1,-1,-1,100,50,974,6x", "0,1,-1,-1,-1,-1,100,50,974,3000000000", ""})
        EXPECT_EQ(ParsePlacement(bad), std::nullopt) << bad;
}

TEST(FormPlacement, ShowCommandGivesTheState)
{
    // Show commands 2, 6 and 7 map to Minimized and 3 maps to Maximized. Every other value maps to
    // Normal, including 0 and the out-of-range -1 and 8.
    for (const int minimized : {2, 6, 7})
        EXPECT_EQ(StateOfShowCommand(minimized), TrsWindowState::Minimized);
    EXPECT_EQ(StateOfShowCommand(3), TrsWindowState::Maximized);
    for (const int normal : {0, 1, 4, 5, 8, -1})
        EXPECT_EQ(StateOfShowCommand(normal), TrsWindowState::Normal);
}

// A saver over a few recorded properties.
struct Recorder {
    // One "key=text" entry per applier call, in call order, so the test can check both which keys
    // were applied and their order.
    std::vector<std::string> applied;
    // Every placement handed to ApplyPlacement, so a test can tell "not applied" (empty) from
    // "applied once".
    std::vector<TrsFormPlacement> placements;

    // The list order is b.Pos, a.Pos, LastName, which is not sorted. This lets a test tell list
    // order apart from any key ordering inside storage.
    TrsPropSaver Saver(TrsStorage& storage)
    {
        TrsPropSaver saver(storage, "Form.rsPropSaver");
        for (const char* key : {"b.Pos", "a.Pos", "LastName"}) {
            // The lambdas capture the key pointer. Each key is a string literal, so the pointer
            // stays valid after the loop.
            saver.Add({key, [key] { return TrsValue(std::string(key) + " now"); },
                       [this, key](const TrsValue& value) {
                           // "?" marks a value that ValueToText cannot render, so such a value
                           // still leaves a visible entry.
                           applied.push_back(std::string(key) + "=" + ValueToText(value).value_or("?"));
                       }});
        }
        // A fixed placement, so Save must write "0,1,-1,-1,-1,-1,1,2,3,4", as the last test
        // checks.
        saver.ReadPlacement = [] { return TrsFormPlacement{0, 1, -1, -1, -1, -1, 1, 2, 3, 4}; };
        // This captures this, so the returned saver must not outlive its Recorder. The tests use
        // it only within one full expression.
        saver.ApplyPlacement = [this](const TrsFormPlacement& p) { placements.push_back(p); };
        return saver;
    }
};

// LastName is stored under a differently cased section and key and is still applied. "Other" is
// not listed, so it is ignored, and a.Pos is listed but not stored, so no applier runs for it. The
// result is b.Pos first, then LastName, then one placement with showCmd 3 and bottom 40.
TEST(PropSaver, AppliesStoredValuesInListOrderThenThePlacement)
{
    TrsStorage storage;
    storage.Set("form.RSPROPSAVER", "lastname", "Letter"s);
    storage.Set("Form.rsPropSaver", "b.Pos", std::int64_t{7});
    storage.Set("Form.rsPropSaver", "Other", std::int64_t{1});
    storage.Set("Form.rsPropSaver", "FormPlacement", "0,3,-1,-1,-1,-1,10,20,30,40"s);
    Recorder recorder;
    recorder.Saver(storage).Load();
    EXPECT_EQ(recorder.applied, (std::vector<std::string>{"b.Pos=7", "LastName=Letter"}));
    ASSERT_EQ(recorder.placements.size(), 1u);
    EXPECT_EQ(recorder.placements[0].showCmd, 3);
    EXPECT_EQ(recorder.placements[0].bottom, 40);
}

// Nine numbers fail ParsePlacement, so the stored text is dropped and ApplyPlacement is never
// called.
TEST(PropSaver, IgnoresAPlacementOfNineNumbers)
{
    TrsStorage storage;
    storage.Set("Form.rsPropSaver", "FormPlacement", "0,1,-1,-1,-1,-1,10,20,30"s);
    Recorder recorder;
    recorder.Saver(storage).Load();
    EXPECT_TRUE(recorder.placements.empty());
}

// After Save the section holds five keys: the three listed ones, FormPlacement, and the unlisted
// Hand. The existing A.POS entry takes the saver's spelling "a.Pos" and its value.
TEST(PropSaver, StoresEveryListedValueAndThePlacementKeepingOtherKeys)
{
    TrsStorage storage;
    storage.Set("Form.rsPropSaver", "A.POS", std::int64_t{1});
    storage.Set("Form.rsPropSaver", "Hand", "kept"s);
    Recorder recorder;
    recorder.Saver(storage).Save();
    // Sections and keys are indexed by their upper-cased names, while each entry keeps its own
    // spelling in name.
    const auto& keys = storage.Sections().at("FORM.RSPROPSAVER").keys;
    ASSERT_EQ(keys.size(), 5u);
    EXPECT_EQ(keys.at("A.POS").name, "a.Pos");
    EXPECT_EQ(keys.at("A.POS").value, TrsValue("a.Pos now"s));
    EXPECT_EQ(keys.at("HAND").value, TrsValue("kept"s));
    EXPECT_EQ(keys.at("FORMPLACEMENT").value, TrsValue("0,1,-1,-1,-1,-1,1,2,3,4"s));
}

} // namespace

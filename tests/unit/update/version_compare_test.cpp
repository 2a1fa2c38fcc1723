/*
 * Tests CompareVersions, which compares dotted version texts part by part. It returns 0 for equal,
 * 1 when the remote is newer, 2 when the local one is newer, and -1 for a malformed or missing
 * version. It writes a sentence into the message only when the result is not 0.
 */
#include "update/version_compare.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CompareVersions, ComparesPartByPart)
{
    const struct {
        std::string local;
        std::string remote;
        int result;
    } cases[] = {
        {"1.9", "1.10", 1},
        {"1.2", "1.2.0", 0},
        {"1.2", "1.2.0.1", 1},
        {"1.2.1", "1.2", 2},
        {"1.02", "1.2", 0},
        {"2", "1.9.9", 2},
        {"0.0", "x2.0", 0},
        {"3", "3abc", 0},
        {"1.0.2", "1..2", 0},
        {"1..2", "1..3", 1}, // an empty part inside does not end the comparison
        {"1.2", "1 . 2", 0},
        {"1.-1", "2.0", 1},  // behind a difference a -1 is never read
        {"1.-1", "1.0", -1},
        {"1.0", "1.-1abc", -1},
        {"1.0", "1.-2", 2},
        {"1.2", "1.2.", 0},
    };
    // Missing and empty parts count as 0, leading zeros and blanks are ignored, and a part with no
    // leading digit or with trailing text reads as its number or 0. A negative part is malformed
    // only if the comparison reaches it: "1.-1" against "2.0" already differs in the first part.
    for (const auto& c : cases) {
        std::string message = "untouched";
        EXPECT_EQ(CompareVersions("Q", c.local, c.remote, message), c.result) << c.local << " vs " << c.remote;
        if (c.result == 0) {
            EXPECT_EQ(message, "untouched") << c.local << " vs " << c.remote;
        }
    }
}

TEST(CompareVersions, SentencesUseTheFullTexts)
{
    std::string message;
    CompareVersions("Quillmix", "1.9", "1.10", message);
    EXPECT_EQ(message, "A new version of Quillmix is available (v1.10).");
    CompareVersions("Quillmix", "2", "1.9.9", message);
    EXPECT_EQ(message, "You have a newer version of Quillmix (v2) than what's on the web (v1.9.9).");
    CompareVersions("Quillmix", "1.-1", "1.0", message);
    EXPECT_EQ(message, "Version information for Quillmix in wrong format.");
    // An empty local version gives -1 with its own sentence.
    EXPECT_EQ(CompareVersions("Quillmix", "", "1.0", message), -1);
    EXPECT_EQ(message, "Local version information for Quillmix not found.");
}

} // namespace

/*
 * Checks environment lookup and %NAME% expansion against variables set and unset through a
 * ScopedEnv. EnvironmentVariable matches a name without regard to case but takes an exact match
 * first. ExpandEnvironmentStrings replaces each %NAME% pair whose name is set, keeps the rest as
 * written, and fails when the result does not fit its size.
 */
#include "platform/environment.h"

#include "unit/scoped_env.h"

#include <gtest/gtest.h>

using platform::EnvironmentVariable;
using platform::ExpandEnvironmentStrings;
using testing_env::ScopedEnv;

TEST(EnvironmentVariable, MatchesNamesWithoutRegardToCaseButPrefersTheExactOne)
{
    ScopedEnv env;
    // qm_env_one is unset, so its lookup falls back to QM_ENV_ONE; both spellings of qm_env_two
    // are set, so each spelling finds its own value.
    env.set("QM_ENV_ONE", "one").unset("qm_env_one").set("QM_Env_Two", "upper").set("qm_env_two", "lower");

    EXPECT_EQ(EnvironmentVariable("QM_ENV_ONE"), "one");
    EXPECT_EQ(EnvironmentVariable("qm_env_one"), "one");
    EXPECT_EQ(EnvironmentVariable("qm_env_two"), "lower");
    EXPECT_EQ(EnvironmentVariable("QM_Env_Two"), "upper");
    EXPECT_EQ(EnvironmentVariable("QM_ENV_MISSING"), std::nullopt);
    EXPECT_EQ(EnvironmentVariable(""), std::nullopt);
    // A name holding a NUL byte finds nothing rather than being cut short to QM_ENV_ONE.
    EXPECT_EQ(EnvironmentVariable(std::string("QM_ENV_ONE\0x", 12)), std::nullopt);
}

TEST(ExpandEnvironmentStrings, FollowsTheWindowsRules)
{
    ScopedEnv env;
    env.set("QM_ENV_A", "alpha").set("QM_ENV_EMPTY", "").unset("QM_ENV_UNSET");

    struct Case {
        const char* source;
        const char* expected;
    } cases[] = {
        {"plain/path", "plain/path"},
        {"%QM_ENV_A%/x", "alpha/x"},
        {"%qm_env_a%", "alpha"},
        {"%QM_ENV_A%%QM_ENV_A%", "alphaalpha"},
        {"%QM_ENV_EMPTY%/x", "/x"},
        {"%QM_ENV_UNSET%/%QM_ENV_A%", "%QM_ENV_UNSET%/alpha"},
        {"100%", "100%"},
        {"%%", "%%"},
        // The lone "%" pairs with the next one; the unknown name between them stays as written.
        {"50% of %QM_ENV_A%", "50% of %QM_ENV_A%"},
        {"%QM_ENV_A", "%QM_ENV_A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandEnvironmentStrings(c.source, 4095), c.expected) << c.source;
}

TEST(ExpandEnvironmentStrings, ReportsAResultThatDoesNotFitItsBuffer)
{
    ScopedEnv env;
    env.set("QM_ENV_LONG", std::string(5000, 'x'));

    EXPECT_EQ(ExpandEnvironmentStrings("%QM_ENV_LONG%", 4095), std::nullopt);
    // The result must stay below the size given: 4094 bytes fit in 4095, but 4095 do not.
    EXPECT_EQ(ExpandEnvironmentStrings(std::string(4094, 'a'), 4095), std::string(4094, 'a'));
    EXPECT_EQ(ExpandEnvironmentStrings(std::string(4095, 'a'), 4095), std::nullopt);
    // The source ends at its first NUL byte, so only "ab" is expanded.
    EXPECT_EQ(ExpandEnvironmentStrings(std::string("ab\0cd", 5), 4095), "ab");
}

/*
 * Checks how UpdateCheckDeadline reads QUILLMIX_UPDATE_DEADLINE. A decimal number of seconds above
 * zero and up to 3600 becomes milliseconds, so "0.5" gives 500. Anything else, including units,
 * commas, nan and inf, gives the default.
 */
#include "update/check_deadline.h"

#include "unit/scoped_env.h"

#include <gtest/gtest.h>

#include <string>

TEST(UpdateCheckDeadline, SecondsFromTheEnvironmentElseThirty)
{
    using std::chrono::milliseconds;
    const struct {
        std::string value;
        milliseconds deadline;
    } cases[] = {
        {"2", milliseconds(2000)},
        {"0.5", milliseconds(500)},
        {"3600", milliseconds(3'600'000)},
        {"", kDefaultUpdateCheckDeadline},
        {"0", kDefaultUpdateCheckDeadline},
        {"-1", kDefaultUpdateCheckDeadline},
        {"3601", kDefaultUpdateCheckDeadline},
        {"2s", kDefaultUpdateCheckDeadline},
        {"0,5", kDefaultUpdateCheckDeadline},
        {"nan", kDefaultUpdateCheckDeadline},
        {"inf", kDefaultUpdateCheckDeadline},
    };
    testing_env::ScopedEnv env;
    for (const auto& c : cases) {
        env.set("QUILLMIX_UPDATE_DEADLINE", c.value);
        EXPECT_EQ(UpdateCheckDeadline(), c.deadline) << c.value;
    }
    env.unset("QUILLMIX_UPDATE_DEADLINE");
    // With the variable unset the default applies too, and this pins the default at thirty
    // seconds.
    EXPECT_EQ(UpdateCheckDeadline(), milliseconds(30'000));
}

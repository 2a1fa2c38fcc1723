/*
 * Reads the update deadline from an environment variable and falls back to the default for
 * anything that is not a whole, finite number in range.
 */
#include "update/check_deadline.h"

#include "platform/environment.h"

#include <algorithm>
#include <charconv>
#include <cmath>

std::chrono::milliseconds UpdateCheckDeadline()
{
    const std::string value = platform::EnvironmentVariable("QUILLMIX_UPDATE_DEADLINE").value_or("");
    // from_chars reads "." as the decimal point whatever the locale says.
    double seconds = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
    if (value.empty() || error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
        seconds <= 0 || seconds > 3600)
        return kDefaultUpdateCheckDeadline;
    // lround turns 0.0004 seconds into 0 ms, so the floor of 1 ms keeps the deadline positive.
    return std::chrono::milliseconds(std::max(1L, std::lround(seconds * 1000)));
}

#pragma once
// How long one whole update check may take, whatever the servers do.

#include <chrono>

inline constexpr std::chrono::milliseconds kDefaultUpdateCheckDeadline{30'000};

// The environment variable QUILLMIX_UPDATE_DEADLINE in seconds (a decimal number above 0 and at most
// one hour); kDefaultUpdateCheckDeadline when it is unset or anything else.
std::chrono::milliseconds UpdateCheckDeadline();

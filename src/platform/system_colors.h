#pragma once
// The display colours that Windows keeps by index (button face, window, tool-tip background...).
// This system has no such table, so the colours of a standard Windows desktop stand in for it:
// a colour chosen as "Info Back" looks the same here as in a settings file written there.

#include <cstdint>

namespace platform {

// The colour with the given system index as 0x00BBGGRR; 0 (black) for an index without a colour.
std::uint32_t GetSysColor(int index);

} // namespace platform

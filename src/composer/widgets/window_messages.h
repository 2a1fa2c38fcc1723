#pragma once
// The window messages the main window answers by number. External tools close the program with
// WM_CLOSE or WM_USER carrying wParam 98 and lParam 99 (a close without questions or saving).

#include <cstdint>

inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_QUERYENDSESSION = 0x0011;
inline constexpr unsigned WM_ENDSESSION = 0x0016;
inline constexpr unsigned WM_USER = 0x0400;

inline constexpr std::uintptr_t kForcedCloseWParam = 98;
inline constexpr std::intptr_t kForcedCloseLParam = 99;

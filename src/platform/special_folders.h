#pragma once
// The shell's special folders, asked for by their CSIDL number, mapped to the XDG base and user
// directories. The table is in docs/architecture.md.

#include <string>

namespace platform {

inline constexpr int CSIDL_PERSONAL = 5;
inline constexpr int CSIDL_FAVORITES = 6;
inline constexpr int CSIDL_STARTMENU = 11;
inline constexpr int CSIDL_DRIVES = 17;
inline constexpr int CSIDL_APPDATA = 26;
inline constexpr int CSIDL_COMMON_APPDATA = 35;
inline constexpr int CSIDL_SYSTEM = 37;
inline constexpr int CSIDL_PROGRAM_FILES = 38;
inline constexpr int CSIDL_MYPICTURES = 39;
inline constexpr int CSIDL_PROFILE = 40;
inline constexpr int CSIDL_PROGRAM_FILESX86 = 42;

// Path of the folder, without a trailing "/" (except for "/" itself). "" for a folder with no
// counterpart here (Favorites, Drives, unknown numbers) and for one that cannot be resolved, such as
// any folder below the home directory when no home is known. The home is HOME when that is an
// absolute path; else (unset, empty, relative) the one the password database gives the user.
std::string SpecialFolderPath(int csidl);

// Where the home comes from when HOME gives none: the password database's entry of the user.
// Replaceable so that tests can model a user whose home cannot be found at all; nullptr puts the
// password database back. Returns the lookup that was in place.
using HomeLookup = std::string (*)();
HomeLookup SetHomeLookup(HomeLookup lookup);

// The user's cache folder ($XDG_CACHE_HOME, else ~/.cache) by the same home rules; "" without one.
std::string UserCacheFolder();

} // namespace platform

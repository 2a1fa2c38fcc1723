#include "platform/special_folders.h"

#include "platform/environment.h"
#include "platform/file_handles.h"

#include <cstdio>
#include <utility>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace platform {
namespace {

// user-dirs.dirs is a few short lines; anything beyond these bounds is not read.
constexpr std::size_t kMaxUserDirsLine = 4096;
constexpr int kMaxUserDirsLines = 1000;

std::string AbsoluteVariable(const char* name)
{
    std::optional<std::string> value = EnvironmentVariable(name);
    if (!value || value->empty() || value->front() != '/')
        return "";
    return *value;
}

std::string WithoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// base + "/" + relative, without doubling the "/" of the root folder.
std::string Join(const std::string& base, const std::string& relative)
{
    return base.back() == '/' ? base + relative : base + "/" + relative;
}

// The password database's home of the user the program runs as; "" when it names none.
std::string PasswordDatabaseHome()
{
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return "";
    return found->pw_dir;
}

HomeLookup& CurrentHomeLookup()
{
    static HomeLookup lookup = PasswordDatabaseHome;
    return lookup;
}

std::string Home()
{
    // Without a usable HOME (a service, "env -i", "HOME=" or a relative value) the home is found as
    // the shell's "~" finds it. A relative folder would be taken against the current folder, which
    // is the program folder: an installed program must never write its users' files there.
    std::optional<std::string> home = EnvironmentVariable("HOME");
    if (!home || home->empty() || home->front() != '/')
        home = CurrentHomeLookup()();
    if (home->empty() || home->front() != '/')
        return "";
    return WithoutTrailingSlash(*home);
}

// Relative values of the XDG variables are ignored, as the base directory rules require.
std::string XdgBase(const char* variable, const char* defaultBelowHome)
{
    std::string value = AbsoluteVariable(variable);
    if (!value.empty())
        return WithoutTrailingSlash(value);
    std::string home = Home();
    return home.empty() ? "" : Join(home, defaultBelowHome);
}

// Value of one "XDG_..._DIR=" line: "$HOME/..." or an absolute path in double quotes, with
// backslash escapes. "" when the line holds something else.
std::string UserDirValue(const std::string& line, const std::string& key, const std::string& homeDir)
{
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size() + 1, key + "=") != 0)
        return "";
    std::size_t pos = start + key.size() + 1;
    if (pos >= line.size() || line[pos] != '"')
        return "";
    std::string raw;
    bool closed = false;
    for (++pos; pos < line.size(); ++pos) {
        char c = line[pos];
        if (c == '\\' && pos + 1 < line.size()) {
            raw += line[++pos];
        } else if (c == '"') {
            closed = true;
            break;
        } else {
            raw += c;
        }
    }
    if (!closed)
        return "";
    if (raw.compare(0, 5, "$HOME") == 0 && (raw.size() == 5 || raw[5] == '/'))
        return homeDir.empty()
                   ? ""
                   : WithoutTrailingSlash(raw.size() <= 6 ? homeDir : Join(homeDir, raw.substr(6)));
    if (!raw.empty() && raw.front() == '/')
        return WithoutTrailingSlash(raw);
    return "";
}

// XDG user directory `key` (such as XDG_DOCUMENTS_DIR) from user-dirs.dirs, else ~/<fallback>.
std::string UserDir(const std::string& key, const char* fallback)
{
    std::string homeDir = Home();
    std::string config = XdgBase("XDG_CONFIG_HOME", ".config");
    if (!config.empty()) {
        FileStream file = OpenRegularFileStream(Join(config, "user-dirs.dirs"));
        if (file) {
            // The file is shell syntax: a later assignment overrides an earlier one.
            std::string found;
            char buffer[kMaxUserDirsLine];
            for (int n = 0; n < kMaxUserDirsLines && std::fgets(buffer, sizeof buffer, file.get()); ++n) {
                std::string line(buffer);
                while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
                    line.pop_back();
                std::string value = UserDirValue(line, key, homeDir);
                if (!value.empty())
                    found = value;
            }
            if (!found.empty())
                return found;
        }
    }
    return homeDir.empty() ? "" : Join(homeDir, fallback);
}

} // namespace

HomeLookup SetHomeLookup(HomeLookup lookup)
{
    return std::exchange(CurrentHomeLookup(), lookup ? lookup : PasswordDatabaseHome);
}

std::string UserCacheFolder()
{
    return XdgBase("XDG_CACHE_HOME", ".cache");
}

std::string SpecialFolderPath(int csidl)
{
    switch (csidl) {
    case CSIDL_PERSONAL:
        return UserDir("XDG_DOCUMENTS_DIR", "Documents");
    case CSIDL_MYPICTURES:
        return UserDir("XDG_PICTURES_DIR", "Pictures");
    case CSIDL_APPDATA:
        return XdgBase("XDG_CONFIG_HOME", ".config");
    case CSIDL_PROFILE:
        return Home();
    case CSIDL_STARTMENU: {
        std::string data = XdgBase("XDG_DATA_HOME", ".local/share");
        return data.empty() ? "" : Join(data, "applications");
    }
    case CSIDL_COMMON_APPDATA:
        // The user's own data folder, not a machine-wide one: the only thing kept there is what the
        // external updater reads, which runs as the same user; a machine-wide folder could not be
        // written by an ordinary user and would gather system state from every start as root.
        return XdgBase("XDG_DATA_HOME", ".local/share");
    case CSIDL_PROGRAM_FILES:
    case CSIDL_PROGRAM_FILESX86:
        return "/usr/local/bin";
    case CSIDL_SYSTEM:
        return "/usr/bin";
    default: // Favorites, Drives and every other virtual folder
        return "";
    }
}

} // namespace platform

#include "platform/machine_registry.h"

#include "platform/file_system.h"

#include <cstdlib>

namespace platform {
namespace {

constexpr std::size_t kMaxKeyFileBytes = 1024 * 1024;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The file that holds the key, or nullopt when the key path is not acceptable.
std::optional<std::string> KeyFile(std::string_view keyPath)
{
    std::string file = MachineRegistryRoot();
    bool anyPart = false;
    std::size_t start = 0;
    while (start <= keyPath.size()) {
        std::size_t end = keyPath.find('\\', start);
        if (end == std::string_view::npos)
            end = keyPath.size();
        const std::string_view part = keyPath.substr(start, end - start);
        start = end + 1;
        if (part.empty())
            continue;
        if (part == "." || part == ".." || part.find('/') != std::string_view::npos ||
            part.find('\0') != std::string_view::npos)
            return std::nullopt;
        file += '/';
        file += part;
        anyPart = true;
    }
    if (!anyPart)
        return std::nullopt;
    return file + ".key";
}

} // namespace

std::string MachineRegistryRoot()
{
    const char* overridden = std::getenv("QUILLMIX_MACHINE_REGISTRY_ROOT");
    if (overridden != nullptr && *overridden != '\0')
        return overridden;
    return "/etc/xdg/Corvalen";
}

bool MachineKeyExists(std::string_view keyPath)
{
    const auto file = KeyFile(keyPath);
    return file && GetFileKind(*file) == FileKind::File;
}

std::optional<std::string> ReadMachineString(std::string_view keyPath, std::string_view valueName)
{
    const auto file = KeyFile(keyPath);
    std::string contents;
    if (!file || ReadWholeFile(*file, contents, kMaxKeyFileBytes) != ReadStatus::Ok)
        return std::nullopt;

    std::string_view rest = contents;
    while (!rest.empty()) {
        const std::size_t lineEnd = rest.find('\n');
        std::string_view line = rest.substr(0, lineEnd);
        rest = lineEnd == std::string_view::npos ? std::string_view{} : rest.substr(lineEnd + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#' || line.front() == ';')
            continue;
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && EqualsIgnoringAsciiCase(line.substr(0, equals), valueName))
            return std::string(line.substr(equals + 1));
    }
    return std::nullopt;
}

} // namespace platform

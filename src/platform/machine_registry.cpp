/*
 * Reads machine-wide keys under a root folder: a key path maps to a file, whose text is parsed
 * into values and searched by name.
 */
#include "platform/machine_registry.h"

#include "platform/file_system.h"
#include "platform/registry_file.h"

#include <cstdlib>

namespace platform
{

std::string MachineRegistryRoot()
{
    const char* overridden = std::getenv("QUILLMIX_MACHINE_REGISTRY_ROOT");
    // An empty value counts as unset, so the default root is used.
    if (overridden != nullptr && *overridden != '\0')
        return overridden;
    return "/etc/xdg/Corvalen";
}

bool MachineKeyExists(std::string_view keyPath)
{
    const auto file = RegistryKeyFile(MachineRegistryRoot(), keyPath);
    // After following links, anything at the path that is not a folder counts.
    return file && GetFileKind(*file) == FileKind::File;
}

std::optional<std::string> ReadMachineString(std::string_view keyPath, std::string_view valueName)
{
    const auto file = RegistryKeyFile(MachineRegistryRoot(), keyPath);
    std::string contents;
    if (!file || ReadWholeFile(*file, contents, kMaxRegistryKeyFileBytes) != ReadStatus::Ok)
        return std::nullopt;
    const std::vector<RegistryValue> values = ParseRegistryKey(contents);
    const RegistryValue* value = FindRegistryValue(values, valueName);
    // A value of another type is treated as missing.
    if (value == nullptr || !std::holds_alternative<std::string>(value->data))
        return std::nullopt;
    return std::get<std::string>(value->data);
}

} // namespace platform

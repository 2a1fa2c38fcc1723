/*
 * Keeps one registry key open at a time over per-user and machine-wide stores of key files.
 * OpenKey picks the root folder from rootKey_, finds or creates the key's file, and loads its
 * values into values_. It also records file_, keyPath_ and writable_. WriteString and WriteInteger
 * change values_ and set modified_. CloseKey writes the whole key back through FormatRegistryKey
 * only when something changed. Reads look values up by name without regard to ASCII case and raise
 * ERegistryException on a type mismatch.
 */
#include "platform/registry.h"

#include "platform/ascii_case.h"
#include "platform/directories.h"
#include "platform/file_system.h"
#include "platform/file_writer.h"
#include "platform/machine_registry.h"
#include "platform/special_folders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform
{
namespace
{

// Used only in exception messages; for example "Volume" becomes 'Volume'.
std::string Quoted(std::string_view name)
{
    return "'" + std::string(name) + "'";
}

// Creates the folders down to the key's file and an empty file for every key on the way that
// has none, so that the keys above the new one exist as well. Existing keys keep their spelling.
bool CreateKeyChain(const std::string& root, const std::vector<std::string>& parts)
{
    std::string folder = root;
    std::error_code error;
    // The error_code overload does not throw, and a root that already exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error)
        return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Each level gets its own ".key" file, so parts {"A","B"} give root/A.key and
        // root/A/B.key. RegistryEntryName reuses an existing file spelt in another letter case.
        const std::string file = folder + '/' + RegistryEntryName(folder, parts[i] + ".key", false);
        const FileKind kind = GetFileKind(file);
        // A folder standing where the key file belongs stops the chain. A missing file is created
        // empty, and an existing file is left untouched.
        if (kind == FileKind::Directory || (kind == FileKind::Missing && !WriteFileContents(file, "")))
            return false;
        // The last part is only a key file, so no folder is made beneath it.
        if (i + 1 == parts.size())
            break;
        folder += '/' + RegistryEntryName(folder, parts[i], true);
        if (!IsDirectory(folder) && !CreateDirectory(folder))
            return false;
    }
    return true;
}

} // namespace

std::string UserRegistryRoot()
{
    // Read on every call, so changing the variable between OpenKey calls moves the per-user store.
    const char* overridden = std::getenv("QUILLMIX_USER_REGISTRY_ROOT");
    if (overridden != nullptr && *overridden != '\0')
        return overridden;
    const std::string config = SpecialFolderPath(CSIDL_APPDATA);
    // An empty root makes RegistryKeyFile refuse every key, so OpenKey then fails.
    return config.empty() ? std::string() : config + "/Corvalen";
}

Registry::~Registry()
{
    // Throwing from a destructor would terminate the program, so a failed final write is dropped
    // here.
    try {
        CloseKey();
    } catch (const ERegistryException&) {
    }
}

void Registry::SetRootKey(uint32_t rootKey)
{
    // Closing first writes any pending change to the file under the old root.
    CloseKey();
    rootKey_ = rootKey;
}

bool Registry::OpenKey(std::string_view keyPath, bool canCreate)
{
    CloseKey();
    std::string root;
    // Any other root value leaves root empty, which RegistryKeyFile rejects.
    if (rootKey_ == HKEY_CURRENT_USER)
        root = UserRegistryRoot();
    else if (rootKey_ == HKEY_LOCAL_MACHINE)
        root = MachineRegistryRoot();
    const auto file = RegistryKeyFile(root, keyPath);
    if (!file)
        return false;
    const bool writable = rootKey_ == HKEY_CURRENT_USER;

    std::string contents;
    const FileKind kind = GetFileKind(*file);
    if (kind == FileKind::Missing) {
        // The dereference holds because RegistryKeyFile succeeded on the same path. A newly
        // created key leaves contents empty, so it opens with no values.
        if (!canCreate || !writable || !CreateKeyChain(root, *RegistryKeyParts(keyPath)))
            return false;
    } else if (ReadWholeFile(*file, contents, kMaxRegistryKeyFileBytes) != ReadStatus::Ok) {
        return false;
    }
    // An empty file, such as a newly created key, parses to no values.
    values_ = ParseRegistryKey(contents);
    file_ = *file;
    keyPath_ = keyPath;
    writable_ = writable;
    modified_ = false;
    return true;
}

void Registry::CloseKey()
{
    if (!file_)
        return;
    // State is cleared before the write, so a throw still leaves no open key. A later CloseKey or
    // the destructor then does nothing.
    const std::string file = std::move(*file_);
    const bool modified = modified_;
    file_.reset();
    modified_ = false;
    const std::vector<RegistryValue> values = std::move(values_);
    values_.clear();
    // A key that was only read is never rewritten.
    if (modified && !WriteFileContents(file, FormatRegistryKey(values)))
        throw ERegistryException("Failed to write key " + keyPath_);
}

bool Registry::ValueExists(std::string_view name) const
{
    return file_ && FindRegistryValue(values_, name) != nullptr;
}

const RegistryValue& Registry::Existing(std::string_view name) const
{
    // Without an open key, every value counts as missing.
    const RegistryValue* value = file_ ? FindRegistryValue(values_, name) : nullptr;
    if (value == nullptr)
        throw ERegistryException("Failed to get data for " + Quoted(name));
    return *value;
}

std::string Registry::ReadString(std::string_view name) const
{
    const RegistryValue* value = file_ ? FindRegistryValue(values_, name) : nullptr;
    // A missing value gives "" here, whereas ReadInteger throws.
    if (value == nullptr)
        return {};
    const auto* text = std::get_if<std::string>(&value->data);
    if (text == nullptr)
        throw ERegistryException("Invalid data type for " + Quoted(name));
    return *text;
}

int32_t Registry::ReadInteger(std::string_view name) const
{
    const auto* number = std::get_if<uint32_t>(&Existing(name).data);
    if (number == nullptr)
        throw ERegistryException("Invalid data type for " + Quoted(name));
    // The stored bits come back as signed, so 0xFFFFFFFF reads as -1.
    return static_cast<int32_t>(*number);
}

void Registry::WriteString(std::string_view name, std::string_view value)
{
    Write(name, RegistryValue{std::string(name), std::string(value)});
}

void Registry::WriteInteger(std::string_view name, int32_t value)
{
    // A negative value is stored as its 32-bit pattern, so -1 is saved as dword:ffffffff.
    Write(name, RegistryValue{std::string(name), static_cast<uint32_t>(value)});
}

void Registry::Write(std::string_view name, RegistryValue value)
{
    if (!file_ || !writable_)
        throw ERegistryException("Failed to set data for " + Quoted(name));
    // Works on a copy, so a refused write leaves values_ and modified_ as they were.
    std::vector<RegistryValue> changed = values_;
    auto existing = std::find_if(changed.begin(), changed.end(), [&](const RegistryValue& old) {
        // Only the data is replaced on a match, so the stored name keeps its original spelling.
        return EqualsIgnoringAsciiCase(old.name, name);
    });
    if (existing != changed.end())
        existing->data = std::move(value.data);
    else
        changed.push_back(std::move(value));
    // Measured on the formatted text, because that is what OpenKey reads back under the same
    // limit.
    if (FormatRegistryKey(changed).size() > kMaxRegistryKeyFileBytes)
        throw ERegistryException("Failed to set data for " + Quoted(name));
    values_ = std::move(changed);
    modified_ = true;
}

} // namespace platform

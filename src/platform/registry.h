#pragma once
// A registry object over the file-backed key stores: the per-user store, which is read and
// written, and the machine-wide store (platform/machine_registry.h), which is only read. Keys are
// files in the form of platform/registry_file.h.
//
// The per-user root is the folder named by the environment variable QUILLMIX_USER_REGISTRY_ROOT
// when that is set and not empty, else "Corvalen" in the user's configuration folder
// (XDG_CONFIG_HOME, else ~/.config); it is read whenever a key is opened.
//
// One key is open at a time. Its values are read when it is opened; changes are kept until the
// key is closed and then written at once, replacing the key's file atomically.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registry_file.h"

namespace platform
{

inline constexpr uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;

// The per-user root folder in force now ("" when the user's configuration folder is unknown).
std::string UserRegistryRoot();

// A failed registry read or write; the message names the value or key.
class ERegistryException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class Registry
{
public:
    explicit Registry(uint32_t rootKey = HKEY_CURRENT_USER) : rootKey_(rootKey) {}
    // Closes the open key; a change that cannot be written then is lost (call CloseKey to know).
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    uint32_t RootKey() const { return rootKey_; }
    // Closes the open key first. A root other than the two above opens no key.
    void SetRootKey(uint32_t rootKey);

    // Closes the open key, then opens `keyPath`. With `canCreate` a missing key is created, with
    // any missing key above it (only in the per-user store). False when the key is missing and not
    // created, when the path names no key, or when its file cannot be read.
    bool OpenKey(std::string_view keyPath, bool canCreate);
    // Writes the changes made since the key was opened, then closes it (also when the write
    // fails, which raises "Failed to write key <path>"). Nothing happens without an open key.
    void CloseKey();
    bool HasCurrentKey() const { return file_.has_value(); }

    bool ValueExists(std::string_view name) const;
    // "" when the value is missing; "Invalid data type for '<name>'" when it is not a string.
    std::string ReadString(std::string_view name) const;
    // "Failed to get data for '<name>'" when the value is missing, "Invalid data type for '<name>'"
    // when it is not an integer.
    int32_t ReadInteger(std::string_view name) const;
    // Replace the value (its first occurrence) or add it. "Failed to set data for '<name>'"
    // without an open key, in the read-only store, or when the key would outgrow the size that
    // the store reads back.
    void WriteString(std::string_view name, std::string_view value);
    void WriteInteger(std::string_view name, int32_t value);

private:
    const RegistryValue& Existing(std::string_view name) const;
    void Write(std::string_view name, RegistryValue value);

    uint32_t rootKey_;
    std::optional<std::string> file_; // the open key's file
    std::string keyPath_;
    bool writable_ = false;
    bool modified_ = false;
    std::vector<RegistryValue> values_;
};

} // namespace platform

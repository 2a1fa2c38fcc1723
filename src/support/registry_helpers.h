#pragma once
// Reading from the machine-wide settings store (platform/machine_registry.h).

#include <string>

// The string `valueName` of the key `keyPath`, stored in `value` and returned; "" when the key or
// the value is missing or cannot be read.
std::string ZB_ReadMachineRegistryString(std::string& value, const std::string& keyPath,
                                         const std::string& valueName);

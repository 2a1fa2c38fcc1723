/*
 * Reads one string from the machine-wide store and turns a missing or unreadable value into "".
 */
#include "support/registry_helpers.h"

#include "platform/machine_registry.h"

std::string ZB_ReadMachineRegistryString(std::string& value, const std::string& keyPath,
                                         const std::string& valueName)
{
    value = platform::ReadMachineString(keyPath, valueName).value_or(std::string{});
    return value;
}

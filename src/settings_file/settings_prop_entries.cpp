#include "settings_file/settings_prop_entries.h"

#include "settings_file/settings_value.h"

TrsPropEntry IntegerEntry(std::string key, std::function<std::int32_t()> read, std::function<void(std::int32_t)> apply)
{
    return {std::move(key), [read] { return TrsValue(std::int64_t{read()}); },
            [apply](const TrsValue& value) {
                if (const auto number = ValueToInt32(value))
                    apply(*number);
            }};
}

TrsPropEntry TextEntry(std::string key, std::function<std::string()> read, std::function<void(const std::string&)> apply)
{
    return {std::move(key), [read] { return TrsValue(read()); },
            [apply](const TrsValue& value) {
                if (const auto text = ValueToText(value))
                    apply(*text);
            }};
}

TrsPropEntry TrueFalseEntry(std::string key, bool& value)
{
    return {std::move(key), [&value] { return TrsValue(std::string(value ? "True" : "False")); },
            [&value](const TrsValue& stored) {
                if (const auto checked = ValueToBool(stored))
                    value = *checked;
            }};
}

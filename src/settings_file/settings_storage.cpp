#include "settings_file/settings_storage.h"

#include "platform/ascii_case.h"

std::string FoldKeyName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        c = platform::AsciiUpper(c);
    return folded;
}

std::string FoldSectionName(std::string_view name)
{
    std::string folded = FoldKeyName(name);
    for (char& c : folded) {
        if (c == '\\')
            c = '/';
    }
    return folded;
}

const TrsValue* TrsStorage::Find(std::string_view section, std::string_view key) const
{
    const auto found = sections_.find(FoldSectionName(section));
    if (found == sections_.end())
        return nullptr;
    const auto entry = found->second.keys.find(FoldKeyName(key));
    return entry == found->second.keys.end() ? nullptr : &entry->second.value;
}

void TrsStorage::Set(std::string_view section, std::string_view key, TrsValue value)
{
    auto& keys = sections_.try_emplace(FoldSectionName(section), Section{std::string(section), {}})
                     .first->second.keys;
    keys.insert_or_assign(FoldKeyName(key), Key{std::string(key), std::move(value)});
}

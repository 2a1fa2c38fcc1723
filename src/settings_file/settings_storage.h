#pragma once
// The settings table in memory: sections of typed keys, kept in the order the settings file shows
// them. Section and key names match without regard to ASCII letter case, and "/" and "\" in a
// section name both separate nested section names.

#include "settings_file/settings_value.h"

#include <map>
#include <string>
#include <string_view>

class TrsStorage {
public:
    struct Key {
        std::string name; // as last set
        TrsValue value;
    };
    struct Section {
        std::string name; // as first set
        // By the folded key name, which is the order the file shows.
        std::map<std::string, Key> keys;
    };

    // nullptr when the section or the key is missing.
    const TrsValue* Find(std::string_view section, std::string_view key) const;
    // Creates the section and the key as needed; an existing key takes the new name and value.
    void Set(std::string_view section, std::string_view key, TrsValue value);
    void Clear() { sections_.clear(); }

    // By the folded section name, which is the order the file shows.
    const std::map<std::string, Section>& Sections() const { return sections_; }

private:
    std::map<std::string, Section> sections_;
};

// The name as the table orders and matches it: ASCII letters in upper case, then byte order.
std::string FoldKeyName(std::string_view name);
// The same for a section name, with "\" read as "/".
std::string FoldSectionName(std::string_view name);

#pragma once
// A property saver: copies a window's listed properties and its placement into one section of the
// settings table, and back. The window side supplies each property as a pair of functions.

#include "settings_file/settings_storage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The window placement as the settings store it: flags, show command, minimized position x and y,
// maximized position x and y, normal position left, top, right and bottom.
struct TrsFormPlacement {
    std::int32_t flags = 0;
    std::int32_t showCmd = 1;
    std::int32_t minX = -1;
    std::int32_t minY = -1;
    std::int32_t maxX = -1;
    std::int32_t maxY = -1;
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const TrsFormPlacement&) const = default;
};

// Show commands of the placement.
inline constexpr std::int32_t kShowNormal = 1;
inline constexpr std::int32_t kShowMinimized = 2;
inline constexpr std::int32_t kShowMaximized = 3;

enum class TrsWindowState { Normal, Minimized, Maximized };

// "flags,showCmd,...,bottom": ten decimal integers joined by "," without blanks.
std::string FormatPlacement(const TrsFormPlacement& placement);
// Exactly ten 32-bit decimal integers joined by ","; anything else gives nullopt.
std::optional<TrsFormPlacement> ParsePlacement(std::string_view text);
// 2, 6 and 7 are minimized, 3 maximized, anything else normal.
TrsWindowState StateOfShowCommand(std::int32_t showCmd);

// One listed property: its key, its present value in the type the file stores, and how a stored
// value is applied. `apply` leaves the property alone when the value does not convert.
struct TrsPropEntry {
    std::string key;
    std::function<TrsValue()> read;
    std::function<void(const TrsValue&)> apply;
};

class TrsPropSaver {
public:
    TrsPropSaver(TrsStorage& storage, std::string rootSection)
        : storage_(storage)
        , rootSection_(std::move(rootSection))
    {
    }

    void Add(TrsPropEntry entry) { entries_.push_back(std::move(entry)); }
    // The window placement's source and target.
    std::function<TrsFormPlacement()> ReadPlacement;
    std::function<void(const TrsFormPlacement&)> ApplyPlacement;

    // Applies every stored listed value in list order (a missing key leaves its property), then a
    // stored "FormPlacement" of exactly ten integers.
    void Load() const;
    // Stores every listed value in list order, then "FormPlacement".
    void Save() const;

private:
    TrsStorage& storage_;
    std::string rootSection_;
    std::vector<TrsPropEntry> entries_;
};

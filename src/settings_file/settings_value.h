#pragma once
// A typed value of the settings file, and its conversions to the types of the properties that
// the settings restore.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A value of a type the program never writes itself ("curr:", "date:", "fxdate:", "hex:", "int64:",
// "point:"), kept in the notation it was read in so that it is written back unchanged.
struct TrsNotation {
    std::string text;
    bool operator==(const TrsNotation&) const = default;
};

// String, integer (32 or 64 bits), floating point, boolean, or a kept notation.
using TrsValue = std::variant<std::string, std::int64_t, double, bool, TrsNotation>;

// "[+-]digits" within min to max; blanks and other notations are not allowed.
std::optional<std::int64_t> ParseDecimalInteger(std::string_view text, std::int64_t min, std::int64_t max);

// The conversions below read a kept "int64:" value as its integer and a "curr:" value as its
// amount; the other kept notations (dates, binary data, points) fit none of the properties and
// give nullopt.
//
// The value as a 32-bit integer: an integer in range, a floating-point number rounded to the nearest
// (halves to even), or a string holding a decimal integer. Anything else gives nullopt.
std::optional<std::int32_t> ValueToInt32(const TrsValue& value);
// The same within 0 to 4294967295.
std::optional<std::uint32_t> ValueToUInt32(const TrsValue& value);
// The value as text: a string as it is, numbers and booleans as the file writes them.
std::optional<std::string> ValueToText(const TrsValue& value);
// A boolean property stored by the name of its value: "True" or "False" in any letter case, a
// boolean, or the ordinal 0 or 1.
std::optional<bool> ValueToBool(const TrsValue& value);

// The floating-point notation of the file: the shortest form that reads back the same, always
// with a decimal separator ("2.0", "1.0e+20").
std::string FormatFloat(double value);

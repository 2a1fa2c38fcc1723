/*
 * Converts values read from the settings file into the integers, text and booleans that properties
 * take, and formats floating-point numbers for writing. Each ValueTo conversion first passes the
 * stored value through Decoded, so a kept "int64:" or "curr:" notation counts as its number, while
 * other notations reach no branch and give nullopt. ParseDecimalInteger reads both "int64:"
 * payloads and strings holding integers; ParseDecimalAmount reads only "curr:" payloads.
 */
#include "settings_file/settings_value.h"

#include "platform/ascii_case.h"

#include <charconv>
#include <cmath>
#include <limits>

// The whole text must be the number: "+42" gives 42, while "42 ", "+", "+-1" and "" give nullopt.
// A value beyond 64 bits makes from_chars fail, and one outside min to max is turned down after
// it.
std::optional<std::int64_t> ParseDecimalInteger(std::string_view text, std::int64_t min, std::int64_t max)
{
    // from_chars takes a minus sign but no plus.
    const bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-'))
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

namespace {

// "[+-]digits[.digits]", the form of a currency amount.
std::optional<double> ParseDecimalAmount(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    const std::size_t point = digits.find('.');
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // The digit check runs on the text after its sign, so exponents, "inf", "nan", "5." and ".5"
    // never reach from_chars. from_chars then reads the text with its minus sign, for example
    // "-12.50" as -12.5.
    if (!allDigits(digits.substr(0, point)) || (point != std::string_view::npos && !allDigits(digits.substr(point + 1))))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// A kept notation that names a number, as that number: "int64:" a 64-bit integer, "curr:" a
// currency amount. Anything else stays as it is.
TrsValue Decoded(const TrsValue& value)
{
    const auto* notation = std::get_if<TrsNotation>(&value);
    if (notation == nullptr)
        return value;
    const std::string_view text = notation->text;
    // Without a colon, the type is the whole text, and so is the payload, since npos + 1 wraps to
    // 0; neither parser takes it, so the notation stays.
    const std::size_t colon = text.find(':');
    const std::string_view type = text.substr(0, colon);
    const std::string_view payload = text.substr(colon + 1);
    // The type matches in any letter case, so "INT64:7" decodes to 7. A payload that fails to
    // parse leaves the notation as it was.
    if (platform::EqualsIgnoringAsciiCase(type, "int64")) {
        if (const auto integer = ParseDecimalInteger(payload, std::numeric_limits<std::int64_t>::min(),
                                                     std::numeric_limits<std::int64_t>::max()))
            return *integer;
    } else if (platform::EqualsIgnoringAsciiCase(type, "curr")) {
        if (const auto amount = ParseDecimalAmount(payload))
            return *amount;
    }
    return value;
}

template <typename T> std::optional<T> ValueToIntegral(const TrsValue& stored)
{
    const TrsValue value = Decoded(stored);
    constexpr std::int64_t min = std::numeric_limits<T>::min();
    constexpr std::int64_t max = std::numeric_limits<T>::max();
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        if (*integer >= min && *integer <= max)
            return static_cast<T>(*integer);
    } else if (const auto* real = std::get_if<double>(&value)) {
        const double rounded = std::nearbyint(*real); // the default rounding halves to even
        // NaN and infinities fail both comparisons and give nullopt. 2.5 rounds to 2 and 3.5 to 4
        // before the check.
        if (rounded >= static_cast<double>(min) && rounded <= static_cast<double>(max))
            return static_cast<T>(rounded);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // The string is held to T's own range, so "-1" gives nullopt for uint32, while "70000"
        // fits int32.
        if (const auto parsed = ParseDecimalInteger(*text, min, max))
            return static_cast<T>(*parsed);
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> ValueToInt32(const TrsValue& value)
{
    return ValueToIntegral<std::int32_t>(value);
}

std::optional<std::uint32_t> ValueToUInt32(const TrsValue& value)
{
    return ValueToIntegral<std::uint32_t>(value);
}

std::optional<std::string> ValueToText(const TrsValue& stored)
{
    const TrsValue value = Decoded(stored);
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return std::to_string(*integer);
    // "curr:12.50" comes out as "12.5", formatted like any floating-point value; undecoded
    // notations give nullopt.
    if (const auto* real = std::get_if<double>(&value))
        return FormatFloat(*real);
    if (const auto* boolean = std::get_if<bool>(&value))
        return *boolean ? "True" : "False";
    return std::nullopt;
}

std::optional<bool> ValueToBool(const TrsValue& stored)
{
    const TrsValue value = Decoded(stored);
    if (const auto* boolean = std::get_if<bool>(&value))
        return *boolean;
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        // Only 0 and 1 count; 2, or any floating-point value, gives nullopt.
        if (*integer == 0 || *integer == 1)
            return *integer == 1;
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        if (platform::EqualsIgnoringAsciiCase(*text, "True"))
            return true;
        if (platform::EqualsIgnoringAsciiCase(*text, "False"))
            return false;
    }
    return std::nullopt;
}

std::string FormatFloat(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // Only finite values without a point get ".0", inserted before the exponent when there is one:
    // "2" becomes "2.0", "-3" becomes "-3.0" and "1e+20" becomes "1.0e+20", while "inf" and "nan"
    // stay as they are.
    if (text.find('.') == std::string::npos && std::isfinite(value)) {
        const std::size_t exponent = text.find('e');
        text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
    }
    return text;
}

/*
 * Builds the %CUSTOMDATE% help text from one fixed table of format fields, written out in table
 * order under a single heading line.
 */
#include "options/custom_date_help.h"

#include <array>
#include <string_view>

namespace {

// "\x96" is the en dash of the ranges.
struct Field {
    std::string_view name;
    std::string_view description;
};
// The lines of the explanation follow this order exactly.
constexpr std::array<Field, 22> kFields = {{
    {"%a", "Abbreviated weekday name"},
    {"%A", "Full weekday name"},
    {"%b", "Abbreviated month name"},
    {"%B", "Full month name"},
    {"%c", "Date and time representation appropriate for locale"},
    {"%d", "Day of month as decimal number (01 \x96 31)"},
    {"%H", "Hour in 24-hour format (00 \x96 23)"},
    {"%I", "Hour in 12-hour format (01 \x96 12)"},
    {"%j", "Day of year as decimal number (001 \x96 366)"},
    {"%m", "Month as decimal number (01 \x96 12)"},
    {"%M", "Minute as decimal number (00 \x96 59)"},
    {"%p", "Current locale's A.M./P.M. indicator for 12-hour clock"},
    {"%S", "Second as decimal number (00 \x96 59)"},
    {"%U", "Week of year as decimal number, with Sunday as first day of week (00 \x96 53)"},
    {"%w", "Weekday as decimal number (0 \x96 6; Sunday is 0)"},
    {"%W", "Week of year as decimal number, with Monday as first day of week (00 \x96 53)"},
    {"%x", "Date representation for current locale"},
    {"%X", "Time representation for current locale"},
    {"%y", "Year without century, as decimal number (00 \x96 99)"},
    {"%Y", "Year with century, as decimal number"},
    {"%z", "Time-zone name"},
    {"%Z", "Time-zone abbreviation"},
}};

} // namespace

std::string CustomDateFieldsExplanation()
{
    // The heading ends in CR LF like every field line, so the text has 23 lines, one more than
    // kFields has entries.
    std::string text = "Fields for use when expanding the %CUSTOMDATE% variable (from strftime function in c library):\r\n";
    for (const Field& field : kFields) {
        text += "  ";
        text += field.name;
        text += '\t';
        text += field.description;
        // Every line, the last one included, ends in CR LF, so the text ends in a line break.
        text += "\r\n";
    }
    return text;
}

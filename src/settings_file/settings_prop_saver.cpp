#include "settings_file/settings_prop_saver.h"

#include <limits>

namespace {

constexpr std::string_view kPlacementKey = "FormPlacement";

std::array<std::int32_t*, 10> Fields(TrsFormPlacement& p)
{
    return {&p.flags, &p.showCmd, &p.minX, &p.minY, &p.maxX, &p.maxY, &p.left, &p.top, &p.right, &p.bottom};
}

} // namespace

std::string FormatPlacement(const TrsFormPlacement& placement)
{
    TrsFormPlacement copy = placement;
    std::string text;
    for (const std::int32_t* field : Fields(copy)) {
        if (!text.empty())
            text += ',';
        text += std::to_string(*field);
    }
    return text;
}

std::optional<TrsFormPlacement> ParsePlacement(std::string_view text)
{
    TrsFormPlacement placement;
    const auto fields = Fields(placement);
    std::size_t index = 0;
    while (true) {
        const std::size_t comma = text.find(',');
        const auto number = ParseDecimalInteger(text.substr(0, comma), std::numeric_limits<std::int32_t>::min(),
                                                std::numeric_limits<std::int32_t>::max());
        if (!number || index == fields.size())
            return std::nullopt;
        *fields[index++] = static_cast<std::int32_t>(*number);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    if (index != fields.size())
        return std::nullopt;
    return placement;
}

TrsWindowState StateOfShowCommand(std::int32_t showCmd)
{
    switch (showCmd) {
    case 2:
    case 6:
    case 7:
        return TrsWindowState::Minimized;
    case 3:
        return TrsWindowState::Maximized;
    default:
        return TrsWindowState::Normal;
    }
}

void TrsPropSaver::Load() const
{
    for (const TrsPropEntry& entry : entries_) {
        if (const TrsValue* value = storage_.Find(rootSection_, entry.key))
            entry.apply(*value);
    }
    const TrsValue* stored = storage_.Find(rootSection_, kPlacementKey);
    if (!stored || !ApplyPlacement)
        return;
    if (const auto text = ValueToText(*stored)) {
        if (const auto placement = ParsePlacement(*text))
            ApplyPlacement(*placement);
    }
}

void TrsPropSaver::Save() const
{
    for (const TrsPropEntry& entry : entries_)
        storage_.Set(rootSection_, entry.key, entry.read());
    if (ReadPlacement)
        storage_.Set(rootSection_, kPlacementKey, FormatPlacement(ReadPlacement()));
}

/*
 * Converts file names between the system's byte form and QString through UTF-16, passing explicit
 * lengths so that no terminator is needed.
 */
#include "support/widgets/file_name_boundary.h"

#include "platform/encoding.h"

QString FileNameToQString(const std::string& name)
{
    const std::u16string text = platform::FileNameToUtf16(name);
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::string QStringToFileName(const QString& name)
{
    return platform::Utf16ToFileName(
        std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()), static_cast<std::size_t>(name.size())));
}

#include "support/widgets/text_boundary.h"

#include "platform/encoding.h"
#include "support/line_ends.h"

QString AnsiToQString(std::string_view text)
{
    return QString::fromStdU16String(platform::Windows1252ToUtf16(text));
}

std::string QStringToAnsi(const QString& text)
{
    return platform::Utf16ToWindows1252(text.toStdU16String());
}

QString CrlfTextToView(std::string text)
{
    ZB_CrlfToLf(text);
    return AnsiToQString(text);
}

std::string ViewTextToCrlf(const QString& text)
{
    std::string ansi = QStringToAnsi(text);
    ZB_LfToCrlf(ansi);
    return ansi;
}

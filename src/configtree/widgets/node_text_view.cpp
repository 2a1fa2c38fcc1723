/*
 * Converts node texts between Windows-1252 bytes and the editors' UTF-16 strings; the line
 * variants switch between CR LF and LF on the byte side, before decoding and after encoding.
 */
#include "configtree/widgets/node_text_view.h"

#include "platform/encoding.h"
#include "support/line_ends.h"

QString NodeTextToView(std::string_view text) { return QString::fromStdU16String(platform::Windows1252ToUtf16(text)); }

std::string ViewToNodeText(const QString& text) { return platform::Utf16ToWindows1252(text.toStdU16String()); }

QString NodeLinesToView(std::string text)
{
    ZB_CrlfToLf(text);
    return NodeTextToView(text);
}

std::string ViewToNodeLines(const QString& text)
{
    std::string ansi = ViewToNodeText(text);
    ZB_LfToCrlf(ansi);
    return ansi;
}

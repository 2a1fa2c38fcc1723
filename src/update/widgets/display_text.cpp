#include "update/widgets/display_text.h"

#include "platform/encoding.h"

#include <algorithm>

QString ToDisplayText(const std::string& text)
{
    std::string withoutCr;
    withoutCr.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(withoutCr), [](char c) { return c != '\r'; });
    return QString::fromStdString(platform::Windows1252ToUtf8(withoutCr));
}

/*
 * Turns the update check's 8-bit texts into what the Qt widgets show, and picks a wrap mode that
 * keeps their layout fast.
 */
#include "update/widgets/display_text.h"

#include "platform/encoding.h"

#include <QTextBoundaryFinder>

#include <algorithm>

QString ToDisplayText(const std::string& text)
{
    std::string withoutCr;
    withoutCr.reserve(text.size());
    // Every CR is dropped, wherever it stands; line breaks then rest on LF alone.
    std::copy_if(text.begin(), text.end(), std::back_inserter(withoutCr), [](char c) { return c != '\r'; });
    return QString::fromStdString(platform::Windows1252ToUtf8(withoutCr));
}

QTextOption::WrapMode WrapModeFor(const QString& text)
{
    // Longer than any line of the dialog, short enough to be laid out at once.
    constexpr qsizetype kLongestRun = 1000;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype previous = 0;
    // Each boundary is a place where a line may break. A run of 1500 characters with no such place
    // gives next - previous = 1500 > 1000, so the text wraps anywhere.
    for (qsizetype next = breaks.toNextBoundary(); next != -1; next = breaks.toNextBoundary()) {
        if (next - previous > kLongestRun)
            return QTextOption::WrapAnywhere;
        previous = next;
    }
    return QTextOption::WrapAtWordBoundaryOrAnywhere;
}

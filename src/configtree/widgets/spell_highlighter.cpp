#include "configtree/widgets/spell_highlighter.h"

#include "configtree/widgets/spell_checker.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& WordPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\p{L}+(?:'\\p{L}+)*"));
    return pattern;
}

} // namespace

TSpellHighlighter::TSpellHighlighter(TSpellChecker& checker, QTextDocument* document)
    : QSyntaxHighlighter(document), checker_(checker)
{
    connect(&checker_, &TSpellChecker::Changed, this, &QSyntaxHighlighter::rehighlight);
}

QTextCharFormat TSpellHighlighter::MisspeltFormat()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

TTextWord TSpellHighlighter::WordAt(const QString& text, int position)
{
    for (QRegularExpressionMatchIterator it = WordPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int start = static_cast<int>(match.capturedStart());
        const int length = static_cast<int>(match.capturedLength());
        if (start > position)
            break;
        if (position <= start + length)
            return {start, length};
    }
    return {};
}

void TSpellHighlighter::highlightBlock(const QString& text)
{
    if (!checker_.HasDictionary() || !checker_.Options().LiveSpelling)
        return;
    const QTextCharFormat misspelt = MisspeltFormat();
    for (QRegularExpressionMatchIterator it = WordPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (!checker_.IsKnown(match.captured()))
            setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), misspelt);
    }
}

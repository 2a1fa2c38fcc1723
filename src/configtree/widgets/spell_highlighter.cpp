/*
 * Finds words with one regular expression (runs of letters, optionally joined by apostrophes), so
 * underlining, the word under a point and the search for the next unknown word all agree on where
 * words lie. Occurrences ignored once are kept as selecting cursors. Because the document moves
 * these cursors with edits, IsMisspelt can compare their start and text with a word's document
 * position. The checker's Changed signal triggers a full rehighlight.
 */
#include "configtree/widgets/spell_highlighter.h"

#include "configtree/widgets/spell_checker.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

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
        // Matches come in text order, so once one starts beyond `position`, no later one can
        // contain it.
        if (start > position)
            break;
        // The end is inclusive, so a caret right after a word still finds it: in "can't stop",
        // position 5 yields {0, 5}.
        if (position <= start + length)
            return {start, length};
    }
    return {};
}

void TSpellHighlighter::IgnoreOnce(const QTextCursor& word)
{
    // Occurrences whose word was since edited away are of no use any more.
    std::erase_if(ignoredOnce_, [](const QTextCursor& ignored) { return !ignored.hasSelection(); });
    ignoredOnce_.push_back(word);
    // Only the block that holds the word needs new formats.
    rehighlightBlock(word.block());
}

bool TSpellHighlighter::IsMisspelt(int start, const QString& word) const
{
    if (checker_.IsKnown(word))
        return false;
    for (const QTextCursor& ignored : ignoredOnce_)
        if (ignored.selectionStart() == start && ignored.selectedText() == word)
            return false;
    return true;
}

QTextCursor TSpellHighlighter::FindMisspelt(int from, int to) const
{
    for (QTextBlock block = document()->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        for (QRegularExpressionMatchIterator it = WordPattern().globalMatch(block.text()); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            const int start = block.position() + static_cast<int>(match.capturedStart());
            const int end = start + static_cast<int>(match.capturedLength());
            if (start < from)
                continue;
            // Words follow in document order, so the first word that crosses `to` ends the search.
            if (end > to)
                return {};
            if (IsMisspelt(start, match.captured())) {
                QTextCursor word(document());
                word.setPosition(start);
                word.setPosition(end, QTextCursor::KeepAnchor);
                return word;
            }
        }
    }
    return {};
}

void TSpellHighlighter::highlightBlock(const QString& text)
{
    if (!checker_.HasDictionary() || !checker_.Options().LiveSpelling)
        return;
    const QTextCharFormat misspelt = MisspeltFormat();
    const int blockStart = currentBlock().position();
    for (QRegularExpressionMatchIterator it = WordPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int start = static_cast<int>(match.capturedStart());
        // setFormat takes offsets within the block, while IsMisspelt needs the document position
        // to match ignored occurrences.
        if (IsMisspelt(blockStart + start, match.captured()))
            setFormat(start, static_cast<int>(match.capturedLength()), misspelt);
    }
}

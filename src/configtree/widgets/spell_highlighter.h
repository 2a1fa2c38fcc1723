#pragma once
// Marks the words of a text document that the spell checker does not know with a red wavy
// underline, block by block as the text changes. Single occurrences can be ignored; they stay
// ignored while the word there is unchanged.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

class TSpellChecker;

// A word of a text: its first character and its length; length 0 for none.
struct TTextWord {
    int start = 0;
    int length = 0;
};

class TSpellHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    TSpellHighlighter(TSpellChecker& checker, QTextDocument* document);

    // The format given to unknown words.
    static QTextCharFormat MisspeltFormat();
    // The word that contains `position` or ends just there; words are letters joined by apostrophes.
    static TTextWord WordAt(const QString& text, int position);

    // Leaves the word selected by `word` unmarked at this place only.
    void IgnoreOnce(const QTextCursor& word);
    // True when the word at document position `start` with that text is unknown and not ignored.
    bool IsMisspelt(int start, const QString& word) const;
    // The first misspelt word that starts at or after `from` and ends by `to` (document
    // positions), selected; a null cursor when there is none.
    QTextCursor FindMisspelt(int from, int to) const;

protected:
    void highlightBlock(const QString& text) override;

private:
    TSpellChecker& checker_;
    std::vector<QTextCursor> ignoredOnce_; // they follow the text as it is edited
};

#pragma once
// Marks the words of a text document that the spell checker does not know with a red wavy
// underline, block by block as the text changes.

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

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

protected:
    void highlightBlock(const QString& text) override;

private:
    TSpellChecker& checker_;
};

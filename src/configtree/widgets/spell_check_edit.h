#pragma once
// A plain-text editor with live spelling: unknown words are underlined, the context menu of such a
// word offers the checker's suggestions, the spelling dialog, AutoCorrect, Change All, Add, Ignore
// All and Ignore (this occurrence), and words of the auto-correct list are replaced as soon as a
// word ends.

#include <QPlainTextEdit>

class TSpellChecker;
class TSpellHighlighter;
class QMenu;

class TSpellCheckEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TSpellCheckEdit(TSpellChecker& checker, QWidget* parent = nullptr);

    TSpellChecker& Checker() const { return checker_; }
    TSpellHighlighter& Highlighter() const { return *highlighter_; }
    // The context menu for a point in viewport coordinates; the caller owns it.
    QMenu* CreateContextMenu(const QPoint& point);
    // Replaces every whole-word occurrence of `word`, as one undo step.
    void ReplaceAll(const QString& word, const QString& replacement);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void AddSpellingActions(QMenu& menu, const QTextCursor& word);
    void AutoCorrectBeforeCursor();

    TSpellChecker& checker_;
    TSpellHighlighter* highlighter_;
};

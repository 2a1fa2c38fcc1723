#pragma once
// The spelling dialog of a spell-checking editor: it goes through the unknown words of the text
// one at a time, from a given word to the end and then from the start back to it, selecting each
// in the editor, and offers its suggestions with Ignore, Ignore All, Add, Change, Change All and
// AutoCorrect.

#include <QDialog>
#include <QTextCursor>

class TSpellCheckEdit;
class QLineEdit;
class QListWidget;

class TSpellingDialog : public QDialog {
    Q_OBJECT
public:
    // Starts at `from` (a cursor in the editor's document); says so in a message when the text
    // holds no unknown word.
    static void Check(TSpellCheckEdit& edit, const QTextCursor& from);

    TSpellingDialog(TSpellCheckEdit& edit, const QTextCursor& from, QWidget* parent = nullptr);

    // The unknown word shown; a null cursor once the check is through.
    const QTextCursor& Current() const { return current_; }

    QLineEdit* NotInDictionary;
    QLineEdit* ChangeTo;
    QListWidget* Suggestions;

private:
    // Shows the next unknown word after `position`; closes the dialog when there is none.
    void ShowNext(int position);
    void Ignore();
    void IgnoreAll();
    void Add();
    void Change();
    void ChangeAll();
    void AutoCorrect();

    TSpellCheckEdit& edit_;
    QTextCursor start_; // where the check began; follows the text as it changes
    bool wrapped_ = false;
    QTextCursor current_;
};

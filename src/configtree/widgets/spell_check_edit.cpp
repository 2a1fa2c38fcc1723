/*
 * A plain-text editor that marks misspellings through a highlighter on its document and consults a
 * shared spell checker. With live spelling on, right-clicking an unknown word puts suggestion,
 * spelling-dialog, auto-correct, change-all, add and ignore entries above the standard menu
 * entries. With live correction on, typing Enter or a character that ends a word replaces the word
 * just before the cursor with its auto-correction. This happens before the key itself is inserted.
 */
#include "configtree/widgets/spell_check_edit.h"

#include "configtree/widgets/spell_checker.h"
#include "configtree/widgets/spell_highlighter.h"
#include "configtree/widgets/spelling_dialog.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBlock>

namespace {

// The cursor with the word at `cursor` selected; no selection when there is no word.
QTextCursor SelectWord(QTextCursor cursor)
{
    const QTextBlock block = cursor.block();
    // WordAt works on positions within the block, so the start is shifted by the block's position
    // to address the whole document.
    const TTextWord word = TSpellHighlighter::WordAt(block.text(), cursor.positionInBlock());
    cursor.clearSelection();
    if (word.length > 0) {
        cursor.setPosition(block.position() + word.start);
        cursor.setPosition(block.position() + word.start + word.length, QTextCursor::KeepAnchor);
    }
    return cursor;
}

// A character that ends the word typed before it.
bool EndsWord(const QString& typed)
{
    // Only a single printable, non-alphanumeric character counts, such as a space or a comma. The
    // apostrophe is excluded so that a word like "don't" is not corrected halfway. Backspace and
    // other control keys do not count.
    return typed.size() == 1 && !typed[0].isLetterOrNumber() && typed[0] != QLatin1Char('\'') && typed[0].isPrint();
}

} // namespace

TSpellCheckEdit::TSpellCheckEdit(TSpellChecker& checker, QWidget* parent)
    : QPlainTextEdit(parent), checker_(checker), highlighter_(new TSpellHighlighter(checker, document()))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QMenu* TSpellCheckEdit::CreateContextMenu(const QPoint& point)
{
    QMenu* menu = createStandardContextMenu(point);
    // The word is looked up at the click point, not at the text cursor.
    const QTextCursor word = SelectWord(cursorForPosition(point));
    if (word.hasSelection() && checker_.Options().LiveSpelling && !checker_.IsKnown(word.selectedText())) {
        AddSpellingActions(*menu, word);
    }
    return menu;
}

void TSpellCheckEdit::AddSpellingActions(QMenu& menu, const QTextCursor& word)
{
    // Every spelling entry is inserted before what was the menu's first action, so the entries
    // appear in order above the standard ones.
    QAction* before = menu.actions().value(0);
    const QString text = word.selectedText();
    const QStringList suggestions = checker_.Suggestions(text);
    auto insert = [&](QAction* action) { menu.insertAction(before, action); };
    auto separator = [&] {
        QAction* line = new QAction(&menu);
        line->setSeparator(true);
        return line;
    };
    // Each replacement works on a copy of the cursor that selects the clicked word.
    auto replace = [this, word](const QString& replacement) {
        QTextCursor cursor(word);
        cursor.insertText(replacement);
    };
    if (suggestions.isEmpty()) {
        QAction* none = new QAction(tr("(no suggestions)"), &menu);
        none->setEnabled(false);
        insert(none);
    }
    for (const QString& suggestion : suggestions) {
        QAction* action = new QAction(suggestion, &menu);
        connect(action, &QAction::triggered, this, [replace, suggestion] { replace(suggestion); });
        insert(action);
    }
    insert(separator());
    QAction* spelling = new QAction(tr("Spelling..."), &menu);
    connect(spelling, &QAction::triggered, this, [this, word] { TSpellingDialog::Check(*this, word); });
    insert(spelling);
    if (!suggestions.isEmpty()) {
        QMenu* autoCorrect = new QMenu(tr("AutoCorrect"), &menu);
        QMenu* changeAll = new QMenu(tr("Change All"), &menu);
        for (const QString& suggestion : suggestions) {
            // AutoCorrect both records the pair for later typing and replaces this occurrence.
            connect(autoCorrect->addAction(suggestion), &QAction::triggered, this, [this, text, suggestion, replace] {
                checker_.AddAutoCorrection(text, suggestion);
                replace(suggestion);
            });
            connect(changeAll->addAction(suggestion), &QAction::triggered, this,
                    [this, text, suggestion] { ReplaceAll(text, suggestion); });
        }
        insert(autoCorrect->menuAction());
        insert(changeAll->menuAction());
    }
    QAction* add = new QAction(tr("Add"), &menu);
    connect(add, &QAction::triggered, this, [this, text] { checker_.AddWord(text); });
    insert(add);
    QAction* ignoreAll = new QAction(tr("Ignore All"), &menu);
    connect(ignoreAll, &QAction::triggered, this, [this, text] { checker_.IgnoreWord(text); });
    insert(ignoreAll);
    QAction* ignore = new QAction(tr("Ignore"), &menu);
    connect(ignore, &QAction::triggered, this, [this, word] { highlighter_->IgnoreOnce(word); });
    insert(ignore);
    insert(separator());
}

void TSpellCheckEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // Deleting the menu after exec returns also deletes the actions and submenus created with it
    // as their parent.
    std::unique_ptr<QMenu> menu(CreateContextMenu(event->pos()));
    menu->exec(event->globalPos());
}

void TSpellCheckEdit::ReplaceAll(const QString& word, const QString& replacement)
{
    QTextCursor edit(document());
    // One edit block makes all replacements a single undo step. Each search resumes at the end of
    // the previous replacement, so a replacement that contains the word is not matched again.
    edit.beginEditBlock();
    for (QTextCursor found = document()->find(word, 0, QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
         !found.isNull();
         found = document()->find(word, found, QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords))
        found.insertText(replacement);
    edit.endEditBlock();
}

void TSpellCheckEdit::AutoCorrectBeforeCursor()
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection() || cursor.positionInBlock() == 0)
        return;
    const QTextCursor word = SelectWord(cursor);
    // Corrects only when the word ends exactly at the cursor, as with "teh|" just before a space
    // is typed; an empty answer from the checker means no correction.
    if (!word.hasSelection() || word.selectionEnd() != cursor.position())
        return;
    const QString replacement = checker_.AutoCorrection(word.selectedText());
    if (!replacement.isEmpty())
        QTextCursor(word).insertText(replacement);
}

void TSpellCheckEdit::keyPressEvent(QKeyEvent* event)
{
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Correcting before the base handler inserts the key keeps the typed separator after the
    // corrected word.
    if (checker_.Options().LiveCorrect && !isReadOnly() && (lineBreak || EndsWord(event->text())))
        AutoCorrectBeforeCursor();
    QPlainTextEdit::keyPressEvent(event);
}

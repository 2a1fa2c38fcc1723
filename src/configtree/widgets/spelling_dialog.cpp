/*
 * Walks through the unknown words of a TSpellCheckEdit one at a time. The highlighter's
 * FindMisspelt returns each word as a selecting cursor, which becomes current_ and the editor's
 * selection. Each button acts on current_ through the checker or the editor, then calls ShowNext
 * from just after it. start_ marks where the search began and moves with edits, and wrapped_
 * records that the pass to the end is done.
 */
#include "configtree/widgets/spelling_dialog.h"

#include "configtree/widgets/spell_check_edit.h"
#include "configtree/widgets/spell_checker.h"
#include "configtree/widgets/spell_highlighter.h"
#include "support/widgets/message_box.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QPushButton* AddButton(QVBoxLayout& column, const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without auto-default, giving one of these buttons focus does not make it the button that
    // Enter presses.
    button->setAutoDefault(false);
    column.addWidget(button);
    return button;
}

} // namespace

void TSpellingDialog::Check(TSpellCheckEdit& edit, const QTextCursor& from)
{
    TSpellingDialog dialog(edit, from, &edit);
    // The constructor has already searched, and a null current word means there was nothing to
    // show. The message is given here because ShowNext reports completion only for a visible
    // dialog.
    if (dialog.Current().isNull())
        ShowMessageBox(&edit, QMessageBox::Information, dialog.windowTitle(), tr("The spelling check is complete."));
    else
        dialog.exec();
}

TSpellingDialog::TSpellingDialog(TSpellCheckEdit& edit, const QTextCursor& from, QWidget* parent)
    : QDialog(parent),
      NotInDictionary(new QLineEdit(this)),
      ChangeTo(new QLineEdit(this)),
      Suggestions(new QListWidget(this)),
      edit_(edit),
      start_(edit.document())
{
    setWindowTitle(tr("Spelling"));
    NotInDictionary->setObjectName(QStringLiteral("NotInDictionary"));
    NotInDictionary->setReadOnly(true);
    ChangeTo->setObjectName(QStringLiteral("ChangeTo"));
    Suggestions->setObjectName(QStringLiteral("Suggestions"));
    // Picking a suggestion copies it into Change To, which Change and AutoCorrect use.
    connect(Suggestions, &QListWidget::currentTextChanged, ChangeTo, &QLineEdit::setText);
    connect(Suggestions, &QListWidget::itemDoubleClicked, this, &TSpellingDialog::Change);

    auto* buttons = new QVBoxLayout;
    connect(AddButton(*buttons, tr("&Ignore"), QStringLiteral("Ignore"), this), &QPushButton::clicked, this,
            &TSpellingDialog::Ignore);
    connect(AddButton(*buttons, tr("I&gnore All"), QStringLiteral("IgnoreAll"), this), &QPushButton::clicked, this,
            &TSpellingDialog::IgnoreAll);
    connect(AddButton(*buttons, tr("&Add"), QStringLiteral("Add"), this), &QPushButton::clicked, this,
            &TSpellingDialog::Add);
    buttons->addSpacing(8);
    connect(AddButton(*buttons, tr("&Change"), QStringLiteral("Change"), this), &QPushButton::clicked, this,
            &TSpellingDialog::Change);
    connect(AddButton(*buttons, tr("Change A&ll"), QStringLiteral("ChangeAll"), this), &QPushButton::clicked, this,
            &TSpellingDialog::ChangeAll);
    connect(AddButton(*buttons, tr("A&utoCorrect"), QStringLiteral("AutoCorrect"), this), &QPushButton::clicked, this,
            &TSpellingDialog::AutoCorrect);
    buttons->addStretch();
    connect(AddButton(*buttons, tr("Close"), QStringLiteral("Close"), this), &QPushButton::clicked, this,
            &QDialog::reject);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(tr("Not in Dictionary:"), this), 0, 0);
    layout->addWidget(NotInDictionary, 1, 0);
    layout->addWidget(new QLabel(tr("Change To:"), this), 2, 0);
    layout->addWidget(ChangeTo, 3, 0);
    layout->addWidget(new QLabel(tr("Suggestions:"), this), 4, 0);
    layout->addWidget(Suggestions, 5, 0);
    layout->addLayout(buttons, 0, 1, 6, 1);
    resize(420, 300);

    // Being a cursor on the document, the wrap-around limit moves with text inserted or removed
    // before it.
    start_.setPosition(from.selectionStart());
    ShowNext(from.selectionStart());
}

// From the start point to the end of the text, then from the start of the text up to the start
// point, which moves along with changes made on the way.
void TSpellingDialog::ShowNext(int position)
{
    const int end = edit_.document()->characterCount();
    // Starting at 50 in a 200-character text, the first pass covers 50 to 200; once that finds
    // nothing, the second pass covers 0 to 50.
    current_ = edit_.Highlighter().FindMisspelt(position, wrapped_ ? start_.position() : end);
    if (current_.isNull() && !wrapped_) {
        wrapped_ = true;
        current_ = edit_.Highlighter().FindMisspelt(0, start_.position());
    }
    if (current_.isNull()) {
        // Only a dialog that is shown reports completion and closes; during construction, Check
        // reports it instead.
        if (isVisible()) {
            ShowMessageBox(this, QMessageBox::Information, windowTitle(), tr("The spelling check is complete."));
            accept();
        }
        return;
    }
    edit_.setTextCursor(current_);
    const QString word = current_.selectedText();
    NotInDictionary->setText(word);
    const QStringList suggestions = edit_.Checker().Suggestions(word);
    Suggestions->clear();
    Suggestions->addItems(suggestions);
    // Change To offers the first suggestion, or the word itself when there is none.
    ChangeTo->setText(suggestions.value(0, word));
    if (!suggestions.isEmpty())
        Suggestions->setCurrentRow(0);
}

void TSpellingDialog::Ignore()
{
    edit_.Highlighter().IgnoreOnce(current_);
    // Searching from the word's end steps past it, so the occurrence just ignored is not found
    // again.
    ShowNext(current_.selectionEnd());
}

void TSpellingDialog::IgnoreAll()
{
    // IgnoreWord and AddWord make the checker emit Changed, which rehighlights the editor; the
    // word then counts as known for every later match.
    edit_.Checker().IgnoreWord(current_.selectedText());
    ShowNext(current_.selectionEnd());
}

void TSpellingDialog::Add()
{
    edit_.Checker().AddWord(current_.selectedText());
    ShowNext(current_.selectionEnd());
}

void TSpellingDialog::Change()
{
    current_.insertText(ChangeTo->text());
    // insertText replaces the selection and leaves the cursor after the new text, so the search
    // resumes just behind the replacement.
    ShowNext(current_.position());
}

// The replacement of the current word leaves the current cursor just after it.
void TSpellingDialog::ChangeAll()
{
    edit_.ReplaceAll(current_.selectedText(), ChangeTo->text());
    ShowNext(current_.position());
}

void TSpellingDialog::AutoCorrect()
{
    // The pair is stored first, and then this occurrence is changed just as the Change button
    // would change it.
    edit_.Checker().AddAutoCorrection(current_.selectedText(), ChangeTo->text());
    Change();
}

/*
 * Asks the user questions through message boxes and the save dialog, all parented to one window.
 * Each asking method first runs the beforeAsking callback. While its box is up, a busy override
 * cursor is swapped for the arrow. YesNo and YesNoCancel map the clicked button to the answer.
 * Tell only informs, so it skips the callback.
 */
#include "composer/widgets/window_questions.h"

#include "composer/widgets/save_file_dialog.h"
#include "support/widgets/file_name_boundary.h"
#include "support/widgets/message_box.h"

#include <QApplication>
#include <QPushButton>

#include <utility>

namespace {

// A question shows the ordinary pointer, also when it interrupts work that shows the busy one.
class TOrdinaryCursor {
public:
    TOrdinaryCursor()
        : busy_(QApplication::overrideCursor() != nullptr)
    {
        // A cursor is pushed only when an override is active, so the destructor pops exactly the
        // one it pushed.
        if (busy_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~TOrdinaryCursor()
    {
        if (busy_)
            QApplication::restoreOverrideCursor();
    }
    TOrdinaryCursor(const TOrdinaryCursor&) = delete;
    TOrdinaryCursor& operator=(const TOrdinaryCursor&) = delete;

private:
    bool busy_;
};

} // namespace

TWindowQuestions::TWindowQuestions(QWidget* parent, std::function<void()> beforeAsking)
    : parent_(parent)
    , beforeAsking_(std::move(beforeAsking))
{
}

bool TWindowQuestions::YesNo(const TQuestion& question)
{
    if (beforeAsking_)
        beforeAsking_();
    const TOrdinaryCursor cursor;
    // A question asked after a failure shows as a warning with the program's title; any other
    // question is a plain confirmation request.
    TMessageBox box(question.afterFailure ? QMessageBox::Warning : QMessageBox::Question,
                    question.afterFailure ? QStringLiteral("Quillmix") : QStringLiteral("Confirmation Request"),
                    MessageText(question.text), QMessageBox::NoButton, parent_);
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    // Without custom labels, the standard Yes and No buttons are used; with them, the labels take
    // the accept and reject roles.
    if (question.yes.empty()) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        yes = box.button(QMessageBox::Yes);
        no = box.button(QMessageBox::No);
    } else {
        yes = box.addButton(QString::fromStdString(question.yes), QMessageBox::AcceptRole);
        no = box.addButton(QString::fromStdString(question.no), QMessageBox::RejectRole);
    }
    if (question.noIsDefault)
        box.setDefaultButton(static_cast<QPushButton*>(no));
    // Escape, or closing the box, counts as No.
    box.setEscapeButton(no);
    box.exec();
    // A box that a forced close ended has no button clicked.
    return box.clickedButton() == yes;
}

TAnswer TWindowQuestions::YesNoCancel(const std::string& question)
{
    if (beforeAsking_)
        beforeAsking_();
    const TOrdinaryCursor cursor;
    TMessageBox box(QMessageBox::Question, QStringLiteral("Confirmation Request"), MessageText(question),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    // Escape, or a box closed with no button clicked, gives Cancel.
    const QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == box.button(QMessageBox::Yes))
        return TAnswer::Yes;
    if (clicked && clicked == box.button(QMessageBox::No))
        return TAnswer::No;
    return TAnswer::Cancel;
}

std::string TWindowQuestions::ChooseFileToWrite(const TSaveOffer& offer)
{
    if (beforeAsking_)
        beforeAsking_();
    const TOrdinaryCursor cursor;
    return ChooseSaveFile(parent_, FileNameToQString(offer.title), offer.folder, offer.name,
                          QString::fromStdString(offer.filter), QString::fromStdString(offer.suffix));
}

void TWindowQuestions::Tell(TNotice kind, const std::string& text)
{
    // No beforeAsking call here, since Tell informs and asks nothing.
    const TOrdinaryCursor cursor;
    const QMessageBox::Icon icon = kind == TNotice::Error     ? QMessageBox::Critical
                                   : kind == TNotice::Warning ? QMessageBox::Warning
                                                              : QMessageBox::Information;
    ShowMessageBox(parent_, icon, text);
}

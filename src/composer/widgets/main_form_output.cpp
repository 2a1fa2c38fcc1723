// Where the result leaves the program: the Close button's output target, the clipboard and the
// printer.

#include "composer/close_protocol.h"
#include "composer/composer_session.h"
#include "composer/widgets/main_form.h"
#include "support/widgets/text_boundary.h"
#include "support/line_ends.h"
#include "support/widgets/message_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScopedValueRollback>

#include <cstdio>

void TMainForm::OkButtonClick()
{
    if (UpdateCheckIsWaiting()) {
        // The check gives way; the letter is written once it has returned and, at start-up, the
        // sequence has built the letter.
        closeButtonPending_ = true;
        EndUpdateCheck();
        return;
    }
    // The letter leaves once the close goes ahead, after the save question.
    const QScopedValueRollback throughButton(closeRequest_, TCloseProtocol::TRequest::CloseButton);
    close();
}

void TMainForm::CopyClipboardButtonClick()
{
    std::string text = session_->ResultText();
    ZB_LfToCrlf(text);
    QGuiApplication::clipboard()->setText(AnsiToQString(text));
}

void TMainForm::ItemCopySelectedClick()
{
    if (TextResult->textCursor().hasSelection())
        TextResult->copy();
    else
        CopyClipboardButtonClick();
}

void TMainForm::PrintResultText()
{
    // Without a printer Qt would print nowhere without a word; say so instead.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ShowMessageBox(this, QMessageBox::Warning, "The text cannot be printed: no default printer is set up.");
        return;
    }
    QPrinter printer(QPrinterInfo::defaultPrinter());
    printer.setDocName(QStringLiteral("Quillmix"));
    TextResult->print(&printer);
}

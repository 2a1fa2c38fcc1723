/*
 * Builds the check's non-modal progress dialog: a heading, a label naming the address being
 * fetched, a busy bar and Cancel. Every reject, whether from Cancel, Escape or closing the window,
 * first runs OnCancel, so each of them ends the check before the dialog itself closes.
 */
#include "update/widgets/update_progress_window.h"

#include "update/widgets/display_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

TUpdateProgressWindow::TUpdateProgressWindow(QWidget* owner, const QString& title)
    : QDialog(owner, Qt::Dialog)
{
    setObjectName(QStringLiteral("UpdateProgressWindow"));
    setWindowTitle(title);
    // Non-modal, so the program's other windows keep taking input while the check waits.
    setWindowModality(Qt::NonModal);

    auto* heading = new QLabel(QStringLiteral("Checking for a newer version. Fetching:"), this);
    FetchingLabel = new QLabel(this);
    FetchingLabel->setObjectName(QStringLiteral("FetchingLabel"));
    // Plain text, so an address that looks like markup is shown as written.
    FetchingLabel->setTextFormat(Qt::PlainText);
    auto* busy = new QProgressBar(this);
    // A 0..0 range makes QProgressBar show a busy indicator instead of a percentage.
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, &TUpdateProgressWindow::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(FetchingLabel);
    layout->addWidget(busy);
    layout->addLayout(buttons);
    // Wide enough for a usual address; a longer one is shortened in the middle.
    FetchingLabel->setFixedWidth(fontMetrics().averageCharWidth() * 60);
    // SetFixedSize holds the dialog at its layout's size, so the label's fixed width sets the
    // window's width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TUpdateProgressWindow::ShowFetching(const std::string& address)
{
    const QString text = ToDisplayText(address);
    // Elided in the middle to fit the label's fixed width; the full address goes in the tool tip
    // below.
    FetchingLabel->setText(FetchingLabel->fontMetrics().elidedText(text, Qt::ElideMiddle, FetchingLabel->width()));
    // A tool tip takes text that looks like markup as markup.
    FetchingLabel->setToolTip(Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap));
}

void TUpdateProgressWindow::reject()
{
    // OnCancel runs before QDialog::reject hides the dialog, so the owner learns of the cancel
    // while the window still exists.
    if (OnCancel)
        OnCancel();
    QDialog::reject();
}

#include "update/widgets/update_result_dialog.h"

#include "support/widgets/desktop_opener.h"
#include "update/web_page_address.h"
#include "update/widgets/display_text.h"
#include "support/widgets/message_box.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Units of the dialog's font that place its controls: a quarter of the average character width
// across, an eighth of the character height down. Across, a unit shrinks when the dialog would be
// wider than `maxWidth`.
class DialogUnits {
public:
    DialogUnits(const QFontMetrics& metrics, int maxWidth)
        : x_(std::min<double>(metrics.averageCharWidth() / 4.0, maxWidth / 390.0)), y_(metrics.height() / 8.0)
    {
    }
    int X(int units) const { return static_cast<int>(std::lround(units * x_)); }
    int Y(int units) const { return static_cast<int>(std::lround(units * y_)); }

private:
    double x_;
    double y_;
};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    return button;
}

// `text` broken at blanks into lines no wider than `width`; a word wider than that is broken where
// it must be. The blanks at the ends of the lines go.
QString WrapToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        line = word;
        while (line.size() > 1 && metrics.horizontalAdvance(line) > width) {
            qsizetype fit = line.size() - 1;
            while (fit > 1 && metrics.horizontalAdvance(line.left(fit)) > width)
                --fit;
            lines << line.left(fit);
            line = line.mid(fit);
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// Puts the button's label on as many lines as `width` needs and returns the height that shows them
// all.
int WrapButtonLabel(QPushButton* button, int width)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = button->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    const QSize frame = button->style()->sizeFromContents(QStyle::CT_PushButton, &option, QSize(0, 0), button);
    button->setText(WrapToWidth(button->text(), button->fontMetrics(), width - frame.width()));
    return button->sizeHint().height();
}

// The height at which the box shows its whole text at `width`, without scrolling.
int FittingHeight(QTextEdit* edit, int width)
{
    // Laid out on a copy: the box lays out its own document at its present width.
    const int frame = 2 * edit->frameWidth();
    const std::unique_ptr<QTextDocument> document(edit->document()->clone());
    document->setTextWidth(width - frame);
    return static_cast<int>(std::ceil(document->size().height())) + frame;
}

} // namespace

TUpdateResultDialog::TUpdateResultDialog(UpdateResultTexts texts, PageOpener openPage)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      texts_(std::move(texts)),
      openPage_(std::move(openPage))
{
    setObjectName(QStringLiteral("UpdateResultDialog"));
    setWindowTitle(ToDisplayText(texts_.caption));
    // Having no owner, it would otherwise keep the program running after the main window closed.
    setAttribute(Qt::WA_QuitOnClose, false);

    MessageEdit = new QTextEdit(this);
    MessageEdit->setObjectName(QStringLiteral("MessageEdit"));
    MessageEdit->setReadOnly(true);
    MessageEdit->setAcceptRichText(false);
    MessageEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    const QString message = ToDisplayText(texts_.message);
    MessageEdit->setWordWrapMode(WrapModeFor(message));
    MessageEdit->setPlainText(message);

    WhatsNewLabel = new QLineEdit(QStringLiteral("WHAT'S NEW:"), this);
    WhatsNewLabel->setObjectName(QStringLiteral("WhatsNewLabel"));
    WhatsNewLabel->setReadOnly(true);
    WhatsNewLabel->setFrame(false);

    WhatsNewEdit = new QPlainTextEdit(this);
    WhatsNewEdit->setObjectName(QStringLiteral("WhatsNewEdit"));
    WhatsNewEdit->setReadOnly(true);
    WhatsNewEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QString whatsNew = ToDisplayText(texts_.whatsNew);
    WhatsNewEdit->setWordWrapMode(WrapModeFor(whatsNew));
    WhatsNewEdit->setPlainText(whatsNew);

    ProgramPageButton = MakeButton(this, "ProgramPageButton", " Visit program web page to download update. ");
    UpdaterPageButton =
        MakeButton(this, "UpdaterPageButton", " Visit ViRedudoz web page for advanced update checking. ");
    DoneButton = MakeButton(this, "DoneButton", " Done. ");

    ArrangeControls();

    // A hidden button leaves its gap: nothing is moved.
    ProgramPageButton->setVisible(!texts_.programPage.empty());
    UpdaterPageButton->setVisible(!texts_.updaterPage.empty());

    connect(DoneButton, &QPushButton::clicked, this, [this] { done(kResultDone); });
    connect(ProgramPageButton, &QPushButton::clicked, this, [this] {
        OpenPage(texts_.alternativePage.empty() ? texts_.programPage : texts_.alternativePage,
                 "The program web page");
    });
    connect(UpdaterPageButton, &QPushButton::clicked, this,
            [this] { OpenPage(texts_.updaterPage, "The ViRedudoz web page"); });
}

void TUpdateResultDialog::ArrangeControls()
{
    const QScreen* shownOn = screen();
    const QRect available = shownOn ? shownOn->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
    const DialogUnits units(fontMetrics(), available.width() * 9 / 10);
    const int left = units.X(7);
    const int width = units.X(376);

    // The button row first: the what's-new box gives way when the dialog would be taller than the
    // screen.
    const int programWidth = units.X(155);
    const int doneWidth = units.X(50);
    const int buttonHeight = std::max({units.Y(24), WrapButtonLabel(ProgramPageButton, programWidth),
                                       WrapButtonLabel(UpdaterPageButton, programWidth),
                                       WrapButtonLabel(DoneButton, doneWidth)});

    int top = units.Y(7);
    const int messageLimit = std::max(units.Y(21), available.height() / 3);
    const int messageHeight = std::clamp(FittingHeight(MessageEdit, width), units.Y(21), messageLimit);
    MessageEdit->setGeometry(left, top, width, messageHeight);
    top += messageHeight + units.Y(4);

    const QSize labelSize(
        std::max(units.X(60), WhatsNewLabel->fontMetrics().horizontalAdvance(WhatsNewLabel->text()) + units.X(4)),
        std::max(units.Y(10), WhatsNewLabel->sizeHint().height()));
    WhatsNewLabel->setGeometry(QRect(QPoint(left, top), labelSize));
    top += labelSize.height();

    const int below = units.Y(5) + buttonHeight + units.Y(7);
    const int roomLeft = available.height() * 9 / 10 - top - below;
    const int whatsNewHeight = std::max(std::min(units.Y(151), roomLeft), 4 * WhatsNewEdit->fontMetrics().height());
    WhatsNewEdit->setGeometry(left, top, width, whatsNewHeight);
    top += whatsNewHeight + units.Y(5);

    ProgramPageButton->setGeometry(units.X(7), top, programWidth, buttonHeight);
    UpdaterPageButton->setGeometry(units.X(165), top, programWidth, buttonHeight);
    DoneButton->setGeometry(units.X(333), top, doneWidth, buttonHeight);
    setFixedSize(units.X(390), top + buttonHeight + units.Y(7));
}

void TUpdateResultDialog::OpenPage(const std::string& address, const std::string& what)
{
    if (!IsWebPageAddress(address)) {
        ShowMessageBox(this, QMessageBox::Warning, windowTitle(),
                       QStringLiteral("This address is not a web page, so it was not opened:\n\n%1\n\n"
                                      "Only addresses that begin with http:// or https:// are opened.")
                           .arg(ToDisplayText(address)));
        return;
    }
    if (openPage_)
        openPage_(address);
    else
        OpenOnDesktop(this, address, what);
}

void TUpdateResultDialog::reject()
{
    // Neither Esc nor the window system's close request ends the dialog.
}

void TUpdateResultDialog::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    // The program closes its windows as it quits.
    event->accept();
    done(QDialog::Rejected);
}

void TUpdateResultDialog::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && event->modifiers() == Qt::NoModifier && !qobject_cast<QPushButton*>(focusWidget())) {
        done(kResultOk);
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowUpdateResultDialog(const UpdateResultTexts& texts)
{
    TUpdateResultDialog dialog(texts);
    dialog.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
}

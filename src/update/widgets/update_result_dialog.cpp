#include "update/widgets/update_result_dialog.h"

#include "platform/shell_open.h"
#include "update/widgets/display_text.h"

#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The dialog's layout in dialog units: a quarter of the average character width across, an eighth
// of the character height down.
struct DialogUnits {
    explicit DialogUnits(const QFontMetrics& metrics)
        : x(metrics.averageCharWidth()), y(metrics.height())
    {
    }
    QRect Rect(int left, int top, int width, int height) const
    {
        return QRect(left * x / 4, top * y / 8, width * x / 4, height * y / 8);
    }
    int x;
    int y;
};

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    return button;
}

} // namespace

TUpdateResultDialog::TUpdateResultDialog(UpdateResultTexts texts, PageOpener openPage)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      texts_(std::move(texts)),
      openPage_(openPage ? std::move(openPage) : PageOpener([](const std::string& address) {
          platform::ShellOpen(address);
      }))
{
    setObjectName(QStringLiteral("UpdateResultDialog"));
    setWindowTitle(ToDisplayText(texts_.caption));

    MessageEdit = new QPlainTextEdit(this);
    MessageEdit->setObjectName(QStringLiteral("MessageEdit"));
    MessageEdit->setReadOnly(true);
    MessageEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MessageEdit->setPlainText(ToDisplayText(texts_.message));

    WhatsNewLabel = new QLineEdit(QStringLiteral("WHAT'S NEW:"), this);
    WhatsNewLabel->setObjectName(QStringLiteral("WhatsNewLabel"));
    WhatsNewLabel->setReadOnly(true);
    WhatsNewLabel->setFrame(false);

    WhatsNewEdit = new QPlainTextEdit(this);
    WhatsNewEdit->setObjectName(QStringLiteral("WhatsNewEdit"));
    WhatsNewEdit->setReadOnly(true);
    WhatsNewEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    WhatsNewEdit->setPlainText(ToDisplayText(texts_.whatsNew));

    ProgramPageButton = MakeButton(this, "ProgramPageButton", " Visit program web page to download update. ");
    UpdaterPageButton =
        MakeButton(this, "UpdaterPageButton", " Visit ViRedudoz web page for advanced update checking. ");
    DoneButton = MakeButton(this, "DoneButton", " Done. ");

    const DialogUnits units(fontMetrics());
    MessageEdit->setGeometry(units.Rect(7, 7, 376, 21));
    WhatsNewLabel->setGeometry(units.Rect(7, 32, 60, 10));
    WhatsNewEdit->setGeometry(units.Rect(7, 42, 376, 151));
    ProgramPageButton->setGeometry(units.Rect(7, 198, 155, 24));
    UpdaterPageButton->setGeometry(units.Rect(165, 198, 155, 24));
    DoneButton->setGeometry(units.Rect(333, 198, 50, 24));
    setFixedSize(units.Rect(0, 0, 390, 229).size());

    // A hidden button leaves its gap: nothing is moved.
    ProgramPageButton->setVisible(!texts_.programPage.empty());
    UpdaterPageButton->setVisible(!texts_.updaterPage.empty());

    connect(DoneButton, &QPushButton::clicked, this, [this] { done(kResultDone); });
    connect(ProgramPageButton, &QPushButton::clicked, this, &TUpdateResultDialog::ProgramPageButtonClick);
    connect(UpdaterPageButton, &QPushButton::clicked, this, &TUpdateResultDialog::UpdaterPageButtonClick);
}

void TUpdateResultDialog::reject()
{
    // Neither Esc nor a close request ends the dialog.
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

void TUpdateResultDialog::ProgramPageButtonClick()
{
    openPage_(texts_.alternativePage.empty() ? texts_.programPage : texts_.alternativePage);
}

void TUpdateResultDialog::UpdaterPageButtonClick()
{
    openPage_(texts_.updaterPage);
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

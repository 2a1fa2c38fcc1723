// Message boxes show what they are given as plain text: a file name that looks like markup is
// shown as it is, with no link to follow; an error's text the same.

#include "support/widgets/message_box.h"

#include "gui/modal_answer.h"

#include <QLabel>
#include <QtTest>

#include <stdexcept>
#include <string>

namespace {

const std::string kMarkup = "<a href=\"file:&#47;&#47;&#47;tmp&#47;x\"><font size=7 color=red>Click here to repair.dat";

// What the box shows: its text and how its label takes it.
struct Shown {
    QString text;
    Qt::TextFormat format = Qt::AutoText; // plain text has no links to follow
};

void AnswerNextBox(Shown& shown)
{
    AnswerNextModal<QMessageBox>([&shown](QMessageBox* box) {
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        QVERIFY(label);
        shown = {label->text(), label->textFormat()};
        box->accept();
    });
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(DropPendingAnswers(), 0); }

    void boxesShowMarkupAsPlainText()
    {
        const std::string text = "File \"/u/vars/" + kMarkup + "\" is too large to be a variable file.";
        const auto check = [&text](const Shown& shown) {
            QCOMPARE(shown.text, QString::fromStdString(text));
            QCOMPARE(shown.format, Qt::PlainText);
        };
        Shown shown;
        AnswerNextBox(shown);
        ShowMessageBox(nullptr, QMessageBox::Warning, text);
        check(shown);

        shown = {};
        AnswerNextBox(shown);
        ShowingErrors(nullptr, [&text] { throw std::runtime_error(text); });
        check(shown);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"

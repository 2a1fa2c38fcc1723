// The update-result dialog: which buttons show, what they open, and how it ends.

#include "update/widgets/update_result_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <string>
#include <vector>

class UpdateResultDialogTest : public QObject {
    Q_OBJECT

private:
    std::vector<std::string> opened_;

    TUpdateResultDialog::PageOpener Recorder()
    {
        return [this](const std::string& address) { opened_.push_back(address); };
    }

private slots:
    void init() { opened_.clear(); }

    void allTextsEmptyShowsOnlyDone()
    {
        TUpdateResultDialog dialog({}, Recorder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString());
        QCOMPARE(dialog.MessageEdit->toPlainText(), QString());
        QCOMPARE(dialog.WhatsNewEdit->toPlainText(), QString());
        QCOMPARE(dialog.WhatsNewLabel->text(), QStringLiteral("WHAT'S NEW:"));
        QVERIFY(dialog.DoneButton->isVisible());
        QVERIFY(!dialog.ProgramPageButton->isVisible());
        QVERIFY(!dialog.UpdaterPageButton->isVisible());
    }

    void textsAreShownWithTheirLineBreaks()
    {
        UpdateResultTexts texts;
        texts.caption = "Update Check for: Quillmix";
        texts.message = "A new version of Quillmix is available (v1.3).\r\n\r\nVisit \xE9t\xE9";
        texts.whatsNew = "@1.3\r\r\n- a\r\n";
        TUpdateResultDialog dialog(texts, Recorder());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Update Check for: Quillmix"));
        QCOMPARE(dialog.MessageEdit->toPlainText(),
                 QString::fromUtf8("A new version of Quillmix is available (v1.3).\n\nVisit \u00e9t\u00e9"));
        QCOMPARE(dialog.WhatsNewEdit->toPlainText(), QStringLiteral("@1.3\n- a\n"));
        QVERIFY(dialog.MessageEdit->isReadOnly());
        QVERIFY(dialog.WhatsNewEdit->isReadOnly());
    }

    void programPageOnlyLeavesAGapAndStaysOpenWhenClicked()
    {
        UpdateResultTexts texts;
        texts.programPage = "http://example.invalid/program";
        TUpdateResultDialog dialog(texts, Recorder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.ProgramPageButton->isVisible());
        QVERIFY(!dialog.UpdaterPageButton->isVisible());
        const int gapLeft = dialog.ProgramPageButton->geometry().right();
        QVERIFY(dialog.DoneButton->geometry().left() - gapLeft > dialog.UpdaterPageButton->width());

        QTest::mouseClick(dialog.ProgramPageButton, Qt::LeftButton);
        QTest::mouseClick(dialog.ProgramPageButton, Qt::LeftButton);
        QCOMPARE(opened_, (std::vector<std::string>{texts.programPage, texts.programPage}));
        QVERIFY(dialog.isVisible());
    }

    void alternativePageWinsAndNeedsTheProgramPage()
    {
        UpdateResultTexts texts;
        texts.programPage = "http://p/";
        texts.updaterPage = "http://u/";
        texts.alternativePage = "http://alt/";
        TUpdateResultDialog dialog(texts, Recorder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(dialog.ProgramPageButton, Qt::LeftButton);
        QTest::mouseClick(dialog.UpdaterPageButton, Qt::LeftButton);
        QCOMPARE(opened_, (std::vector<std::string>{"http://alt/", "http://u/"}));

        texts.programPage.clear();
        TUpdateResultDialog withoutProgramPage(texts, Recorder());
        withoutProgramPage.show();
        QVERIFY(!withoutProgramPage.ProgramPageButton->isVisible());
    }

    void escAndCloseRequestsDoNotEndIt()
    {
        TUpdateResultDialog dialog({}, Recorder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
    }

    void doneEndsWithEightAndEnterOutsideTheButtonsWithOne()
    {
        TUpdateResultDialog done({}, Recorder());
        done.show();
        QTest::mouseClick(done.DoneButton, Qt::LeftButton);
        QVERIFY(!done.isVisible());
        QCOMPARE(done.result(), TUpdateResultDialog::kResultDone);

        TUpdateResultDialog enter({}, Recorder());
        enter.show();
        QVERIFY(QTest::qWaitForWindowExposed(&enter));
        enter.MessageEdit->setFocus();
        QTest::keyClick(enter.MessageEdit, Qt::Key_Return);
        QVERIFY(!enter.isVisible());
        QCOMPARE(enter.result(), TUpdateResultDialog::kResultOk);
    }

    void showReturnsWhenTheDialogHasEnded()
    {
        // The dialog has no owner and blocks only its caller; Done ends it.
        bool nonModal = false;
        bool closed = false;
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<TUpdateResultDialog*>(top);
                if (dialog && dialog->isVisible() && dialog->windowTitle() == QStringLiteral("c")) {
                    nonModal = dialog->windowModality() == Qt::NonModal;
                    dialog->DoneButton->click();
                    closed = true;
                }
            }
        });
        UpdateResultTexts texts;
        texts.caption = "c";
        ShowUpdateResultDialog(texts);
        QVERIFY(closed);
        QVERIFY(nonModal);
    }
};

QTEST_MAIN(UpdateResultDialogTest)
#include "update_result_dialog_test.moc"

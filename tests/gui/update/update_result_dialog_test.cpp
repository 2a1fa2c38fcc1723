// The update-result dialog: which buttons show, what they open, and how it ends.

#include "update/widgets/update_result_dialog.h"

#include "gui/fake_desktop_opener.h"
#include "gui/modal_answer.h"
#include "gui/modal_dialog.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSocketNotifier>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <string>
#include <vector>

// Each slot builds its own dialog on the stack; pages the dialog asks to open go to Recorder and
// land in opened_, except in openingSaysWhyItFailed, which passes no opener and uses the faked
// desktop one.
class UpdateResultDialogTest : public QObject {
    Q_OBJECT

private:
    // Addresses the dialog asked to open, in the order of the clicks; init empties it before every
    // slot, so each comparison sees only that slot's clicks.
    std::vector<std::string> opened_;

    TUpdateResultDialog::PageOpener Recorder()
    {
        // The opener captures this, so it must not outlive the test object; every dialog here is a
        // local of a slot and ends first.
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
        // The label's text does not come from the texts: with every text empty it still reads
        // WHAT'S NEW:.
        QCOMPARE(dialog.WhatsNewLabel->text(), QStringLiteral("WHAT'S NEW:"));
        QVERIFY(dialog.DoneButton->isVisible());
        QVERIFY(!dialog.ProgramPageButton->isVisible());
        QVERIFY(!dialog.UpdaterPageButton->isVisible());
    }

    void textsAreShownWithTheirLineBreaks()
    {
        UpdateResultTexts texts;
        texts.caption = "Update Check for: Quillmix";
        // The message is in the program's code page: \xE9 becomes U+00E9, and each CR LF becomes
        // one line break, so the two pairs give the empty line between the sentences.
        texts.message = "A new version of Quillmix is available (v1.3).\r\n\r\nVisit \xE9t\xE9";
        // CR CR LF ends up as a single line break in what the editor gives back, and the final CR
        // LF as a trailing LF.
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
        // The right edge of the program page button starts the gap: the space up to Done must be
        // wider than the hidden updater button, so the hidden button still holds its place in the
        // row instead of letting Done move over.
        const int gapLeft = dialog.ProgramPageButton->geometry().right();
        QVERIFY(dialog.DoneButton->geometry().left() - gapLeft > dialog.UpdaterPageButton->width());

        // Two clicks open the page twice: the button neither disables itself nor ends the dialog.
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
        // With an alternative page set, the program page button opens that page instead of
        // programPage; the updater button still opens its own page.
        QCOMPARE(opened_, (std::vector<std::string>{"http://alt/", "http://u/"}));

        // With programPage empty the button is hidden even though the alternative page is still
        // set, so the alternative has no button of its own.
        texts.programPage.clear();
        TUpdateResultDialog withoutProgramPage(texts, Recorder());
        withoutProgramPage.show();
        QVERIFY(!withoutProgramPage.ProgramPageButton->isVisible());
    }

    void escDoesNotEndItButTheProgramQuittingDoes()
    {
        TUpdateResultDialog dialog({}, Recorder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Escape is swallowed: the dialog stays visible rather than being rejected.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        // The program closes its windows as it quits (the window system's own close request is
        // refused: the end-to-end test sends it); the dialog never keeps the program running.
        QVERIFY(!dialog.testAttribute(Qt::WA_QuitOnClose));
        // A close called by the program is accepted (close returns true) and hides the dialog.
        QVERIFY(dialog.close());
        QVERIFY(!dialog.isVisible());
    }

    void labelsAndMessageAreShownWhole_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<int>("messageLines");
        QTest::newRow("default font") << 0 << 3;
        QTest::newRow("large font") << 20 << 3;
        QTest::newRow("long message") << 0 << 80;
        QTest::newRow("long message, large font") << 20 << 80;
    }

    void labelsAndMessageAreShownWhole()
    {
        QFETCH(int, pointSize);
        QFETCH(int, messageLines);
        // The font is saved and set back only after the dialog has been shown, so its layout is
        // computed with the large font while the next row starts from the original one.
        const QFont applicationFont = QApplication::font();
        if (pointSize > 0) {
            QFont large = applicationFont;
            large.setPointSize(pointSize);
            QApplication::setFont(large);
        }
        UpdateResultTexts texts;
        texts.programPage = "http://p/";
        texts.updaterPage = "http://u/";
        texts.caption = "Update Check for: Quillmix";
        texts.message = "Could not download internet version file for Quillmix at "
                        "http://downloads.example.org/quillmix/version/Quillmix-version-file.txt (originally "
                        "http://example.org/quillmix/version.txt before redirect)\r\n\r\nYou can visit the web "
                        "page and check for updates manually.";
        for (int line = 3; line < messageLines; ++line)
            texts.message += "\r\nline " + std::to_string(line);
        texts.whatsNew = "@1.3\r\n- The update check keeps the window painted and offers Cancel.\r\n";
        TUpdateResultDialog dialog(texts, Recorder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QApplication::setFont(applicationFont);

        // Each label fits where the style draws a button's label.
        for (QPushButton* button : {dialog.ProgramPageButton, dialog.UpdaterPageButton, dialog.DoneButton}) {
            // The option is set up like the button but flat, and the style's contents rectangle is
            // where it draws the label; the text is measured with TextShowMnemonic so an ampersand
            // counts as an underline, not a character.
            QStyleOptionButton option;
            option.initFrom(button);
            option.features = QStyleOptionButton::Flat;
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QSize label = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            QVERIFY2(label.width() <= contents.width() && label.height() <= contents.height(),
                     qPrintable(button->objectName() + ": " + button->text()));
            // Every button lies wholly inside the dialog, so none is cut off at its edge.
            QVERIFY(dialog.rect().contains(button->geometry()));
        }
        // simplified() folds line breaks and repeated spaces, so the label may be wrapped over
        // lines and still match.
        QCOMPARE(dialog.ProgramPageButton->text().simplified(), QStringLiteral("Visit program web page to download update."));
        // Every line of the message can be read: at once, or by scrolling a box that stays on screen.
        QScrollBar* scroll = dialog.MessageEdit->verticalScrollBar();
        // Three lines fit without scrolling (range maximum 0); with 80 the bar must show and have
        // a range.
        if (messageLines <= 3)
            QCOMPARE(scroll->maximum(), 0);
        else
            QVERIFY(scroll->isVisible() && scroll->maximum() > 0);
        // The message box is held to a third of the screen's available height; the +1 allows for
        // rounding in that division.
        QVERIFY(dialog.MessageEdit->height() <= dialog.screen()->availableGeometry().height() / 3 + 1);
        QVERIFY(dialog.width() <= dialog.screen()->availableGeometry().width());
        QVERIFY(dialog.WhatsNewLabel->width() >= dialog.WhatsNewLabel->fontMetrics().horizontalAdvance("WHAT'S NEW:"));

        // scripts/screenshot-widget.sh update keeps pictures of the dialog (on a real X server).
        const QString folder = qEnvironmentVariable("QUILLMIX_SCREENSHOT_DIR");
        // Pictures are taken only for the short-message rows, one name per font size, so the two
        // long rows do not overwrite them.
        if (!folder.isEmpty() && messageLines <= 3) {
            QVERIFY(QDir().mkpath(folder));
            const QString name = pointSize > 0 ? "/update-result-dialog-large-font.png" : "/update-result-dialog.png";
            QVERIFY(dialog.grab().save(folder + name));
        }
    }

    void onlyWebPagesAreOpened_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("opened");
        // The scheme is matched without regard to case: HTTPS in capitals is still opened.
        QTest::newRow("https") << "HTTPS://example.org/download" << true;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("program path") << "/usr/bin/xterm" << false;
        QTest::newRow("other scheme") << "javascript:alert(1)" << false;
    }

    void onlyWebPagesAreOpened()
    {
        QFETCH(QString, page);
        QFETCH(bool, opened);
        UpdateResultTexts texts;
        texts.programPage = page.toStdString();
        TUpdateResultDialog dialog(texts, Recorder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        if (opened) {
            QTest::mouseClick(dialog.ProgramPageButton, Qt::LeftButton);
            QCOMPARE(opened_, std::vector<std::string>{page.toStdString()});
            return;
        }
        // The string is shared, so the answer's copy of the pointer and the test see the same text
        // after the box has gone.
        auto refusal = std::make_shared<QString>();
        ModalDialog<QMessageBox> answer([refusal](QMessageBox& box) {
            *refusal = box.text();
            box.accept();
        });
        QTest::mouseClick(dialog.ProgramPageButton, Qt::LeftButton);
        // A refused page shows a box naming the page and the reason, opens nothing, and leaves the
        // dialog open.
        QVERIFY(answer.Answered());
        QVERIFY(opened_.empty());
        QVERIFY2(refusal->contains(page) && refusal->contains("not a web page"), qPrintable(*refusal));
        QVERIFY(dialog.isVisible());
    }

    // With the desktop's own opener: each button says so, with the reason, when the opener is
    // missing or fails, and says nothing when it succeeds.
    void openingSaysWhyItFailed()
    {
        UpdateResultTexts texts;
        texts.programPage = "https://example.org/program";
        texts.updaterPage = "https://example.org/updater";
        // No opener is passed, so the dialog uses the desktop's own, which FakeDesktopOpener
        // stands in for here.
        TUpdateResultDialog dialog(texts);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        FakeDesktopOpener opener;
        const struct {
            QPushButton* button;
            std::string what;
            std::string page;
        } buttons[] = {
            {dialog.ProgramPageButton, "The program web page", texts.programPage},
            {dialog.UpdaterPageButton, "The ViRedudoz web page", texts.updaterPage},
        };
        // Each failure status is tried on both buttons; the box text is the button's subject, the
        // page and the opener's reason, with blank lines between.
        for (const auto& [status, reason] : FakeDesktopOpener::kFailures) {
            opener.EndWith(status);
            for (const auto& button : buttons) {
                auto seen = std::make_shared<QString>();
                AnswerNextModal<QMessageBox>([seen](QMessageBox* box) {
                    *seen = box->text();
                    box->accept();
                });
                QTest::mouseClick(button.button, Qt::LeftButton);
                // The box comes up only after the opening has ended, not within the click, so the
                // check waits up to 20 s for it.
                QTRY_VERIFY_WITH_TIMEOUT(!seen->isEmpty(), 20000);
                QCOMPARE(*seen, QString::fromStdString(button.what + " could not be opened:\n" + button.page
                                                       + "\n\n" + reason));
                QVERIFY(dialog.isVisible());
            }
        }

        // A successful opening: the opener is asked for each page, its end is awaited (the
        // watches are gone), and no box comes up.
        opener.EndWith("0");
        // Each click adds one socket notifier to the dialog while its opening is awaited: idle + 2
        // right after both clicks, back to idle once both have ended.
        const qsizetype idle = dialog.findChildren<QSocketNotifier*>().size();
        for (const auto& button : buttons)
            QTest::mouseClick(button.button, Qt::LeftButton);
        QCOMPARE(dialog.findChildren<QSocketNotifier*>().size(), idle + 2);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.findChildren<QSocketNotifier*>().size(), idle, 20000);
        // The fake records each page it was asked for, one per line, in click order.
        QCOMPARE(opener.Asked(), QByteArray::fromStdString(texts.programPage + "\n" + texts.updaterPage + "\n"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void doneEndsWithEightAndEnterOutsideTheButtonsWithOne()
    {
        TUpdateResultDialog done({}, Recorder());
        done.show();
        QTest::mouseClick(done.DoneButton, Qt::LeftButton);
        QVERIFY(!done.isVisible());
        // Done ends the dialog with kResultDone; Return in the message box, outside any button,
        // ends it with kResultOk.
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
        // The timer fires only once an event loop runs inside ShowUpdateResultDialog; the title
        // "c" picks this dialog out of any other top-level windows.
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
        // closed is already true when the call returns, so the call did not return before Done was
        // clicked.
        QVERIFY(closed);
        QVERIFY(nonModal);
    }
};

QTEST_MAIN(UpdateResultDialogTest)
#include "update_result_dialog_test.moc"

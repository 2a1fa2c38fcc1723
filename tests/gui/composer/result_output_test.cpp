// The result leaving the main window: the Close button's output target, the clipboard, printing,
// and the output file removed when the window closes another way.

#include "letter_engine/variable_rows.h"
#include "configtree/custom_config_tree_view.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/modal_answer.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QtTest>

class ResultOutputTest : public QObject
{
    Q_OBJECT

private:
    // A shown window whose letter is "Dear Ann,\r\nsee you." (two lines).
    struct Window {
        // Declared before form, because form is bound from fixture.form and members are
        // initialised in declaration order.
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Window()
        {
            // One checked check-box node under a "Letter" group makes up the whole letter; Name is
            // set only after Start, and the result then shows "Ann".
            TCustomCPCConfigTreeView& tree = form.Session().ConfigTree();
            TCPCCheckBoxNode* item = tree.AddCheckBoxNode(tree.AddGroupNode(nullptr, "Letter"), "Body");
            item->ContentText = "Dear %Name%,\r\nsee you.";
            item->SetChecked(true);
            Start(form);
            form.Session().VariableRows().SetValue("Name", "Ann");
        }
        QByteArray Read(const QString& name)
        {
            // The name is appended to ProgramFolder with no separator added; a file that cannot be
            // opened yields "<missing>", so a comparison with real content fails instead of
            // matching an empty result.
            QFile file(QString::fromStdString(form.Session().Folders().ProgramFolder) + name);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
        }
        // The window goes away after the click returns, so this polls with events processed until
        // it is hidden, or QTRY's timeout fails the test.
        void WaitUntilClosed() { QTRY_VERIFY(!form.isVisible()); }
    };

private slots:
    void closeButtonWritesTheFileWithCrlfAndCloses()
    {
        Window w;
        // The view holds plain newlines; the CRLF endings appear only in what leaves the window.
        QCOMPARE(Part<QPlainTextEdit>(w.form, "TextResult")->toPlainText(), QStringLiteral("Dear Ann,\nsee you."));
        w.form.Session().SetOutputTarget("letter.txt"); // as "-out=letter.txt" does
        Part<QPushButton>(w.form, "ButtonClose")->click();
        QCOMPARE(w.Read("letter.txt"), QByteArray("Dear Ann,\r\nsee you."));
        // Writing the file clears the target, which is why the closing that follows keeps the file
        // instead of removing it as exitRemovesTheUnusedOutputFile expects.
        QCOMPARE(w.form.Session().OutputTarget(), std::string());
        w.WaitUntilClosed();
        QCOMPARE(w.Read("letter.txt"), QByteArray("Dear Ann,\r\nsee you.")); // kept: it was written
    }

    // A letter too large for the view: a line there says so, and the Close button and the
    // clipboard still give the whole letter.
    void aLetterTooLargeToShowIsNamedInTheViewAndStillLeavesWhole()
    {
        Window w;
        // A name of kMaxShownLetterBytes characters alone fills the limit, so with the rest of the
        // letter the view shows the notice line instead.
        const std::string name(TMainForm::kMaxShownLetterBytes, 'n');
        w.form.Session().VariableRows().SetValue("Name", name);
        QVERIFY(Part<QPlainTextEdit>(w.form, "TextResult")->toPlainText().startsWith(QStringLiteral("The letter is too large to show here (")));
        Part<QPushButton>(w.form, "ButtonCopyClipboard")->click();
        // The 16 extra characters are "Dear " (5), ",\r\n" (3) and "see you." (8) around the name,
        // so the clipboard holds the whole letter despite the notice in the view.
        QCOMPARE(QGuiApplication::clipboard()->text().size(), qsizetype(name.size() + 16));
        w.form.Session().SetOutputTarget("letter.txt"); // as "-out=letter.txt" does
        Part<QPushButton>(w.form, "ButtonClose")->click();
        QCOMPARE(w.Read("letter.txt"), QByteArray("Dear " + QByteArray::fromStdString(name) + ",\r\nsee you."));
        w.WaitUntilClosed();
    }

    void exitRemovesTheUnusedOutputFile()
    {
        Window w;
        // Both files exist before the target is set; only the one the target names is removed, and
        // a file merely called "stdout" is left alone.
        w.fixture.Write("letter.txt", "stale result");
        w.fixture.Write("stdout", "a file of that name");
        w.form.Session().SetOutputTarget("letter.txt"); // as "-out=letter.txt" does
        MenuItem(w.form, "FileMenu", "E&xit")->trigger();
        w.WaitUntilClosed();
        QVERIFY(!w.fixture.Exists("letter.txt"));
        QVERIFY(w.fixture.Exists("stdout"));
    }

    void closeButtonWithoutTargetWritesNothing()
    {
        Window w;
        w.form.Session().SetOutputTarget(""); // as "-out=" does
        Part<QPushButton>(w.form, "ButtonClose")->click();
        w.WaitUntilClosed();
        // After the settings file is dropped from the list, ConfigDir.ini must be the only file
        // left, which shows that no output file appeared.
        QStringList files = QDir(QString::fromStdString(w.form.Session().Folders().ProgramFolder)).entryList(QDir::Files);
        files.removeAll(QStringLiteral("Quillmix.ini")); // the settings, saved on every ordinary exit
        QCOMPARE(files, QStringList{"ConfigDir.ini"});
    }

    void copyTakesTheWholeResultOrTheSelection()
    {
        Window w;
        QClipboard* clipboard = QGuiApplication::clipboard();
        // With nothing selected, the popup command copies the whole result, with CRLF line ends as
        // the Close button writes it.
        MenuItem(w.form, "TextResultPopupMenu", "&Copy Selected Text to Clipboard")->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("Dear Ann,\r\nsee you."));
        clipboard->clear();
        Part<QPushButton>(w.form, "ButtonCopyClipboard")->click();
        QCOMPARE(clipboard->text(), QStringLiteral("Dear Ann,\r\nsee you."));

        QTextCursor cursor = Part<QPlainTextEdit>(w.form, "TextResult")->textCursor();
        // In the view text "Dear Ann,\nsee you." offsets 5 to 8 span exactly "Ann".
        cursor.setPosition(5);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        Part<QPlainTextEdit>(w.form, "TextResult")->setTextCursor(cursor);
        MenuItem(w.form, "TextResultPopupMenu", "&Copy Selected Text to Clipboard")->trigger();
        QCOMPARE(clipboard->text(), QStringLiteral("Ann"));
    }

    void printingWithoutAPrinterSaysSo()
    {
        // With a default printer, printing would go ahead instead of showing the message this test
        // waits for.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up here");
        Window w;
        QString text;
        // The answer is registered before the menu command so it is waiting when the message box
        // opens; it records the text and closes the box with OK.
        AnswerNextModal<QMessageBox>([&text](QMessageBox* box) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        });
        MenuItem(w.form, "TextResultPopupMenu", "Print Text")->trigger();
        QVERIFY(text.contains(QStringLiteral("no default printer")));
    }
};

QTEST_MAIN(ResultOutputTest)
#include "result_output_test.moc"

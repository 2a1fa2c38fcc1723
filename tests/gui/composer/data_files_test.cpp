// Trees and variable sets on disk as the main window handles them: the lists, loading, the save
// question, Save As, New and Delete with backups, and the command line on real files.

#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"
#include "composer/widgets/value_list_editor.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/modal_answer.h"
#include "gui/file_dialog_answer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

#include <string>
#include <vector>

namespace
{

// A tree file with one checked item whose text is `text`.
QByteArray ReadFile(const std::string& path)
{
    // Reads the whole file as raw bytes, so the tests can compare exact contents, line ends
    // included, rather than text as a box would show it.
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The delete and save tests use this to check that a file was moved away or written where the
// dialog was told to put it.
bool FileExists(const std::string& path)
{
    return QFile::exists(QString::fromStdString(path));
}

// Reads every entry of a combo box, whatever is selected.
QStringList Entries(const QComboBox* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    // Sorted, so the comparisons below do not depend on the order in which the window filled the
    // list; the expected lists are written alphabetically, such as {"Invoice", "Letter"}.
    entries.sort();
    return entries;
}

// Matches the menu text exactly, "&" mnemonic marker included, so callers must spell it as the
// menu does, for example "&New Blank Configuration Tree". The menu is looked up by its object name
// "FileMenu" each call.
QAction* FileMenuAction(TMainForm& form, const QString& text)
{
    for (QAction* action : form.findChild<QMenu*>(QStringLiteral("FileMenu"))->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Records the question box and presses `button`.
struct BoxAnswer {
    // The title, text and standard buttons of the box that was answered, copied before the click,
    // because the box is gone once the button has been pressed.
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Arranges, before the action that opens it, the answer to the next message box: it is recorded
// into `seen` when one is given, then `button` is clicked. The tests arrange several box answers
// in the order the boxes will appear, such as the save question, then the replace question, then
// the error.
void AnswerBox(QMessageBox::StandardButton button, BoxAnswer* seen = nullptr)
{
    AnswerNextModal<QMessageBox>([button, seen](QMessageBox* box) {
        if (seen)
            *seen = {box->windowTitle(), box->text(), box->standardButtons()};
        // `button` must be one of the box's standard buttons; the question boxes offer Yes, No and
        // Cancel, the delete question only Yes and No.
        box->button(button)->click();
    });
}

// Arranges the answer to the next file dialog: its window title is copied into `title` when asked
// for, then `path` is chosen in it as a user would pick it.
void AnswerSaveDialog(const std::string& path, QString* title = nullptr)
{
    AnswerNextModal<QFileDialog>([path, title](QFileDialog* dialog) {
        if (title)
            *title = dialog->windowTitle();
        ChooseInFileDialog(*dialog, QString::fromStdString(path));
    });
}

// The lists show files added meanwhile after the next load, as the user sees them: choosing the
// variable set in view again refills both.
void RefillLists(TMainForm& form)
{
    // Choosing the current entry again runs the same load as a user pick, without switching to
    // another set.
    auto* sets = Part<QComboBox>(form, "VarSettingsComboBox");
    Choose(sets, sets->currentText());
}

} // namespace

// Each slot builds its own window and files, so no test sees another's changes; the answers a slot
// arranges must all be used by the end of that slot.
class DataFilesTest : public QObject
{
    Q_OBJECT

private:
    // A shown window whose trees folder holds Letter and Invoice and whose vars folder holds
    // Office (LF line ends) and Home.
    struct Window {
        // Declared before `form` so that the fixture exists when `form` is bound to the form it
        // owns.
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        // The files and the two "LastName" properties are written before Start, so the startup
        // listing sees both folders and loads Letter and Office. Office uses LF line ends and Home
        // CRLF, so both kinds are read.
        explicit Window(const std::vector<std::string>& arguments = {})
        {
            WriteLetterTree(form.Session().Folders().TreesFolder + "Letter.dat", {"Dear %Name%,\r\n"});
            WriteLetterTree(form.Session().Folders().TreesFolder + "Invoice.dat", {"Invoice for %Name%\r\n"});
            fixture.Write("userdata/vars/Office.dat", "Name=Ann\nCity=Bonn\n");
            fixture.Write("userdata/vars/Home.dat", "Name=Bob\r\n");
            form.Session().SetUserProperty("LastNameTree", "Letter");
            form.Session().SetUserProperty("LastNameVars", "Office");
            Start(form, arguments);
        }
        // The rows of the loaded variable set, one "name=value" string each, in file order.
        std::vector<std::string> Rows() { return form.Session().VariableRows().Rows().ToStrings(); }
    };

private slots:
    // Every answer a test arranges is used by that test.
    void cleanup() { QCOMPARE(DropPendingAnswers(), 0); }

    // Both lists come from the folder contents; the result box shows the Letter template filled
    // from Office, "Dear %Name%,\r\n" with Name=Ann giving "Dear Ann,\n".
    void startupListsBothFoldersAndLoadsTheCurrentNames()
    {
        Window w;
        QCOMPARE(Entries(Part<QComboBox>(w.form, "MainConfigComboBox")), (QStringList{"Invoice", "Letter"}));
        QCOMPARE(Entries(Part<QComboBox>(w.form, "VarSettingsComboBox")), (QStringList{"Home", "Office"}));
        QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->currentText(), QStringLiteral("Letter"));
        QCOMPARE(w.form.Session().CurrentVarsName(), std::string("Office"));
        QCOMPARE(w.Rows(), (std::vector<std::string>{"Name=Ann", "City=Bonn"}));
        QCOMPARE(Part<QPlainTextEdit>(w.form, "TextResult")->toPlainText(), QStringLiteral("Dear Ann,\n"));
        QCOMPARE(Part<QLabel>(w.form, "StatusText")->text(),
                 QString::fromStdString("Loaded data files from " + w.form.Session().Folders().UserDataFolder));
    }

    // Loading holds the window for as long as the file takes: the busy cursor shows while the
    // new rows reach the grid and the tree reaches its view, and is gone afterwards.
    void loadingShowsTheBusyCursor()
    {
        // The cursor shape is sampled at each model reset, that is, at the moment the grid or the
        // tree view receives newly loaded data.
        Window w;
        QList<Qt::CursorShape> seen;
        const auto record = [&seen] {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen << (cursor ? cursor->shape() : Qt::ArrowCursor);
        };
        // The grid's reset is triggered by choosing Home, the tree view's by choosing Invoice,
        // hence at least two samples below.
        connect(Part<TValueListEditor>(w.form, "ValueListEditor")->model(), &QAbstractItemModel::modelReset, this, record);
        connect(Part<TCPCConfigTreeView>(w.form, "CPCConfigTreeView")->model(), &QAbstractItemModel::modelReset, this, record);
        Choose(Part<QComboBox>(w.form, "VarSettingsComboBox"), QStringLiteral("Home"));
        Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("Invoice"));
        // Confirms the variable choice actually loaded Home before the cursor samples are judged.
        QCOMPARE(w.Rows(), std::vector<std::string>{"Name=Bob"});
        QVERIFY(seen.size() >= 2);
        for (Qt::CursorShape shape : seen)
            QCOMPARE(shape, Qt::WaitCursor);
        // No override cursor may stay set once both loads have returned.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // LastNameTree names a file that is not in the folder, and Only.dat is the one tree there, so
    // the fallback can pick nothing else.
    void unknownCurrentNameFallsBackToTheFirstListedFile()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        WriteLetterTree(form.Session().Folders().TreesFolder + "Only.dat", {"Only\r\n"});
        form.Session().SetUserProperty("LastNameTree", "Deleted meanwhile");
        Start(form);
        QCOMPARE(form.Session().CurrentTreeName(), std::string("Only"));
        QCOMPARE(Part<QPlainTextEdit>(form, "TextResult")->toPlainText(), QStringLiteral("Only\n"));
    }

    // Nothing is written into either folder, so both lists start empty and both names fall back to
    // "new".
    void emptyFoldersGiveEmptyListsAndTheNameNew()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        QCOMPARE(Part<QComboBox>(form, "MainConfigComboBox")->count(), 0);
        QCOMPARE(form.Session().CurrentTreeName(), std::string("new"));
        QCOMPARE(form.Session().CurrentVarsName(), std::string("new"));
    }

    // Only the ".dat" ending is taken off, so "v1.2.dat" lists as "v1.2", not "v1". The file
    // appears after startup, so the lists are refilled first.
    void namesWithDotsKeepTheirWholeName()
    {
        Window w;
        WriteLetterTree(w.form.Session().Folders().TreesFolder + "v1.2.dat", {"Version\r\n"});
        RefillLists(w.form);
        Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("v1.2"));
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("v1.2"));
        QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->currentText(), QStringLiteral("v1.2"));
    }

    // A tree or variable set that cannot be read is never half shown: choosing it in its list says
    // which file and why, and the tree, the grid and the lists stay as they were.
    void aFileThatCannotBeReadChangesNothingShown()
    {
        // The broken tree is made by saving a valid two-group tree and cutting it just before "cut
        // off", so its start reads fine and the read fails part way through.
        Window w;
        {
            // Scoped so the sample tree is gone before its file is read back.
            TCustomCPCConfigTreeView two;
            two.AddCheckBoxNode(two.AddGroupNode(nullptr, "First"), "Read")->ContentText = "kept";
            two.AddCheckBoxNode(two.AddGroupNode(nullptr, "Second"), "Lost")->ContentText = "cut off";
            two.SaveToFile(w.form.Session().Folders().TreesFolder + "Broken.dat");
        }
        const QByteArray broken = ReadFile(w.form.Session().Folders().TreesFolder + "Broken.dat");
        w.fixture.Write("userdata/trees/Broken.dat", broken.left(broken.indexOf("cut off")));
        // One byte over kMaxVariableSetFileBytes, so the size limit refuses the set.
        w.fixture.Write("userdata/vars/Huge.dat", QByteArray(kMaxVariableSetFileBytes + 1, 'x'));
        RefillLists(w.form);
        // What the window shows before each bad pick; both must be unchanged after the refusal.
        const std::string shownTree = w.form.Session().ConfigTree().Items().GetFirstNode()->Text();
        const std::vector<std::string> shownRows = w.Rows();
        const struct {
            const char* list;
            QString entry;
            std::string file;
            const char* reason;
        } cases[] = {
            {"MainConfigComboBox", QStringLiteral("Broken"), w.form.Session().Folders().TreesFolder + "Broken.dat",
             "Stream read error"},
            {"VarSettingsComboBox", QStringLiteral("Huge"), w.form.Session().Folders().VarsFolder + "Huge.dat",
             "too large"},
        };
        // Each case picks the bad entry, expects one Ok box naming the file in double quotes and
        // giving the reason, and checks that the list snaps back to its previous entry.
        for (const auto& c : cases) {
            auto* list = Part<QComboBox>(w.form, c.list);
            const QString before = list->currentText();
            BoxAnswer seen;
            AnswerBox(QMessageBox::Ok, &seen);
            // Selecting the entry and emitting activated reproduces a user pick, so the window's
            // load handler runs.
            list->setCurrentText(c.entry);
            emit list->activated(list->currentIndex());
            QVERIFY2(seen.text.contains(QString::fromStdString("\"" + c.file + "\"")), qPrintable(seen.text));
            QVERIFY2(seen.text.contains(QLatin1String(c.reason)), qPrintable(seen.text));
            QCOMPARE(list->currentText(), before);
            QCOMPARE(w.form.Session().ConfigTree().Items().GetFirstNode()->Text(), shownTree);
            QCOMPARE(w.Rows(), shownRows);
        }
        // Neither refusal may change the current names, which are what the window saves and
        // reopens by.
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Letter"));
        QCOMPARE(w.form.Session().CurrentVarsName(), std::string("Office"));
    }

    // Each answer gets a fresh window, since the cases leave the tree in different states.
    void saveQuestionAnswers()
    {
        // No: the changes are dropped and the other tree loads.
        {
            Window w;
            // A change mark is what makes switching trees ask the save question at all.
            w.form.Session().MarkTreeChanged();
            BoxAnswer seen;
            AnswerBox(QMessageBox::No, &seen);
            Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("Invoice"));
            QCOMPARE(seen.title, QStringLiteral("Confirmation Request"));
            QCOMPARE(seen.text, QStringLiteral("Your current configuration tree has changed since you last "
                                               "saved it.  Do you want to save changes?"));
            // Three buttons: Cancel is what lets the user stay on the changed tree.
            QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Invoice"));
            QVERIFY(!w.form.Session().TreeChanged());
        }
        // Cancel while choosing another tree: the old tree stays, and the list names it again.
        {
            Window w;
            w.form.Session().MarkTreeChanged();
            AnswerBox(QMessageBox::Cancel);
            Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("Invoice"));
            QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Letter"));
            // The list must name Letter again, not the Invoice entry the user clicked.
            QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->currentText(), QStringLiteral("Letter"));
            QCOMPARE(Part<QPlainTextEdit>(w.form, "TextResult")->toPlainText(), QStringLiteral("Dear Ann,\n"));
            QVERIFY(w.form.Session().TreeChanged());
        }
        // Yes: the tree is saved under the chosen name first, then the other tree loads.
        {
            Window w;
            w.form.Session().MarkTreeChanged();
            // Saving under another name is enough: Yes writes the file chosen in the dialog, then
            // the switch goes on.
            const std::string saved = w.form.Session().Folders().TreesFolder + "Letter copy.dat";
            AnswerBox(QMessageBox::Yes);
            AnswerSaveDialog(saved);
            Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("Invoice"));
            QVERIFY(FileExists(saved));
            QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Invoice"));
            QVERIFY(!w.form.Session().TreeChanged());
        }
        // Yes, then the save dialog cancelled: the question counts as cancelled.
        {
            Window w;
            w.form.Session().MarkTreeChanged();
            AnswerBox(QMessageBox::Yes);
            // Cancelling the file dialog after Yes must behave like Cancel in the question, so
            // Letter and its mark stay.
            AnswerNextModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
            Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("Invoice"));
            QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Letter"));
            QVERIFY(w.form.Session().TreeChanged());
        }
    }

    // With a change mark, New Blank asks the save question first; No clears the tree to no items,
    // names it "new" and leaves no list entry selected.
    void newBlankTreeAsksFirstAfterAnItemEdit()
    {
        Window w;
        w.form.Session().MarkTreeChanged();
        BoxAnswer seen;
        AnswerBox(QMessageBox::No, &seen);
        FileMenuAction(w.form, QStringLiteral("&New Blank Configuration Tree"))->trigger();
        QCOMPARE(seen.title, QStringLiteral("Confirmation Request"));
        QCOMPARE(w.form.Session().ConfigTree().Items().Count(), 0);
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("new"));
        QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->currentIndex(), -1);
        // The change mark survives New Blank, unlike a load.
        QVERIFY(w.form.Session().TreeChanged()); // the marks are left as they were
    }

    // Save As on an unedited Letter tree: the written file must equal Letter.dat byte for byte, so
    // saving and loading keep every byte.
    void saveTreeAsWritesAFileThatLoadsBack()
    {
        Window w;
        w.form.Session().MarkTreeChanged();
        QString title;
        const QString workingDirectory = QDir::currentPath();
        const std::string path = w.form.Session().Folders().TreesFolder + "Reply.dat";
        AnswerSaveDialog(path, &title);
        FileMenuAction(w.form, QStringLiteral("Save current &Configuration Tree As.."))->trigger();
        // The dialog title names the trees folder the file must go in.
        QCOMPARE(title, QString::fromStdString("Save Current Configuration Tree (MUST BE IN " +
                                               w.form.Session().Folders().TreesFolder + ").."));
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Reply"));
        QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->currentText(), QStringLiteral("Reply"));
        QVERIFY(!w.form.Session().TreeChanged());
        // Checked because the file dialog could otherwise leave the working directory moved.
        QCOMPARE(QDir::currentPath(), workingDirectory); // no command moves it
        QCOMPARE(ReadFile(path), ReadFile(w.form.Session().Folders().TreesFolder + "Letter.dat"));
    }

    // Saving under another tree's name asks first; No keeps that file and the tree's marks, Yes
    // replaces it. The tree's own file is replaced without a question.
    void savingOverAnotherTreeAsksFirst()
    {
        // Three steps on one window: No to replacing Invoice, Yes to replacing it, then saving
        // over what is now the tree's own file.
        Window w;
        const std::string invoice = w.form.Session().Folders().TreesFolder + "Invoice.dat";
        const QByteArray before = ReadFile(invoice);
        w.form.Session().MarkTreeChanged();
        AnswerSaveDialog(invoice);
        BoxAnswer seen;
        AnswerBox(QMessageBox::No, &seen);
        FileMenuAction(w.form, QStringLiteral("Save current &Configuration Tree As.."))->trigger();
        // The replace question quotes the full path.
        QCOMPARE(seen.text, QString::fromStdString("The file \"" + invoice + "\" already exists.\nDo you want to replace it?"));
        QCOMPARE(ReadFile(invoice), before);
        QVERIFY(w.form.Session().TreeChanged());
        // After No nothing is renamed and the change mark stays.
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Letter"));

        AnswerSaveDialog(invoice);
        AnswerBox(QMessageBox::Yes);
        FileMenuAction(w.form, QStringLiteral("Save current &Configuration Tree As.."))->trigger();
        QCOMPARE(ReadFile(invoice), ReadFile(w.form.Session().Folders().TreesFolder + "Letter.dat"));
        // After Yes the tree takes the name of the file it was saved as.
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Invoice"));

        w.form.Session().MarkTreeChanged();
        // Invoice is now the current tree's own file, so no box is arranged: a question here would
        // go unanswered and fail cleanup.
        AnswerSaveDialog(invoice); // its own file now
        FileMenuAction(w.form, QStringLiteral("Save current &Configuration Tree As.."))->trigger();
        QVERIFY(!w.form.Session().TreeChanged());
    }

    // A write-protected tree file: Save As and the question outside the exit report the reason and
    // keep the marks; at the exit the user stays (the default) or quits without saving.
    void failedTreeSaveIsReported_data()
    {
        // "how" picks the way the save is reached: 0 Save As, 1 the save question before loading
        // another tree, 2 closing the window.
        QTest::addColumn<int>("how");
        QTest::addColumn<QString>("answer"); // at the exit: the button pressed, "" for Enter
        QTest::addColumn<bool>("result");
        QTest::newRow("Save As") << 0 << QString() << false;
        QTest::newRow("question before loading") << 1 << QString() << false;
        QTest::newRow("exit, Enter stays") << 2 << QString() << false;
        QTest::newRow("exit, quit without saving") << 2 << QStringLiteral("&Quit without saving") << true;
    }
    void failedTreeSaveIsReported()
    {
        QFETCH(int, how);
        QFETCH(QString, answer);
        QFETCH(bool, result);
        Window w;
        const std::string locked = w.form.Session().Folders().TreesFolder + "Invoice.dat";
        const QByteArray before = ReadFile(locked);
        // Only the owner's read bit is left, so creating the file fails with "Permission denied".
        QVERIFY(QFile::setPermissions(QString::fromStdString(locked), QFileDevice::ReadOwner));
        w.form.Session().MarkTreeChanged();
        w.form.Session().MarkTreeChanged();
        // Cases 1 and 2 start with the save question, answered Yes; Save As has none.
        if (how != 0)
            AnswerBox(QMessageBox::Yes);
        AnswerSaveDialog(locked);
        AnswerBox(QMessageBox::Yes); // replace the other tree's file: the user confirms
        QString shown;
        QStringList buttons;
        // The error box: its text and button labels are recorded, then the button whose label
        // equals "answer" is clicked, or Enter pressed when none matches.
        AnswerNextModal<QMessageBox>([&](QMessageBox* box) {
            shown = box->text();
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == answer)
                    return button->click();
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        bool confirmed = false;
        // "confirmed" tells whether the step went ahead despite the failed save: for 1 whether
        // Invoice loaded, for 2 whether the exit timer that ends the window started.
        if (how == 0) {
            FileMenuAction(w.form, QStringLiteral("Save current &Configuration Tree As.."))->trigger();
        } else if (how == 1) {
            Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("Invoice"));
            confirmed = w.form.Session().CurrentTreeName() == "Invoice";
        } else {
            w.form.close();
            confirmed = Part<QTimer>(w.form, "ExitTimer")->isActive();
        }
        QCOMPARE(confirmed, result);
        QVERIFY2(shown.contains(QString::fromStdString("Cannot create file \"" + locked + "\". Permission denied")),
                 qPrintable(shown));
        // Only the exit box offers a second button, the one that quits without saving.
        QCOMPARE(buttons.size(), how == 2 ? 2 : 1);
        // In every case the change mark, the tree's name and the locked file's bytes stay as they
        // were.
        QVERIFY(w.form.Session().TreeChanged());
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Letter"));
        QCOMPARE(ReadFile(locked), before);
        // The window closes after Quit without saving; it is not left waiting.
        QTRY_VERIFY(!result || !w.form.isVisible());
    }

    // The save dialog never opens in the working directory (the program folder): a data folder
    // that went away is made again, and where it cannot be, the documents folder is offered. The
    // working directory stays where it is.
    void saveDialogOpensInTheDataFolderAfterItVanished_data()
    {
        // "blocked" puts a file where the data folder was, so the folder cannot be made again.
        QTest::addColumn<bool>("blocked");
        QTest::newRow("made again") << false;
        QTest::newRow("cannot be made") << true;
    }
    void saveDialogOpensInTheDataFolderAfterItVanished()
    {
        QFETCH(bool, blocked);
        Window w;
        const QString workingDirectory = QDir::currentPath();
        // The whole user data folder goes, trees folder included, after the window has started.
        QVERIFY(QDir(QString::fromStdString(w.form.Session().Folders().UserDataFolder)).removeRecursively());
        if (blocked)
            w.fixture.Write("userdata", "a file where the folder was");
        QString opened;
        AnswerNextModal<QFileDialog>([&opened](QFileDialog* dialog) {
            opened = dialog->directory().absolutePath();
            dialog->reject();
        });
        FileMenuAction(w.form, QStringLiteral("Save current &Configuration Tree As.."))->trigger();
        // Made again, the dialog opens in the trees folder; blocked, in the Documents folder under
        // the fixture's home.
        const QString expected = blocked ? w.fixture.HomePath() + "/Documents"
                                         : QDir(QString::fromStdString(w.form.Session().Folders().TreesFolder)).absolutePath();
        QCOMPARE(opened, expected);
        // The folder the dialog opened in must exist afterwards, made again if need be.
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(QDir::currentPath(), workingDirectory);
    }

    void saveVariableSettingsAsWritesCrlfRows()
    {
        Window w;
        // An extra row is added so the save can be checked to write rows set in the session, not
        // only those read from the file.
        w.form.Session().Engine().SetVariable("Extra", "x y", true);
        QString title;
        // Office was read with LF line ends, yet every row is written with CRLF.
        AnswerSaveDialog(w.form.Session().Folders().VarsFolder + "Mine", &title); // the default extension is added
        FileMenuAction(w.form, QStringLiteral("Save current &Variable Settings As.."))->trigger();
        QCOMPARE(title, QString::fromStdString("Save Current Variable Settings (MUST BE IN " +
                                               w.form.Session().Folders().VarsFolder + ").."));
        QCOMPARE(ReadFile(w.form.Session().Folders().VarsFolder + "Mine.dat"),
                 QByteArray("Name=Ann\r\nCity=Bonn\r\nExtra=x y\r\n"));
        QCOMPARE(w.form.Session().CurrentVarsName(), std::string("Mine"));
        // The saved set becomes current and joins the list without a reload.
        QCOMPARE(Entries(Part<QComboBox>(w.form, "VarSettingsComboBox")), (QStringList{"Home", "Mine", "Office"}));
    }

    void variableFileErrorsReachTheUserAndTheProgramGoesOn()
    {
        Window w;
        BoxAnswer seen;
        const std::string locked = w.form.Session().Folders().VarsFolder + "Locked.dat";
        w.fixture.Write("userdata/vars/Locked.dat", "A=1\r\n");
        QVERIFY(QFile::setPermissions(QString::fromStdString(locked), QFileDevice::ReadOwner)); // refused, also to root
        AnswerSaveDialog(locked);
        AnswerBox(QMessageBox::Yes); // replace it
        // The third box is the error after the replace question; Ok is its one answer.
        AnswerBox(QMessageBox::Ok, &seen);
        FileMenuAction(w.form, QStringLiteral("Save current &Variable Settings As.."))->trigger();
        QVERIFY(seen.text.contains(QStringLiteral("Cannot create file")));
        // A failed save keeps the old name, and the window stays up.
        QCOMPARE(w.form.Session().CurrentVarsName(), std::string("Office"));
        QVERIFY(w.form.isVisible());

        // A set that vanished from the folder: choosing it says so, and the rows stay as they were.
        QFile::remove(QString::fromStdString(w.form.Session().Folders().VarsFolder + "Home.dat"));
        // Home.dat was removed after the list was filled, so the entry still shows but its file is
        // gone.
        AnswerBox(QMessageBox::Ok, &seen);
        Choose(Part<QComboBox>(w.form, "VarSettingsComboBox"), QStringLiteral("Home"));
        QVERIFY2(seen.text.contains(QStringLiteral("Home.dat")), qPrintable(seen.text));
        QCOMPARE(w.Rows(), (std::vector<std::string>{"Name=Ann", "City=Bonn"}));
    }

    void deleteTreeMovesItToTheNextBackupAndLoadsTheFirstTree()
    {
        Window w;
        const std::string letter = w.form.Session().Folders().TreesFolder + "Letter.dat";
        const QByteArray bytes = ReadFile(letter);
        // bak1 is taken, so deleting must use the next number, bak2, and leave bak1's bytes alone.
        w.fixture.Write("userdata/trees/Letter.dat.bak1", "older");

        // No leaves the file in place.
        AnswerBox(QMessageBox::No);
        FileMenuAction(w.form, QStringLiteral("Delete current Configuration Tree.."))->trigger();
        QVERIFY(FileExists(letter));

        BoxAnswer seen;
        AnswerBox(QMessageBox::Yes, &seen);
        FileMenuAction(w.form, QStringLiteral("Delete current Configuration Tree.."))->trigger();
        QCOMPARE(seen.text, QStringLiteral("Are you sure you want to delete the configuration tree file?"));
        QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        QVERIFY(!FileExists(letter));
        QCOMPARE(ReadFile(letter + ".bak1"), QByteArray("older"));
        QCOMPARE(ReadFile(letter + ".bak2"), bytes);
        // The deleted tree leaves the list, and the first remaining tree loads and fills the
        // result with Office's values.
        QCOMPARE(Entries(Part<QComboBox>(w.form, "MainConfigComboBox")), QStringList{"Invoice"});
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Invoice"));
        QCOMPARE(Part<QPlainTextEdit>(w.form, "TextResult")->toPlainText(), QStringLiteral("Invoice for Ann\n"));
    }

    void deleteVariableSetLoadsTheFirstRemainingSet()
    {
        Window w;
        BoxAnswer seen;
        AnswerBox(QMessageBox::Yes, &seen);
        // This menu entry deletes the current variable set; no backup existed, so the file moves
        // to .bak1.
        FileMenuAction(w.form, QStringLiteral("Delete current Settings Tree.."))->trigger();
        QCOMPARE(seen.text, QStringLiteral("Are you sure you want to delete the variable file?"));
        QVERIFY(FileExists(w.form.Session().Folders().VarsFolder + "Office.dat.bak1"));
        QCOMPARE(Entries(Part<QComboBox>(w.form, "VarSettingsComboBox")), QStringList{"Home"});
        QCOMPARE(w.form.Session().CurrentVarsName(), std::string("Home"));
        // Home, the one set left, loads in Office's place.
        QCOMPARE(w.Rows(), std::vector<std::string>{"Name=Bob"});
    }

    void userPropertiesCarryTheCurrentNames()
    {
        Window w;
        std::string value = "untouched";
        // Asking for an unknown property leaves the variable as it was.
        w.form.Session().GetUserProperty("Other", value);
        QCOMPARE(value, std::string("untouched"));
        w.form.Session().GetUserProperty("LastNameTree", value);
        QCOMPARE(value, std::string("Letter"));
        w.form.Session().GetUserProperty("LastNameVars", value);
        QCOMPARE(value, std::string("Office"));
        // Setting LastNameTree switches the current tree at once.
        w.form.Session().SetUserProperty("LastNameTree", "Invoice");
        // Spelt in lower case, the property does not reach the current variable set, which stays
        // Office.
        w.form.Session().SetUserProperty("lastnamevars", "Home");
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Invoice"));
        QCOMPARE(w.form.Session().CurrentVarsName(), std::string("Office"));
    }

    void commandLineChoosesFilesFormattingAndVariables()
    {
        // Tree and vars names match files regardless of case ("INVOICE", "home"). "City = Köln "
        // is trimmed around the "=" and at its end, and the UTF-8 ö becomes one byte. "-OUT=x" is
        // not an option and is kept as a row, while "-out=letter.txt" sets the output.
        Window w({"Name=Lost", "-tree=INVOICE", "-vars=home", "City = K\xC3\xB6ln ", "-format=3", "-format=7",
                  "-OUT=x", "-out=letter.txt"});
        QCOMPARE(w.form.Session().CurrentTreeName(), std::string("Invoice"));
        QCOMPARE(w.form.Session().CurrentVarsName(), std::string("Home"));
        // Name=Lost from the command line is not among the rows: Home's Name=Bob is.
        QCOMPARE(w.Rows(), (std::vector<std::string>{"Name=Bob", "City=K\xF6ln", "-OUT=x"}));
        // Of "-format=3" and "-format=7", the list ends at index 3.
        QCOMPARE(Part<QComboBox>(w.form, "FormattingComboBox")->currentIndex(), 3);
        QCOMPARE(w.form.Session().OutputTarget(), std::string("letter.txt"));
        QCOMPARE(Part<QPlainTextEdit>(w.form, "TextResult")->toPlainText(), QStringLiteral("Invoice for Bob\n"));
    }
};

// Makes the test's main with an application object, which the widgets above need.
QTEST_MAIN(DataFilesTest)
#include "data_files_test.moc"

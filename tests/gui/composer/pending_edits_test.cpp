// Every command that reads the tree, the grid or the letter first takes what is being typed: text
// just typed into the item editor (whose letter waits for the refresh timer) and a grid cell whose
// editor is still open. Each command of the table is run right after such an edit, and what it
// saw is the letter it wrote or copied, or else the letter when it first asked the user something
// (the tree is marked changed, so the commands that close or replace it ask).

#include "composer/widgets/value_list_editor.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "configtree/widgets/designer_form.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/modal_answer.h"
#include "letter_engine/template_engine.h"
#include "letter_engine/variable_rows.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinterInfo>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A shown window on the tree Letter ("Dear %Name%,") and the set Shop (Name=Ann), beside the
// tree Other and the set Home, with the item selected and its tree marked changed.
struct Window {
    MainFormFixture fixture;
    TMainForm& form = *fixture.form;
    QPlainTextEdit& editor = *Part<QPlainTextEdit>(form, "ItemRichEdit");
    TValueListEditor& grid = *Part<TValueListEditor>(form, "ValueListEditor");

    Window()
    {
        const std::string& trees = form.Session().Folders().TreesFolder;
        WriteLetterTree(trees + "Letter.dat", {"Dear %Name%,"});
        WriteLetterTree(trees + "Other.dat", {"Hello."});
        fixture.Write("userdata/vars/Shop.dat", "Name=Ann\r\n");
        fixture.Write("userdata/vars/Home.dat", "Name=Bob\r\n");
        form.Session().SetUserProperty("LastNameTree", "Letter");
        form.Session().SetUserProperty("LastNameVars", "Shop");
        Start(form);
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")
            ->SetSelected(form.Session().ConfigTree().Items().GetFirstNode()->GetFirstChild());
        form.Session().MarkTreeChanged();
    }
    QString Letter() const { return QString::fromStdString(form.Session().ResultText()); }

    // Types at the start of the item editor, which has the focus; the letter follows later.
    void TypeIntoItemEditor()
    {
        editor.setFocus();
        editor.moveCursor(QTextCursor::Start);
        QTest::keyClicks(&editor, QStringLiteral("Hi "));
        QCOMPARE(Letter(), QStringLiteral("Dear Ann,"));
    }
    // Types `text` into the cell and leaves the cell's editor open.
    QLineEdit* TypeIntoCell(int row, int column, const QString& text)
    {
        const QModelIndex cell = grid.model()->index(row, column);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(cell));
        if (!editor)
            return nullptr;
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
        return editor;
    }
    // A new value of Name.
    QLineEdit* TypeIntoGrid() { return TypeIntoCell(0, 1, QStringLiteral("Zed")); }
    // Adds the row City=Bonn, then renames its key to `key`.
    QLineEdit* RenameCityInGrid(const QString& key)
    {
        form.Session().Engine().SetVariable("City", "Bonn", true);
        return TypeIntoCell(1, 0, key);
    }
};

// What a command is seen to take.
enum class Seen {
    AtQuestion, // the letter when it first asks something; the question is cancelled
    Clipboard,  // the clipboard it fills
    LetterFile, // the output file it writes once the save question is answered No
};

struct Command {
    const char* name;
    std::function<void(Window&)> run;
    Seen seen;
    bool prints = false;
};

// Runs a command as the user does: a button clicked, an item of one of the window's menus.
std::function<void(Window&)> Click(const char* button)
{
    return [button](Window& w) { Part<QPushButton>(w.form, button)->click(); };
}
std::function<void(Window&)> Menu(const char* menu, const char* item)
{
    return [menu, item](Window& w) { MenuItem(w.form, menu, item)->trigger(); };
}

const std::vector<Command>& Commands()
{
    static const std::vector<Command> commands = {
        {"Close button", Click("ButtonClose"), Seen::LetterFile},
        {"Alt+C", [](Window&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier); },
         Seen::LetterFile},
        {"Copy to Clipboard", Click("ButtonCopyClipboard"), Seen::Clipboard},
        {"Copy Selected Text", Menu("TextResultPopupMenu", "&Copy Selected Text to Clipboard"), Seen::Clipboard},
        {"Print Text", Menu("FileMenu", "Print Text"), Seen::AtQuestion, true},
        {"Print Text of the result's menu", Menu("TextResultPopupMenu", "Print Text"), Seen::AtQuestion, true},
        {"Save Tree As", Menu("FileMenu", "Save current &Configuration Tree As.."), Seen::AtQuestion},
        {"Save Variable Settings As", Menu("FileMenu", "Save current &Variable Settings As.."), Seen::AtQuestion},
        {"Export Tree to XML", Menu("FileMenu", "&Export Tree to XML.."), Seen::AtQuestion},
        {"another tree chosen", [](Window& w) { Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), "Other"); },
         Seen::AtQuestion},
        {"New Blank Tree", Menu("FileMenu", "&New Blank Configuration Tree"), Seen::AtQuestion},
        {"Delete Tree", Menu("FileMenu", "Delete current Configuration Tree.."), Seen::AtQuestion},
        {"Delete Settings", Menu("FileMenu", "Delete current Settings Tree.."), Seen::AtQuestion},
        {"Edit Configuration Tree", Menu("EditMenu", "&Edit Configuration Tree"), Seen::AtQuestion},
        {"Exit", Menu("FileMenu", "E&xit"), Seen::AtQuestion},
        {"Exit of the tray menu", Menu("SysTrayPopupMenu", "&Exit"), Seen::AtQuestion},
    };
    return commands;
}

} // namespace

class PendingEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(DropPendingAnswers(), 0); }

    void everyCommandTakesWhatIsBeingTyped_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("inGrid");
        for (int i = 0; i < static_cast<int>(Commands().size()); ++i) {
            const std::string name = Commands()[i].name;
            QTest::newRow((name + ", item editor").c_str()) << i << false;
            QTest::newRow((name + ", grid").c_str()) << i << true;
        }
    }
    void everyCommandTakesWhatIsBeingTyped()
    {
        QFETCH(int, command);
        QFETCH(bool, inGrid);
        const Command& c = Commands()[command];
        if (c.prints && !QPrinterInfo::defaultPrinter().isNull())
            QSKIP("a default printer is set up here: the text would be printed");
        Window w;
        const QString expected = inGrid ? QStringLiteral("Dear Zed,") : QStringLiteral("Hi Dear Ann,");
        if (inGrid)
            QVERIFY(w.TypeIntoGrid());
        else
            w.TypeIntoItemEditor();
        QVERIFY(!w.Letter().contains(expected));

        QString seen;
        switch (c.seen) {
        case Seen::AtQuestion:
            AnswerNextModal<QDialog>([&](QDialog* dialog) {
                seen = w.Letter();
                dialog->reject(); // Cancel, No, or the dialog closed
            });
            c.run(w);
            QTRY_VERIFY(!seen.isEmpty());
            QVERIFY(w.form.isVisible());
            break;
        case Seen::Clipboard:
            QGuiApplication::clipboard()->clear();
            c.run(w);
            seen = QGuiApplication::clipboard()->text();
            break;
        case Seen::LetterFile:
            w.form.Session().SetOutputTarget("letter.txt");
            AnswerNextModal<QMessageBox>(
                [](QMessageBox* question) { question->button(QMessageBox::No)->click(); });
            c.run(w);
            QTRY_VERIFY(!w.form.isVisible());
            QFile letter(QString::fromStdString(w.fixture.ProgramFolder()) + "letter.txt");
            QVERIFY(letter.open(QIODevice::ReadOnly));
            seen = QString::fromLatin1(letter.readAll());
            break;
        }
        QCOMPARE(seen, expected);
    }

    // An edit the grid refuses (a key another row has) stops the command that took it: the refusal
    // is the only box that shows, nothing is written, copied or asked, and the user is back in the
    // cell with what was typed. Escape then gives the edit up.
    void everyCommandStopsAtAnEditTheGridRefuses_data()
    {
        QTest::addColumn<int>("command");
        for (int i = 0; i < static_cast<int>(Commands().size()); ++i)
            QTest::newRow(Commands()[i].name) << i;
    }
    void everyCommandStopsAtAnEditTheGridRefuses()
    {
        QFETCH(int, command);
        Window w;
        w.form.Session().SetOutputTarget("letter.txt");
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QLineEdit* cell = w.RenameCityInGrid(QStringLiteral("name"));
        QVERIFY(cell);
        const std::vector<std::string> rows = w.form.Session().VariableRows().Rows().ToStrings();

        Commands()[command].run(w);
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* refusal = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(refusal);
        QCOMPARE(refusal->text(), QStringLiteral("Duplicate Name: A key with the name 'name' already exists"));
        refusal->button(QMessageBox::Ok)->click();
        QTRY_COMPARE(w.form.focusWidget(), cell);
        QVERIFY(!QApplication::activeModalWidget()); // said once
        QCOMPARE(cell->text(), QStringLiteral("name"));
        QVERIFY(w.form.isVisible());
        QVERIFY(!w.fixture.Exists("letter.txt"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QCOMPARE(w.form.Session().VariableRows().Rows().ToStrings(), rows);
        QCOMPARE(w.form.Session().TreeFile(), w.form.Session().Folders().TreesFolder + "Letter.dat");

        QTest::keyClick(cell, Qt::Key_Escape);
        QTRY_VERIFY(!w.grid.indexWidget(w.grid.model()->index(1, 0)));
        QCOMPARE(w.form.Session().VariableRows().Rows().ToStrings(), rows);
    }

    // A refused edit keeps its cell: moving the current cell (a key, a click) or choosing another
    // entry of a list leaves the user in the refused edit, and the commands still stop; the lists
    // go on naming what is in view.
    void aRefusedEditKeepsItsCell()
    {
        Window w;
        w.form.Session().SetOutputTarget("letter.txt");
        QLineEdit* cell = w.RenameCityInGrid(QStringLiteral("Name"));
        QVERIFY(cell);
        const QModelIndex city = w.grid.model()->index(1, 0);
        const auto refusedAgain = [&] {
            QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
            qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Ok)->click();
            QTRY_COMPARE(w.form.focusWidget(), cell);
            QCOMPARE(w.grid.currentIndex(), city);
            QCOMPARE(w.grid.indexWidget(city), cell);
        };
        QTest::keyClick(cell, Qt::Key_Return);
        refusedAgain();
        QTest::keyClick(cell, Qt::Key_Up);
        refusedAgain();
        w.grid.setCurrentIndex(w.grid.model()->index(0, 1)); // a click on Name's value
        refusedAgain();
        Choose(Part<QComboBox>(w.form, "VarSettingsComboBox"), "Home");
        refusedAgain();
        QCOMPARE(Part<QComboBox>(w.form, "VarSettingsComboBox")->currentText(), QStringLiteral("Shop"));
        Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), "Other");
        refusedAgain();
        QCOMPARE(Part<QComboBox>(w.form, "MainConfigComboBox")->currentText(), QStringLiteral("Letter"));
        Part<QPushButton>(w.form, "ButtonClose")->click();
        refusedAgain();
        QVERIFY(w.form.isVisible());
        QVERIFY(!w.fixture.Exists("letter.txt"));
        QCOMPARE(w.form.Session().VariableRows().Strings(0), std::string("Name=Ann"));
    }

    // New rows (a field typed into the item editor) take the refused editor away; the grid's next
    // edit is taken as any other when its editor loses the focus.
    void newRowsEndARefusedEdit()
    {
        Window w;
        QVERIFY(w.RenameCityInGrid(QStringLiteral("Name")));
        QVERIFY(!w.grid.CommitOpenEditor());
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->button(QMessageBox::Ok)->click();
        w.form.Session().Engine().SetVariable("Town", "%Town%", true);
        QTRY_VERIFY(!w.grid.indexWidget(w.grid.model()->index(1, 0)));
        QLineEdit* value = w.TypeIntoGrid();
        QVERIFY(value);
        QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
        QApplication::sendEvent(value, &leaving);
        QTRY_COMPARE(w.form.Session().VariableRows().Strings(0), std::string("Name=Zed"));
    }

    // Choosing another variable set with a cell being edited: the edit goes to the rows it was
    // typed into, and the rows of the set chosen are shown as they were read.
    void choosingAnotherSetLeavesItsRowsAsRead()
    {
        Window w;
        QVERIFY(w.TypeIntoGrid());
        Choose(Part<QComboBox>(w.form, "VarSettingsComboBox"), "Home");
        QTRY_VERIFY(!w.grid.indexWidget(w.grid.model()->index(0, 1)));
        QCOMPARE(w.form.Session().VariableRows().Strings(0), std::string("Name=Bob"));
        QCOMPARE(w.Letter(), QStringLiteral("Dear Bob,"));
    }
};

QTEST_MAIN(PendingEditsTest)
#include "pending_edits_test.moc"

// One cause, one refresh: choosing a tree, a command line and the item editor's field scan change
// the grid and the letter once, and what they show is what refreshing at every single change
// would have left. The save question in the middle of a command line sees the window as it stands.

#include "letter_engine/variable_rows.h"
#include "composer/widgets/value_list_editor.h"
#include "configtree/custom_config_tree_view.h"
#include "configtree/widgets/cpc_config_tree_view.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/modal_answer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QtTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// A tree of checked items, one a line, each line holding the fields named after it.
void WriteTreeOfLines(const std::string& path, const std::vector<std::string>& lines)
{
    TCustomCPCConfigTreeView tree;
    TCPCGroupNode* group = tree.AddGroupNode(nullptr, "Group");
    for (const std::string& line : lines) {
        TCPCCheckBoxNode* item = tree.AddCheckBoxNode(group, "Item");
        item->ContentText = line + "\r\n";
        item->SetChecked(true);
    }
    tree.SaveToFile(path);
}

// Counts what the user sees change: the letter and the grid's rows.
struct Refreshes {
    explicit Refreshes(TMainForm& form)
        : letter(Part<QPlainTextEdit>(form, "TextResult"), &QPlainTextEdit::textChanged),
          grid(Part<TValueListEditor>(form, "ValueListEditor")->Model(), &QAbstractItemModel::modelReset)
    {
    }
    QSignalSpy letter;
    QSignalSpy grid;
};

} // namespace

class MainFormRefreshTest : public QObject
{
    Q_OBJECT

private:
    // A shown window with the trees Small and Fields (thirty items using thirty new fields) and the
    // variable set Office. Small is the current tree.
    struct Window {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        std::vector<std::string> fieldLines;
        // `beforeStart` sees the window before the start-up sequence runs with `arguments`.
        explicit Window(const std::vector<std::string>& arguments = {},
                        const std::function<void(TMainForm&)>& beforeStart = {})
        {
            WriteTreeOfLines(form.Session().Folders().TreesFolder + "Small.dat", {"Dear %Name%,"});
            for (int i = 0; i < 30; ++i)
                fieldLines.push_back("Line " + std::to_string(i) + " %F" + std::to_string(i) + "%");
            WriteTreeOfLines(form.Session().Folders().TreesFolder + "Fields.dat", fieldLines);
            fixture.Write("userdata/vars/Office.dat", "Name=Ann\r\nF3=three\r\n");
            form.Session().SetUserProperty("LastNameTree", "Small");
            form.Session().SetUserProperty("LastNameVars", "Office");
            if (beforeStart)
                beforeStart(form);
            Start(form, arguments);
        }
        void Choose(QComboBox* list, const QString& name)
        {
            const int index = list->findText(name);
            list->setCurrentIndex(index);
            emit list->activated(index);
        }
        QString Letter() const { return Part<QPlainTextEdit>(form, "TextResult")->toPlainText(); }
    };

private slots:
    void cleanup() { QCOMPARE(DropPendingAnswers(), 0); }

    void choosingATreeAddsItsFieldsAndRefreshesOnce()
    {
        Window w;
        Refreshes refreshes(w.form);
        w.Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("Fields"));
        QCOMPARE(refreshes.letter.count(), 1);
        QCOMPARE(refreshes.grid.count(), 1);
        std::vector<std::string> rows = {"Name=Ann", "F3=three"};
        QString letter;
        for (int i = 0; i < 30; ++i) {
            const std::string field = "F" + std::to_string(i);
            if (i != 3)
                rows.push_back(field + "=%" + field + "%");
            letter += QString::fromStdString("Line " + std::to_string(i) + " " +
                                             (i == 3 ? "three" : "%" + field + "%")) +
                      "\n";
        }
        QCOMPARE(w.form.Session().VariableRows().Rows().ToStrings(), rows);
        QCOMPARE(w.Letter(), letter);
        QCOMPARE(Part<TValueListEditor>(w.form, "ValueListEditor")->model()->rowCount(), static_cast<int>(rows.size()));
    }

    // The command line, however many arguments it has, refreshes the grid once at the start; the
    // letter is built once the start-up is done, as without one.
    void aCommandLineRefreshesOnce()
    {
        const auto counted = [](std::unique_ptr<Refreshes>& refreshes) {
            return [&refreshes](TMainForm& form) { refreshes = std::make_unique<Refreshes>(form); };
        };
        std::unique_ptr<Refreshes> plain;
        {
            Window w({}, counted(plain));
        }
        std::unique_ptr<Refreshes> refreshes;
        Window w({"Name=Bob", "-tree=fields", "-vars=OFFICE", "-format=2", "F0=zero", "F1=%F0%"}, counted(refreshes));
        QCOMPARE(refreshes->letter.count(), plain->letter.count());
        QCOMPARE(refreshes->grid.count(), plain->grid.count() + 1);
        // The set loaded after "Name=Bob" brings Ann back; F1's value names F0, whose row comes
        // first, so it stays as written.
        QVERIFY2(
            w.Letter().startsWith(QStringLiteral("Line 0 zero\nLine 1 %F0%\nLine 2 %F2%\nLine 3 three\n")),
            qPrintable(w.Letter().left(60)));
        QCOMPARE(w.form.Session().VariableRows().Strings(0), std::string("Name=Ann"));
        QCOMPARE(Part<QComboBox>(w.form, "FormattingComboBox")->currentIndex(), 2);
    }

    void oneEditAddingSeveralFieldsRefreshesOnce()
    {
        Window w;
        TCPCTreeNode* item =
            dynamic_cast<TCPCTreeNode*>(w.form.Session().ConfigTree().Items().GetFirstNode()->GetFirstChild());
        QVERIFY(item);
        Part<TCPCConfigTreeView>(w.form, "CPCConfigTreeView")->SetSelected(item);
        Refreshes refreshes(w.form);
        Part<QPlainTextEdit>(w.form, "ItemRichEdit")->moveCursor(QTextCursor::End);
        Part<QPlainTextEdit>(w.form, "ItemRichEdit")->insertPlainText(QStringLiteral(" %A% %B% %C%"));
        QCOMPARE(refreshes.grid.count(), 1);
        QCOMPARE(refreshes.letter.count(), 1);
        QCOMPARE(w.Letter(), QStringLiteral("Dear Ann,\n %A% %B% %C%"));
    }
};

QTEST_MAIN(MainFormRefreshTest)
#include "main_form_refresh_test.moc"

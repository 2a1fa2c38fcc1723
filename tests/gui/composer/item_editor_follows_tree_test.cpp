// The item editor always edits the node selected in the tree: after every kind of change of the
// tree it shows the selected node's text, or is empty and read-only while none is selected, and
// typing changes the node shown, marks the tree changed and reaches the letter. The designer's
// Apply reaches the window at once, while the designer is still open.

#include "configtree/widgets/cpc_config_tree_view.h"
#include "configtree/widgets/designer_form.h"
#include "configtree/widgets/spell_check_edit.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/modal_answer.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QtTest>

#include <functional>
#include <string>
#include <vector>

namespace
{

// A shown window with the trees Alpha (two items) and Beta, Alpha in view with its second item
// ("Thanks for the letter.") selected.
struct Window {
    MainFormFixture fixture;
    TMainForm& form = *fixture.form;
    TCPCConfigTreeView& tree = *Part<TCPCConfigTreeView>(form, "CPCConfigTreeView");
    QPlainTextEdit& editor = *Part<QPlainTextEdit>(form, "ItemRichEdit");

    Window()
    {
        const std::string& trees = form.Session().Folders().TreesFolder;
        WriteLetterTree(trees + "Alpha.dat", {"Dear %Name%, ", "Thanks for the letter."});
        WriteLetterTree(trees + "Beta.dat", {"Hello."});
        fixture.Write("userdata/vars/Shop.dat", "Name=Ann\r\n");
        form.Session().SetUserProperty("LastNameTree", "Alpha");
        form.Session().SetUserProperty("LastNameVars", "Shop");
        Start(form);
        tree.SetSelected(FirstItem()->GetNextSibling());
    }
    TCPCTreeNode* FirstItem() const
    {
        TTreeNode* group = tree.Items().GetFirstNode();
        return group ? static_cast<TCPCTreeNode*>(group->GetFirstChild()) : nullptr;
    }
    QString Letter() const { return QString::fromStdString(form.Session().ResultText()); }
    void Type(const QString& text)
    {
        editor.moveCursor(QTextCursor::Start);
        QTest::keyClicks(&editor, text);
    }
};

struct TreeChange {
    const char* name;
    std::function<void(Window&)> make;
    bool nodeStaysSelected;
};

const std::vector<TreeChange>& TreeChanges()
{
    static const std::vector<TreeChange> changes = {
        {"another tree chosen",
         [](Window& w) { Choose(Part<QComboBox>(w.form, "MainConfigComboBox"), QStringLiteral("Beta")); },
         false},
        {"a blank tree",
         [](Window& w) {
             MenuItem(w.form, "FileMenu", QStringLiteral("&New Blank Configuration Tree"))->trigger();
         },
         false},
        {"the tree deleted",
         [](Window& w) {
             AnswerNextModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
             MenuItem(w.form, "FileMenu", QStringLiteral("Delete current Configuration Tree.."))->trigger();
         },
         false},
        {"the designer's OK without a change",
         [](Window& w) {
             AnswerNextModal<TCPCConfigTreeDesigner>(
                 [](TCPCConfigTreeDesigner* designer) { designer->Button1->click(); });
             MenuItem(w.form, "EditMenu", QStringLiteral("&Edit Configuration Tree"))->trigger();
         },
         false},
        // The tree selects the neighbouring item instead.
        {"the selected node removed", [](Window& w) { w.tree.Selected()->Delete(); }, true},
        {"its group removed", [](Window& w) { w.tree.Items().GetFirstNode()->Delete(); }, false},
        {"the selected node moved",
         [](Window& w) { w.tree.MoveNode(w.tree.Selected(), w.FirstItem(), TNodeAttachMode::naInsert); },
         true},
    };
    return changes;
}

} // namespace

class ItemEditorFollowsTreeTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(DropPendingAnswers(), 0); }

    void theEditorEditsTheSelectedNodeAfterEveryChangeOfTheTree_data()
    {
        QTest::addColumn<int>("change");
        for (int i = 0; i < static_cast<int>(TreeChanges().size()); ++i)
            QTest::newRow(TreeChanges()[i].name) << i;
    }
    void theEditorEditsTheSelectedNodeAfterEveryChangeOfTheTree()
    {
        QFETCH(int, change);
        Window w;
        QCOMPARE(w.editor.toPlainText(), QStringLiteral("Thanks for the letter."));
        TreeChanges()[change].make(w);

        auto* selected = dynamic_cast<TCPCTreeNode*>(w.tree.Selected());
        if (TreeChanges()[change].nodeStaysSelected) {
            QVERIFY(selected);
            QCOMPARE(w.editor.toPlainText(), QString::fromStdString(selected->ContentText));
            QVERIFY(!w.editor.isReadOnly());
        } else {
            QCOMPARE(selected, nullptr);
            QCOMPARE(w.editor.toPlainText(), QString());
            QVERIFY(w.editor.isReadOnly());
            const bool changed = w.form.Session().TreeChanged(); // the designer's store counts
            w.Type(QStringLiteral("lost"));
            QCOMPARE(w.editor.toPlainText(), QString());
            QCOMPARE(w.form.Session().TreeChanged(), changed);
            selected = w.FirstItem();
            if (!selected)
                return; // the blank tree has no node to edit
            w.tree.SetSelected(selected);
            QCOMPARE(w.editor.toPlainText(), QString::fromStdString(selected->ContentText));
        }

        // Typing changes the node shown, marks the tree changed and reaches the letter.
        const std::string before = selected->ContentText;
        w.Type(QStringLiteral("Hi "));
        QCOMPARE(selected->ContentText, "Hi " + before);
        QVERIFY(w.form.Session().TreeChanged());
        QTRY_VERIFY(w.Letter().contains(QStringLiteral("Hi ")));
    }

    // Apply stores the designer's tree into the window's, which the window shows at once: the
    // letter with the text typed in the designer, the comments, the tree marked changed, and the
    // item editor, whose node went with the old nodes, empty.
    void theDesignersApplyReachesTheWindowAtOnce()
    {
        Window w;
        QString letterAtApply;
        QString commentsAtApply;
        bool changedAtApply = false;
        bool editorEmptyAtApply = false;
        AnswerNextModal<TCPCConfigTreeDesigner>([&](TCPCConfigTreeDesigner* designer) {
            designer->TV->SetSelected(designer->TV->Items().GetFirstNode()->GetFirstChild());
            designer->NodeContentsTextRichEdit->setPlainText(QStringLiteral("Dear %Name%, welcome! "));
            designer->MemoComments->setPlainText(QStringLiteral("Tick what applies."));
            designer->Button3->click(); // Apply
            letterAtApply = w.Letter();
            commentsAtApply = Part<QPlainTextEdit>(w.form, "MemoComments")->toPlainText();
            changedAtApply = w.form.Session().TreeChanged();
            editorEmptyAtApply = w.editor.toPlainText().isEmpty() && w.editor.isReadOnly();
            designer->Button2->click(); // Cancel
        });
        MenuItem(w.form, "EditMenu", QStringLiteral("&Edit Configuration Tree"))->trigger();
        QCOMPARE(letterAtApply, QStringLiteral("Dear Ann, welcome! Thanks for the letter."));
        QCOMPARE(commentsAtApply, QStringLiteral("Tick what applies."));
        QVERIFY(changedAtApply);
        QVERIFY(editorEmptyAtApply);
        QVERIFY(w.form.Session().TreeChanged());
    }
};

QTEST_MAIN(ItemEditorFollowsTreeTest)
#include "item_editor_follows_tree_test.moc"

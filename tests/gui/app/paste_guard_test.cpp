// Pasting into the editable text boxes of the main window and the designer, under the program's
// own application object: with nothing on the clipboard the paste keys change nothing (and do not
// bring the program down); with text on it they paste as usual.

#include "app/application.h"
#include "gui/composer/main_form_fixture.h"
#include "gui/configtree/designer_fixture.h"

#include "configtree/widgets/spell_check_edit.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>

#include <functional>

class PasteGuardTest : public QObject {
    Q_OBJECT
private:
    // Ctrl+V and Shift+Insert in `box` on an empty clipboard, then Ctrl+V with text on it. An X
    // server reports an empty clipboard as data without a single format.
    static void PasteKeys(QWidget* box, const std::function<QString()>& text)
    {
        box->setFocus();
        const QString before = text();
        for (const QKeyCombination key : {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}) {
            QGuiApplication::clipboard()->setMimeData(new QMimeData);
            QTest::keyClick(box, key.key(), key.keyboardModifiers());
            QCOMPARE(text(), before);
        }
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY2(text().contains(QStringLiteral("pasted")), qPrintable(text()));
    }
    static void PasteKeys(QPlainTextEdit* box)
    {
        PasteKeys(box, [box] { return box->toPlainText(); });
    }

private slots:
    void itemEditorOfTheMainWindow()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The editor takes typing once a node is selected.
        TCustomCPCConfigTreeView& tree = form.Session().ConfigTree();
        Part<TCPCConfigTreeView>(form, "CPCConfigTreeView")->SetSelected(tree.AddGroupNode(nullptr, "Letter"));
        PasteKeys(Part<QPlainTextEdit>(form, "ItemRichEdit"));
    }

    void editorsOfTheModalDesigner()
    {
        TCPCConfigTreeView tree;
        BuildSampleTree(tree);
        ModalAnswer<TCPCConfigTreeDesigner> answer([](TCPCConfigTreeDesigner& designer) {
            PasteKeys(designer.NodeContentsTextRichEdit);
            PasteKeys(designer.MemoComments);
            PasteKeys(designer.ECCaption, [&designer] { return designer.ECCaption->text(); });
            designer.reject();
        });
        ShowConfigTreeViewDesigner(tree, "Quillmix - Tree Configuration", "help");
        QCOMPARE(answer.seen, 1);
    }
};

int main(int argc, char** argv)
{
    TApplication application(argv[0]);
    PasteGuardTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "paste_guard_test.moc"

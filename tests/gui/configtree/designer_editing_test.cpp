// The tree designer driven as a user drives it: tool actions and their keys, renaming, keys,
// moving, removing, checking, the comments and OK, Apply and Cancel.

#include "designer_fixture.h"

#include "configtree/widgets/node_drag_data.h"
#include "configtree/widgets/spell_check_edit.h"
#include "gui/real_mouse.h"

#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <vector>

namespace {

// The nodes from `first` on, each followed by its subtree.
std::vector<TTreeNode*> AllNodes(TTreeNode* first)
{
    std::vector<TTreeNode*> nodes;
    for (TTreeNode* node = first; node; node = node->GetNextSibling()) {
        nodes.push_back(node);
        for (TTreeNode* child : AllNodes(node->GetFirstChild()))
            nodes.push_back(child);
    }
    return nodes;
}

// Presses on the caption of `source` and drops it on the caption of `target`, as the platform's
// drag loop (which does not run offscreen) would deliver it.
void DropOn(TCPCConfigTreeView& tree, TTreeNode* source, TTreeNode* target)
{
    QWidget* viewport = tree.viewport();
    const QPoint to = tree.LabelRect(target).center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, tree.LabelRect(source).center());
    QCOMPARE(tree.DragNode, source);
    TNodeDragData data(&tree);
    QDragEnterEvent enter(to, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(to, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
}

} // namespace

class DesignerEditingTest : public QObject {
    Q_OBJECT
private slots:
    void actionsCarryTheirCaptionsHintsAndKeys()
    {
        DesignerFixture f;
        QVERIFY(f.Open());
        struct Row {
            const char* name;
            const char* caption;
            const char* hint;
            QKeySequence key;
        };
        const Row rows[] = {
            {"actNewGroup", "New &Group", "New Group Item", QKeySequence(Qt::Key_Insert)},
            {"actNewCheckItem", "New &CheckItem", "New Checkbox Item", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
            {"actNewRadioItem", "New &RadioItem", "New Radiobutton Item", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
            {"actMoveItemUp", "Move Up", "Move Item Up", QKeySequence(Qt::CTRL | Qt::Key_Up)},
            {"actMoveItemDown", "Move Down", "Move Item Down", QKeySequence(Qt::CTRL | Qt::Key_Down)},
            {"actRemoveItem", "&Remove Item", "Remove selected item", QKeySequence(Qt::Key_Delete)},
            {"actLoadFromFile", "Load items...", "Load items from file", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"actSaveToFile", "Save Items...", "Save items to file", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"actIgnoreClicks", "Ignore Clicks", "Don't check items with click while designing", QKeySequence()},
            {"actSwitchTBCaptions", "Text &Labels", "", QKeySequence()},
        };
        for (const Row& row : rows) {
            auto* action = f.designer->findChild<QAction*>(QString::fromLatin1(row.name));
            QVERIFY2(action, row.name);
            QCOMPARE(action->text(), QString::fromLatin1(row.caption));
            QCOMPARE(action->statusTip(), QString::fromLatin1(row.hint));
            QCOMPARE(action->shortcut(), row.key);
        }
        QCOMPARE(f.designer->windowTitle(), QStringLiteral("Editing TCPCConfigTreeView.Items"));
        // The item-file buttons and entries are off without ctoEnableSaveLoadInEdit.
        QVERIFY(!f.designer->ToolButton10->isEnabled());
        QVERIFY(!f.designer->SaveItems1->isEnabled());
        QVERIFY(f.designer->actSaveToFile->isEnabled());
        QVERIFY(!f.designer->PageControl1->isTabVisible(1));
    }

    void opensOnACopyWithTheFirstNodeSelectedAndClicksIgnored()
    {
        DesignerFixture f;
        f.tree.setObjectName(QStringLiteral("CPCConfigTreeView"));
        QVERIFY(f.Open({}, "Use %FIELDNAME% for fields."));
        QCOMPARE(f.designer->windowTitle(), QStringLiteral("Editing CPCConfigTreeView.Items"));
        QCOMPARE(f.designer->DesignerHelpLabel->text(), QStringLiteral("Use %FIELDNAME% for fields."));
        QCOMPARE(ChildCaptions(f.TV(), nullptr), ChildCaptions(f.tree, nullptr));
        QCOMPARE(f.TV().Selected(), f.TV().Items().GetFirstNode());
        QCOMPARE(f.designer->ECCaption->text(), QStringLiteral("Greeting"));
        QVERIFY(!f.designer->CBChecked->isEnabled()); // a group
        QVERIFY(f.TV().hasFocus());
        // Clicks on boxes check nothing until "Ignore Clicks" is switched off.
        auto* item = static_cast<TCPCCheckBoxNode*>(f.At({1, 0}));
        QTest::mouseClick(f.TV().viewport(), Qt::LeftButton, {}, f.TV().BoxRect(item).center());
        QVERIFY(!item->Checked());
        QVERIFY(f.designer->actIgnoreClicks->isChecked());
        f.designer->actIgnoreClicks->trigger();
        QVERIFY(!f.designer->actIgnoreClicks->isChecked());
        QTest::mouseClick(f.TV().viewport(), Qt::LeftButton, {}, f.TV().BoxRect(item).center());
        QVERIFY(item->Checked());
        QVERIFY(f.designer->CBChecked->isChecked()); // the selected node's box follows the check
        QVERIFY(!f.sample.thanks->Checked());        // the caller's tree waits for OK
        QCOMPARE(f.designer->TV->Images, f.tree.Images);
    }

    void newGroupsByKeyAreNumberedAndRemovedWithConfirmation()
    {
        DesignerFixture f;
        QVERIFY(f.Open());
        // A press beside every node clears the selection and the editors.
        QTest::mouseClick(f.TV().viewport(), Qt::LeftButton, {}, QPoint(5, f.TV().viewport()->height() - 5));
        QCOMPARE(f.TV().Selected(), nullptr);
        QVERIFY(!f.designer->ECCaption->isEnabled());
        QVERIFY(!f.designer->actRemoveItem->isEnabled());
        for (int i = 0; i < 3; ++i)
            f.Key(Qt::Key_Insert);
        QCOMPARE(ChildCaptions(f.TV(), nullptr),
                 QStringList({"Greeting", "Body", "Closing", "Group1", "Group2", "Group3"}));
        QCOMPARE(f.TV().Selected(), nullptr); // the selection stays where it was
        TTreeNode* group2 = f.At({4});
        QCOMPARE(static_cast<TCPCTreeNode*>(group2)->KeyName, std::string("Group2"));

        f.Select(group2);
        {
            MessageAnswer cancel(QMessageBox::Cancel);
            f.Key(Qt::Key_Delete);
            QCOMPARE(cancel.seen, 1);
            QCOMPARE(cancel.text, QStringLiteral("Item and it's subitems will be removed!"));
            QCOMPARE(cancel.icon, QMessageBox::Warning);
        }
        QCOMPARE(f.TV().Items().TopLevelCount(), 6);
        {
            MessageAnswer ok(QMessageBox::Ok);
            f.Key(Qt::Key_Delete);
            QCOMPARE(ok.seen, 1);
        }
        QCOMPARE(ChildCaptions(f.TV(), nullptr), QStringList({"Greeting", "Body", "Closing", "Group1", "Group3"}));
        QTest::mouseClick(f.TV().viewport(), Qt::LeftButton, {}, QPoint(5, f.TV().viewport()->height() - 5));
        f.Key(Qt::Key_Insert);
        QCOMPARE(ChildCaptions(f.TV(), nullptr).last(), QStringLiteral("Group2"));

        // A group under a group, from the tool bar; the parent opens.
        TTreeNode* closing = f.At({2});
        closing->SetExpanded(false);
        f.Select(closing);
        f.designer->Toolbar->widgetForAction(f.designer->actNewGroup)->setFocus();
        qobject_cast<QToolButton*>(f.designer->Toolbar->widgetForAction(f.designer->actNewGroup))->click();
        QCOMPARE(ChildCaptions(f.TV(), closing), QStringList({"Kind regards", "Group1"}));
        QVERIFY(closing->Expanded());
        QVERIFY(f.TV().isExpanded(f.TV().IndexOf(closing)));
    }

    void newItemsNeedAGroupAbove()
    {
        DesignerFixture f;
        QVERIFY(f.Open());
        QTest::mouseClick(f.TV().viewport(), Qt::LeftButton, {}, QPoint(5, f.TV().viewport()->height() - 5));
        {
            MessageAnswer ok(QMessageBox::Ok);
            f.Key(Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(ok.seen, 1);
            QCOMPARE(ok.text, QStringLiteral("CheckBox items must have a GroupNode as owner!"));
            QCOMPARE(ok.icon, QMessageBox::Information);
        }
        QCOMPARE(f.TV().Items().Count(), f.tree.Items().Count());

        // With an item selected the new item goes into that item's group.
        TTreeNode* body = f.At({1});
        f.Select(f.At({1, 0}));
        f.Key(Qt::Key_Insert, Qt::ShiftModifier);
        f.Key(Qt::Key_Insert, Qt::ControlModifier);
        f.Key(Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(ChildCaptions(f.TV(), body).mid(3),
                 QStringList({"CheckBoxItem1", "RadioItem1", "RadioItem2"}));
        QVERIFY(static_cast<TCPCRadioNode*>(f.At({1, 4}))->Checked()); // the first radio item of the group
        QVERIFY(!static_cast<TCPCRadioNode*>(f.At({1, 5}))->Checked());
        QCOMPARE(std::string(f.At({1, 3})->ClassName()), std::string("TCPCCheckBoxNode"));
    }

    void captionTextAndKeyEditing()
    {
        DesignerFixture f;
        QVERIFY(f.Open());
        auto* group = static_cast<TCPCTreeNode*>(f.At({0}));
        f.Select(group);
        // Empty key: it follows the caption from the first keystroke on.
        f.designer->ECCaption->selectAll();
        QTest::keyClicks(f.designer->ECCaption, QStringLiteral("Salut"));
        QInputMethodEvent accent; // a character beyond ASCII, as an input method delivers it
        accent.setCommitString(QStringLiteral("\u00e9"));
        QApplication::sendEvent(f.designer->ECCaption, &accent);
        QCOMPARE(group->Text(), std::string("Salut\xE9"));
        QCOMPARE(group->KeyName, std::string("Salut\xE9"));
        QCOMPARE(f.designer->ECKeyName->text(), QStringLiteral("Salut\u00e9"));
        // Once the key differs only the caption changes.
        f.designer->ECKeyName->setText(QStringLiteral("greet"));
        QCOMPARE(group->KeyName, std::string("greet"));
        QTest::keyClicks(f.designer->ECCaption, QStringLiteral("s"));
        QCOMPARE(group->Text(), std::string("Salut\xE9s"));
        QCOMPARE(group->KeyName, std::string("greet"));

        // Content text keeps CR LF line breaks.
        auto* item = static_cast<TCPCTreeNode*>(f.At({0, 1}));
        f.Select(item);
        QVERIFY(f.designer->CBChecked->isEnabled());
        f.designer->NodeContentsTextRichEdit->setFocus();
        QTest::keyClicks(f.designer->NodeContentsTextRichEdit, QStringLiteral("Dear Madam,"));
        QTest::keyClick(f.designer->NodeContentsTextRichEdit, Qt::Key_Return);
        QTest::keyClicks(f.designer->NodeContentsTextRichEdit, QStringLiteral("x"));
        QCOMPARE(item->ContentText, std::string("Dear Madam,\r\nx"));
        QCOMPARE(item->KeyName, std::string("Dear Madam")); // an empty key takes the caption
        f.Select(f.At({0, 0}));
        f.Select(item);
        QCOMPARE(f.designer->NodeContentsTextRichEdit->toPlainText(), QStringLiteral("Dear Madam,\nx"));
        f.designer->NodeContentsTextRichEdit->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.designer->NodeContentsTextRichEdit, QStringLiteral("\u00A0y")); // a no-break space
        QCOMPARE(item->ContentText, std::string("Dear Madam,\r\nx\xA0y"));

        // Help context: only a whole number is stored; a lone minus waits for digits.
        f.designer->ECHelpContext->clear();
        QTest::keyClicks(f.designer->ECHelpContext, QStringLiteral("-"));
        QCOMPARE(item->HelpContext, 0);
        QTest::keyClicks(f.designer->ECHelpContext, QStringLiteral("5a"));
        QCOMPARE(f.designer->ECHelpContext->text(), QStringLiteral("-5"));
        QCOMPARE(item->HelpContext, -5);
        f.designer->ECTag->clear();
        QTest::keyClicks(f.designer->ECTag, QStringLiteral("12+"));
        QCOMPARE(item->Tag, 12);
    }

    // The box always shows the selected item's state.
    void checkedBoxChecksTheSelectedItem()
    {
        DesignerFixture f;
        QVERIFY(f.Open());
        auto* madam = static_cast<TCPCRadioNode*>(f.At({0, 1}));
        auto* sir = static_cast<TCPCRadioNode*>(f.At({0, 0}));
        f.Select(madam);
        QTest::mouseClick(f.designer->CBChecked, Qt::LeftButton);
        QVERIFY(madam->Checked());
        QVERIFY(!sir->Checked());
        QVERIFY(f.designer->CBChecked->isChecked());
        // The chosen radio item cannot be unchecked: it stays chosen, and the box goes on saying so.
        for (int click = 0; click < 2; ++click) {
            QTest::mouseClick(f.designer->CBChecked, Qt::LeftButton);
            QVERIFY(madam->Checked());
            QVERIFY(f.designer->CBChecked->isChecked());
        }
        f.Select(sir);
        QVERIFY(!f.designer->CBChecked->isChecked());
        QTest::mouseClick(f.designer->CBChecked, Qt::LeftButton);
        QVERIFY(sir->Checked() && !madam->Checked());
        QVERIFY(f.designer->CBChecked->isChecked());
        auto* enclosed = static_cast<TCPCCheckBoxNode*>(f.At({1, 1}));
        f.Select(enclosed);
        QVERIFY(f.designer->CBChecked->isChecked());
        QTest::mouseClick(f.designer->CBChecked, Qt::LeftButton);
        QVERIFY(!enclosed->Checked());
    }

    void movesFollowTheSiblingsAndEnableAccordingly()
    {
        DesignerFixture f;
        QVERIFY(f.Open());
        TTreeNode* greeting = f.At({0});
        QVERIFY(!f.designer->actMoveItemUp->isEnabled());
        QVERIFY(f.designer->actMoveItemDown->isEnabled());
        f.Key(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(ChildCaptions(f.TV(), nullptr), QStringList({"Body", "Greeting", "Closing"}));
        f.Key(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(ChildCaptions(f.TV(), nullptr), QStringList({"Body", "Closing", "Greeting"}));
        QCOMPARE(f.TV().Selected(), greeting);
        QVERIFY(!f.designer->actMoveItemDown->isEnabled());
        f.Key(Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(ChildCaptions(f.TV(), nullptr), QStringList({"Body", "Greeting", "Closing"}));
        QCOMPARE(greeting->Count(), 2); // the subtree moves along
        // The caller's tree is untouched until OK.
        QCOMPARE(ChildCaptions(f.tree, nullptr), QStringList({"Greeting", "Body", "Closing"}));
    }

    void draggingMovesNodesWithinTheDesignerTree()
    {
        DesignerFixture f;
        QVERIFY(f.Open());
        TTreeNode* closing = f.At({2});
        DropOn(f.TV(), closing, f.At({0}));
        QCOMPARE(ChildCaptions(f.TV(), nullptr), QStringList({"Closing", "Greeting", "Body"}));
        QVERIFY(!f.designer->actMoveItemUp->isEnabled() || f.TV().Selected() != closing);
    }

    // The chosen radio item of Greeting dropped into Closing, which has a chosen one: Closing keeps
    // its choice, the dropped item arrives unchosen (its box shows it), Greeting's first radio item
    // left takes the choice, and Apply stores one choice in each group.
    void aDroppedRadioItemKeepsOneChoicePerGroup()
    {
        DesignerFixture f;
        QVERIFY(f.Open());
        f.At({2})->SetExpanded(true);
        auto* dearSir = static_cast<TCPCRadioNode*>(f.At({0, 0}));
        auto* regards = static_cast<TCPCRadioNode*>(f.At({2, 0}));
        QTRY_VERIFY(f.TV().LabelRect(regards).isValid());
        QVERIFY(dearSir->Checked() && regards->Checked());
        DropOn(f.TV(), dearSir, regards);
        QCOMPARE(ChildCaptions(f.TV(), f.At({2})), QStringList({"Dear Sir", "Kind regards"}));
        QCOMPARE(f.TV().Selected(), dearSir);
        QVERIFY(!dearSir->Checked() && regards->Checked());
        QVERIFY(!f.designer->CBChecked->isChecked());
        QVERIFY(static_cast<TCPCRadioNode*>(f.At({0, 0}))->Checked()); // Dear Madam
        QTest::mouseClick(f.designer->Button3, Qt::LeftButton);
        TTreeNode* greeting = f.tree.Items().GetFirstNode();
        TTreeNode* closing = greeting->GetNextSibling()->GetNextSibling();
        QVERIFY(static_cast<TCPCRadioNode*>(greeting->GetFirstChild())->Checked());
        QVERIFY(!static_cast<TCPCRadioNode*>(closing->GetFirstChild())->Checked());
        QVERIFY(static_cast<TCPCRadioNode*>(closing->GetLastChild())->Checked());
    }

    void invalidKeysAreRepairedOrReported()
    {
        DesignerFixture f;
        f.sample.thanks->KeyName = "Key";
        f.sample.enclosed->KeyName = "key";
        QVERIFY(f.Open());
        // With ctoAutoUniqueKeys (the designer's own setting) OK repairs silently and closes.
        QTest::mouseClick(f.designer->Button1, Qt::LeftButton);
        QVERIFY(!f.designer->isVisible());
        QVERIFY(f.designer->DataStored);
        auto* body = f.tree.Items().GetFirstNode()->GetNextSibling();
        QCOMPARE(static_cast<TCPCTreeNode*>(body->Item(0))->KeyName, std::string("Key"));
        QCOMPARE(static_cast<TCPCTreeNode*>(body->Item(1))->KeyName, std::string("Please find enclosed_1"));
        QCOMPARE(static_cast<TCPCTreeNode*>(body)->KeyName, std::string("Body_1")); // empty keys too

        // Without it the user is warned: OK goes to the node, Ignore stores anyway.
        DesignerFixture g;
        g.sample.thanks->KeyName = "Key";
        g.sample.enclosed->KeyName = "KEY";
        g.sample.greeting->KeyName = "Greeting";
        g.sample.body->KeyName = "Body";
        QVERIFY(g.Open());
        g.TV().Options.Exclude(TCPCCTOption::ctoAutoUniqueKeys);
        {
            MessageAnswer ok(QMessageBox::Ok);
            QTest::mouseClick(g.designer->Button3, Qt::LeftButton);
            QCOMPARE(ok.seen, 1);
            QVERIFY(ok.text.startsWith(QStringLiteral("There was a node with an invalid KeyName property found.")));
            QVERIFY(ok.text.endsWith(QStringLiteral("might not work!")));
        }
        QVERIFY(!g.designer->DataStored);
        QCOMPARE(g.TV().Selected(), g.At({0, 0})); // Greeting's radio items have empty keys
        QCOMPARE(g.designer->focusWidget(), &g.TV());
        {
            MessageAnswer ignore(QMessageBox::Ignore);
            QTest::mouseClick(g.designer->Button3, Qt::LeftButton);
            QCOMPARE(ignore.seen, 1);
        }
        QVERIFY(g.designer->DataStored);
        QVERIFY(g.designer->isVisible()); // Apply keeps the dialog open
        QCOMPARE(static_cast<TCPCTreeNode*>(g.tree.Items().GetFirstNode()->GetFirstChild())->KeyName, std::string());
    }

    // The comments are edited with the nodes: typing changes nothing in the caller's tree until OK
    // or Apply stores them, and Cancel takes back what was typed since.
    void commentsAreStoredWithTheNodesAndCancelTakesThemBack()
    {
        DesignerFixture f;
        f.tree.Comments = "Old\r\nnotes";
        QVERIFY(f.Open());
        QCOMPARE(f.designer->MemoComments->toPlainText(), QStringLiteral("Old\nnotes"));
        f.designer->MemoComments->moveCursor(QTextCursor::End);
        QTest::keyClick(f.designer->MemoComments, Qt::Key_Return);
        QTest::keyClicks(f.designer->MemoComments, QStringLiteral("New"));
        QCOMPARE(f.tree.Comments, std::string("Old\r\nnotes"));
        QTest::mouseClick(f.designer->Button3, Qt::LeftButton); // Apply
        QVERIFY(f.designer->DataStored);
        QCOMPARE(f.tree.Comments, std::string("Old\r\nnotes\r\nNew"));
        QTest::keyClicks(f.designer->MemoComments, QStringLiteral(" and more"));
        f.Key(Qt::Key_Insert);
        QTest::mouseClick(f.designer->Button2, Qt::LeftButton); // Cancel
        QVERIFY(!f.designer->isVisible());
        QCOMPARE(f.tree.Items().TopLevelCount(), 3); // the new group was not stored
        QCOMPARE(f.tree.Comments, std::string("Old\r\nnotes\r\nNew"));

        DesignerFixture g;
        QVERIFY(g.Open());
        QTest::keyClicks(g.designer->MemoComments, QStringLiteral("Read me."));
        QTest::mouseClick(g.designer->Button2, Qt::LeftButton);
        QVERIFY(!g.designer->DataStored);
        QCOMPARE(g.tree.Comments, std::string());
    }

    // Looking at every node and pressing OK changes no byte of the tree: captions, keys, texts,
    // node comments and the tree's comments holding every byte, lone CR and LF among them.
    void selectingEveryNodeAndOkKeepsEveryByte()
    {
        std::string every;
        for (int code = 1; code < 256; ++code)
            every += static_cast<char>(code);
        every += "a\rb\nc\r\nd";
        DesignerFixture f;
        f.tree.Comments = every;
        int number = 0;
        for (TTreeNode* node : AllNodes(f.tree.Items().GetFirstNode())) {
            node->SetExpanded(node->HasChildren());
            auto* cpc = static_cast<TCPCTreeNode*>(node);
            cpc->SetText(every);
            cpc->KeyName = every + std::to_string(++number); // unique, so OK repairs nothing
            cpc->ContentText = every;
            cpc->CommentText = every;
        }
        TMemoryStream before;
        f.tree.SaveToStream(before);
        QVERIFY(f.Open());
        f.Key(Qt::Key_Home);
        for (TTreeNode* node : AllNodes(f.TV().Items().GetFirstNode())) {
            QCOMPARE(f.TV().Selected(), node);
            f.Key(Qt::Key_Down);
        }
        QTest::mouseClick(f.designer->Button1, Qt::LeftButton);
        QVERIFY(f.designer->DataStored);
        TMemoryStream after;
        f.tree.SaveToStream(after);
        QCOMPARE(after.Data(), before.Data());
    }

    // A double click across the border of two rows of the designer shown as the program shows it:
    // while clicks are ignored only the selection follows; with checking on both boxes change, and
    // OK keeps the edits.
    void doubleClickAcrossTwoRowsOfTheModalDesigner()
    {
        TCPCConfigTreeView tree;
        BuildSampleTree(tree);
        ModalAnswer<TCPCConfigTreeDesigner> answer([](TCPCConfigTreeDesigner& designer) {
            TCPCConfigTreeView& tv = *designer.TV;
            TTreeNode* thanks = tv.Items().GetFirstNode()->GetNextSibling()->GetFirstChild();
            TTreeNode* enclosed = thanks->GetNextSibling();
            QTRY_VERIFY(tv.BoxRect(enclosed).isValid());
            const int x = tv.BoxRect(thanks).center().x();
            const QPoint from(x, tv.visualRect(tv.IndexOf(thanks)).bottom());
            const QPoint to(x, tv.visualRect(tv.IndexOf(enclosed)).top());
            DoubleClickFromTo(tv.viewport(), from, to);
            QCOMPARE(tv.Selected(), enclosed);
            QCOMPARE(designer.ECCaption->text(), QStringLiteral("Please find enclosed"));
            QVERIFY(!static_cast<TCPCConfigItemNode*>(thanks)->Checked());
            designer.actIgnoreClicks->trigger();
            DoubleClickFromTo(tv.viewport(), from, to);
            QVERIFY(static_cast<TCPCConfigItemNode*>(thanks)->Checked());
            QVERIFY(!static_cast<TCPCConfigItemNode*>(enclosed)->Checked());
            QTest::mouseClick(designer.Button1, Qt::LeftButton);
        });
        QVERIFY(ShowConfigTreeViewDesigner(tree, "Quillmix - Tree Configuration", "help"));
        QCOMPARE(answer.seen, 1);
        TTreeNode* thanks = tree.Items().GetFirstNode()->GetNextSibling()->GetFirstChild();
        QVERIFY(static_cast<TCPCConfigItemNode*>(thanks)->Checked());
        QVERIFY(!static_cast<TCPCConfigItemNode*>(thanks->GetNextSibling())->Checked());
    }

    // The entry function as the main window calls it: modal, true once Apply stored, even after Cancel.
    void showReturnsWhetherDataWasStored()
    {
        TCPCConfigTreeView tree;
        BuildSampleTree(tree);
        int steps = 0;
        bool apply = true;
        QTimer driver;
        driver.setInterval(20);
        connect(&driver, &QTimer::timeout, [&] {
            auto* designer = qobject_cast<TCPCConfigTreeDesigner*>(QApplication::activeModalWidget());
            if (!designer)
                return;
            driver.stop();
            ++steps;
            QCOMPARE(designer->windowTitle(), QStringLiteral("Quillmix - Tree Configuration"));
            designer->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(designer));
            designer->TV->setFocus();
            QTest::keyClick(designer->TV, Qt::Key_Insert);
            if (apply)
                QTest::mouseClick(designer->Button3, Qt::LeftButton);
            QTest::keyClick(designer->TV, Qt::Key_Insert);
            QTest::keyClick(designer, Qt::Key_Escape);
        });
        driver.start();
        QVERIFY(ShowConfigTreeViewDesigner(tree, "Quillmix - Tree Configuration", "help"));
        QCOMPARE(steps, 1);
        // The first node is selected on opening, so the new groups went under it; only the first was applied.
        QCOMPARE(ChildCaptions(tree, tree.Items().GetFirstNode()), QStringList({"Dear Sir", "Dear Madam", "Group1"}));

        apply = false; // Cancel without Apply stores nothing
        driver.start();
        QVERIFY(!ShowConfigTreeViewDesigner(tree, "Quillmix - Tree Configuration", "help"));
        QCOMPARE(steps, 2);
        QCOMPARE(tree.Items().GetFirstNode()->Count(), 3);
    }
};

QTEST_MAIN(DesignerEditingTest)
#include "designer_editing_test.moc"

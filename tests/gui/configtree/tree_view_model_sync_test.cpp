// Every change of the nodes shows in the view at once: no stale rows, no crash when nodes go away
// under the view. QAbstractItemModelTester checks the adapter's bookkeeping on every change.

#include "sample_tree.h"

#include <QAbstractItemModelTester>

class TreeViewModelSyncTest : public QObject {
    Q_OBJECT
private:
    // The captions the view shows, depth first, indented by level.
    static QStringList Shown(const QAbstractItemModel& model, const QModelIndex& parent = {}, int level = 0)
    {
        QStringList rows;
        for (int row = 0; row < model.rowCount(parent); ++row) {
            const QModelIndex index = model.index(row, 0, parent);
            rows << QString(level, QLatin1Char(' ')) + index.data().toString();
            rows << Shown(model, index, level + 1);
        }
        return rows;
    }

    // Walks siblings and then each one's children in the same order and format as Shown, so the
    // two lists are equal only when model and nodes match in order, depth and captions.
    static QStringList Stored(const TTreeNode* first, int level = 0)
    {
        QStringList rows;
        for (const TTreeNode* node = first; node; node = node->GetNextSibling()) {
            rows << QString(level, QLatin1Char(' ')) + QString::fromStdString(node->Text());
            rows << Stored(node->GetFirstChild(), level + 1);
        }
        return rows;
    }

    // Forces a full paint of the viewport so that each test also runs the drawing code over the
    // current rows; the image is discarded.
    static void Paint(TCPCConfigTreeView& view) { view.viewport()->grab(); }

private slots:
    void changesShowAtOnce()
    {
        TCPCConfigTreeView view;
        // The tester is attached before any node exists, so every insertion made by
        // BuildSampleTree is checked as well.
        QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QCOMPARE(Shown(*view.model()), Stored(view.Items().GetFirstNode()));

        TTreeNode* added = view.AddCheckBoxNode(t.greeting, "P.S.");
        // Items(), SetText and MoveTo change the nodes without going through the view's Add
        // methods, and the model must follow each of these too.
        view.Items().AddNode(t.thanks, "First of all", TNodeAttachMode::naInsert);
        t.dearMadam->SetText("Dear Madam or Sir");
        t.closing->MoveTo(t.greeting, TNodeAttachMode::naInsert);
        t.invoice->MoveTo(t.body, TNodeAttachMode::naAddChildFirst);
        QCOMPARE(Shown(*view.model()), Stored(view.Items().GetFirstNode()));
        QCOMPARE(view.IndexOf(added).data().toString(), QStringLiteral("P.S."));
        QCOMPARE(view.IndexOf(t.dearMadam).data().toString(), QStringLiteral("Dear Madam or Sir"));
        Paint(view);
    }

    void deletingTheSelectedNodeLeavesNoStaleRow()
    {
        TCPCConfigTreeView view;
        QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        view.SetSelected(t.invoice);
        // Pressing on the details caption makes it the DragNode; the release comes only after the
        // delete.
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, view.LabelRect(t.details).center());
        QCOMPARE(view.DragNode, t.details);
        t.details->Delete(); // takes the selected node and the last pressed one with it
        QCOMPARE(view.DragNode, nullptr);
        // The release arrives after details is gone and must not reach the deleted node.
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, view.LabelRect(t.enclosed).center());
        QCOMPARE(Shown(*view.model()), Stored(view.Items().GetFirstNode()));
        QVERIFY(!Shown(*view.model()).join('|').contains("Invoice"));
        // Space and Down run with the selected node deleted, and must act only on live rows.
        QTest::keyClick(&view, Qt::Key_Space);
        QTest::keyClick(&view, Qt::Key_Down);
        Paint(view);

        // Deleting a checked radio item passes the check on, and the view shows it.
        view.SetSelected(t.dearSir);
        // dearSir was checked by the first-radio rule; deleting it must pass the check to
        // dearMadam.
        t.dearSir->Delete();
        QVERIFY(t.dearMadam->Checked());
        // As in a native tree the selection may pass to a neighbour, but only to a live node.
        QVERIFY(!view.Selected() || view.IndexOf(view.Selected()).isValid());
        QCOMPARE(Shown(*view.model()), Stored(view.Items().GetFirstNode()));
        Paint(view);
    }

    void clearAndAssignItemsReplaceEveryRow()
    {
        TCPCConfigTreeView source;
        SampleTree s = BuildSampleTree(source);
        // Closing open and details shut differs from what BuildSampleTree leaves, so the asserts
        // after AssignItems can only pass if the copy brings the source's expanded states with it.
        s.closing->SetExpanded(true);
        s.details->SetExpanded(false);

        TCPCConfigTreeView view;
        QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        view.SetSelected(t.invoice);
        // Clear must empty both the model and the selection, which pointed at invoice.
        view.Items().Clear();
        QCOMPARE(view.model()->rowCount(), 0);
        QCOMPARE(view.Selected(), nullptr);
        Paint(view);

        // The tree is rebuilt first so that AssignItems has to replace existing rows, not just
        // fill an empty model.
        BuildSampleTree(view);
        view.AssignItems(&source);
        QCOMPARE(Shown(*view.model()), Stored(source.Items().GetFirstNode()));
        // Expanded states arrive with the copy.
        const TTreeNode* closing = view.Items().GetFirstNode()->GetNextSibling()->GetNextSibling();
        const TTreeNode* details = view.Items().GetFirstNode()->GetNextSibling()->GetLastChild();
        QVERIFY(view.isExpanded(view.IndexOf(closing)));
        QVERIFY(!view.isExpanded(view.IndexOf(details)));
        QVERIFY(view.visualRect(view.IndexOf(closing->GetFirstChild())).isValid());
        Paint(view);
    }

    void nodesComeBackAfterAWindowRebuild()
    {
        TCPCConfigTreeView view;
        QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        BuildSampleTree(view);
        QVERIFY(ShowView(view));
        const QStringList before = Shown(*view.model());
        // DestroyWnd empties the model while the nodes remain, and the paint in between runs over
        // no rows; CreateWnd must bring back the same rows and body's expanded state.
        view.DestroyWnd();
        QCOMPARE(view.model()->rowCount(), 0);
        Paint(view);
        view.CreateWnd();
        QCOMPARE(Shown(*view.model()), before);
        const TTreeNode* body = view.Items().GetFirstNode()->GetNextSibling();
        QVERIFY(body->Expanded());
        QVERIFY(view.isExpanded(view.IndexOf(body)));
        Paint(view);
    }

    // A loaded item without children that was stored expanded opens as soon as it gets a child.
    void storedExpandedStateShowsWhenTheFirstChildComes()
    {
        TCPCConfigTreeView source;
        TCPCGroupNode* group = source.AddGroupNode(nullptr, "group");
        group->SetExpanded(true);
        // Both check box nodes have no children yet, so their stored expanded flags cannot show
        // until the children come at 759 and 760.
        source.AddCheckBoxNode(group, "open")->SetExpanded(true);
        source.AddCheckBoxNode(group, "shut")->SetExpanded(false);
        TCPCConfigTreeView view;
        QAbstractItemModelTester tester(view.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        view.AssignItems(&source);
        QVERIFY(ShowView(view));
        TTreeNode* open = view.Items().GetFirstNode()->GetFirstChild();
        TTreeNode* shut = open->GetNextSibling();
        view.AddCheckBoxNode(open, "child");
        view.AddCheckBoxNode(shut, "child");
        // Adding the first child opens open as it was stored, while shut stays closed, and open's
        // new child then has a valid rectangle.
        QVERIFY(view.isExpanded(view.IndexOf(open)));
        QVERIFY(!view.isExpanded(view.IndexOf(shut)));
        QVERIFY(view.visualRect(view.IndexOf(open->GetFirstChild())).isValid());
        Paint(view);
    }
};

QTEST_MAIN(TreeViewModelSyncTest)
#include "tree_view_model_sync_test.moc"

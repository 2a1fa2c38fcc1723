// Dragging nodes within the tree control with the mouse, as a user does. The platform's drag loop
// does not run on the offscreen platform, so the probe below records where the control starts its
// drag operation and the test then delivers the events that the drag brings to the drop point.

#include "sample_tree.h"

#include "configtree/widgets/node_drag_data.h"

#include <QApplication>

class DragProbeView : public TCPCConfigTreeView {
public:
    int dragsStarted = 0;

protected:
    void StartDrag() override { ++dragsStarted; }
};

class TreeViewDragTest : public QObject {
    Q_OBJECT
private:
    // Presses on the source caption, moves out of the drag rectangle and on, and lets go over the
    // target caption. Returns whether the drop was accepted.
    static bool Drag(DragProbeView& view, TTreeNode* source, TTreeNode* target)
    {
        QWidget* viewport = view.viewport();
        const QPoint from = view.LabelRect(source).center();
        const QPoint to = view.LabelRect(target).center();
        const int distance = QApplication::startDragDistance();
        const int started = view.dragsStarted;
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, from + QPoint(distance, 0)); // leaves the drag rectangle
        if (view.dragsStarted != started)
            return false;
        QTest::mouseMove(viewport, from + QPoint(2 * distance + 1, 0)); // not yet far enough
        if (view.dragsStarted != started)
            return false;
        QTest::mouseMove(viewport, from + QPoint(2 * distance + 2, 0));
        if (view.dragsStarted != started + 1) {
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
            return false;
        }
        TNodeDragData data(&view);
        QDragEnterEvent enter(to, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(to, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &move);
        if (!enter.isAccepted() || !move.isAccepted())
            return false;
        QDropEvent drop(to, Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(viewport, &drop);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
        return drop.isAccepted();
    }

    static QStringList TopLevel(TCPCConfigTreeView& view)
    {
        QStringList captions;
        for (TTreeNode* node = view.Items().GetFirstNode(); node; node = node->GetNextSibling())
            captions << QString::fromStdString(node->Text());
        return captions;
    }

private slots:
    void groupDroppedOnATopLevelGroupMovesBeforeIt()
    {
        DragProbeView view;
        view.DragDropEnabled = true;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QVERIFY(Drag(view, t.closing, t.greeting));
        QCOMPARE(TopLevel(view), (QStringList{"Closing", "Greeting", "Body"}));
        QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("Closing"));
        // A subgroup may move to the top level as well.
        QVERIFY(Drag(view, t.details, t.body));
        QCOMPARE(TopLevel(view), (QStringList{"Closing", "Greeting", "Details", "Body"}));
    }

    void itemDroppedOnATopLevelGroupStays()
    {
        DragProbeView view;
        view.DragDropEnabled = true;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QVERIFY(Drag(view, t.thanks, t.closing));
        QCOMPARE(t.thanks->Parent(), t.body);
        QCOMPARE(t.thanks->Index(), 0);
        QCOMPARE(view.DragNode, t.thanks);
    }

    void itemDroppedOnAnItemMovesBeforeItAndOpensItsGroup()
    {
        DragProbeView view;
        view.DragDropEnabled = true;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        t.closing->SetExpanded(true);
        QVERIFY(Drag(view, t.invoice, t.regards));
        QCOMPARE(t.invoice->Parent(), t.closing);
        QCOMPARE(t.invoice->Index(), 0);
        QVERIFY(view.isExpanded(view.IndexOf(t.closing)));
        QVERIFY(t.regards->Checked()); // moves apply no radio rule
    }

    void groupDroppedIntoItsOwnSubtreeStays()
    {
        DragProbeView view;
        view.DragDropEnabled = true;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QVERIFY(Drag(view, t.body, t.invoice));
        QCOMPARE(TopLevel(view), (QStringList{"Greeting", "Body", "Closing"}));
        QCOMPARE(t.invoice->Parent(), t.details);
    }

    void customDropGoesToTheHandlerOnly()
    {
        DragProbeView view;
        view.DragDropEnabled = true;
        view.CustomDragDrop = true;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        TTreeNode* source = nullptr;
        TTreeNode* destination = nullptr;
        view.OnDragNodeEvent = [&](TCustomCPCConfigTreeView* sender, TTreeNode* s, TTreeNode* d) {
            QCOMPARE(sender, &view);
            source = s;
            destination = d;
        };
        QVERIFY(Drag(view, t.closing, t.greeting));
        QCOMPARE(source, t.closing);
        QCOMPARE(destination, t.greeting);
        QCOMPARE(TopLevel(view), (QStringList{"Greeting", "Body", "Closing"}));
        // Without a handler the default rule applies.
        view.OnDragNodeEvent = nullptr;
        QVERIFY(Drag(view, t.closing, t.greeting));
        QCOMPARE(TopLevel(view), (QStringList{"Closing", "Greeting", "Body"}));
    }

    void noDragWhenDisabledOrInsideTheDragRectangle()
    {
        DragProbeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QVERIFY(!Drag(view, t.closing, t.greeting));
        QCOMPARE(view.dragsStarted, 0);
        QCOMPARE(TopLevel(view), (QStringList{"Greeting", "Body", "Closing"}));

        // A press that moves less than the drag distance is a plain click.
        view.DragDropEnabled = true;
        const QPoint from = view.LabelRect(t.thanks).center();
        const int distance = QApplication::startDragDistance();
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, from);
        QTest::mouseMove(view.viewport(), from + QPoint(distance - 1, distance - 1));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, from + QPoint(distance - 1, distance - 1));
        QCOMPARE(view.dragsStarted, 0);
        QCOMPARE(view.Selected(), t.thanks);
        QCOMPARE(t.thanks->Parent(), t.body);
        QCOMPARE(t.thanks->Index(), 0);
    }
};

QTEST_MAIN(TreeViewDragTest)
#include "tree_view_drag_test.moc"

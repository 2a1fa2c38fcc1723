// Checking by mouse and keyboard, and where a keyboard-invoked context menu opens.

#include "sample_tree.h"

#include "gui/real_mouse.h"

#include <QContextMenuEvent>
#include <QSignalSpy>

class TreeViewInputTest : public QObject {
    Q_OBJECT
private:
    // Mouse input goes to the viewport, whose coordinates BoxRect, LabelRect and visualRect also
    // use.
    void click(TCPCConfigTreeView& view, QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(view.viewport(), button, {}, point);
    }

private slots:
    void clickOnBoxOrCaption_data()
    {
        QTest::addColumn<bool>("mustClickInBox");
        QTest::addColumn<bool>("onBox");
        QTest::addColumn<bool>("checks");
        // Each row gives the option, whether the click hits the box or the caption, and whether
        // thanks ends up checked; only a caption click with the option on leaves it unchecked.
        QTest::newRow("box, option off") << false << true << true;
        QTest::newRow("caption, option off") << false << false << true;
        QTest::newRow("box, option on") << true << true << true;
        QTest::newRow("caption, option on") << true << false << false;
    }

    void clickOnBoxOrCaption()
    {
        QFETCH(bool, mustClickInBox);
        QFETCH(bool, onBox);
        QFETCH(bool, checks);
        TCPCConfigTreeView view;
        if (mustClickInBox)
            view.Options.Include(TCPCCTOption::ctoMustClickInCheckBox);
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        const QPoint point = onBox ? view.BoxRect(t.thanks).center() : view.LabelRect(t.thanks).center();
        click(view, point);
        QCOMPARE(t.thanks->Checked(), checks);
        QCOMPARE(view.Selected(), t.thanks); // the click selects in every case
        // A second click at the same place leaves thanks unchecked in all four rows: it unchecks
        // what the first click checked, and changes nothing where the first click had no effect.
        click(view, point);
        QCOMPARE(t.thanks->Checked(), false);
    }

    void clickLeftOrRightOfTheCaptionChecksWithoutOption()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        const QRect box = view.BoxRect(t.invoice);
        // Five pixels left of the box is still in the indent of the invoice row, and without the
        // option a click there checks just as the caption does.
        click(view, QPoint(box.left() - 5, box.center().y())); // in the indent
        QVERIFY(t.invoice->Checked());
        click(view, QPoint(view.LabelRect(t.invoice).right() + 20, box.center().y()));
        QVERIFY(!t.invoice->Checked());
        // Below the last row there is no node: nothing changes and no event fires.
        int checking = 0;
        view.OnNodeChecking = [&](TCustomCPCConfigTreeView*, TCPCConfigItemNode*, bool&) { ++checking; };
        // Two pixels above the bottom of the viewport lies below the nine visible rows, so the
        // click hits no node and OnNodeChecking must not be called.
        click(view, QPoint(box.center().x(), view.viewport()->height() - 2));
        QCOMPARE(checking, 0);
    }

    void rightClickNeverChecks()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        click(view, view.BoxRect(t.thanks).center(), Qt::RightButton);
        // A right click on the unchecked radio must not move the check away from dearSir either.
        click(view, view.BoxRect(t.dearMadam).center(), Qt::RightButton);
        QVERIFY(!t.thanks->Checked());
        QVERIFY(t.dearSir->Checked());
    }

    void ignoreClicksStopsTheMouseButNotSpace()
    {
        TCPCConfigTreeView view;
        view.IgnoreClicks = true;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        // With IgnoreClicks the mouse still selects but does not check; Space then checks the
        // selected item.
        click(view, view.BoxRect(t.thanks).center());
        QVERIFY(!t.thanks->Checked());
        QCOMPARE(view.Selected(), t.thanks);
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(t.thanks->Checked());
    }

    void spaceChecksTheSelectedItemUnlessAltIsHeld_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("checks");
        // Ctrl and Shift, alone or together, do not stop Space from checking; any combination with
        // Alt does.
        QTest::newRow("Space") << Qt::KeyboardModifiers() << true;
        QTest::newRow("Ctrl+Space") << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
        QTest::newRow("Shift+Space") << Qt::KeyboardModifiers(Qt::ShiftModifier) << true;
        QTest::newRow("Ctrl+Shift+Space") << (Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("Alt+Space") << Qt::KeyboardModifiers(Qt::AltModifier) << false;
        QTest::newRow("Ctrl+Alt+Space") << (Qt::ControlModifier | Qt::AltModifier) << false;
    }

    void spaceChecksTheSelectedItemUnlessAltIsHeld()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, checks);
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        // Checking dearMadam makes the radio rule uncheck dearSir, so the two asserts below flip
        // together: both change when checks is true, neither when it is false.
        view.SetSelected(t.dearMadam);
        QTest::keyClick(&view, Qt::Key_Space, modifiers);
        QCOMPARE(t.dearMadam->Checked(), checks);
        QCOMPARE(t.dearSir->Checked(), !checks);
        QCOMPARE(view.Selected(), t.dearMadam);
        // A group takes no check and keeps its place.
        view.SetSelected(t.body);
        // Space on a group changes none of its children; thanks was unchecked after
        // BuildSampleTree and must stay so.
        QTest::keyClick(&view, Qt::Key_Space, modifiers);
        QCOMPARE(view.Selected(), t.body);
        QVERIFY(!t.thanks->Checked());
    }

    // Ctrl does not take a row out of the selection, as a multiple-selection list would.
    void ctrlClickOnTheSelectedRowKeepsIt()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        view.SetSelected(t.thanks);
        // Without ctoMustClickInCheckBox a Ctrl+click on the caption still checks, and the row
        // stays the selected one.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ControlModifier, view.LabelRect(t.thanks).center());
        QCOMPARE(view.Selected(), t.thanks);
        QVERIFY(t.thanks->Checked());
    }

    // The second click of a double click is a click of its own wherever it lands: on another row
    // (across the border between two rows) or on the image beside the expand button just clicked.
    void doubleClickChecksWhereEachClickLands_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("thanks");
        QTest::addColumn<bool>("enclosed");
        QTest::addColumn<bool>("bodyExpanded");
        QTest::addColumn<QString>("selected");
        // Same box twice: thanks is checked, then unchecked. Across the border: the last pixel row
        // of thanks checks it and the first pixel row of enclosed unchecks that. Button onto
        // image: the group closes and the image click does not open it again.
        QTest::newRow("same box twice") << "thanks box" << "thanks box" << false << true << true << "thanks";
        QTest::newRow("across the border of two rows") << "thanks bottom" << "enclosed top" << true << false << true << "enclosed";
        QTest::newRow("expand button onto the image") << "body button" << "body image" << false << true << false << "body";
    }

    void doubleClickChecksWhereEachClickLands()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        const QRect thanks = view.BoxRect(t.thanks);
        const QRect enclosed = view.BoxRect(t.enclosed);
        const QRect body = view.ImageRect(t.body);
        // QRect::bottom() is the last pixel row inside the thanks row, and top() of the enclosed
        // row is the next pixel row, so the two points are one pixel apart across the border; the
        // button point is 2 pixels left of the image and the image point 2 pixels inside it.
        const QMap<QString, QPoint> points{
            {"thanks box", thanks.center()},
            {"thanks bottom", {thanks.center().x(), view.visualRect(view.IndexOf(t.thanks)).bottom()}},
            {"enclosed top", {enclosed.center().x(), view.visualRect(view.IndexOf(t.enclosed)).top()}},
            {"body button", {body.left() - 2, body.center().y()}},
            {"body image", {body.left() + 2, body.center().y()}},
        };
        const QMap<QString, TTreeNode*> nodes{{"thanks", t.thanks}, {"enclosed", t.enclosed}, {"body", t.body}};
        // The expected columns assume the first click lands on from and the second on to.
        DoubleClickFromTo(view.viewport(), points[from], points[to]);
        // QTEST compares against the column of the current data row, so each row needs only its
        // expected values.
        QTEST(t.thanks->Checked(), "thanks");
        QTEST(t.enclosed->Checked(), "enclosed");
        QTEST(t.body->Expanded(), "bodyExpanded");
        QFETCH(QString, selected);
        QCOMPARE(view.Selected(), nodes[selected]);
    }

    void clickOnACheckedRadioAsksButChangesNothing()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QList<TCPCConfigItemNode*> checking;
        QList<TCPCConfigItemNode*> checked;
        view.OnNodeChecking = [&](TCustomCPCConfigTreeView*, TCPCConfigItemNode* node, bool&) { checking << node; };
        view.OnNodeChecked = [&](TCustomCPCConfigTreeView*, TCPCConfigItemNode* node) { checked << node; };
        // A click on the radio that is already checked still calls OnNodeChecking, but the node
        // stays checked and OnNodeChecked is not called.
        click(view, view.BoxRect(t.dearSir).center());
        QCOMPARE(checking, QList<TCPCConfigItemNode*>{t.dearSir});
        QVERIFY(checked.isEmpty());
        QVERIFY(t.dearSir->Checked());
        click(view, view.BoxRect(t.dearMadam).center());
        // Only dearMadam is reported: dearSir losing its check under the radio rule adds no
        // OnNodeChecked call.
        QCOMPARE(checked, QList<TCPCConfigItemNode*>{t.dearMadam});
        QVERIFY(!t.dearSir->Checked());
    }

    void vetoedCheckChangesNothing()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        // Setting allow to false in OnNodeChecking vetoes the change, so the click leaves thanks
        // unchecked.
        view.OnNodeChecking = [](TCustomCPCConfigTreeView*, TCPCConfigItemNode*, bool& allow) { allow = false; };
        click(view, view.BoxRect(t.thanks).center());
        QVERIFY(!t.thanks->Checked());
    }

    void keyboardContextMenuOpensAtTheSelectedCaption()
    {
        TCPCConfigTreeView view;
        // With Qt::CustomContextMenu the widget emits customContextMenuRequested with a position
        // instead of showing a menu, so the spy records where each menu would open.
        view.setContextMenuPolicy(Qt::CustomContextMenu);
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QSignalSpy requests(&view, &QWidget::customContextMenuRequested);
        view.SetSelected(t.enclosed);
        const QRect label = view.LabelRect(t.enclosed);
        // Centre with an exclusive right edge: left 40 and width 76 give (80 + 76) / 2 = 78, where
        // QRect::center() would give (40 + 115) / 2 = 77.
        const QPoint centre((2 * label.left() + label.width()) / 2, (2 * label.top() + label.height()) / 2);

        // A keyboard request carries (5, 5), yet the signal must report the selected caption's
        // centre rather than that point.
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&view, &menuKey);
        // Shift+F10 must produce a second request of its own, so the spy counts two in all.
        QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(requests.count(), 2);
        QCOMPARE(requests.at(0).at(0).toPoint(), centre);
        QCOMPARE(requests.at(1).at(0).toPoint(), centre);

        // A mouse request opens where the mouse is.
        QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(7, 9), view.viewport()->mapToGlobal(QPoint(7, 9)));
        // A mouse request sent to the viewport keeps its own position (7, 9) unchanged.
        QApplication::sendEvent(view.viewport(), &mouse);
        QCOMPARE(requests.last().at(0).toPoint(), QPoint(7, 9));
    }

    void keyboardContextMenuWithoutSelectionKeepsItsPlace()
    {
        TCPCConfigTreeView view;
        view.setContextMenuPolicy(Qt::CustomContextMenu);
        BuildSampleTree(view);
        QVERIFY(ShowView(view));
        // With no selected node there is no caption to move to, so the request keeps its event
        // position (5, 6).
        view.SetSelected(nullptr);
        QSignalSpy requests(&view, &QWidget::customContextMenuRequested);
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 6), view.mapToGlobal(QPoint(5, 6)));
        QApplication::sendEvent(&view, &menuKey);
        QCOMPARE(requests.count(), 1);
        QCOMPARE(requests.at(0).at(0).toPoint(), QPoint(5, 6));
    }
};

QTEST_MAIN(TreeViewInputTest)
#include "tree_view_input_test.moc"

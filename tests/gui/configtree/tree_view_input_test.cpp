// Checking by mouse and keyboard, and where a keyboard-invoked context menu opens.

#include "sample_tree.h"

#include <QContextMenuEvent>
#include <QSignalSpy>

class TreeViewInputTest : public QObject {
    Q_OBJECT
private:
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
        click(view, point);
        QCOMPARE(t.thanks->Checked(), false);
    }

    void clickLeftOrRightOfTheCaptionChecksWithoutOption()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        const QRect box = view.BoxRect(t.invoice);
        click(view, QPoint(box.left() - 5, box.center().y())); // in the indent
        QVERIFY(t.invoice->Checked());
        click(view, QPoint(view.LabelRect(t.invoice).right() + 20, box.center().y()));
        QVERIFY(!t.invoice->Checked());
        // Below the last row there is no node: nothing changes and no event fires.
        int checking = 0;
        view.OnNodeChecking = [&](TCustomCPCConfigTreeView*, TCPCConfigItemNode*, bool&) { ++checking; };
        click(view, QPoint(box.center().x(), view.viewport()->height() - 2));
        QCOMPARE(checking, 0);
    }

    void rightClickNeverChecks()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        click(view, view.BoxRect(t.thanks).center(), Qt::RightButton);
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
        click(view, view.BoxRect(t.thanks).center());
        QVERIFY(!t.thanks->Checked());
        QCOMPARE(view.Selected(), t.thanks);
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(t.thanks->Checked());
    }

    void spaceChecksTheSelectedItemButNotWithAlt()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        view.SetSelected(t.dearMadam);
        QTest::keyClick(&view, Qt::Key_Space, Qt::AltModifier);
        QVERIFY(!t.dearMadam->Checked());
        QTest::keyClick(&view, Qt::Key_Space);
        QVERIFY(t.dearMadam->Checked());
        QVERIFY(!t.dearSir->Checked());
        // A group takes no check and keeps its place.
        view.SetSelected(t.body);
        QTest::keyClick(&view, Qt::Key_Space);
        QCOMPARE(view.Selected(), t.body);
        QVERIFY(!t.thanks->Checked());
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
        click(view, view.BoxRect(t.dearSir).center());
        QCOMPARE(checking, QList<TCPCConfigItemNode*>{t.dearSir});
        QVERIFY(checked.isEmpty());
        QVERIFY(t.dearSir->Checked());
        click(view, view.BoxRect(t.dearMadam).center());
        QCOMPARE(checked, QList<TCPCConfigItemNode*>{t.dearMadam});
        QVERIFY(!t.dearSir->Checked());
    }

    void vetoedCheckChangesNothing()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        view.OnNodeChecking = [](TCustomCPCConfigTreeView*, TCPCConfigItemNode*, bool& allow) { allow = false; };
        click(view, view.BoxRect(t.thanks).center());
        QVERIFY(!t.thanks->Checked());
    }

    void keyboardContextMenuOpensAtTheSelectedCaption()
    {
        TCPCConfigTreeView view;
        view.setContextMenuPolicy(Qt::CustomContextMenu);
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QSignalSpy requests(&view, &QWidget::customContextMenuRequested);
        view.SetSelected(t.enclosed);
        const QRect label = view.LabelRect(t.enclosed);
        const QPoint centre((2 * label.left() + label.width()) / 2, (2 * label.top() + label.height()) / 2);

        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&view, &menuKey);
        QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
        QCOMPARE(requests.count(), 2);
        QCOMPARE(requests.at(0).at(0).toPoint(), centre);
        QCOMPARE(requests.at(1).at(0).toPoint(), centre);

        // A mouse request opens where the mouse is.
        QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(7, 9), view.viewport()->mapToGlobal(QPoint(7, 9)));
        QApplication::sendEvent(view.viewport(), &mouse);
        QCOMPARE(requests.last().at(0).toPoint(), QPoint(7, 9));
    }

    void keyboardContextMenuWithoutSelectionKeepsItsPlace()
    {
        TCPCConfigTreeView view;
        view.setContextMenuPolicy(Qt::CustomContextMenu);
        BuildSampleTree(view);
        QVERIFY(ShowView(view));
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

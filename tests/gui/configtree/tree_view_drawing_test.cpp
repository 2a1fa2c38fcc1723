// Where and how the boxes, group images and lines are drawn. With QUILLMIX_SCREENSHOT_DIR set,
// renderSampleTree also saves the sample tree themed and unthemed as PNG files there.

#include "sample_tree.h"

#include <QDir>
#include <QPainter>

class TreeViewDrawingTest : public QObject {
    Q_OBJECT
private:
    // Converts the grab to RGB32, the format Expected builds, so that image comparisons between a
    // screenshot piece and a built-in picture can match pixel for pixel.
    static QImage Render(TCPCConfigTreeView& view)
    {
        return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The picture of one built-in box image on the view's background.
    static QImage Expected(const TCPCConfigTreeView& view, int image)
    {
        // The view's Base colour stands in for the background the box is drawn on, so a 16×16
        // piece cut from a screenshot can equal this picture exactly.
        QImage expected(16, 16, QImage::Format_RGB32);
        expected.fill(view.palette().color(QPalette::Base));
        QPainter painter(&expected);
        BoxImages().Draw(painter, 0, 0, image);
        return expected;
    }

private slots:
    // With ShowRoot and ShowLines on, the left edge is (level + 1) × Indent: invoice at level 2
    // gives 3 × 19 = 57 and thanks at level 1 gives 2 × 19 = 38. With lines off the extra column
    // goes, and invoice drops to 2 × 19 = 38.
    void boxStartsAtLevelPlusRootColumnTimesIndent()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        view.SetIndent(19);
        view.SetShowRoot(true);
        view.SetShowLines(true);
        QVERIFY(ShowView(view));
        QCOMPARE(view.BoxRect(t.invoice).left(), 57);
        QCOMPARE(view.BoxRect(t.thanks).left(), 38);
        view.SetShowLines(false);
        QCOMPARE(view.BoxRect(t.invoice).left(), 38);
        // A click on the box at its new place checks; at the old one it is in the indent.
        view.Options.Include(TCPCCTOption::ctoMustClickInCheckBox);
        const int y = view.BoxRect(t.invoice).center().y();
        // The box now spans x 38 to 53, so x 69 lies past it, and with ctoMustClickInCheckBox that
        // click changes nothing, while x 40 lands inside the box and checks.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(57 + 12, y));
        QVERIFY(!t.invoice->Checked());
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(38 + 2, y));
        QVERIFY(t.invoice->Checked());
    }

    void unthemedBoxesAreTheBuiltInImagesCentredInTheirRows()
    {
        // Five built-in images: the four box states used below and the folder picture that groups
        // fall back to at the end of groupsShowTheirImageFromTheImageList.
        QCOMPARE(BoxImages().Count(), 5);
        TCPCConfigTreeView view;
        view.SetUseThemes(false);
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        const QImage shot = Render(view);
        // enclosed is checked by BuildSampleTree and dearSir by the first-radio rule, so each of
        // the four box states shows at least once.
        const struct {
            TTreeNode* node;
            int image;
        } cases[] = {{t.enclosed, biChecked},
                     {t.thanks, biUnchecked},
                     {t.dearSir, biRadioChecked},
                     {t.dearMadam, biRadioUnchecked},
                     {t.invoice, biUnchecked}};
        for (const auto& c : cases) {
            const QRect box = view.BoxRect(c.node);
            // Worked centring: a 20-pixel row gives (20 − 16) / 2 = 2 pixels above and 2 below; a
            // 21-pixel row gives 2 above and 3 below.
            const QRect row = view.visualRect(view.IndexOf(c.node));
            QCOMPARE(box.size(), QSize(16, 16));
            // Centred, with the odd pixel below: (top + bottom - 16) / 2 with an exclusive bottom.
            QCOMPARE(box.top() - row.top(), (row.height() - 16) / 2);
            QCOMPARE(shot.copy(box), Expected(view, c.image));
        }
    }

    void themedBoxesFollowTheStyleAndToggleAtOnce()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QVERIFY(view.UseThemes());
        const QRect box = view.BoxRect(t.enclosed);
        // The themed picture is kept, and its place is reused at 301, to prove that switching
        // themes off and on again restores the same pixels at the same spot.
        const QImage themed = Render(view).copy(box);
        QVERIFY(themed != Expected(view, biChecked));
        view.SetUseThemes(false);
        QCOMPARE(Render(view).copy(view.BoxRect(t.enclosed)), Expected(view, biChecked));
        view.SetUseThemes(true);
        QCOMPARE(Render(view).copy(box), themed);
        // A check shows at once.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
        QVERIFY(!t.enclosed->Checked());
        QVERIFY(Render(view).copy(box) != themed);
    }

    void groupsShowTheirImageFromTheImageList()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        // A new view has no image list; groups then draw the built-in folder image, checked at the
        // end.
        QCOMPARE(view.GetImages(), nullptr);
        QPixmap red(16, 16), blue(16, 16);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        TImageList images(16, 16);
        // Index 0 is red and index 1 is blue; greeting keeps the default image index and is
        // expected red, so that default must be 0.
        images.Add(red);
        images.Add(blue);
        view.SetImages(&images);
        QCOMPARE(view.GetImages(), &images);
        t.body->SetImageIndex(1);
        QVERIFY(ShowView(view));
        const QImage shot = Render(view);
        QCOMPARE(shot.pixelColor(view.ImageRect(t.greeting).center()), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(view.ImageRect(t.body).center()), QColor(Qt::blue));
        view.SetImages(nullptr);
        QCOMPARE(view.GetImages(), nullptr);
        view.SetUseThemes(false);
        // Without an image list and with themes off, the group's box place shows the built-in
        // folder picture.
        QCOMPARE(Render(view).copy(view.BoxRect(t.greeting)), Expected(view, biFolder));
    }

    void expandedStateFollowsBothWays()
    {
        TCPCConfigTreeView view;
        SampleTree t = BuildSampleTree(view);
        QVERIFY(ShowView(view));
        QVERIFY(view.isExpanded(view.IndexOf(t.body)));
        QVERIFY(!view.isExpanded(view.IndexOf(t.closing)));
        // regards sits under the collapsed closing group, so the view gives it no valid rectangle
        // until the node is expanded.
        QVERIFY(!view.visualRect(view.IndexOf(t.regards)).isValid());
        t.closing->SetExpanded(true);
        QVERIFY(view.isExpanded(view.IndexOf(t.closing)));
        QVERIFY(view.visualRect(view.IndexOf(t.regards)).isValid());
        view.collapse(view.IndexOf(t.body));
        QVERIFY(!t.body->Expanded());
        // A click on the expand button opens the group in the model too.
        const QRect image = view.ImageRect(t.body);
        // Half an indent left of the group image is the middle of the indent column before it,
        // where the expand button is drawn; the click must reach the node's Expanded flag, not
        // only the view.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                          QPoint(image.left() - view.Indent / 2, image.center().y()));
        QVERIFY(t.body->Expanded());
    }

    void renderSampleTree()
    {
        const QString folder = qEnvironmentVariable("QUILLMIX_SCREENSHOT_DIR");
        TCPCConfigTreeView view;
        BuildSampleTree(view);
        QVERIFY(ShowView(view));
        // The second top-level node is Body and its first child is thanks, so the screenshots show
        // a selected row.
        view.SetSelected(view.Items().GetFirstNode()->GetNextSibling()->GetFirstChild());
        // grab() on the view itself takes in the frame as well, unlike Render, which takes only
        // the viewport.
        const QImage themed = view.grab().toImage();
        view.SetUseThemes(false);
        const QImage unthemed = view.grab().toImage();
        QVERIFY(themed != unthemed);
        // Files are written only when the variable is set; mkpath also succeeds when the folder
        // already exists.
        if (!folder.isEmpty()) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(themed.save(folder + QStringLiteral("/tree-themed.png")));
            QVERIFY(unthemed.save(folder + QStringLiteral("/tree-unthemed.png")));
        }
    }
};

QTEST_MAIN(TreeViewDrawingTest)
#include "tree_view_drawing_test.moc"

// The colour-picker combo as the user drives it: opening the palette, picking swatches, the
// custom colour from the colour dialog, closing without a pick, and the combo's drawing.

#include "options/color_palette.h"
#include "options/widgets/col_btn.h"
#include "options/widgets/color_pick_combo.h"
#include "options/widgets/color_picker_form.h"
#include "options/widgets/qt_color.h"
#include "gui/modal_dialog.h"

#include <QColorDialog>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

// The tests create their own combos but share the one palette window that
// TColorPickerForm::Shared() returns, so a palette left visible by one test would change what the
// next one sees.
class ColorPickComboTest : public QObject {
    Q_OBJECT

private:
    // A window holding one combo, shown at `at` on the screen.
    struct Host {
        // The default spot keeps the window away from the screen's edges; paletteStaysOnScreen
        // passes a point near the bottom-right corner instead.
        explicit Host(QPoint at = QPoint(100, 100))
        {
            window.setGeometry(QRect(at, QSize(120, 60)));
            combo = new TColorPickCombo(QStringLiteral("ColorPickCombo"), &window);
            combo->move(10, 10);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // Hides the shared palette so that the next test starts with it closed, whatever the last
        // one did.
        ~Host() { Palette().hide(); }

        QWidget window;
        TColorPickCombo* combo = nullptr;
    };

    static TColorPickerForm& Palette() { return TColorPickerForm::Shared(); }
    // The index is not range-checked, so callers pass swatches the palette has: the tests use 1
    // (black), 2, 50 (white), 74 (Info Back) and 0, which carries the custom-colour tooltip.
    static TColBtn& Swatch(int swatch) { return *Palette().Buttons[static_cast<std::size_t>(swatch)]; }

    // Opens the palette as the user does, with a click on the combo (which also activates the
    // combo's window, as the window manager does on a click).
    static void Open(TColorPickCombo& combo)
    {
        combo.window()->activateWindow();
        // Activation arrives from the window system later, so it is polled for before the click is
        // sent.
        QTRY_VERIFY(combo.window()->isActiveWindow());
        QTest::mouseClick(&combo, Qt::LeftButton);
        // Checked at once, without waiting: the click shows the palette before it returns.
        QVERIFY(Palette().isVisible());
    }

private slots:
    void widthFollowsHeight()
    {
        TColorPickCombo combo(QStringLiteral("c"));
        QCOMPARE(combo.size(), QSize(39, 22));
        combo.SetBounds(5, 6, 200, 30);
        // The asked-for width of 200 is ignored: the width follows the height, 22 giving 39 and 30
        // giving 51, and sizeHint reports the same size.
        QCOMPARE(combo.geometry(), QRect(5, 6, 51, 30));
        QCOMPARE(combo.sizeHint(), QSize(51, 30));
        // Any other resizing is corrected as well, once the combo is shown.
        combo.show();
        combo.resize(300, 22);
        QCOMPARE(combo.size(), QSize(39, 22));
    }

    void startsWithItsDesignValues()
    {
        TColorPickCombo combo(QStringLiteral("c"));
        QCOMPARE(combo.DropDnColor(), clBtnFace);
        QCOMPARE(combo.OtherBtnCaption(), QStringLiteral("&Other colors..."));
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.itemText(0), QStringLiteral("1"));
        QCOMPARE(combo.currentIndex(), 0);
        // The palette window exists once, hidden, whatever number of combos there are.
        TColorPickCombo other(QStringLiteral("d"));
        // A second combo does not make a second palette: Shared hands back the same object.
        QCOMPARE(&TColorPickerForm::Shared(), &Palette());
        QVERIFY(!Palette().isVisible());
        QCOMPARE(Palette().size(), QSize(kPaletteWidth, kPaletteHeight));
        QCOMPARE(Swatch(74).toolTip(), QStringLiteral("Info Back"));
        QCOMPARE(Swatch(0).toolTip(), QStringLiteral("Custom Color, from standard Windows Color Dialogue"));
        QCOMPARE(Swatch(9).geometry(), QRect(5, 25, 20, 20));
        QCOMPARE(Palette().OtherBtn->geometry(), QRect(28, 150, 222, 20));
    }

    void clickingASwatchPicksItsColour()
    {
        Host host;
        TColorPickCombo& combo = *host.combo;
        // The drop-down colour becomes the palette's Window background; 0x00FF00 reads as green in
        // either byte order, so the check at 334 does not depend on the order.
        combo.SetDropDnColor(0x00FF00);
        combo.SetOtherBtnCaption(QStringLiteral("More..."));
        QSignalSpy changed(&combo, &TColorPickCombo::OnChanged);
        Open(combo);
        // The palette opens with its top-left corner at the combo's bottom-left, in global
        // coordinates.
        QCOMPARE(Palette().pos(), combo.mapToGlobal(QPoint(0, combo.height())));
        QCOMPARE(Palette().palette().color(QPalette::Window), QColor(0, 255, 0));
        QCOMPARE(Palette().OtherBtn->text(), QStringLiteral("More..."));
        QVERIFY(Swatch(1).isChecked()); // black, the colour the combo starts with

        QTest::mouseClick(&Swatch(50), Qt::LeftButton); // white
        QCOMPARE(combo.ActiveColor(), 0xFFFFFF);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!Palette().isVisible());

        Open(combo);
        QVERIFY(Swatch(50).isChecked());
        // The combo hands back clInfoBk itself, not the colour it is drawn with.
        QTest::mouseClick(&Swatch(74), Qt::LeftButton); // a system colour keeps its index
        QCOMPARE(combo.ActiveColor(), clInfoBk);
        QCOMPARE(changed.count(), 2);
    }

    void pickingTheActiveColourAgainChangesNothing()
    {
        Host host;
        TColorPickCombo& combo = *host.combo;
        combo.SetActiveColor(0x0000FF);
        QSignalSpy changed(&combo, &TColorPickCombo::OnChanged);
        Open(combo);
        // PressedSwatch gives the swatch for a colour; picking the colour already active closes
        // the palette without OnChanged, and setting it again is just as silent.
        QTest::mouseClick(&Swatch(PressedSwatch(0x0000FF)), Qt::LeftButton);
        QVERIFY(!Palette().isVisible());
        QCOMPARE(changed.count(), 0);
        combo.SetActiveColor(0x0000FF);
        QCOMPARE(changed.count(), 0);
    }

    void aColourOffThePaletteShowsOnTheCustomSwatch()
    {
        Host host;
        TColorPickCombo& combo = *host.combo;
        combo.SetActiveColor(0x123456);
        Open(combo);
        QVERIFY(Swatch(kCustomSwatch).isChecked());
        QCOMPARE(Swatch(kCustomSwatch).SqareColor(), 0x123456);
        // A palette colour afterwards leaves the custom swatch up but holding its colour.
        QTest::keyClick(&Palette(), Qt::Key_Escape);
        combo.SetActiveColor(0x808080);
        Open(combo);
        QVERIFY(!Swatch(kCustomSwatch).isChecked());
        QVERIFY(Swatch(2).isChecked());
        QCOMPARE(Swatch(kCustomSwatch).SqareColor(), 0x123456);
    }

    void escapeAndClicksElsewhereCloseWithoutAPick()
    {
        Host host;
        TColorPickCombo& combo = *host.combo;
        QSignalSpy changed(&combo, &TColorPickCombo::OnChanged);
        Open(combo);
        // The key is only sent once the palette has taken the activation, because keyClick goes to
        // it as the active window.
        QTRY_VERIFY(Palette().isActiveWindow());
        QTest::keyClick(&Palette(), Qt::Key_Escape);
        QVERIFY(!Palette().isVisible());

        Open(combo);
        QTRY_VERIFY(Palette().isActiveWindow());
        // When the palette loses the activation it closes; this happens asynchronously, so it is
        // polled for.
        host.window.activateWindow(); // the user clicks into another window
        QTRY_VERIFY(!Palette().isVisible());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(combo.ActiveColor(), clBlack);
    }

    void otherColoursTakesTheColourDialogsChoice()
    {
        Host host;
        TColorPickCombo& combo = *host.combo;
        QSignalSpy changed(&combo, &TColorPickCombo::OnChanged);
        Open(combo);
        QTRY_VERIFY(Palette().isActiveWindow());
        bool paletteStayedOpen = false;
        // The answer must be set up before the click, because the colour dialog runs its own event
        // loop inside the click and the lambda runs within it.
        ModalDialog<QColorDialog> choose([&](QColorDialog& dialog) {
            // The palette lost the focus to the dialog but stays on screen.
            const bool dialogActive = QTest::qWaitFor([&] { return dialog.isActiveWindow(); });
            // The result is kept in a flag because a QVERIFY inside the lambda would only return
            // from the lambda.
            paletteStayedOpen = dialogActive && Palette().isVisible() && !Palette().isActiveWindow();
            dialog.setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog.accept();
        });
        QTest::mouseClick(Palette().OtherBtn, Qt::LeftButton);
        QVERIFY(choose.Answered());
        QVERIFY(paletteStayedOpen);
        // The dialog was given red 0x12, green 0x34, blue 0x56, and the combo holds 0x563412: red
        // sits in the lowest byte.
        QCOMPARE(combo.ActiveColor(), 0x563412);
        QCOMPARE(Swatch(kCustomSwatch).SqareColor(), 0x563412);
        QCOMPARE(changed.count(), 1);
        QVERIFY(!Palette().isVisible());

        // Cancelling the dialog picks nothing and leaves the palette open.
        Open(combo);
        ModalDialog<QColorDialog> cancel([](QColorDialog& dialog) {
            dialog.setCurrentColor(Qt::red);
            dialog.reject();
        });
        QTest::mouseClick(Palette().OtherBtn, Qt::LeftButton);
        QVERIFY(cancel.Answered());
        QVERIFY(Palette().isVisible());
        QCOMPARE(combo.ActiveColor(), 0x563412);
        QCOMPARE(changed.count(), 1);
    }

    void paletteStaysOnScreen()
    {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // The window sits 60 px from the right edge and 40 px from the bottom, so the palette fits
        // neither below nor to the right.
        Host host(QPoint(screen.right() - 60, screen.bottom() - 40));
        TColorPickCombo& combo = *host.combo;
        Open(combo);
        const QPoint below = combo.mapToGlobal(QPoint(0, combo.height()));
        QCOMPARE(Palette().x(), screen.x() + screen.width() - kPaletteWidth);
        // below.y minus the combo's height is the combo's top, so the palette ends exactly where
        // the combo begins.
        QCOMPARE(Palette().y(), below.y() - kPaletteHeight - combo.height());
    }

    void drawsTheActiveColourAsASwatch()
    {
        Host host;
        TColorPickCombo& combo = *host.combo;
        combo.SetColor(0xFFFFFF);
        combo.SetActiveColor(clInfoBk);
        QImage image = combo.grab().toImage();
        const int h = combo.height();
        // The centre pixel lies inside the colour square, h/5 lies on its frame, and the row above
        // that is the item background set by SetColor.
        QCOMPARE(image.pixelColor(h / 2, h / 2), QColor(255, 255, 225)); // inside the square
        QCOMPARE(image.pixelColor(h / 2, h / 5), QColor(128, 128, 128));  // its grey frame
        QCOMPARE(image.pixelColor(h / 2, h / 5 - 1), QColor(255, 255, 255)); // the item background

        combo.SetActiveColor(0x0000FF);
        image = combo.grab().toImage();
        // 0x0000FF is drawn as red, with the same byte order as at 417.
        QCOMPARE(image.pixelColor(h / 2, h / 2), QColor(255, 0, 0));
    }
};

QTEST_MAIN(ColorPickComboTest)
#include "color_pick_combo_test.moc"

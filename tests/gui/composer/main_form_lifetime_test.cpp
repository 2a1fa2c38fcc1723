// When the program ends: with its main window, also while that window waits hidden in the
// notification area, and never because some other window closed. Each test runs the program's
// own event loop, and each starts as a fresh program, also after another test's forced close.

#include "gui/composer/main_form_fixture.h"
#include "support/widgets/forced_close.h"
#include "update/widgets/update_result_dialog.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QTimer>
#include <QtTest>

class MainFormLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    // Nothing that belongs to the whole process (the SIGTERM handler) is made by a window.
    void twoMainWindowsCanLiveAtOnce()
    {
        MainFormFixture first;
        MainFormFixture second;
        Start(*first.form);
        Start(*second.form);
        QVERIFY(QTest::qWaitForWindowExposed(second.form.get()));
        QVERIFY(first.form->Session().Ready() && second.form->Session().Ready());
    }

    // The tray menu's update check shows a window without parent while the main window is
    // hidden; closing it must leave the program running.
    void closingAnotherWindowWhileTheMainWindowIsHiddenKeepsTheProgram()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        form.hide();
        QDialog lone;
        QTimer::singleShot(0, &lone, [&lone] {
            lone.show();
            QTimer::singleShot(50, &lone, &QDialog::accept);
        });
        QTimer::singleShot(1000, [] { QCoreApplication::exit(7); }); // still running, as it should
        QCOMPARE(ExecApplicationLoop(), 7);
        QVERIFY(!fixture.Exists("Quillmix.ini"));
    }

    // At the end the options dialog goes first (main() creates it after the main window). The main
    // window's own teardown then takes the focus from the item editor, which rebuilds the letter:
    // that must no longer reach into the options dialog.
    void theMainWindowForgetsTheOptionsDialogOnceItIsGone()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        Part<QPlainTextEdit>(form, "ItemRichEdit")->setFocus();
        fixture.options.reset();
        QCOMPARE(form.OptionsForm(), nullptr);
        // Still composes the letter, with the options it last had.
        MenuItem(form, "ItemRichEditPopupMenu", "&Refresh Text Now")->trigger();
        QVERIFY(form.Session().Ready());
    }

    // Exit from the tray menu, then at once Check for updates from the same menu: the close was
    // decided (the settings are saved) before the update result opened, so the program ends,
    // even though that dialog refuses to be closed by anything but its own buttons.
    void aCloseDecidedBeforeAnotherWindowOpenedStillEndsTheProgram()
    {
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        form.hide();
        QTimer::singleShot(0, &form, [&form] {
            MenuItem(form, "SysTrayPopupMenu", "&Exit")->trigger();
            UpdateResultTexts texts;
            texts.caption = "Update Check for: Quillmix";
            ShowUpdateResultDialog(texts);
        });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // still running: the fault
        QCOMPARE(ExecApplicationLoop(), 0);
        QVERIFY(fixture.Exists("Quillmix.ini"));
    }

    // Qt ends the program only when its last visible window closes, which the hidden window in
    // the notification area never is: closing it from the tray menu or by force ends it all the same.
    void closingTheHiddenMainWindowEndsTheProgram_data()
    {
        QTest::addColumn<bool>("forced");
        QTest::newRow("forced close") << true;
        QTest::newRow("tray menu Exit") << false;
    }
    void closingTheHiddenMainWindowEndsTheProgram()
    {
        QFETCH(bool, forced);
        MainFormFixture fixture;
        TMainForm& form = *fixture.form;
        Start(form);
        form.hide();
        QTimer::singleShot(0, &form, [&form, forced] {
            if (forced)
                form.CloseForced();
            else
                MenuItem(form, "SysTrayPopupMenu", "&Exit")->trigger();
        });
        QTimer::singleShot(5000, [] { QCoreApplication::exit(1); }); // still running: the fault
        QCOMPARE(ExecApplicationLoop(), 0);
        QCOMPARE(fixture.Exists("Quillmix.ini"), !forced);
    }
};

QTEST_MAIN(MainFormLifetimeTest)
#include "main_form_lifetime_test.moc"

// The update check from the main window: the menu command and the start-up check, with no
// external updater installed and the version file served from 127.0.0.1.

#include "gui/composer/main_form_fixture.h"
#include "quillmix_install_dirs.h"
#include "unit/temp_folder.h"
#include "unit/update/local_http_server.h"
#include "update/widgets/update_result_dialog.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class MainFormUpdateTest : public QObject {
    Q_OBJECT

private:
    // Shown holds what CloseWhatShowsUp met: a kind of "box" or "dialog", plus the title and text.
    // An empty kind means nothing was shown.
    struct Shown {
        QString kind;
        QString title;
        QString text;
    };

    // Closes the first message box or result dialog that shows up and notes what it was. The timer
    // belongs to the test, so it never fires into a later one.
    void CloseWhatShowsUp()
    {
        // A modal box or dialog runs its own event loop, so this timer keeps firing while
        // trigger() waits. callOnTimeout adds another connection on each call, which is why
        // cleanup disconnects.
        closer_.callOnTimeout(this, [this] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                // Hidden top-level widgets are skipped.
                if (!top->isVisible())
                    continue;
                if (auto* box = qobject_cast<QMessageBox*>(top)) {
                    // The timer stops before the widget closes, so only the first box or dialog is
                    // recorded and closed.
                    closer_.stop();
                    shown_ = {"box", box->windowTitle(), box->text()};
                    box->accept();
                    return;
                }
                if (auto* dialog = qobject_cast<TUpdateResultDialog*>(top)) {
                    closer_.stop();
                    // The result dialog's message is read from its MessageEdit.
                    shown_ = {"dialog", dialog->windowTitle(), dialog->MessageEdit->toPlainText()};
                    dialog->DoneButton->click();
                    return;
                }
            }
        });
        closer_.start(20);
    }

    void PublishVersionFile(MainFormFixture& fixture, const LocalHttpServer& server)
    {
        // The local information file names version 1.2, a web page, and the server's /v.txt as the
        // remote version file, one CR LF line each.
        fixture.Write("Quillmix.pqupdate", QByteArray::fromStdString("<WebPage>http://127.0.0.1/</WebPage>\r\n"
                                                                     "<Version>1.2</Version>\r\n<VersionFileRemote>" +
                                                                     server.Url("/v.txt") + "</VersionFileRemote>\r\n"));
    }

    TempFolder registry_;
    QTimer closer_;
    Shown shown_;

private slots:
    void initTestCase()
    {
        // No updater is registered on this machine's stand-in registry.
        qputenv("QUILLMIX_MACHINE_REGISTRY_ROOT", QByteArray::fromStdString(registry_.str()));
        // With XDG_CACHE_HOME unset, the cache falls below the home folder, which
        // menuCommandReportsUpToDate checks.
        qunsetenv("XDG_CACHE_HOME");
    }

    // Cleared before each test, so a test in which nothing appears sees an empty kind.
    void init() { shown_ = {}; }

    void cleanup()
    {
        closer_.stop();
        // Without this the lambdas of earlier tests would stay connected to the shared timer and
        // act again.
        closer_.disconnect();
    }

    void menuCommandWithoutInformationFileShowsTheResultDialog()
    {
        MainFormFixture fixture;
        CloseWhatShowsUp();
        MenuItem(*fixture.form, "HelpMenu", "&Check for Updates")->trigger();
        QCOMPARE(shown_.kind, QStringLiteral("dialog"));
        QCOMPARE(shown_.title, QStringLiteral("Update Check for: Quillmix"));
        QCOMPARE(shown_.text, QStringLiteral("Could not determine web page to check."));
    }

    void menuCommandReportsUpToDate()
    {
        // The server reports 1.2, the same version as the local file, so the program is up to
        // date.
        LocalHttpServer server({{"/v.txt", {200, "<Program_Version>1.2</Program_Version>\n"}}});
        MainFormFixture fixture;
        PublishVersionFile(fixture, server);
        CloseWhatShowsUp();
        MenuItem(*fixture.form, "HelpMenu", "&Check for Updates")->trigger();
        QCOMPARE(shown_.kind, QStringLiteral("box"));
        QCOMPARE(shown_.title, QStringLiteral("Update Check for: Quillmix"));
        QCOMPARE(shown_.text, QStringLiteral("Quillmix is up to date (v1.2).\n\n Update check complete."));
        // The copy went to the cache below the user's home.
        QVERIFY(QDir(fixture.HomePath() + "/.cache/Quillmix").count() > 2);
    }

    void anInstalledProgramFindsItsInformationFileInTheShareFolder()
    {
        LocalHttpServer server({{"/v.txt", {200, "<Program_Version>1.2</Program_Version>\n"}}});
        QTemporaryDir prefix;
        // HOME moves inside the temporary prefix, and XDG_CONFIG_HOME is unset so configuration
        // follows that HOME.
        qputenv("HOME", (prefix.path() + "/home").toLocal8Bit());
        qunsetenv("XDG_CONFIG_HOME");
        const QString bin = prefix.path() + "/bin/";
        // cleanPath folds the relative path from the bin folder to the data folder into a plain
        // path.
        const QString share = QDir::cleanPath(bin + QUILLMIX_DATA_FROM_BINDIR) + "/";
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(share));
        QFile file(share + "Quillmix.pqupdate");
        QVERIFY(file.open(QIODevice::WriteOnly));
        // This file has no WebPage tag, only the local version and the remote file.
        file.write(QByteArray::fromStdString("<Version>1.2</Version>\r\n<VersionFileRemote>" + server.Url("/v.txt") +
                                             "</VersionFileRemote>\r\n"));
        file.close();

        DownloadThreads downloads;
        // The form is built directly with the bin folder as program folder, so the data folder has
        // to be found from there.
        TMainForm form(SetUpSessionFolders(bin.toStdString()));
        form.SetDownloadThreads(downloads);
        QCOMPARE(QString::fromStdString(form.Session().Folders().DataFolder), share);
        CloseWhatShowsUp();
        MenuItem(form, "HelpMenu", "&Check for Updates")->trigger();
        QCOMPARE(shown_.text, QStringLiteral("Quillmix is up to date (v1.2).\n\n Update check complete."));
    }

    void startUpCheckStaysQuietWhenUpToDate()
    {
        LocalHttpServer server({{"/v.txt", {200, "<Program_Version>1.2</Program_Version>\n"}}});
        MainFormFixture fixture;
        PublishVersionFile(fixture, server);
        ChangeOptions(*fixture.form, [](TOptions& options) { options.CheckUpdatesAtStartup = true; });
        CloseWhatShowsUp();
        Start(*fixture.form);
        QTRY_VERIFY(fixture.form->Session().Ready());
        QCOMPARE(shown_.kind, QString());
        // The start-up check asks the server exactly once and, being up to date, shows nothing.
        QCOMPARE(server.Requests("/v.txt"), 1);
    }

    void startUpSequenceWaitsForTheCheckWithTheWindowOnScreen()
    {
        // The version file comes late. While the check waits, the window is on screen, the rest of
        // the sequence has not run, and a second check is refused.
        LocalHttpServer server({{"/v.txt", {200, "<Program_Version>1.2</Program_Version>\n", "", 2000}}});
        MainFormFixture fixture;
        PublishVersionFile(fixture, server);
        ChangeOptions(*fixture.form, [](TOptions& options) { options.CheckUpdatesAtStartup = true; });
        TMainForm& form = *fixture.form;
        bool waited = false; // the check asked the server and the sequence had not finished
        bool exposedWhileWaiting = false;
        QTimer probe;
        probe.callOnTimeout([&] {
            // Only ticks while the request is out and the sequence is unfinished count as waiting.
            if (server.Requests("/v.txt") == 0 || form.Session().Ready())
                return;
            // windowHandle can be null before the window is shown, so it is tested before
            // isExposed.
            exposedWhileWaiting = exposedWhileWaiting || (form.windowHandle() && form.windowHandle()->isExposed());
            if (!waited) // refused: one check at a time, so the server is asked once
                MenuItem(form, "HelpMenu", "&Check for Updates")->trigger();
            waited = true;
        });
        probe.start(10);
        Start(form);
        // The generous timeout covers the late answer.
        QTRY_VERIFY_WITH_TIMEOUT(form.Session().Ready(), 15'000);
        QVERIFY(waited);
        QVERIFY(exposedWhileWaiting);
        QCOMPARE(server.Requests("/v.txt"), 1);
    }

    void closingTheWindowWhileTheCheckWaitsEndsTheCheck_data()
    {
        QTest::addColumn<bool>("closeButton");
        QTest::newRow("close box") << false;
        QTest::newRow("Close button") << true;
    }
    void closingTheWindowWhileTheCheckWaitsEndsTheCheck()
    {
        // The close goes ahead (no dialog is open, only the check's wait), saves the settings and
        // ends the check, which shows nothing more. The Close button writes the letter first; the
        // close box removes the unused output file.
        QFETCH(bool, closeButton);
        // The server's delay is far longer than the 10-second budget below, so the check can only
        // end in time through the close.
        LocalHttpServer server({{"/v.txt", {200, "<Program_Version>1.3</Program_Version>\n", "", 30'000}}});
        MainFormFixture fixture;
        PublishVersionFile(fixture, server);
        TMainForm& form = *fixture.form;
        Start(form);
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QString output = fixture.Write("letter.txt", "stale");
        form.Session().SetOutputTarget("letter.txt");
        QTimer user;
        user.callOnTimeout([&] {
            // The user acts only once the check's request has reached the server.
            if (server.Requests("/v.txt") > 0) {
                user.stop();
                if (closeButton)
                    Part<QPushButton>(form, "ButtonClose")->click();
                else
                    form.close();
            }
        });
        user.start(10);
        CloseWhatShowsUp();
        QElapsedTimer clock;
        clock.start();
        MenuItem(form, "HelpMenu", "&Check for Updates")->trigger();
        // trigger() returns well before the server could answer, so the close ended the check.
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(shown_.kind, QString());
        // The close saved the settings even though the check was still waiting.
        QVERIFY(fixture.Exists("Quillmix.ini"));
        QTRY_VERIFY(!form.isVisible());
        // The output file remains only when the Close button wrote the letter; the close box
        // removes it.
        QCOMPARE(QFile::exists(output), closeButton);
        if (closeButton) {
            QFile written(output);
            QVERIFY(written.open(QIODevice::ReadOnly));
            // The written file holds exactly the session's result text.
            QCOMPARE(written.readAll(), QByteArray::fromStdString(form.Session().ResultText()));
        }
    }

    void cancelAndTheDeadlineEndTheCheckAsAFailedDownload_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancel") << true;
        QTest::newRow("deadline") << false;
    }

    void cancelAndTheDeadlineEndTheCheckAsAFailedDownload()
    {
        QFETCH(bool, cancel);
        LocalHttpServer server({{"/v.txt", {200, "<Program_Version>1.3</Program_Version>\n", "", 30'000}}});
        MainFormFixture fixture;
        PublishVersionFile(fixture, server);
        // For the cancel row the deadline is the larger value, so Cancel and not the deadline ends
        // the check; the other row relies on the smaller deadline alone.
        qputenv("QUILLMIX_UPDATE_DEADLINE", cancel ? "20" : "0.5");
        // The user presses Cancel once the progress window is up (after about a second).
        QTimer user;
        user.callOnTimeout([&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->objectName() == QStringLiteral("UpdateProgressWindow")) {
                    user.stop();
                    top->findChild<QPushButton*>(QStringLiteral("CancelButton"))->click();
                }
            }
        });
        // The simulated Cancel runs only in the cancel row.
        if (cancel)
            user.start(20);
        CloseWhatShowsUp();
        QElapsedTimer clock;
        clock.start();
        MenuItem(*fixture.form, "HelpMenu", "&Check for Updates")->trigger();
        // The variable is removed right after the check so that later tests use the normal
        // deadline.
        qunsetenv("QUILLMIX_UPDATE_DEADLINE");
        QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
        // Cancel and the deadline both end in the same failed-download dialog that names the
        // remote URL.
        QCOMPARE(shown_.kind, QStringLiteral("dialog"));
        QCOMPARE(shown_.text, QString::fromStdString("Could not download internet version file for Quillmix at " +
                                                     server.Url("/v.txt") +
                                                     "\n\nYou can visit the web page and check for updates manually."));
    }

    void startUpCheckShowsANewerVersion()
    {
        // The server offers a newer 1.3 and also serves a whatsnew file.
        LocalHttpServer server({{"/v.txt", {200, "<Program_Version>1.3</Program_Version>\n"}},
                                {"/whatsnew.txt", {200, "@1.3\n- new\n@1.2\n- old\n"}}});
        MainFormFixture fixture;
        PublishVersionFile(fixture, server);
        ChangeOptions(*fixture.form, [](TOptions& options) { options.CheckUpdatesAtStartup = true; });
        CloseWhatShowsUp();
        Start(*fixture.form);
        QTRY_VERIFY(fixture.form->Session().Ready());
        // Unlike the up-to-date case, a newer version makes the start-up check show the result
        // dialog.
        QCOMPARE(shown_.kind, QStringLiteral("dialog"));
        QCOMPARE(shown_.text, QStringLiteral("A new version of Quillmix is available (v1.3).\n\nYou can now visit the "
                                            "web page and download the latest update."));
    }
};

QTEST_MAIN(MainFormUpdateTest)
#include "main_form_update_test.moc"

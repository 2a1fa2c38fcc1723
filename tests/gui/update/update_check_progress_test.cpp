// Downloads of an update check off the GUI thread: the event loop keeps running while they wait,
// a progress window with Cancel comes after the delay, and Cancel or the deadline end the check,
// after which every download fails at once.

#include "update/download_threads.h"
#include "update/widgets/background_downloader.h"
#include "update/widgets/update_check_progress.h"
#include "update/widgets/update_progress_window.h"

#include "unit/temp_folder.h"
#include "unit/update/local_http_server.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>

using namespace std::chrono_literals;

class UpdateCheckProgressTest : public QObject {
    Q_OBJECT

private:
    using Response = LocalHttpServer::Response;

    static bool CacheIsEmpty(const TempFolder& cache)
    {
        return std::filesystem::is_empty(cache.str());
    }

private slots:
    void cancelEndsAWaitingCheckAtOnce()
    {
        LocalHttpServer server({{"/silent", Response{200, "late", "", 30'000}}, {"/v.txt", Response{200, "v"}}});
        TempFolder cache;
        DownloadThreads threads;
        TUpdateCheckProgress progress(threads, nullptr, "Checking", {20s, 100ms});
        TBackgroundDownloader downloader(progress, cache.str());

        // The event loop runs during the download: this timer sees the window and presses Cancel.
        QString shown;
        QElapsedTimer cancelled;
        QTimer user;
        user.callOnTimeout([&] {
            TUpdateProgressWindow* window = progress.Window();
            if (window && window->isVisible() && !cancelled.isValid()) {
                shown = window->FetchingLabel->text();
                cancelled.start();
                window->CancelButton->click();
            }
        });
        user.start(20);
        QVERIFY(!downloader.DownloadToCacheFile(server.Url("/silent")));
        QVERIFY(cancelled.isValid());
        QVERIFY2(cancelled.elapsed() < 1000, qPrintable(QString::number(cancelled.elapsed())));
        QCOMPARE(shown, QString::fromStdString(server.Url("/silent")));
        QVERIFY(progress.Ended());
        QVERIFY(!progress.Abandoned());
        QVERIFY(!progress.Window());

        // The check has ended: nothing more is fetched.
        QVERIFY(!downloader.DownloadToCacheFile(server.Url("/v.txt")));
        QCOMPARE(server.Requests("/v.txt"), 0);
        // The cancelled transfer leaves its thread moments later, taking its partial file along.
        QTRY_VERIFY(CacheIsEmpty(cache));
    }

    void theDeadlineEndsTheWholeCheck()
    {
        LocalHttpServer server({{"/v.txt", Response{200, "v", "", 200}}, {"/silent", Response{200, "late", "", 30'000}}});
        TempFolder cache;
        DownloadThreads threads;
        TUpdateCheckProgress progress(threads, nullptr, "Checking", {3s, 10s});
        TBackgroundDownloader downloader(progress, cache.str());
        QElapsedTimer clock;
        clock.start();
        // A quick answer within the deadline arrives; the silent one is cut at the deadline.
        QVERIFY(downloader.DownloadToCacheFile(server.Url("/v.txt")));
        QVERIFY(!downloader.DownloadToCacheFile(server.Url("/silent")));
        QVERIFY2(clock.elapsed() >= 2900 && clock.elapsed() < 15'000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(progress.Ended());
        QVERIFY(!progress.Window());
        QVERIFY(!downloader.DownloadToCacheFile(server.Url("/v.txt")));
        QCOMPARE(server.Requests("/v.txt"), 1);
    }

    void aQuickCheckShowsNoWindow()
    {
        LocalHttpServer server({{"/v.txt", Response{200, "<Program_Version>2</Program_Version>\n"}}});
        TempFolder cache;
        DownloadThreads threads;
        TUpdateCheckProgress progress(threads, nullptr, "Checking", {20s, 1s});
        TBackgroundDownloader downloader(progress, cache.str());
        bool windowSeen = false;
        QTimer watch;
        watch.callOnTimeout([&] { windowSeen = windowSeen || progress.Window(); });
        watch.start(5);
        const auto copy = downloader.DownloadToCacheFile(server.Url("/v.txt"));
        QVERIFY(copy);
        QCOMPARE(QString::fromStdString(TempFolder::Read(*copy)), QStringLiteral("<Program_Version>2</Program_Version>\n"));
        QVERIFY(!windowSeen);
        QVERIFY(!progress.Ended());
    }
};

QTEST_MAIN(UpdateCheckProgressTest)
#include "update_check_progress_test.moc"

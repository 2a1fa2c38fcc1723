// A forced close in the middle of an update check's download: the wait ends at once, the
// transfer's thread has left by the time the download returns, and the check shows nothing more.

#include "support/widgets/forced_close.h"
#include "update/download_threads.h"
#include "update/widgets/background_downloader.h"
#include "update/widgets/update_check_message_boxes.h"
#include "update/widgets/update_check_progress.h"

#include "unit/temp_folder.h"
#include "unit/update/local_http_server.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

#include <filesystem>

using namespace std::chrono_literals;

class UpdateCheckForcedCloseTest : public QObject {
    Q_OBJECT

private slots:
    void forcedCloseEndsTheCheckAndItsThread()
    {
        LocalHttpServer server({{"/silent", LocalHttpServer::Response{200, "late", "", 30'000}}});
        TempFolder cache;
        bool downloaded = true;
        bool abandoned = false;
        bool cacheEmpty = false;
        qint64 waitedMs = -1;
        qint64 resultShownMs = -1;
        QTimer::singleShot(0, [&] {
            DownloadThreads threads;
            TUpdateCheckProgress progress(threads, nullptr, "Checking", {20s, 10s});
            TBackgroundDownloader downloader(progress, cache.str());
            TUpdateCheckMessageBoxes messages(&progress);
            QTimer::singleShot(300, [] { BeginForcedClose(); });
            QElapsedTimer clock;
            clock.start();
            downloaded = downloader.DownloadToCacheFile(server.Url("/silent")).has_value();
            waitedMs = clock.elapsed();
            abandoned = progress.Abandoned();
            // The transfer's partial file went with its thread.
            cacheEmpty = std::filesystem::is_empty(cache.str());
            clock.restart();
            messages.ShowUpdateResult({});
            resultShownMs = clock.elapsed();
        });
        // A safety net only: the test fails if the forced close did not end the loop.
        QTimer::singleShot(10'000, [] { QCoreApplication::exit(99); });

        QCOMPARE(ExecApplicationLoop(), 0);
        QVERIFY(!downloaded);
        QVERIFY2(waitedMs >= 250 && waitedMs < 2000, qPrintable(QString::number(waitedMs)));
        QVERIFY(abandoned);
        QVERIFY(cacheEmpty);
        QVERIFY2(resultShownMs >= 0 && resultShownMs < 500, qPrintable(QString::number(resultShownMs)));
    }
};

QTEST_MAIN(UpdateCheckForcedCloseTest)
#include "update_check_forced_close_test.moc"

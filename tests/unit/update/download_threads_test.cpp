#include "update/download_threads.h"

#include "update/curl_downloader.h"
#include "unit/temp_folder.h"
#include "unit/update/local_http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

long MillisecondsSince(Clock::time_point start)
{
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// A download whose waiter has gone (the check was abandoned) is still running when the program
// ends: the owner stops it and joins it before libcurl's clean-up, and its partial file goes.
TEST(DownloadThreads, EndingStopsAndJoinsATransferNobodyWaitsFor)
{
    LocalHttpServer server({{"/silent", LocalHttpServer::Response{200, "late", "", 30'000}}});
    TempFolder cache;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto result = std::make_shared<std::optional<std::string>>("not finished");
    auto left = std::make_shared<std::atomic<bool>>(false);
    Clock::time_point ending;
    {
        DownloadThreads threads;
        DownloadLimits limits;
        limits.connectTimeoutMs = 10'000;
        limits.totalTimeoutMs = 20'000;
        CurlDownloader downloader(cache.str(), limits, cancel);
        threads.Start(cancel, [downloader, address = server.Url("/silent"), result, left]() mutable {
            *result = downloader.DownloadToCacheFile(address);
            left->store(true);
        });
        // The transfer is under way, waiting on the silent server.
        const auto started = Clock::now();
        while (server.Requests("/silent") == 0 && MillisecondsSince(started) < 10'000)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(server.Requests("/silent"), 1);
        ending = Clock::now();
    }
    EXPECT_TRUE(cancel->load());
    EXPECT_TRUE(left->load()); // joined, not left behind
    EXPECT_FALSE(result->has_value());
    EXPECT_LT(MillisecondsSince(ending), 5000); // the server would keep it for 20 s
    EXPECT_TRUE(std::filesystem::is_empty(cache.str()));
}

} // namespace

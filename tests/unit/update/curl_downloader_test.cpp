/*
 * Exercises CurlDownloader against a LocalHttpServer on the loopback address. It covers fetches
 * into a cache folder, failures that must leave no file behind, cancelling through a shared flag,
 * redirects, making and locating the cache folder, and cache file names derived from addresses. A
 * single DownloadThreads object at namespace scope sets up libcurl's global state for the whole
 * test binary. Each test uses its own TempFolder as the cache, so file counts reflect only that
 * test.
 */
#include "update/curl_downloader.h"

#include "platform/special_folders.h"
#include "update/cache_file_name.h"
#include "update/version_file.h"
#include "update/download_threads.h"
#include "unit/update/local_http_server.h"
#include "unit/scoped_env.h"
#include "unit/temp_folder.h"
#include "unit/without_home.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace {

using Response = LocalHttpServer::Response;

// libcurl's global state, set up as main() does.
const DownloadThreads g_downloads;

// Generous time-outs, so a busy machine does not fail a transfer that should succeed; the slow
// answer is tested with its own short total time-out.
DownloadLimits ShortLimits(long totalTimeoutMs = 20'000)
{
    // maxBytes of 1000 makes the 1001-byte /big route fail by a single byte, and 3 redirects are
    // too few for /loop, which redirects to itself.
    DownloadLimits limits;
    limits.connectTimeoutMs = 10'000;
    limits.totalTimeoutMs = totalTimeoutMs;
    limits.maxBytes = 1000;
    limits.maxServerRedirects = 3;
    return limits;
}

// Counts the entries directly inside the folder, to show that failed transfers leave nothing
// behind.
std::size_t FilesIn(const std::string& folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

TEST(CurlDownloader, FetchesIntoTheCacheAndReplacesTheCopy)
{
    LocalHttpServer server({{"/v.txt", Response{200, "<Program_Version>2</Program_Version>\n"}}});
    TempFolder cache;
    // The cache folder two levels down does not exist yet; the downloader has to make it.
    CurlDownloader downloader(cache / "sub/Quillmix", ShortLimits());
    const auto first = downloader.DownloadToCacheFile(server.Url("/v.txt"));
    ASSERT_TRUE(first);
    EXPECT_EQ(std::filesystem::path(*first).parent_path(), cache / "sub/Quillmix");
    EXPECT_EQ(TempFolder::Read(*first), "<Program_Version>2</Program_Version>\n");
    const auto second = downloader.DownloadToCacheFile(server.Url("/v.txt"));
    ASSERT_TRUE(second);
    // The same address maps to the same file name, so the second fetch replaces the first copy and
    // only one file remains.
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(server.Requests("/v.txt"), 2); // fetched anew, not taken from the earlier copy
    EXPECT_EQ(FilesIn(cache / "sub/Quillmix"), 1u);
}

TEST(CurlDownloader, FailuresLeaveNothingBehind)
{
    LocalHttpServer server({
        {"/missing", Response{404, "no"}},
        {"/big", Response{200, std::string(1001, 'x')}},
        {"/big-unannounced", Response{200, std::string(5000, 'x'), "", 0, false}},
        {"/to-file", Response{302, "", "file:///etc/passwd"}},
        {"/loop", Response{302, "", "/loop"}},
        {"/slow", Response{200, "late", "", 30'000}},
    });
    TempFolder cache;
    CurlDownloader downloader(cache.str(), ShortLimits());
    for (const char* path : {"/missing", "/big", "/big-unannounced", "/to-file", "/loop"})
        EXPECT_FALSE(downloader.DownloadToCacheFile(server.Url(path))) << path;
    CurlDownloader impatient(cache.str(), ShortLimits(1000));
    EXPECT_FALSE(impatient.DownloadToCacheFile(server.Url("/slow")));
    // Non-HTTP schemes and malformed addresses are expected to fail as well.
    EXPECT_FALSE(downloader.DownloadToCacheFile("file:///etc/hostname"));
    EXPECT_FALSE(downloader.DownloadToCacheFile("not an address"));
    EXPECT_EQ(FilesIn(cache.str()), 0u);
}

TEST(CurlDownloader, CancelFlagEndsTransfersAtOnce)
{
    LocalHttpServer server({{"/silent", Response{200, "late", "", 30'000}}, {"/v.txt", Response{200, "v"}}});
    TempFolder cache;
    // The flag is shared: the downloader holds one reference and the canceller thread holds
    // another.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    CurlDownloader downloader(cache.str(), ShortLimits(), cancel);

    // Set from another thread while the server keeps silent.
    std::thread canceller([cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel->store(true);
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(downloader.DownloadToCacheFile(server.Url("/silent")));
    const auto took = std::chrono::steady_clock::now() - started;
    canceller.join();
    // The server would keep it waiting for the whole 20 s time-out.
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000);

    // Once set, nothing is fetched at all.
    EXPECT_FALSE(downloader.DownloadToCacheFile(server.Url("/v.txt")));
    // The server never received the request at all.
    EXPECT_EQ(server.Requests("/v.txt"), 0);
    EXPECT_EQ(FilesIn(cache.str()), 0u);
}

TEST(CurlDownloader, FollowsServerRedirectsOverHttp)
{
    // A relative Location header, which must be resolved against the same server.
    LocalHttpServer server({{"/old", Response{301, "", "/new"}}, {"/new", Response{200, "moved"}}});
    TempFolder cache;
    CurlDownloader downloader(cache.str(), ShortLimits());
    const auto copy = downloader.DownloadToCacheFile(server.Url("/old"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(TempFolder::Read(*copy), "moved");
}

TEST(CurlDownloader, NoCacheFolderNoDownload)
{
    // With an empty cache folder the download fails.
    CurlDownloader downloader("", ShortLimits());
    EXPECT_FALSE(downloader.DownloadToCacheFile("http://127.0.0.1:1/x"));
}

// A cache folder that cannot be made is named, and no request goes out: the check then says so
// instead of "Could not download ...".
TEST(CurlDownloader, ACacheFolderThatCannotBeMadeIsNamedAndNothingIsSent)
{
    TempFolder dir;
    dir.Write("file", "x");
    const std::string folder = dir / "file/Quillmix";
    LocalHttpServer server({{"/v.txt", Response{200, "<Program_Version>2</Program_Version>\n"}}});
    CurlDownloader downloader(folder);
    std::string finalAddress, message, localFile;
    // A regular file stands where a folder is needed, so folder creation fails with "Not a
    // directory". The result is -1, with a message naming the folder.
    EXPECT_EQ(DownloadVersionFile(downloader, "Quillmix", server.Url("/v.txt"), finalAddress, message, localFile), -1);
    EXPECT_EQ(message, "Could not create the download folder " + folder + " (Not a directory)");
    EXPECT_EQ(server.Requests("/v.txt"), 0);

    // Constructed with an empty folder, the downloader reports that no home folder is known.
    CurlDownloader homeless("");
    EXPECT_FALSE(homeless.DownloadToCacheFile(server.Url("/v.txt")));
    EXPECT_EQ(homeless.CacheFolderFailure(), "Could not find a folder for downloads: no home folder is known");

    // Once the blocking file is gone, the same downloader makes the folder on its next try and its
    // failure text becomes empty.
    ASSERT_TRUE(std::filesystem::remove(dir / "file"));
    EXPECT_TRUE(downloader.DownloadToCacheFile(server.Url("/v.txt")));
    EXPECT_EQ(downloader.CacheFolderFailure(), "");
}

TEST(CurlDownloader, CacheFolderFollowsXdg)
{
    testing_env::ScopedEnv env;
    // set returns the environment object, so calls can be chained.
    env.set("XDG_CACHE_HOME", "/x/cache").set("HOME", "/home/u");
    EXPECT_EQ(CurlDownloader::DefaultCacheFolder(), "/x/cache/Quillmix");
    // A relative XDG_CACHE_HOME is ignored, and HOME/.cache is used instead.
    env.set("XDG_CACHE_HOME", "relative");
    EXPECT_EQ(CurlDownloader::DefaultCacheFolder(), "/home/u/.cache/Quillmix");
    env.unset("XDG_CACHE_HOME");
    {
        // No home folder can be found inside this scope, so the result is empty.
        WithoutHome none;
        EXPECT_EQ(CurlDownloader::DefaultCacheFolder(), "");
    }
    // Without HOME the home is the user's own, as everywhere else.
    env.unset("HOME");
    EXPECT_EQ(CurlDownloader::DefaultCacheFolder(),
              platform::SpecialFolderPath(platform::CSIDL_PROFILE) + "/.cache/Quillmix");
}

// Each name starts with 16 characters, followed by "_" and the last path segment. The query and
// fragment are cut off, the space becomes "_", and the segment is cut to 64 characters. An address
// with no segment gives the 16 characters alone.
TEST(CacheFileNameFor, KeepsOnlySafeNameCharacters)
{
    const struct {
        std::string address;
        std::string tail;
    } cases[] = {
        {"http://h/dir/version.txt", "_version.txt"},
        {"http://h/dir/whats new.txt?x=/../y#z", "_whats_new.txt"},
        {"http://h/../../etc/passwd", "_passwd"},
        {"http://h/..", "_.."},
        {"http://h/", ""},
        {"http://h", ""},
        {"http://h/" + std::string(100, 'a'), "_" + std::string(64, 'a')},
    };
    for (const auto& c : cases) {
        const std::string name = CacheFileNameFor(c.address);
        // Checking the full size also proves the prefix is exactly 16 characters long.
        EXPECT_EQ(name.size(), 16 + c.tail.size()) << c.address;
        EXPECT_EQ(name.substr(16), c.tail) << c.address;
        EXPECT_EQ(name.find('/'), std::string::npos) << c.address;
        EXPECT_NE(name.front(), '.') << c.address;
    }
    // The prefix depends on more than the last segment, so same-named files from two hosts get
    // different names.
    EXPECT_NE(CacheFileNameFor("http://a/v.txt"), CacheFileNameFor("http://b/v.txt"));
}

} // namespace

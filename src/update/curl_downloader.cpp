/*
 * Downloads one address with libcurl into a temporary file in the cache folder and renames it into
 * place only on full success. PartialFile owns that temporary file and deletes it on any early
 * return. WriteBody streams each chunk into it and enforces the byte limit. Perform drives the
 * easy handle through a multi handle in short polls, so that the shared cancel flag can stop it.
 * DownloadToCacheFile ties these together and records a cache-folder failure for the caller.
 */
#include "update/curl_downloader.h"

#include "platform/special_folders.h"
#include "update/cache_file_name.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

struct EasyCleanup {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};

struct ListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct MultiCleanup {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};

// Longest wait on the network before the cancel flag is looked at again.
constexpr int kCancelPollMs = 50;

// A file being downloaded: removed again unless it was moved into place.
class PartialFile {
public:
    // mkostemp replaces the XXXXXX in place, so path_ holds the real name afterwards; on failure
    // the path is cleared so that the destructor unlinks nothing.
    explicit PartialFile(const std::string& folder) : path_(folder + "/.download-XXXXXX")
    {
        fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
        if (fd_ < 0)
            path_.clear();
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;
    ~PartialFile()
    {
        Close();
        if (!path_.empty())
            ::unlink(path_.c_str());
    }

    bool IsOpen() const { return fd_ >= 0; }

    bool Write(const char* data, std::size_t size)
    {
        while (size > 0) {
            const ssize_t written = ::write(fd_, data, size);
            // A write interrupted by a signal is retried. A zero or failed write ends with false.
            // A short write continues from where it stopped.
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

    bool MoveTo(const std::string& target)
    {
        // The descriptor is closed before the rename, so a failed close stops the move. Clearing
        // the path after success keeps the destructor from deleting the file now at the target.
        if (!Close() || ::rename(path_.c_str(), target.c_str()) != 0)
            return false;
        path_.clear();
        return true;
    }

private:
    bool Close()
    {
        if (fd_ < 0)
            return true;
        const bool closed = ::close(fd_) == 0;
        fd_ = -1;
        return closed;
    }

    std::string path_;
    int fd_ = -1;
};

struct Transfer {
    PartialFile* file;
    std::int64_t received;
    std::int64_t maxBytes;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // received counts every offered byte before the check, so a body of maxBytes + 1 bytes fails
    // on the chunk that crosses the limit.
    transfer->received += static_cast<std::int64_t>(bytes);
    // Returning less than was offered makes libcurl end the transfer with an error.
    if (transfer->received > transfer->maxBytes || !transfer->file->Write(data, bytes))
        return 0;
    return bytes;
}

// Runs the transfer in short steps, so that `cancel` (when given) is looked at while it waits on
// the network.
CURLcode Perform(CURL* easy, const std::atomic<bool>* cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(); };
    std::unique_ptr<CURLM, MultiCleanup> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), easy) != CURLM_OK)
        return CURLE_FAILED_INIT;
    // If the loop never runs because cancel is already set, the transfer reports an
    // aborted-by-callback code.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    while (!cancelled()) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (running == 0) {
            int queued = 0;
            const CURLMsg* message = curl_multi_info_read(multi.get(), &queued);
            // With nothing left running, the finished message carries the transfer's own result; a
            // missing message counts as a failure.
            result = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
            break;
        }
        if (curl_multi_poll(multi.get(), nullptr, 0, kCancelPollMs, nullptr) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
    }
    // The easy handle is detached before the multi handle is cleaned up, leaving it for its owner
    // to free.
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

} // namespace

CurlDownloader::CurlDownloader(std::string cacheFolder, DownloadLimits limits, CancelFlag cancel)
    : cacheFolder_(std::move(cacheFolder)), limits_(limits), cancel_(std::move(cancel))
{
}

std::string CurlDownloader::DefaultCacheFolder()
{
    const std::string cache = platform::UserCacheFolder();
    // An empty platform cache folder stays empty, which MakeCacheFolder reports as no home folder
    // known.
    return cache.empty() ? "" : cache + "/Quillmix";
}

std::string MakeCacheFolder(const std::string& folder)
{
    if (folder.empty())
        return "Could not find a folder for downloads: no home folder is known";
    std::error_code error;
    if (std::filesystem::is_directory(folder, error))
        return "";
    std::filesystem::create_directories(folder, error);
    if (error)
        return "Could not create the download folder " + folder + " (" + error.message() + ")";
    // Restricting the new folder to its owner is best effort: a permission error does not fail the
    // call.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    return "";
}

std::optional<std::string> CurlDownloader::DownloadToCacheFile(const std::string& address)
{
    // Cleared first, so that a failure text from an earlier call never outlives it.
    cacheFolderFailure_.clear();
    // An address with a NUL byte would be cut short by c_str(), so it is refused.
    if (Cancelled() || address.find('\0') != std::string::npos)
        return std::nullopt;
    cacheFolderFailure_ = MakeCacheFolder(cacheFolder_);
    if (!cacheFolderFailure_.empty())
        return std::nullopt;
    PartialFile file(cacheFolder_);
    if (!file.IsOpen())
        return std::nullopt;
    std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
    if (!curl)
        return std::nullopt;
    // The newest copy, never one from a cache on the way.
    std::unique_ptr<curl_slist, ListFree> headers(curl_slist_append(nullptr, "Cache-Control: no-cache"));
    if (!headers)
        return std::nullopt;
    Transfer transfer{&file, 0, limits_.maxBytes};
    CURL* h = curl.get();
    // Every option must be accepted or nothing is downloaded. Only HTTP and HTTPS are allowed, for
    // redirects too. FAILONERROR makes an HTTP error status a failure, so an error page is not
    // stored. NOSIGNAL keeps libcurl from using signals for its timeouts.
    const bool configured =
        curl_easy_setopt(h, CURLOPT_URL, address.c_str()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits_.maxServerRedirects) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes)) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_FAILONERROR, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_USERAGENT, "Quillmix") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &WriteBody) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer) == CURLE_OK;
    if (!configured)
        return std::nullopt;
#if LIBCURL_VERSION_NUM >= 0x075700
    // A cancelled transfer does not wait for a name lookup still running.
    curl_easy_setopt(h, CURLOPT_QUICK_EXIT, 1L);
#endif
    // A cancel that arrives after the transfer finished still discards the file.
    if (Perform(h, cancel_.get()) != CURLE_OK || Cancelled())
        return std::nullopt;
    // The rename replaces any earlier copy of the same address, since the name depends only on the
    // address.
    const std::string target = cacheFolder_ + "/" + CacheFileNameFor(address);
    if (!file.MoveTo(target))
        return std::nullopt;
    return target;
}

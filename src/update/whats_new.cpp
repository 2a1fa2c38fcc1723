/*
 * Loads the what's-new text that lies beside the remote version file and cuts from it the excerpt
 * for the versions after the installed one. FetchWhatsNew chains two steps: DownloadWhatsNewText
 * picks the address from the "WhatsNewFile" setting, and ExtractWhatsNewExcerpt cuts the text.
 * DownloadFileToString does the transfer through DownloadVersionFile, so a what's-new address also
 * follows redirect overrides. It then reads the local copy into a string.
 */
#include "update/whats_new.h"

#include "support/directory_helpers.h"
#include "support/path_helpers.h"
#include "update/version_file.h"
#include "update/whats_new_excerpt.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// Deleter for unique_ptr, so the file is closed on every return path.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

int FetchWhatsNew(Downloader& downloader, const std::string& productName, const std::string& versionFileAddress,
                  const std::string& whatsNewSetting, std::string& message, std::string& whatsNewText,
                  std::string& excerpt, const std::string& localVersion, const std::string& remoteVersion)
{
    // On failure the excerpt is left as it was.
    if (DownloadWhatsNewText(downloader, productName, versionFileAddress, whatsNewSetting, message, whatsNewText) ==
        -1)
        return -1;
    return ExtractWhatsNewExcerpt(whatsNewText, localVersion, remoteVersion, excerpt);
}

int DownloadWhatsNewText(Downloader& downloader, const std::string& productName,
                         const std::string& versionFileAddress, const std::string& whatsNewSetting,
                         std::string& message, std::string& whatsNewText)
{
    // A setting without "://", such as "notes.txt", is joined to this folder with "/".
    const std::string base = ZB_ParentDirectory(versionFileAddress);
    std::string address;
    if (whatsNewSetting.empty())
        address = base + "/whatsnew.txt";
    else if (whatsNewSetting == "none")
        return -1;
    else if (whatsNewSetting.find("://") == std::string::npos)
        address = base + "/" + whatsNewSetting;
    else
        address = whatsNewSetting;
    std::string finalAddress;
    // Passing true removes the downloaded copy once it has been read.
    return DownloadFileToString(downloader, productName, address, finalAddress, message, whatsNewText,
                                kMaxWhatsNewBytes, true);
}

int DownloadFileToString(Downloader& downloader, const std::string& productName, const std::string& address,
                         std::string& finalAddress, std::string& message, std::string& contents,
                         std::int32_t maxSize, bool deleteAfter)
{
    std::string localFile;
    if (DownloadVersionFile(downloader, productName, address, finalAddress, message, localFile) == -1)
        return -1;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(localFile.c_str(), "rb"));
    if (!file) {
        message = "ERROR: could not open downloaded file for " + productName + " (from " + address +
                  ") contents from " + localFile;
        return -1;
    }
    // If seeking to the end fails, size stays 0 and nothing is read; an ftell error of -1 is
    // clamped to 0.
    long size = 0;
    if (std::fseek(file.get(), 0, SEEK_END) == 0)
        size = std::max(0L, std::ftell(file.get()));
    std::rewind(file.get());
    // A negative maxSize counts as 0. With kMaxWhatsNewBytes at 999999, a 2 MB file loads only its
    // first 999999 bytes.
    size = std::min<long>(size, std::max<std::int32_t>(maxSize, 0));
    std::string block;
    try {
        block.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        // Closed before ZB_DeleteFile, since the copy is still open here.
        file.reset();
        message = "ERROR: failed to allocate enough memory to load file contents for " + productName + " (from " +
                  address + ") from " + localFile;
        if (deleteAfter)
            ZB_DeleteFile(localFile);
        return -1;
    }
    // Shrinks the block to the bytes actually read.
    block.resize(std::fread(block.data(), 1, block.size(), file.get()));
    file.reset();
    // Keeps the text before the first zero byte. With no zero byte, find gives npos and substr
    // keeps the whole block.
    contents = block.substr(0, block.find('\0'));
    if (deleteAfter)
        ZB_DeleteFile(localFile);
    return 1;
}

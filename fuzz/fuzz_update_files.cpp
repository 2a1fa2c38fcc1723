// The update check's readers over arbitrary bytes: the update information file, the remote version
// file's tagged values, the what's-new excerpt and the version comparison of what they yield.
#include "scratch_file.h"
#include "update/update_info_file.h"
#include "update/version_compare.h"
#include "update/version_file.h"
#include "update/whats_new_excerpt.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile scratch;
    const std::string& file = scratch.Write(data, size);
    std::string webPage, localVersion, versionFile;
    ParseUpdateInfoFile(file, webPage, localVersion, versionFile);
    std::string remoteVersion, whatsNewFile, override, overrideWebPage;
    ReadProgramVersion(file, remoteVersion);
    ReadWhatsNewFile(file, whatsNewFile);
    ReadOverrideVersionFileRemote(file, override);
    ReadOverrideWebPage(file, overrideWebPage);
    std::string message;
    if (!remoteVersion.empty())
        CompareVersions("Q", localVersion, remoteVersion, message);
    std::string excerpt;
    ExtractWhatsNewExcerpt(std::string(reinterpret_cast<const char*>(data), size), localVersion, remoteVersion,
                           excerpt);
    return 0;
}

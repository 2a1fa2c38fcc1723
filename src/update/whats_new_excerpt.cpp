#include "update/whats_new_excerpt.h"

#include <algorithm>

namespace {

// The "@<version>" form is tried before "@v<version>"; either way the first occurrence in the text
// counts.
std::size_t FindMarker(const std::string& text, const std::string& version)
{
    const std::size_t plain = text.find("@" + version);
    return plain != std::string::npos ? plain : text.find("@v" + version);
}

} // namespace

int ExtractWhatsNewExcerpt(const std::string& whatsNewText, const std::string& localVersion,
                           const std::string& remoteVersion, std::string& excerpt)
{
    const std::size_t local = FindMarker(whatsNewText, localVersion);
    const std::size_t remote = FindMarker(whatsNewText, remoteVersion);
    // With either marker missing, the whole text is shown.
    if (local == std::string::npos || remote == std::string::npos) {
        excerpt = whatsNewText;
    } else if (remote <= local) {
        // Newest first: everything above the installed version's section.
        excerpt = whatsNewText.substr(0, local);
    } else {
        // Oldest first: everything from the marker line that follows the installed version's.
        const std::size_t afterLf = whatsNewText.find("\n@", local + 1);
        const std::size_t afterCr = whatsNewText.find("\r@", local + 1);
        const std::size_t lineBreak = std::min(afterLf, afterCr);
        excerpt = lineBreak == std::string::npos ? whatsNewText : whatsNewText.substr(lineBreak + 1);
    }
    // An empty excerpt, for instance when the installed marker opens a newest-first text, reports
    // -1.
    return excerpt.empty() ? -1 : 1;
}

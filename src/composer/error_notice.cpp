/*
 * Replaces every byte below 0x20, and DEL, with a space, appends one line feed, writes the bytes,
 * and flushes so the notice appears at once.
 */
#include "composer/error_notice.h"

#include <algorithm>

void WriteErrorNotice(std::string notice, std::FILE* standardError)
{
    std::replace_if(
        notice.begin(), notice.end(),
        [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 || byte == 0x7F;
        },
        ' ');
    notice += '\n';
    std::fwrite(notice.data(), 1, notice.size(), standardError);
    std::fflush(standardError);
}

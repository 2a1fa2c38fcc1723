/*
 * Derives a cache file name from a download address. The name is a 16-digit hex hash of the whole
 * address, followed by an underscore and the cleaned last path segment when there is one.
 */
#include "update/cache_file_name.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::size_t kMaxSegmentBytes = 64;

std::uint64_t Fnv1a(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (unsigned char c : text) {
        // Each byte is xored in before the multiply, and both steps wrap modulo 2^64.
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool IsNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

// The last segment of the address's path, without query and fragment.
std::string LastSegment(const std::string& address)
{
    std::string path = address.substr(0, address.find_first_of("?#"));
    const std::size_t scheme = path.find("://");
    if (scheme != std::string::npos)
        path.erase(0, scheme + 3);
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(slash + 1);
}

} // namespace

std::string CacheFileNameFor(const std::string& address)
{
    std::string segment;
    for (char c : LastSegment(address)) {
        if (segment.size() == kMaxSegmentBytes)
            break;
        segment += IsNameCharacter(c) ? c : '_';
    }
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(Fnv1a(address)));
    return segment.empty() ? std::string(hash) : std::string(hash) + "_" + segment;
}

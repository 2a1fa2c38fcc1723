/*
 * Decides whether an address may go to the browser by checking three things in turn: the scheme,
 * that a host follows "://", and that no blank or control byte appears anywhere.
 */
#include "update/web_page_address.h"

#include "platform/ascii_case.h"

#include <algorithm>
#include <string_view>

bool IsWebPageAddress(const std::string& address)
{
    const std::size_t separator = address.find("://");
    if (separator == std::string::npos)
        return false;
    const std::string_view scheme(address.data(), separator);
    if (!platform::EqualsIgnoringAsciiCase(scheme, "http") && !platform::EqualsIgnoringAsciiCase(scheme, "https"))
        return false;
    const std::size_t host = separator + 3;
    if (host >= address.size() || address.find_first_of("/?#", host) == host)
        return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

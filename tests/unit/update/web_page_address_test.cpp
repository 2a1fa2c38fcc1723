/*
 * Tests IsWebPageAddress. It accepts only http and https addresses, in any letter case, that have
 * a host and contain no blanks or control characters. It rejects file, script and other schemes as
 * well as plain paths and program names.
 */
#include "update/web_page_address.h"

#include <gtest/gtest.h>

#include <string>

TEST(IsWebPageAddress, OnlyHttpAndHttpsAddressesWithAHost)
{
    const struct {
        std::string address;
        bool web;
    } cases[] = {
        {"http://example.org/", true},
        {"https://example.org/download?v=1.3#top", true},
        {"HTTPS://Example.org", true},
        {"http://127.0.0.1:8080/p", true},
        {"file:///etc/passwd", false},
        {"FILE://host/share/x", false},
        {"/usr/bin/xterm", false},
        {"xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"httpx://example.org/", false},
        {" http://example.org/", false},
        {"http:/example.org/", false},
        {"http://", false},
        {"http:///etc/passwd", false},
        {"http://example.org/a b", false},
        {"http://example.org/\r\n--help", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWebPageAddress(c.address), c.web) << c.address;
}

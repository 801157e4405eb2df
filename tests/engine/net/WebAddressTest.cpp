// Which addresses count as web addresses: the only ones the client takes from a server's reply.
#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"

namespace {

// The accepted rows show that a port, path, query, fragment or bracketed IPv6 host may follow the
// scheme. The refused ones require a lower-case scheme and a host that is not empty, even before a
// port or within brackets, and rule out user info, spaces and line breaks.
TEST(WebAddressTest, HttpOrHttpsWithAHostOnly) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:4000/qoro", true},
        {"https://login.example", true},
        {"https://login.example/", true},
        {"http://res.example:8080/path?x=1#top", true},
        {"http://[::1]:8080/", true},
        {"", false},
        {"login.example", false},
        {"ftp://login.example/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"HTTP://upper.example", false},
        {"http://", false},
        {"http:///path", false},
        {"https://:8080/", false},
        {"http://[]/", false},
        {"http://user:pw@host.example/", false},
        {"http://host example/", false},
        {"http://host.example/\n", false},
    };
    // The URL is printed with a mismatch, and the remaining rows still run.
    for (const auto& [url, ok] : cases) EXPECT_EQ(eng::net::IsWebAddress(url), ok) << url;
}

} // namespace

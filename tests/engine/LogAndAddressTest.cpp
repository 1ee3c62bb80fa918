// Outside input on its way into the log, and addresses given from outside: log lines stay valid
// UTF-8 with control bytes masked, and only https (plain http to this machine alone) may be
// fetched from, as libcurl itself reads the address.
#include <gtest/gtest.h>

#include <string>

#include "LogCapture.h"
#include "engine/Http.h"
#include "engine/Log.h"

namespace {
using testing_support::LogCapture;

bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = engine::log::utf8SequenceLength(std::string_view(s).substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}
}  // namespace

TEST(Log, BytesThatAreNotUtf8AreWrittenAsQuestionMarks) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe2\x9c\x93", "caf\xc3\xa9 \xe2\x9c\x93"},  // real UTF-8 stays
        {"a\xff"
         "b",
         "a?b"},
        {"\xc3(", "?("},               // a lead byte without its follower
        {"\xe0\x80\xaf", "???"},       // an overlong form
        {"\xed\xa0\x80", "???"},       // a surrogate
        {"\xf4\x90\x80\x80", "????"},  // above U+10FFFF
        {"cut \xe2\x9c", "cut ??"},    // a sequence cut short at the end
    };
    for (const auto& c : cases) {
        LogCapture log(engine::log::Level::Debug);
        engine::log::info("net", c.in);
        ASSERT_EQ(log.messages.size(), 1u);
        EXPECT_EQ(log.messages[0], c.out) << c.in;
    }
}

TEST(Log, PrintableMasksControlsAndCutsOnACharacterBoundary) {
    EXPECT_EQ(engine::log::printable("a\nb\x1b[31m\x7f", 64), "a?b?[31m?");
    EXPECT_EQ(engine::log::printable("ab\xff", 64), "ab?");
    // Three-byte characters: a cut never splits one.
    const std::string checks = "\xe2\x9c\x93\xe2\x9c\x93\xe2\x9c\x93";
    EXPECT_EQ(engine::log::printable(checks, 7), "\xe2\x9c\x93\xe2\x9c\x93...");
    for (size_t cut = 0; cut < 12; ++cut)
        EXPECT_TRUE(validUtf8(engine::log::printable(checks + "\xff\x01", cut)));
}

TEST(HttpAddress, OnlyHttpsOrPlainHttpToThisMachine) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://config.example.org", true},
        {"https://config.example.org:8443/path?q=1", true},
        {"http://127.0.0.1:18500", true},
        {"http://localhost:18500/", true},
        {"http://LOCALHOST:18500", true},
        {"http://[::1]:18500", true},
        {"HTTP://127.0.0.1:1", true},
        // User info hides the real host from a text check; curl connects to 127.0.0.2.
        {"http://localhost:1@127.0.0.2:18500", false},
        {"http://127.0.0.1@evil.example.org", false},
        {"http://127.0.0.1:x@evil.example.org", false},
        {"https://user:secret@config.example.org", false},  // would be logged with the host
        {"http://127.0.0.2:18500", false},
        {"http://evil.example.org", false},
        {"http://localhost.evil.example.org", false},
        {"http://127.0.0.1.evil.example.org", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"127.0.0.1:18500", false},
        {"", false},
        {"http://127.0.0.1 @evil.example.org", false},
        {"http://127.0.0.1\t@evil.example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Http::isAllowedBase(c.url), c.allowed) << c.url;
}

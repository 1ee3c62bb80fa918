/*
 * Filters log messages by level, repairs malformed UTF-8 and passes the result to the installed
 * sink, or to stderr when there is none. The check, the repair and the quoting of outside text all
 * step through a string with the same sequence decoder, so they agree on what is well formed. The
 * minimum level and the sink are plain globals with no lock, so setting either must not overlap
 * with a write on another thread.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::log {
namespace {
Level g_minLevel = Level::Info;
Sink g_sink;

bool validUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceLength(text.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

// Keeps every well-formed sequence (control characters too: callers quoting outside input use
// printable()) and writes '?' for each byte that is not.
std::string mendUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = utf8SequenceLength(text.substr(i));
        if (n == 0) {
            out += '?';
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}
}  // namespace

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}

// Gives 0 for empty, malformed or cut-off input, and callers must then step one byte themselves or
// their loops would never end. The bytes E2 82 AC give 3; C0 80 gives 0, because C0 lies below the
// first two-byte lead, C2.
size_t utf8SequenceLength(std::string_view t) {
    if (t.empty()) return 0;
    const auto at = [&](size_t i) { return static_cast<unsigned char>(t[i]); };
    const unsigned char b = at(0);
    if (b < 0x80) return 1;
    size_t n = 0;
    unsigned char low = 0x80, high = 0xbf;  // the allowed range of the second byte
    if (b >= 0xc2 && b <= 0xdf) {
        n = 2;
    } else if (b >= 0xe0 && b <= 0xef) {
        n = 3;
        if (b == 0xe0) low = 0xa0;   // no overlong forms
        if (b == 0xed) high = 0x9f;  // no surrogates
    } else if (b >= 0xf0 && b <= 0xf4) {
        n = 4;
        if (b == 0xf0) low = 0x90;
        if (b == 0xf4) high = 0x8f;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The size test comes first so that at(1) and the loop below stay inside the view.
    if (t.size() < n || at(1) < low || at(1) > high) return 0;
    for (size_t i = 2; i < n; ++i)
        if (at(i) < 0x80 || at(i) > 0xbf) return 0;
    return n;
}

// The dots come on top of maxBytes: "abcdefg" with a limit of 5 gives "abcde...", 8 bytes.
std::string printable(std::string_view text, size_t maxBytes) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t n = utf8SequenceLength(text.substr(i));
        // A malformed byte has length 0 but still writes one '?', so it counts as 1. Stopping
        // before a sequence that does not fit keeps it from being split.
        if (out.size() + std::max<size_t>(n, 1) > maxBytes) break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (n == 0 || (n == 1 && (c < 0x20 || c == 0x7f))) {
            out += '?';
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

void write(Level level, std::string_view module, std::string_view message) {
    if (level < g_minLevel) return;
    std::string mendedModule, mendedMessage;
    // The view is moved onto a local string that dies on return, so a sink that keeps the text
    // must copy it.
    if (!validUtf8(module)) module = mendedModule = mendUtf8(module);
    if (!validUtf8(message)) message = mendedMessage = mendUtf8(message);
    if (g_sink) {
        g_sink(level, module, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), int(module.size()), module.data(),
                 int(message.size()), message.data());
}

void setMinLevel(Level level) { g_minLevel = level; }
Level minLevel() { return g_minLevel; }

// Returns the previous sink so the caller can put it back; an empty one restores stderr.
Sink setSink(Sink sink) {
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

// Bypasses the level and the sink, and does not return.
void assertFailed(const char* expr, const char* file, int line, std::string_view message) {
    std::fprintf(stderr, "%s:%d: assertion '%s' failed: %.*s\n", file, line, expr, int(message.size()),
                 message.data());
    std::abort();
}

}  // namespace engine::log

#include "engine/Log.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine::log {
namespace {
Level g_minLevel = Level::Info;
Sink g_sink;

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug: return "debug";
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "?";
}
}  // namespace

void write(Level level, std::string_view module, std::string_view message) {
    if (level < g_minLevel) return;
    if (g_sink) {
        g_sink(level, module, message);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", levelName(level), int(module.size()), module.data(),
                 int(message.size()), message.data());
}

void setMinLevel(Level level) { g_minLevel = level; }
Level minLevel() { return g_minLevel; }

Sink setSink(Sink sink) {
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void assertFailed(const char* expr, const char* file, int line, std::string_view message) {
    std::fprintf(stderr, "%s:%d: assertion '%s' failed: %.*s\n", file, line, expr, int(message.size()),
                 message.data());
    std::abort();
}

}  // namespace engine::log

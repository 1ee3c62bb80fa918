// Engine log: one line per message, tagged with the module that wrote it.
// Bad data is logged and answered with a safe default; programming errors use ZW_ASSERT.
// Lines go to stderr unless a sink is installed (tests do). The game's own log front end writes
// through here as well, so the engine's lines and the game's reach the same place, in order.
// Every line written is valid UTF-8: a byte that is not part of a well-formed sequence (outside
// input such as a network reply) is written as '?', the way printable() shows control bytes.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };
// "debug", "info", "warning", "error": how a line names its level, on the terminal and in logs.
const char* levelName(Level level);

using Sink = std::function<void(Level, std::string_view module, std::string_view message)>;

void write(Level level, std::string_view module, std::string_view message);
void setMinLevel(Level level);
Level minLevel();
// Replaces where lines go; an empty sink restores stderr. Returns the previous sink.
Sink setSink(Sink sink);

inline void debug(std::string_view module, std::string_view message) { write(Level::Debug, module, message); }
inline void info(std::string_view module, std::string_view message) { write(Level::Info, module, message); }
inline void warn(std::string_view module, std::string_view message) { write(Level::Warning, module, message); }
inline void error(std::string_view module, std::string_view message) { write(Level::Error, module, message); }

// Outside input made fit for a log line: control characters and bytes that are not UTF-8
// become '?', and a text longer than maxBytes is cut on a character boundary, with "...".
std::string printable(std::string_view text, std::size_t maxBytes = 64);
// The length of the well-formed UTF-8 sequence at the start of text, 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text);

[[noreturn]] void assertFailed(const char* expr, const char* file, int line, std::string_view message);

}  // namespace engine::log

// A broken promise of the calling code: says what the caller did wrong, then aborts.
#define ZW_ASSERT(cond, message)                                                  \
    do {                                                                          \
        if (!(cond)) ::engine::log::assertFailed(#cond, __FILE__, __LINE__, (message)); \
    } while (0)

// Appends lines to files of the data folder (the companion's analytics log) off the frame, and
// rewrites small files whole (its notification schedule): a thread of its own writes them in
// the order given, opening the file for each batch. Whatever
// was handed over is written before the program ends (at exit, or flush()). In the browser,
// which has no disk to wait for, the line is appended at once.
// Called from the main thread; the worker touches only its own queue.
#pragma once
#include <string>

namespace engine::detail {

void appendLine(const std::string& file, std::string line);
// The file's whole new content; lines appended after it follow it.
void replaceFile(const std::string& file, std::string text);
// Blocks until every line handed over is written.
void flushAppends();
// The file of the newest append that failed since the last call, or empty (the caller logs).
std::string takeAppendFailure();

}  // namespace engine::detail

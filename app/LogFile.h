// LogFile: where the program's log lines go. Every line the log lets through is appended to
// zestwick.log in the state folder ($XDG_STATE_HOME/zestwick, else ~/.local/state/zestwick);
// each run starts a new file and keeps the runs before it as zestwick.log.1 (the newest) to
// zestwick.log.4. The terminal (stderr) shows only warnings and errors, or every line with
// --verbose. Without a state folder that can be written, lines go to the terminal only, as
// they would with --verbose, and the first one says why.
// Lines may come from any thread (the recorder's worker logs too). The file is written by a
// thread of its own, so a frame never waits on the disk for a line; an error's line is on disk
// before the call returns, and the program's exit (or close()) writes out what is queued.
#pragma once
#include <string>

namespace app::logfile {

// How many files are kept: the current run's and the runs before it.
inline constexpr int kKeep = 5;

// $XDG_STATE_HOME/zestwick or ~/.local/state/zestwick; empty when neither can be named.
std::string folder();
// Rotates the old files and sends the log here from now on.
void open(bool verbose);
// The current run's file; empty when lines go to the terminal only.
const std::string& path();
// Back to the engine's plain stderr lines (tests).
void close();

}  // namespace app::logfile

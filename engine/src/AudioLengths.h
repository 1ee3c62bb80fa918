// Clip lengths known without decoding. A folder of sounds may hold lengths.txt, written with the
// sounds by the tool that makes them: one line per file, "name frames rate bytes" ('#' starts a
// comment), the frames and rate as the decoder reads them. A line counts only while its file has
// the size it names, so a sound replaced by hand is measured by the decoder again rather than
// played for a stale length. Each folder's table is read once. Main thread only.
#pragma once
#include <optional>
#include <string>

namespace engine::audio_lengths {

// The listed length of `file` (a full path) in seconds, frames / rate; none when no table of its
// folder lists it at its present size.
std::optional<double> listed(const std::string& file);
// Drops the tables read, so that the next question reads them again.
void forget();

}  // namespace engine::audio_lengths

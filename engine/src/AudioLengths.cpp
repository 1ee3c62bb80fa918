/*
 * Answers how long a sound lasts from a text table in its folder. A question splits the path into
 * folder and file name, parses that folder's table on the first question, keeps it in one shared
 * map, and compares the listed byte count with the file on disk.
 */
#include "AudioLengths.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>

#include "engine/Log.h"

namespace engine::audio_lengths {
namespace {

namespace fs = std::filesystem;

struct Entry {
    int64_t frames = 0;
    int64_t rate = 0;
    uintmax_t bytes = 0;
};
using Table = std::map<std::string, Entry, std::less<>>;

std::map<std::string, Table>& tables() {  // by folder
    static std::map<std::string, Table> t;
    return t;
}

// Takes one positive number off the front of rest, so successive calls walk along the line.
// from_chars skips no blanks itself, hence the loop; zero, negative, overflowing or non-numeric
// text is refused.
template <typename T>
bool number(std::string_view& rest, T& out) {
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), out);
    if (ec != std::errc() || out <= 0) return false;
    rest.remove_prefix(static_cast<size_t>(end - rest.data()));
    return true;
}

Table read(const fs::path& file) {
    Table table;
    std::ifstream in(file, std::ios::binary);
    if (!in) return table;  // a folder without a table: every clip is decoded
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty() || line.front() == '#') continue;
        std::string_view rest(line);
        const size_t space = rest.find(' ');
        Entry e;
        if (space != std::string_view::npos) {
            const std::string name(rest.substr(0, space));
            rest.remove_prefix(space);
            // rest must be used up: a fourth number, a trailing space or a carriage return refuses
            // the line. If a name appears twice, the later line wins.
            if (number(rest, e.frames) && number(rest, e.rate) && number(rest, e.bytes) && rest.empty()) {
                table[name] = e;
                continue;
            }
        }
        log::warn("audio", file.string() + ":" + std::to_string(lineNumber) + ": not a length line; ignored");
    }
    return table;
}

}  // namespace

std::optional<double> listed(const std::string& file) {
    const fs::path path(file);
    const std::string folder = path.parent_path().string();
    auto at = tables().find(folder);
    // A folder without a table is stored as an empty one, so its file is not looked for again
    // until forget().
    if (at == tables().end()) at = tables().emplace(folder, read(path.parent_path() / "lengths.txt")).first;
    const auto entry = at->second.find(path.filename().string());
    if (entry == at->second.end()) return std::nullopt;
    std::error_code ec;
    if (fs::file_size(path, ec) != entry->second.bytes || ec) return std::nullopt;
    // As the mixer counts a stream's duration, so that either way a clip lasts the same.
    return static_cast<double>(entry->second.frames) / static_cast<double>(entry->second.rate);
}

void forget() {
    tables().clear();
}

}  // namespace engine::audio_lengths

// The device's persistent key-value store: string names to string values, kept across runs in
// one file of the data folder (paths::dataDir()/prefs.json, a JSON object).
//   Reads come from memory; the file is read once, on first use (and again after reload() or a
//   change of the data folder).
//   Every set/remove replaces the file at once and atomically (temporary file in the same
//   folder, fsync, rename over the old file, fsync of the folder), so a crash or a kill at any
//   moment leaves either the old or the new store on disk, never a torn one.
//   A damaged file (truncated, random bytes, not an object of strings) reads as an empty store
//   with a logged warning and stays on disk untouched until the next real write.
//   A failed write is logged; the value stays in memory and save() retries the write.
// Main thread only.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Preferences {
public:
    static std::string getString(const std::string& name, const std::string& defaultValue = {});
    // The value, or nothing when absent (one lookup where has + get would take two).
    static std::optional<std::string> find(const std::string& name);
    static bool hasKey(const std::string& name);
    // Stores the value and writes the file before returning; false when the write failed.
    static bool setString(const std::string& name, const std::string& value);
    // Removes the entry (writing the file) when present; false when a write failed.
    static bool deleteKey(const std::string& name);
    // Writes the file if memory holds changes that are not on disk yet (a failed write);
    // otherwise nothing. True when the disk matches memory afterwards.
    static bool save();
    // Every entry, ordered by name.
    static std::vector<std::pair<std::string, std::string>> entries();

    // Forgets the in-memory copy; the next call reads the file again.
    static void reload();
    // Where the store lives: dataDir()/prefs.json.
    static std::string filePath();
    // Whether the last read of the file found it damaged (and so started empty).
    static bool loadedDamaged();
};

}  // namespace engine

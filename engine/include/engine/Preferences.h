// The device's persistent key-value store: string names to string values, kept across runs in
// one file of the data folder (paths::dataDir()/prefs.json, a JSON object).
//   Reads come from memory; the file is read once, on first use (and again after reload() or a
//   change of the data folder).
//   Every set/remove that changes something hands the whole store to a writer thread: the
//   frame never waits for the disk. Within about 30 ms the newest state replaces the file
//   (temporary file in the same folder, renamed over the old one; changes of one frame are
//   written once), so a process killed at any moment leaves either an older or the newest
//   store, never a torn one, and loses at most the changes of its last ~30 ms. Stable storage
//   (fsync of the file and the folder) follows at most every 15 s; save() writes what waits and
//   waits for stable storage (pause, quit and the start of a game call it).
//   Setting a value equal to the stored one writes nothing.
//   A damaged file (cut short, a bad byte, not an object of strings) keeps every entry that can
//   still be read, with one logged warning, and stays on disk untouched until the next write;
//   that write first keeps it as prefs.json.damaged-<UTC time> (the newest three are kept).
//   A file that exists but cannot be read (no permission, not a regular file, a read error that
//   persists over three tries) is never written over: the store starts empty, every write is
//   refused (false) and readProblem() says why, so the program can stop before anything plays.
//   A failed write is logged by save(); the value stays in memory and save() retries the write.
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
    // Stores the value and has the file written; false when the writer's newest write failed or
    // the write was refused (a name or value that is not UTF-8 text, a store file that could not
    // be read).
    static bool setString(const std::string& name, const std::string& value);
    // Removes the entry (having the file written) when present; false as setString.
    static bool deleteKey(const std::string& name);
    // Writes what waits (again, after a failed write) and waits until it is on stable storage.
    // True when the disk matches memory afterwards.
    static bool save();
    // Every entry, ordered by name.
    static std::vector<std::pair<std::string, std::string>> entries();

    // Forgets the in-memory copy; the next call reads the file again.
    static void reload();
    // Where the store lives: dataDir()/prefs.json.
    static std::string filePath();
    // Why the store file exists but could not be read (empty when it could, or is absent).
    static std::string readProblem();
    // Whether the last read of the file found it damaged (and so kept only what it could read),
    // until the next write replaces it.
    static bool loadedDamaged();

    // A store file read on its own, by the rules of the store's own read, without touching the
    // store in memory or anything on disk (an inspector reads a player's or a damaged copy).
    struct FileContents {
        std::vector<std::pair<std::string, std::string>> entries;  // ordered by name
        bool exists = false;
        bool damaged = false;   // unreadable or not a whole store: `entries` are what was saved
        size_t skipped = 0;     // entries dropped because their value is not a string
        std::string error;      // why the file could not be read, when it could not
    };
    static FileContents readFile(const std::string& path);
};

}  // namespace engine

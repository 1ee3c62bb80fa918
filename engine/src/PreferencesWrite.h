// One replacement of the store file: the text written to a temporary file of the same folder
// and renamed over the store, so a process killed at any moment leaves the old or the new
// store, never a torn one. Used by the store's writer (a thread on the desktop, the page's own
// turn in the browser); no state of its own.
#pragma once
#include <string>

namespace engine::detail {

inline constexpr const char* kStoreFileName = "prefs.json";
// Temporary files carry the writer's pid, so two processes writing the same folder never
// share one, and leftovers of a killed writer can be told apart from a live writer's.
inline constexpr const char* kStoreTempPrefix = "prefs.json.tmp-";

struct StoreWrite {
    int fileFd = -1;    // the new store, still open (for its sync), or -1 when the write failed
    std::string error;  // why it failed
};

// Writes `text` as dir/prefs.json. Touches nothing but the two files and logs nothing, so any
// thread may call it.
StoreWrite replaceStoreFile(const std::string& dir, const std::string& text);

}  // namespace engine::detail

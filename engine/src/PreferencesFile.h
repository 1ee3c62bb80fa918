// The preference store's file on its own: reading the bytes of a store back into entries,
// saving what can be saved of a damaged one, and keeping damaged files aside for a look later.
// No state; used by the store and by the read-only inspection of a store file.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::detail {

struct ParsedStore {
    nlohmann::json entries = nlohmann::json::object();  // name -> string value
    bool damaged = false;  // not one whole JSON object (cut short, a bad byte, not an object)
    size_t skipped = 0;    // entries whose value is not a string (dropped)
};

// Every entry that can still be read: a whole store reads in full; a damaged one keeps every
// complete "name":"value" pair before the damage and, after it, the pairs from the next entry
// boundary on. A value is only ever taken whole (a string cut short is no value).
ParsedStore parseStore(std::string_view text);

// The file name of the copy kept of a damaged store ("prefs.json.damaged-<UTC time>").
inline constexpr const char* kDamagedPrefix = "prefs.json.damaged-";
inline constexpr size_t kDamagedCopiesKept = 3;

// Keeps the damaged store file of `dir` as a damaged copy (a second name for the same file, so
// the store itself is never missing) and removes all but the newest kDamagedCopiesKept copies.
// Returns the copy's path, or an empty string (with `error` set) when no copy could be made.
std::string keepDamagedCopy(const std::string& dir, const std::string& storeName, std::string& error);

}  // namespace engine::detail

// The recorder's files: dated names, the temporary name a recording is written under, the move
// into its final place, and the folder's upkeep (the newest N kept, leftovers of a crash removed).
// Only files of the recorder's own naming are ever deleted. Any thread.
#pragma once
#include <filesystem>
#include <string>

namespace engine::recorder_files {

// "<folder>/2026-01-01 12-00-00.mp4" in local time; "... 12-00-00-2.mp4" when taken.
std::filesystem::path datedName(const std::filesystem::path& folder, double wallSeconds);
// The temporary name beside `final` ("<final>.part", hidden).
std::filesystem::path partName(const std::filesystem::path& final);
// Renames (or copies across file systems) `from` to `to`; false with the reason.
bool moveInto(const std::string& from, const std::string& to, std::string& error);
// Deletes all but the `keep` newest dated recordings of the folder.
void keepNewest(const std::filesystem::path& folder, int keep);
// Creates the part file and takes an advisory lock on it (flock, so a crash releases it); the
// descriptor is held until the file is finished or deleted. -1 with the reason.
int lockPart(const std::string& part, std::string& error);
void unlockPart(int& fd);
// Deletes temporary files a dead run left in the folder; a part file whose lock is held by a
// running program is never touched.
void removeLeftovers(const std::filesystem::path& folder);
// Whether a file name is one of the recorder's dated names.
bool isDatedName(const std::string& name);

}  // namespace engine::recorder_files

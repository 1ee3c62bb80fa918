// Where the generator's pictures go: writes each canvas as assets/<path>.png and remembers what
// it is and who uses it, so that the index assets/ART.md is written from the same list and can
// never drift from the files on disk.
#pragma once

#include <string>
#include <vector>

#include "Paint.h"

namespace assetgen {

class Sink {
public:
    explicit Sink(std::string assetsDir);

    // Starts a new table in the index, with a few lines of notes above it.
    void section(const std::string& title, const std::string& notes);
    // path is a resource path without extension, e.g. "ui/btn_green".
    void save(const Canvas& canvas, const std::string& path, const std::string& what,
              const std::string& usedBy);
    // Writes the index as Markdown; returns false when the file cannot be written.
    bool writeIndex(const std::string& file, const std::string& preamble) const;
    int failures() const { return failures_; }
    size_t count() const;

private:
    struct Entry {
        std::string path, what, usedBy;
        int width, height;
    };
    struct Section {
        std::string title, notes;
        std::vector<Entry> entries;
    };
    std::string root_;
    std::vector<Section> sections_;
    int failures_ = 0;
};

}  // namespace assetgen

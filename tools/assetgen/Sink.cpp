/*
 * Writes canvases as PNG files below a root folder and records the ones that succeeded under the
 * section opened last. A failed write is printed and counted but leaves no record, so the index
 * built by writeIndex lists just the pictures that were written. Sections and rows follow the
 * order of the calls.
 */
#include "Sink.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace assetgen {

Sink::Sink(std::string assetsDir) : root_(std::move(assetsDir)) {}

void Sink::section(const std::string& title, const std::string& notes) {
    sections_.push_back(Section{title, notes, {}});
}

void Sink::save(const Canvas& canvas, const std::string& path, const std::string& what,
                const std::string& usedBy) {
    // A picture saved before any section gets a default one, since back() on an empty vector is
    // undefined.
    if (sections_.empty()) section("Pictures", "");
    const std::filesystem::path file = std::filesystem::path(root_) / (path + ".png");
    // The error code is not examined: if the folder could not be made, the PNG write below fails
    // and is counted there.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    cairo_surface_flush(canvas.surface());
    cairo_status_t st = cairo_surface_write_to_png(canvas.surface(), file.c_str());
    if (st != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(st));
        ++failures_;
        return;
    }
    sections_.back().entries.push_back(Entry{path, what, usedBy, canvas.width(), canvas.height()});
}

size_t Sink::count() const {
    size_t n = 0;
    for (const auto& s : sections_) n += s.entries.size();
    return n;
}

bool Sink::writeIndex(const std::string& file, const std::string& preamble) const {
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    out << preamble;
    for (const auto& s : sections_) {
        // A section with no successful save leaves no heading.
        if (s.entries.empty()) continue;
        out << "\n## " << s.title << "\n\n";
        if (!s.notes.empty()) out << s.notes << "\n\n";
        out << "| path | size | what it is | used by |\n|---|---|---|---|\n";
        for (const auto& e : s.entries)
            out << "| `" << e.path << "` | " << e.width << " x " << e.height << " | " << e.what << " | "
                << e.usedBy << " |\n";
    }
    return static_cast<bool>(out);
}

}  // namespace assetgen

#include "PreferencesFile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace engine::detail {
namespace {

using json = nlohmann::json;

// Collects the string entries of one top-level object as the parser meets them, so that the
// entries before a fault are kept when the parse stops there.
class EntryCollector : public nlohmann::json_sax<json> {
public:
    explicit EntryCollector(ParsedStore& out) : out_(out) {}

    bool wasObject() const { return wasObject_; }
    size_t errorPosition() const { return errorPosition_; }

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool string(string_t& value) override {
        if (depth_ == 1 && haveKey_) out_.entries[key_] = std::move(value);
        haveKey_ = false;
        return depth_ != 0;
    }
    bool key(string_t& name) override {
        if (depth_ == 1) {
            key_ = std::move(name);
            haveKey_ = true;
        }
        return true;
    }
    bool start_object(std::size_t) override {
        if (depth_ == 0) wasObject_ = true;
        nested();
        ++depth_;
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (depth_ == 0) return false;  // a store is an object; an array is no store at all
        nested();
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        errorPosition_ = position;
        return false;
    }

private:
    bool scalar() {
        nested();
        return depth_ != 0;
    }
    // A value that is not a string (a number, a list, an object) is dropped with its entry.
    void nested() {
        if (depth_ == 1 && haveKey_) ++out_.skipped;
        haveKey_ = false;
    }

    ParsedStore& out_;
    int depth_ = 0;
    std::string key_;
    bool haveKey_ = false;
    bool wasObject_ = false;
    size_t errorPosition_ = 0;
};

// One JSON string starting at the quote at `from`; the position after its closing quote, or 0
// when there is no whole, valid string there (a string cut short, a raw control byte, a bad
// escape or bytes that are not UTF-8).
size_t readString(std::string_view text, size_t from, std::string& out) {
    size_t i = from + 1;
    while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
    if (i >= text.size()) return 0;
    json parsed = json::parse(text.substr(from, i + 1 - from), nullptr, false);
    if (!parsed.is_string()) return 0;
    out = parsed.get<std::string>();
    return i + 1;
}

size_t skipSpace(std::string_view text, size_t i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n' || text[i] == '\r' || text[i] == '\t')) ++i;
    return i;
}

// A whole `"name":"value"` at `from`; the position after it, or 0.
size_t readEntry(std::string_view text, size_t from, std::string& name, std::string& value) {
    size_t i = readString(text, from, name);
    if (i == 0) return 0;
    i = skipSpace(text, i);
    if (i >= text.size() || text[i] != ':') return 0;
    i = skipSpace(text, i + 1);
    if (i >= text.size() || text[i] != '"') return 0;
    return readString(text, i, value);
}

// Whether an entry read from a damaged store ends where an entry can end: before the separator
// or the closing brace, at the end of the text, or where one damaged byte (the separator turned
// into a blank or into anything else) lies between it and the next entry or the end. A quote
// damaged into some other byte makes an "entry" that runs into the next one; it ends in the
// middle of that entry and is no entry at all.
bool plausibleEnd(std::string_view text, size_t end) {
    const auto closes = [&](size_t i) { return i >= text.size() || text[i] == ',' || text[i] == '}'; };
    const auto opens = [&](size_t i) {
        std::string name, value;
        return i < text.size() && text[i] == '"' && readEntry(text, i, name, value) != 0;
    };
    const size_t next = skipSpace(text, end);
    if (closes(next) || opens(next)) return true;
    const size_t afterDamage = skipSpace(text, next + 1);
    return closes(afterDamage) || opens(afterDamage);
}

std::string utcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    ::gmtime_r(&seconds, &tm);
    char text[40];
    const size_t n = std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &tm);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

void removeOldCopies(const std::string& dir) {
    std::error_code ec;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name.rfind(kDamagedPrefix, 0) == 0) names.push_back(std::move(name));
    }
    if (names.size() <= kDamagedCopiesKept) return;
    // The stamps are fixed-width UTC times, so the name order is the time order.
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i + kDamagedCopiesKept < names.size(); ++i) fs::remove(fs::path(dir) / names[i], ec);
}

}  // namespace

ParsedStore parseStore(std::string_view text) {
    ParsedStore out;
    {
        EntryCollector collector(out);
        if (json::sax_parse(text.begin(), text.end(), &collector) && collector.wasObject()) return out;
    }
    // Damaged: every entry is looked for on its own, so a fault between two entries (a comma, the
    // brace) or inside one costs only the entry it touches.
    out.damaged = true;
    out.entries = json::object();
    out.skipped = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t quote = text.find('"', at);
        if (quote == std::string_view::npos) break;
        std::string name, value;
        const size_t end = readEntry(text, quote, name, value);
        if (end != 0 && plausibleEnd(text, end)) {
            out.entries[name] = std::move(value);
            at = end;
        } else {
            at = quote + 1;
        }
    }
    return out;
}

std::string keepDamagedCopy(const std::string& dir, const std::string& storeName, std::string& error) {
    const std::string store = dir + "/" + storeName;
    const std::string stamp = utcStamp();
    for (int suffix = 0; suffix < 100; ++suffix) {
        std::string copy = dir + "/" + kDamagedPrefix + stamp;
        if (suffix)
            copy.append("-").append(std::to_string(suffix));  // appended: GCC 12 misreads "-" + to_string
        if (::link(store.c_str(), copy.c_str()) != 0) {
            if (errno == EEXIST) continue;
            // A folder without hard links (some removable media): a copy of the bytes does as well.
            std::error_code ec;
            if (!fs::copy_file(store, copy, fs::copy_options::none, ec)) {
                error = "cannot keep a copy of the damaged " + store + ": " + ec.message();
                return {};
            }
        }
        removeOldCopies(dir);
        return copy;
    }
    error = "cannot keep a copy of the damaged " + store + ": too many copies made at " + stamp;
    return {};
}

}  // namespace engine::detail

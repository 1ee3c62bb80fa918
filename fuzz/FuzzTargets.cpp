#include "FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Script.h"
#include "content/GameConfig.h"
#include "content/KeyValueReader.h"
#include "data/EncryptCode.h"
#include "data/Redeem.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/Template.h"

namespace fuzz {
namespace {

std::string_view text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Wrong answers are faults too, not only crashes.
void require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// Fuzzing logs thousands of bad inputs a second; the lines are not what is looked at.
void quiet() {
    static const bool once = [] {
        engine::log::setSink([](engine::log::Level, std::string_view, std::string_view) {});
        return true;
    }();
    (void)once;
}

// A scratch folder of this process for the targets that read files.
const std::string& scratch() {
    static const std::string dir = [] {
        const auto d = std::filesystem::temp_directory_path() / ("zw-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

bool utf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = engine::log::utf8SequenceLength(s.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

int keyValue(const uint8_t* data, size_t size) {
    quiet();
    (void)game::KeyValueReader::Parse(text(data, size));
    (void)game::KeyValueReader::DecodeUtf8(text(data, size));
    return 0;
}

int levelRecord(const uint8_t* data, size_t size) {
    quiet();
    const auto record = game::GameConfig::LoadLevel(text(data, size));
    if (!record) return 0;
    // What the board plays: every kept step is three usable numbers.
    for (const auto& step : record->rotates) {
        require(step.size() >= 3, "a kept rotation step has fewer than three numbers");
        for (float v : step) require(std::isfinite(v), "a kept rotation step holds a non-finite number");
    }
    return 0;
}

int templateText(const uint8_t* data, size_t size) {
    quiet();
    (void)engine::Templates::parse("fuzz/Template", text(data, size));
    return 0;
}

int storeFile(const uint8_t* data, size_t size) {
    quiet();
    const std::string path = scratch() + "/prefs.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const auto contents = engine::Preferences::readFile(path);
    for (size_t i = 1; i < contents.entries.size(); ++i)
        require(contents.entries[i - 1].first < contents.entries[i].first,
                "store entries are not ordered by name");
    return 0;
}

// Entries as a player's run makes them: every name and value given comes back the same after
// the store is written and read again. The input is split at its first NUL into name and value.
int storeEntries(const uint8_t* data, size_t size) {
    quiet();
    static const bool folder = [] {
        engine::paths::setDataDir(scratch() + "/entries");
        return true;
    }();
    (void)folder;
    const std::string_view all = text(data, size);
    const size_t cut = all.find('\0');
    const std::string name(all.substr(0, cut)),
        value(cut == std::string_view::npos ? "" : all.substr(cut + 1));
    // The store is a JSON file: names and values are UTF-8 text (the game stores ciphered or
    // plain ASCII). What it does with other bytes is its own question, not this round trip's.
    if (!utf8(name) || !utf8(value)) return 0;
    if (!engine::Preferences::setString(name, value)) return 0;  // refused names are fine
    engine::Preferences::save();
    engine::Preferences::reload();
    require(engine::Preferences::getString(name, "\x01missing") == value, "a stored entry came back changed");
    engine::Preferences::deleteKey(name);
    engine::Preferences::save();
    return 0;
}

int cipher(const uint8_t* data, size_t size) {
    quiet();
    const std::string_view input = text(data, size);
    (void)game::EncryptCode::decodeString(input);
    if (!utf8(input)) return 0;  // the cipher holds UTF-8 text; decoding refuses anything else
    const auto back = game::EncryptCode::decodeString(game::EncryptCode::encodeString(input));
    require(back && *back == input, "the cipher's round trip changed the text");
    return 0;
}

int code(const uint8_t* data, size_t size) {
    quiet();
    (void)game::Redeem::VerifyCode(text(data, size));
    return 0;
}

int script(const uint8_t* data, size_t size) {
    quiet();
    app::ScriptError error;
    const auto commands = app::parseScript(std::string(text(data, size)), error);
    if (!commands) {
        require(error.line >= 1, "a script error names no line");
        require(error.describe().size() < 400, "a script error quotes too much of the script");
        return 0;
    }
    for (const auto& c : *commands) {
        require(std::isfinite(c.number) && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.x2) &&
                    std::isfinite(c.y2),
                "a script command holds a non-finite number");
        require(c.number <= 366.0 * 24 * 3600 && c.number >= -366.0 * 24 * 3600,
                "a wait or clock jump beyond a year");
    }
    return 0;
}

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"key-value", keyValue},
        {"level-record", levelRecord},
        {"template", templateText},
        {"store-file", storeFile},
        {"store-entries", storeEntries},
        {"cipher", cipher},
        {"code", code},
        {"script", script},
    };
    return all;
}

Entry find(std::string_view name) {
    for (const Target& t : targets())
        if (t.name == name) return t.entry;
    return nullptr;
}

}  // namespace fuzz

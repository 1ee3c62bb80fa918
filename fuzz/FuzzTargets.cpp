#include "FuzzTargets.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Options.h"
#include "Script.h"
#include "WindowSettings.h"
#include "content/GameConfig.h"
#include "content/GameConfigWrap.h"
#include "content/KeyValueReader.h"
#include "data/EncryptCode.h"
#include "data/Redeem.h"
#include "platform-sim/AdNetwork.h"
#include "engine/Clipboard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/PictureBounds.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/VideoPlayer.h"
#include "engine/ui/InputField.h"
#include "gameplay/GamePlay.h"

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

// What a kept record may ask of a level: no more knives and items than it can show.
void requirePlayable(const game::GameConfig& record) {
    require(record.maxLife <= game::GameConfig::kMaxLife,
            "a kept record asks more knives than a level shows");
    require(record.knifes.size() <= game::GameConfig::kMaxKnifes &&
                record.apples.size() <= game::GameConfig::kMaxApples,
            "a kept record holds more knives or apples than a board shows");
}

int levelRecord(const uint8_t* data, size_t size) {
    quiet();
    const auto record = game::GameConfig::LoadLevel(text(data, size));
    if (!record) return 0;
    requirePlayable(*record);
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
// Bytes that are not UTF-8 (a pasted code, say) are the store's to refuse or to keep exactly:
// what it accepts must come back as given, never as something that no longer deciphers.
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
    if (!engine::Preferences::setString(name, value)) return 0;  // refused entries are fine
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

// The input split at NUL bytes (the command line's arguments, the input field's steps).
std::vector<std::string> pieces(std::string_view all) {
    std::vector<std::string> out;
    for (size_t start = 0;;) {
        const size_t cut = all.find('\0', start);
        out.emplace_back(all.substr(start, cut == std::string_view::npos ? all.npos : cut - start));
        if (cut == std::string_view::npos) return out;
        start = cut + 1;
    }
}

// The remote switch's reply: a whole number, blanks around it allowed, nothing else.
int remoteSwitch(const uint8_t* data, size_t size) {
    quiet();
    const std::string_view reply = text(data, size);
    const auto value = game::GameConfigWrap::ParseWebConfig(reply);
    if (!value) return 0;
    std::string written = " ";
    written += std::to_string(*value);
    written += "\r\n";
    const auto again = game::GameConfigWrap::ParseWebConfig(written);
    require(again == value, "a switch value does not read back as itself");
    for (char c : reply)
        require((c >= '0' && c <= '9') || c == '+' || c == '-' || c == ' ' || (c >= '\t' && c <= '\r'),
                "a switch reply with other text was taken as a number");
    return 0;
}

// window.ini: any bytes; fullscreen only where the file says so, and a choice line counts
// whatever comes before it.
int windowIni(const uint8_t* data, size_t size) {
    quiet();
    const std::string_view ini = text(data, size);
    require(!app::fullscreenIn(ini) || ini.find("fullscreen=1") != ini.npos,
            "window.ini read a fullscreen choice it does not hold");
    require(app::fullscreenIn(std::string(ini) + "\nfullscreen=1\n"),
            "a fullscreen line after other lines was lost");
    return 0;
}

// The command line: the input's NUL-separated pieces are the arguments after the program name.
int commandLine(const uint8_t* data, size_t size) {
    quiet();
    std::vector<std::string> args = pieces(text(data, size));
    args.insert(args.begin(), "zestwick");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int status = -1;
    const auto options = app::parseOptions(static_cast<int>(args.size()), argv.data(), status);
    if (!options) {
        require(status == 0 || status == 2, "the command line ended with a status it does not name");
        return 0;
    }
    require(options->fps > 0 && options->width >= 16 && options->width <= 8192 && options->height >= 16 &&
                options->height <= 8192,
            "the command line let a frame rate or screen size through that no run can use");
    require(std::isfinite(options->startTime) && std::isfinite(options->companionQueryDelay) &&
                options->companionQueryDelay >= 0,
            "the command line let a non-finite time through");
    require(options->levels >= 0 && options->quitAfterFrames >= 0,
            "the command line let a negative count through");
    return 0;
}

// The --level-records file: every record it names that loads is one a level can play.
int levelRecordsFile(const uint8_t* data, size_t size) {
    quiet();
    game::GamePlay::levelOverrides.clear();
    (void)game::GamePlay::loadLevelOverrides(text(data, size));
    for (const auto& [level, record] : game::GamePlay::levelOverrides) {
        require(level >= 1, "a level record names a level below 1");
        if (const auto config = game::GameConfig::LoadLevel(record)) requirePlayable(*config);
    }
    game::GamePlay::levelOverrides.clear();
    return 0;
}

int houseAd(const uint8_t* data, size_t size) {
    quiet();
    const nlohmann::json json = nlohmann::json::parse(text(data, size), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) return 0;
    engine::ads::Creative creative;
    std::string error;
    if (!engine::ads::parseCreative(json, creative, error))
        require(!error.empty(), "a refused creative says no reason");
    return 0;
}

// The input field's text handling: the first byte sets the character limit (0: none), then each
// NUL-separated piece is typed, or, by its first byte, pasted (\x01), a Backspace (\x02) or set
// whole (\x03). The field holds one line of printable text within its limit, and text that came
// in as UTF-8 stays UTF-8 (limits and Backspace cut whole characters).
int inputField(const uint8_t* data, size_t size) {
    quiet();
    static engine::ui::InputField* field = [] {
        engine::Scene::reset();
        return engine::Node::create("Field")->addComponent<engine::ui::InputField>();
    }();
    if (size == 0) return 0;
    field->characterLimit = 0;
    field->setText("");
    field->characterLimit = data[0] % 32;
    const std::string_view steps = text(data + 1, size - 1);
    const bool allUtf8 = utf8(steps);
    for (const std::string& step : pieces(steps)) {
        const std::string rest = step.empty() ? "" : step.substr(1);
        switch (step.empty() ? 0 : step[0]) {
            case '\x01':
                engine::Clipboard::set(rest);
                field->handleKey("Paste", false);
                break;
            case '\x02':
                field->handleKey("Backspace", false);
                break;
            case '\x03':
                field->setText(rest);
                break;
            default:
                field->insert(step);
        }
        const std::string& now = field->text();
        if (field->characterLimit > 0)
            require(engine::ui::InputField::countCharacters(now) <= size_t(field->characterLimit),
                    "the field holds more characters than its limit");
        for (char c : now)
            require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                    "the field holds a control character");
        if (allUtf8) require(utf8(now), "UTF-8 typed into the field came out broken");
    }
    return 0;
}

// The engine's picture loader: the PNG header read first, then the decode, under the bounds.
int picture(const uint8_t* data, size_t size) {
    quiet();
    const engine::pictures::Probe p = engine::pictures::probe(data, size);
    if (!p.error.empty()) return 0;
    require(
        p.width > 0 && p.height > 0 && uint64_t(p.width) * uint64_t(p.height) <= engine::pictures::kMaxPixels,
        "a picture beyond the bounds was decoded");
    return 0;
}

// The replay player opening a file (any bytes where a recording should be).
int replayFile(const uint8_t* data, size_t size) {
    quiet();
    const std::string path = scratch() + "/replay.mp4";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::VideoPlayer player("fuzz-replay");
    std::string error;
    if (!player.open(path, error)) {
        require(!error.empty(), "a video that does not open says no reason");
        return 0;
    }
    require(std::isfinite(player.duration()) && player.duration() >= 0 && player.width() > 0 &&
                player.height() > 0,
            "an opened video has no usable size or length");
    player.close();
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
        {"remote-switch", remoteSwitch},
        {"window-ini", windowIni},
        {"command-line", commandLine},
        {"level-records", levelRecordsFile},
        {"house-ad", houseAd},
        {"input-field", inputField},
        {"picture", picture},
        {"replay-file", replayFile},
    };
    return all;
}

Entry find(std::string_view name) {
    for (const Target& t : targets())
        if (t.name == name) return t.entry;
    return nullptr;
}

}  // namespace fuzz

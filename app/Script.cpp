/*
 * Turns script text into a list of commands in a single pass and runs none of them. Each line
 * loses its comment and outer blanks and is split into words; the first word picks a branch that
 * checks the arguments and fills one ScriptCommand. The first bad line ends the pass through the
 * fail lambda, which drops the commands gathered so far and reports the line number. The small
 * helpers above the parser decide what counts as a number, a coordinate or a blank.
 */
#include "Script.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/Gamepad.h"
#include "engine/Input.h"
#include "engine/NumberText.h"

namespace app {
namespace {
using Kind = ScriptCommand::Kind;

// Blanks separate words and there is no quoting, so a file name with a space in it becomes two
// words and fails the argument count. No word returned is ever empty, which lets callers look at
// its first character.
std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A wait or a clock jump longer than this is a typo, never a test: it would not end, or would
// land the clock past any date the game handles.
constexpr double kLongestSpan = 366.0 * 24 * 3600;
// Pointer positions far outside the canvas are as wrong as nan; a few canvases off is allowed
// (a drag may end beyond the edge).
constexpr double kFarthestPoint = 100000.0;

// Only finite numbers: from_chars reads "nan" and "inf", which no command can use.
bool toDouble(const std::string& s, double& out) {
    const char* b = s.data();
    if (!s.empty() && s[0] == '+') ++b;  // from_chars takes no leading '+'
    auto [end, ec] = engine::number::fromChars(b, s.data() + s.size(), out);
    // The whole word must be used up: "1.5x" stops at the x and is refused.
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

// "nan", "1e999" and the like: meant as a number, though no command can use it.
bool looksNumeric(const std::string& s) {
    double ignored = 0;
    const char* b = s.data() + (!s.empty() && s[0] == '+');
    auto [end, ec] = engine::number::fromChars(b, s.data() + s.size(), ignored);
    return (ec == std::errc{} || ec == std::errc::result_out_of_range) && end == s.data() + s.size();
}

bool toCoordinate(const std::string& s, float& out) {
    double v = 0;
    // The range is checked on the double, before narrowing to float. The limit itself passes, and
    // out is left alone on failure.
    if (!toDouble(s, v) || std::fabs(v) > kFarthestPoint) return false;
    out = float(v);
    return true;
}

// Every kind of blank the word splitter skips, so a line of form feeds trims to nothing.
constexpr const char* kBlank = " \t\r\n\f\v";

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(kBlank);
    if (b == std::string::npos) return "";
    // A non-blank character is known to exist here, so the second search can't fail. For " ab "
    // the first is at 1 and the last at 2, giving a length of 2.
    return s.substr(b, s.find_last_not_of(kBlank) - b + 1);
}
}  // namespace

std::string scriptExcerpt(const std::string& text) {
    // Counts characters taken from the text, not those written: an escaped byte grows to four, so
    // 80 tabs give 320 characters.
    constexpr size_t kShown = 80;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kShown; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control bytes;
        // as unsigned they are copied unchanged, so UTF-8 text stays readable.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            static const char* hex = "0123456789abcdef";
            // The high half of the byte comes first: 0x1b is written as \x1b.
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += char(c);
        }
    }
    if (text.size() > kShown) out += "... (" + std::to_string(text.size()) + " characters)";
    return out;
}

// A script with nothing but blanks and comments succeeds with an empty list, so callers must test
// the optional and not the list's size. On success error is not touched.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Holds lineNo by reference, so the message carries the line being read at the time of the
    // call.
    auto fail = [&](std::string message) {
        error = {lineNo, std::move(message)};
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // Editors on some systems start a UTF-8 file with a byte order mark.
        if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        // A '#' starts a comment anywhere, even inside the text of a type command: "type a#b"
        // types just "a".
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // Also drops the carriage return that getline leaves on files with CRLF endings, and puts
        // the verb at position 0, which the type branch relies on.
        line = trim(line);
        if (line.empty()) continue;
        const auto words = splitWords(line);
        if (words.empty()) continue;
        const std::string& verb = words[0];
        ScriptCommand c;
        c.line = lineNo;
        // The verb is itself a word, so n arguments mean n + 1 words.
        auto argCount = [&](size_t n) { return words.size() == n + 1; };
        // The count is tested first so that words[1] and words[2] exist when they are read.
        auto point = [&]() { return argCount(2) && toCoordinate(words[1], c.x) && toCoordinate(words[2], c.y); };
        if (verb == "wait") {
            if (!argCount(1) || !toDouble(words[1], c.number) || c.number < 0)
                return fail("wait needs a number of seconds, e.g. 'wait 1.5'");
            // The limit is inclusive: 366 days, or 31622400 seconds, still passes.
            if (c.number > kLongestSpan) return fail("wait is longer than a year");
            c.kind = Kind::Wait;
        } else if (verb == "tap") {
            if (!argCount(0)) return fail("tap takes no arguments");
            c.kind = Kind::Tap;
        } else if (verb == "press" || verb == "release") {
            if (!point()) return fail(verb + " needs X Y in design coordinates");
            c.kind = verb == "press" ? Kind::Press : Kind::Release;
        } else if (verb == "click") {
            if (point()) {
                // Two usable coordinates win. Otherwise both words must be non-numeric to name a
                // window and a handler, so "click 200000 50" is reported as an error instead of
                // looking for a window called 200000.
                c.kind = Kind::ClickAt;
            } else if (argCount(2) && !looksNumeric(words[1]) && !looksNumeric(words[2])) {
                c.kind = Kind::ClickHandler;
                c.text = words[1];
                c.handler = words[2];
            } else {
                return fail("click needs X Y, or a window class and a handler or part name");
            }
        } else if (verb == "drag") {
            if (!argCount(4) || !toCoordinate(words[1], c.x) || !toCoordinate(words[2], c.y) ||
                !toCoordinate(words[3], c.x2) || !toCoordinate(words[4], c.y2))
                return fail("drag needs X Y X2 Y2 in design coordinates");
            c.kind = Kind::Drag;
        } else if (verb == "show") {
            if (!argCount(1) && !argCount(2)) return fail("show needs a window class and at most one value");
            c.kind = Kind::Show;
            c.text = words[1];
            // The optional value travels in handler as plain text and is not checked here; without
            // one handler stays empty.
            if (argCount(2)) c.handler = words[2];
        } else if (verb == "type") {
            // Taken from the line and not from the words, so runs of spaces inside the text
            // survive. The 4 is the length of "type".
            const auto rest = trim(line.substr(4));
            if (rest.empty()) return fail("type needs a text");
            c.kind = Kind::Type;
            c.text = rest;
        } else if (verb == "key") {
            if (!argCount(1)) return fail("key needs one key name, e.g. 'key Escape'");
            if (!engine::Input::isKeyName(words[1])) return fail("no key is called '" + scriptExcerpt(words[1]) + "'");
            c.kind = Kind::Key;
            c.text = words[1];
        } else if (verb == "pad") {
            // A gamepad button, pressed and let go as a key (engine/Gamepad.h).
            std::string names;
            // Both error messages below list the valid names, joined as "a, b".
            for (const std::string& n : engine::gamepad::padNames()) names += (names.empty() ? "" : ", ") + n;
            if (!argCount(1)) return fail("pad needs one button name (" + names + ")");
            c.text = engine::gamepad::padKey(words[1]);
            // An empty key from padKey means the button is unknown. A known one is stored as the
            // key it stands for, so whoever runs the script sees an ordinary Key command.
            if (c.text.empty()) return fail("no pad button is called '" + scriptExcerpt(words[1]) + "' (" + names + ")");
            c.kind = Kind::Key;
        } else if (verb == "background" || verb == "foreground" || verb == "quit") {
            if (!argCount(0)) return fail(verb + " takes no arguments");
            c.kind = verb == "background" ? Kind::Background : verb == "foreground" ? Kind::Foreground : Kind::Quit;
        } else if (verb == "clock") {
            // The sign is required because the jump is relative: "clock +3600" is accepted, "clock
            // 3600" is refused.
            if (!argCount(1) || (words[1][0] != '+' && words[1][0] != '-') || !toDouble(words[1], c.number))
                return fail("clock needs +SECONDS or -SECONDS");
            if (std::fabs(c.number) > kLongestSpan) return fail("clock jumps more than a year");
            c.kind = Kind::Clock;
        } else if (verb == "dump" || verb == "shot") {
            if (!argCount(1)) return fail(verb + " needs a file name");
            c.kind = verb == "dump" ? Kind::Dump : Kind::Shot;
            // Just the presence of a name is checked; whether the file can be written shows when
            // the command runs.
            c.text = words[1];
        } else if (verb == "record") {
            // The count is part of each test, so "record start FILE" and a bare "record stop" both
            // end in the error.
            if (argCount(1) && words[1] == "start") {
                c.kind = Kind::RecordStart;
            } else if (argCount(2) && words[1] == "stop") {
                c.kind = Kind::RecordStop;
                c.text = words[2];
            } else {
                return fail("record needs 'start', or 'stop FILE'");
            }
        } else {
            return fail("unknown command '" + scriptExcerpt(verb) + "'");
        }
        // Reached only by a line that passed its checks, so the list holds complete commands in
        // script order.
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace app

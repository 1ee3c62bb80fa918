#include "Script.h"

#include <charconv>
#include <sstream>

namespace app {
namespace {
using Kind = ScriptCommand::Kind;

std::vector<std::string> splitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool toDouble(const std::string& s, double& out) {
    const char* b = s.data();
    if (!s.empty() && s[0] == '+') ++b;  // from_chars takes no leading '+'
    auto [end, ec] = std::from_chars(b, s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}
}  // namespace

std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error) {
    std::vector<ScriptCommand> out;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](std::string message) {
        error = {lineNo, std::move(message)};
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = trim(line);
        if (line.empty()) continue;
        const auto words = splitWords(line);
        const std::string& verb = words[0];
        ScriptCommand c;
        c.line = lineNo;
        auto argCount = [&](size_t n) { return words.size() == n + 1; };
        auto point = [&]() {
            double x = 0, y = 0;
            if (!argCount(2) || !toDouble(words[1], x) || !toDouble(words[2], y)) return false;
            c.x = float(x);
            c.y = float(y);
            return true;
        };
        if (verb == "wait") {
            if (!argCount(1) || !toDouble(words[1], c.number) || c.number < 0)
                return fail("wait needs a number of seconds, e.g. 'wait 1.5'");
            c.kind = Kind::Wait;
        } else if (verb == "tap") {
            if (!argCount(0)) return fail("tap takes no arguments");
            c.kind = Kind::Tap;
        } else if (verb == "press" || verb == "release") {
            if (!point()) return fail(verb + " needs X Y in design coordinates");
            c.kind = verb == "press" ? Kind::Press : Kind::Release;
        } else if (verb == "click") {
            if (point()) {
                c.kind = Kind::ClickAt;
            } else if (argCount(2)) {
                c.kind = Kind::ClickHandler;
                c.text = words[1];
                c.handler = words[2];
            } else {
                return fail("click needs X Y, or a window class and a handler or part name");
            }
        } else if (verb == "drag") {
            double v[4];
            if (!argCount(4) || !toDouble(words[1], v[0]) || !toDouble(words[2], v[1]) ||
                !toDouble(words[3], v[2]) || !toDouble(words[4], v[3]))
                return fail("drag needs X Y X2 Y2 in design coordinates");
            c.kind = Kind::Drag;
            c.x = float(v[0]), c.y = float(v[1]), c.x2 = float(v[2]), c.y2 = float(v[3]);
        } else if (verb == "show") {
            if (!argCount(1) && !argCount(2)) return fail("show needs a window class and at most one value");
            c.kind = Kind::Show;
            c.text = words[1];
            if (argCount(2)) c.handler = words[2];
        } else if (verb == "type") {
            const auto rest = trim(line.substr(4));
            if (rest.empty()) return fail("type needs a text");
            c.kind = Kind::Type;
            c.text = rest;
        } else if (verb == "key") {
            if (!argCount(1)) return fail("key needs one key name, e.g. 'key Escape'");
            c.kind = Kind::Key;
            c.text = words[1];
        } else if (verb == "background" || verb == "foreground" || verb == "quit") {
            if (!argCount(0)) return fail(verb + " takes no arguments");
            c.kind = verb == "background" ? Kind::Background : verb == "foreground" ? Kind::Foreground : Kind::Quit;
        } else if (verb == "clock") {
            if (!argCount(1) || (words[1][0] != '+' && words[1][0] != '-') || !toDouble(words[1], c.number))
                return fail("clock needs +SECONDS or -SECONDS");
            c.kind = Kind::Clock;
        } else if (verb == "dump" || verb == "shot") {
            if (!argCount(1)) return fail(verb + " needs a file name");
            c.kind = verb == "dump" ? Kind::Dump : Kind::Shot;
            c.text = words[1];
        } else {
            return fail("unknown command '" + verb + "'");
        }
        out.push_back(std::move(c));
    }
    return out;
}

}  // namespace app

// An automation script: one command per line, '#' starts a comment.
//   wait SECONDS | tap | press X Y | release X Y | click X Y | click Window handler|part
//   drag X Y X2 Y2 | show Window [VALUE]
//   type TEXT | key NAME | pad BUTTON | background | foreground | quit | clock +S|-S | dump FILE | shot FILE
//   record start | record stop FILE
// parseScript checks every line before anything runs, so a typo never plays half a script:
// numbers must be finite, waits and clock jumps at most a year, key names real keys, pad buttons
// those of engine/Gamepad.h ("a", "b", "start", "dpad-right", ...).
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ScriptCommand {
    enum class Kind { Wait, Tap, Press, Release, ClickAt, ClickHandler, Type, Key, Background,
                      Foreground, Quit, Clock, Dump, Shot, Drag, Show, RecordStart, RecordStop };
    Kind kind = Kind::Wait;
    int line = 0;          // 1-based line number in the file
    double number = 0;     // wait seconds, clock delta
    float x = 0, y = 0;    // pointer commands
    float x2 = 0, y2 = 0;  // where a drag ends
    std::string text;      // type text, key name, file, window class
    std::string handler;   // click Window handler (or part); show Window VALUE
};

struct ScriptError {
    int line = 0;
    std::string message;
    std::string describe() const { return "script line " + std::to_string(line) + ": " + message; }
};

// The first 80 characters of a text a script gave, control bytes escaped: what error lines
// quote, so a runaway line never floods the terminal.
std::string scriptExcerpt(const std::string& text);

// Parses the text of a script; on the first bad line fills error and returns nothing.
std::optional<std::vector<ScriptCommand>> parseScript(const std::string& text, ScriptError& error);

}  // namespace app

// Automation: the seams between the headless runner and the rest of the program.
//   - state dump sections: subsystems add named JSON sections to the `dump` command's output;
//   - tap point and click resolver: where `tap` presses (set by the game: the engine knows no
//     place worth tapping, so there is none until then), and how `click Window handler` finds
//     a button's screen position, or a template part's (`click Window part`), installed by the
//     UI layer;
//   - window opener: how `show Window [VALUE]` opens a window by class, as a button would;
//   - screenshots: the renderer installs a function that writes the current frame to a PNG;
//   - outside input: while a network request is in flight the runner paces frames to real
//     time, so that an answer arrives at a realistic moment of game time.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

namespace engine::automation {

using Section = std::function<nlohmann::json()>;
// Adds or replaces a section of the state dump, kept in the order first added.
void setDumpSection(const std::string& key, Section section);
void removeDumpSection(const std::string& key);
// Writes every section into `out` (which already holds the runner's own keys).
void fillDump(nlohmann::json& out);

void setTapPoint(Vec2 designPoint);
std::optional<Vec2> tapPoint();

// Answers the screen point of the button bound to `handler` in the open window of that class,
// or an error text ("no open window ScoreWindow", "button hidden").
struct ClickTarget {
    std::optional<Vec2> point;
    std::string error;
};
using ClickResolver = std::function<ClickTarget(const std::string& window, const std::string& handler)>;
void setClickResolver(ClickResolver resolver);
ClickTarget resolveClick(const std::string& window, const std::string& handler);

// Opens the window class `window` (with `value` for a class whose Show takes one); answers an
// error text, empty on success.
using WindowOpener = std::function<std::string(const std::string& window, const std::string& value)>;
void setWindowOpener(WindowOpener opener);
std::string openWindow(const std::string& window, const std::string& value);

// Writes a PNG of the current frame; returns an error text, empty on success.
using Screenshotter = std::function<std::string(const std::string& file)>;
void setScreenshotter(Screenshotter fn);
std::string screenshot(const std::string& file);

void beginOutsideInput();
void endOutsideInput();
bool outsideInputPending();

void reset();  // tests

}  // namespace engine::automation

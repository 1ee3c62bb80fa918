/*
 * Reads and writes clipboard text by the first route that applies: an installed backend, a string
 * in memory while SDL's video system is not running, or the system clipboard.
 */
#include "engine/Clipboard.h"

#include <SDL.h>

namespace engine {
namespace {
struct State {
    Clipboard::Getter getter;
    Clipboard::Setter setter;
    std::string memory;
};
State& state() {
    static State s;
    return s;
}
// SDL's clipboard needs the video system; headless runs never start it.
bool systemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

std::string Clipboard::get() {
    State& s = state();
    if (s.getter) return s.getter();
    if (!systemClipboard()) return s.memory;
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    // SDL's text is allocated for the caller, so it is copied before it is freed.
    SDL_free(text);
    return out;
}

void Clipboard::set(std::string_view text) {
    State& s = state();
    if (s.setter) return s.setter(text);
    if (!systemClipboard()) {
        s.memory = std::string(text);
        return;
    }
    SDL_SetClipboardText(std::string(text).c_str());
}

void Clipboard::setBackend(Getter getter, Setter setter) {
    // Passing empty functions brings the built-in routes back.
    State& s = state();
    s.getter = std::move(getter);
    s.setter = std::move(setter);
}

}  // namespace engine

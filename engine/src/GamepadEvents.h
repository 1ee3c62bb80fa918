// The window's side of Gamepad.h: starts SDL's controller subsystem and turns its events into
// input keys. Main thread only.
#pragma once
#include <SDL.h>

namespace engine::gamepad {

// Starts the controller subsystem (the controllers present arrive as device-added events).
void start();
void stop();
// True when the event was a controller's (handled here).
bool handle(const SDL_Event& event);

}  // namespace engine::gamepad

// Gamepad: SDL's game controllers as keys of the input queue (Input.h). A window opens every
// controller SDL knows, those plugged in before the start and those plugged in while it runs,
// and lets each go when it is pulled out. Their buttons reach listeners as key events:
//   A "Pad A", X "Pad X", Y "Pad Y", Start "Pad Start", Back "Pad Back",
//   the d-pad "Pad Up", "Pad Down", "Pad Left", "Pad Right",
//   B "Escape": the back key, as a phone's back button is;
// the left stick pushed more than half way is the d-pad too (and must come back under a third
// before it counts again, so a stick resting near the line does not chatter).
// Headless scripts press the same keys by the names of padKey() ("a", "dpad-right").
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::gamepad {

inline constexpr const char* kA = "Pad A";
inline constexpr const char* kStart = "Pad Start";
inline constexpr const char* kUp = "Pad Up";
inline constexpr const char* kDown = "Pad Down";
inline constexpr const char* kLeft = "Pad Left";
inline constexpr const char* kRight = "Pad Right";

// The key a script's button name stands for ("a" -> "Pad A", "b" -> "Escape"); empty when
// there is no such button.
std::string padKey(std::string_view name);
// Every button name padKey() knows, for messages.
const std::vector<std::string>& padNames();
// Whether a key name is one of the pad's (Input::isKeyName accepts them).
bool isPadKey(std::string_view key);

// Controllers open now (0 headless).
int connected();

}  // namespace engine::gamepad

// Overlay: what the renderer draws over the whole frame, above every canvas, at the end of each
// frame it renders.
// - A few lines of text in screen pixels at the top left on a dark plate (the frame-time
//   readout a player turns on with F3). Empty text: nothing is drawn.
// - While paused, a dark veil with a pause sign in the middle: the still picture of a game that
//   is away (its window lost focus, or a gamepad's Start holds it).
// Main thread only.
#pragma once
#include <string>

namespace engine::overlay {

void setText(std::string text);
const std::string& text();

void setPaused(bool paused);
bool paused();

}  // namespace engine::overlay

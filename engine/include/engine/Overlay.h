// Overlay: a few lines of text drawn over the whole frame, above every canvas, in screen pixels
// at the top left on a dark plate (the frame-time readout a player turns on with F3). Empty
// text: nothing is drawn. Drawn by the renderer at the end of each frame it renders.
// Main thread only.
#pragma once
#include <string>

namespace engine::overlay {

void setText(std::string text);
const std::string& text();

}  // namespace engine::overlay

// Preload: pictures decoded before the frame that first draws them.
// The game names what its screens and levels can show, as sprite paths or whole resource
// folders ("board", "knife"), in the order it wants them. In a window the work starts after the
// first frame is on screen (start-up decodes only what that frame shows): each frame the
// renderer resolves a few paths, a worker thread decodes them (PNG to the frame's pixel layout,
// clear margins trimmed) and the renderer uploads the finished ones at the start of the frame,
// a few milliseconds' worth, so no frame pays for a decode. A picture drawn before its turn is
// decoded in that frame, as without a preload, and counted (decodedInFrame).
// Off screen (headless) nothing is decoded ahead: a frame is drawn there only for a screenshot
// or the recorder, which decode what they draw in that frame, so headless runs stay
// deterministic and spend nothing on pictures they never draw; progress() then says everything
// is ready. Without a display the same.
// Builds without threads (ZW_THREADS=0; the default under Emscripten, whose web build has none)
// decode in the same order on the main loop instead: one picture per frame, after the uploads.
// Main thread only; plain pictures (the grey material is made when first drawn).
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace engine::preload {

// Adds sprite paths ("game/bg_boss") and folders (every sprite under them, listed after the
// first frame) to the list; repeats are ignored.
void pictures(const std::vector<std::string>& paths);
void folders(const std::vector<std::string>& folders);

struct Progress {
    std::size_t ready = 0;  // decoded and uploaded (or missing, which is logged once)
    std::size_t total = 0;  // everything asked for so far; an unlisted folder counts as one
    float fraction() const { return total == 0 ? 1.0f : static_cast<float>(ready) / static_cast<float>(total); }
    bool done() const { return ready >= total; }
};
Progress progress();

// Pictures a window decoded in the frame that drew them, the first frame's left out: each
// one is a picture the list lacked or one drawn before its turn came.
std::size_t decodedInFrame();

// Bytes of picture pixels the open renderer holds in textures (4 a pixel; 0 without one).
std::size_t textureBytes();
// Pictures the open renderer decoded again in a frame after its texture budget had let them go.
std::size_t reloaded();

// Tests of the preload itself: decode ahead off screen as a window does.
void setOffScreenAhead(bool on);

}  // namespace engine::preload

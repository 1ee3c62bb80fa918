// PngFile: writes an RGBA picture (rows top to bottom, pitch width * 4) as a PNG file at zlib's
// fastest level. Screenshots of the headless runs, thousands of them in a gallery, spent most of
// their time compressing at the default level for files only a little smaller. Desktop builds
// (libpng); the web build saves through SDL_image. Any thread.
#pragma once
#include <cstdint>
#include <string>

namespace engine::png {

// Empty on success, else what went wrong; a file that could not be finished is removed.
std::string writeFast(const std::string& file, const uint8_t* rgba, int width, int height);

}  // namespace engine::png

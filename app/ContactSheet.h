// ContactSheet: lays pictures (PNG files, such as the frames the demo shot) out in one PNG, a
// grid filled left to right and top to bottom, each picture scaled to the cell's width with a
// caption strip under it. Cells keep the first picture's proportions; a picture that cannot be
// read leaves its cell dark and its caption says so. Decoding, scaling and writing go through
// SDL_image and SDL's surfaces, the captions through SDL_ttf with the game's own font.
#pragma once
#include <string>
#include <vector>

namespace app {

struct ContactCell {
    std::string picture;  // a PNG file
    std::string caption;
};

struct ContactSheetLayout {
    int columns = 3;
    int cellWidth = 300;      // pixels; a cell's height follows the first picture's proportions
    int gap = 12;             // around and between the cells
    int captionHeight = 30;
    std::string fontFile;     // empty: the game's bold font in the assets folder
};

// Writes the sheet to `file`; answers an error text, empty on success.
std::string writeContactSheet(const std::vector<ContactCell>& cells, const std::string& file,
                              const ContactSheetLayout& layout = {});

}  // namespace app

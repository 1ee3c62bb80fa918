// The renderer's text through SDL2_ttf and its HarfBuzz shaping, rasterised at the pixel size it
// is shown at (so text is sharp at any window size). A label becomes one texture: rich-text
// colour runs, lines broken where Unicode allows at the box width (FontEngineLayout), each line
// aligned, an optional outline under the glyphs. Fonts: the first face (DejaVu Sans: Latin,
// Cyrillic) and then, letter by letter, the first further face that has it (Arabic, Devanagari,
// the CJK faces with the text language's own first, so Han characters take its forms); spaces,
// digits and punctuation stay with the letters around them. Right-to-left runs (Arabic) are
// shaped right to left and the runs of a line drawn in their visual order.
// Textures are cached by everything that changes their pixels (text, pixel size, colour,
// outline, wrap width, alignment), so a label that does not change costs a lookup per frame; the
// label's alpha is not part of the key: fades reuse it. A label not drawn for kTextIdleFrames
// goes (a counter's old values are never shown again), and past a budget of 4 MiB of pixels
// (a screen's labels take about 1-2 MiB at 720x1280) the least recently drawn go, a batch at a
// time down to three quarters of it, but never what the last two frames drew. So memory follows
// what the last seconds showed, however many scores and counters were ever shown.
#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct TextRequest {
    std::string_view text;
    int pixelSize = 32;
    bool bold = false;
    uint8_t r = 255, g = 255, b = 255;  // colour of untagged runs
    int outline = 0;                    // pixels
    uint8_t outlineRgba[4] = {0, 0, 0, 255};
    int wrapWidth = 0;  // pixels; 0 = no wrapping
    int align = 0;      // lines within the block: 0 left, 1 centre, 2 right
};

// One face of the chain: its regular and bold files, the language whose text it serves first
// ("ja"; empty: any) and its script for HarfBuzz ("Arab"; empty: guessed from the text).
struct FontFace {
    std::string regular, bold;
    std::string language;
    std::string script;
};

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // Rows that a fallback face's taller ascent (top) or deeper descent (bottom) adds to the
    // main face's line box. A label lines up by the main face's box, so a Hindi or Arabic word
    // sits where a Latin one does and "0" after it stays on the same baseline.
    int extraTop = 0, extraBottom = 0;
};

class FontEngine {
public:
    static constexpr size_t kTextCacheBytes = 4u << 20;  // RGBA pixels of the cached textures
    static constexpr size_t kTextCacheCap = 512;         // and never more entries than this
    static constexpr long kTextIdleFrames = 600;         // frames a label stays undrawn
    // Open fonts, give or take one text's: each face at each size is about 100 KiB of tables and
    // glyphs, and labels that scale pass through many sizes.
    static constexpr size_t kFontCacheCap = 16;

    // faces[0] is the main face and must open; a further face whose files are missing is left out.
    FontEngine(SDL_Renderer* renderer, std::vector<FontFace> faces);
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    bool ready() const { return ready_; }
    // The label's texture; null for empty text or when the font is missing.
    const TextImage* render(const TextRequest& request);
    // One line, tags removed, in pixels of that size.
    Vec2 measureLine(std::string_view text, int pixelSize, bool bold);
    // How many characters of the text (tags removed, line breaks not counted) the font has no
    // glyph for: they would show as empty boxes.
    int missingGlyphs(std::string_view text, bool bold);
    // Before a frame is drawn: labels idle for long go.
    void beginFrame();
    size_t cachedTexts() const { return lru_.size(); }
    size_t cachedTextBytes() const { return cachedBytes_; }

private:
    // Opened once per face, size, weight and outline, and kept open: the pointers a text holds
    // stay valid until it is done (fonts close only between texts, closeFontsIfFull).
    TTF_Font* font(size_t face, int pixelSize, bool bold, int outline);
    // With the cache full, the half used longest ago closes.
    void closeFontsIfFull();
    // The label's pixels; `image` gets its extra rows (and nothing else).
    SDL_Surface* compose(const TextRequest& request, TextImage& image);
    // Which face draws each code point, for the text language of the moment.
    // The least recently drawn label out.
    void dropOldest();
    std::vector<size_t> facesOf(const std::vector<uint32_t>& cp, bool bold);
    bool provides(size_t face, bool bold, uint32_t cp);
    int width(size_t face, int pixelSize, bool bold, int level, std::string_view utf8);

    SDL_Renderer* renderer_;
    std::vector<FontFace> faces_;
    bool ready_ = false;
    struct OpenFont {
        TTF_Font* font = nullptr;
        long lastUse = 0;  // of useClock_
    };
    std::map<std::tuple<size_t, int, bool, int>, OpenFont> fonts_;
    long useClock_ = 0;
    struct Cached {
        std::string key;
        TextImage image;
        size_t bytes = 0;
        long lastFrame = 0;  // the frame that last drew it
    };
    std::list<Cached> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Cached>::iterator> index_;
    size_t cachedBytes_ = 0;
    long frame_ = 0;
};

}  // namespace engine

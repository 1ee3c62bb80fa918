/*
 * Computes the size of text, on one line or wrapped to a width, through replaceable callbacks. The
 * callbacks and the language are shared by all callers, so a setter can change later results for
 * the same text. Wrapping splits decoded text at newlines, then measures candidate lines between
 * the breaks text_layout allows.
 */
#include "engine/Render.h"

#include <algorithm>

#include "FontEngineLayout.h"

namespace engine {
namespace {
Vec2 estimate(std::string_view text, float fontSize, bool bold) {
    // Counts UTF-8 code points; about 0.55 em per glyph is close for DejaVu Sans.
    size_t glyphs = 0;
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++glyphs;
    return {glyphs * fontSize * (bold ? 0.6f : 0.55f), fontSize * 1.2f};
}
TextMetrics::Measurer g_measurer = estimate;
int noCount(std::string_view, bool) { return 0; }
TextMetrics::GlyphCounter g_glyphCounter = noCount;
std::string g_language;
}  // namespace

void TextMetrics::setLanguage(std::string language) { g_language = std::move(language); }

const std::string& TextMetrics::language() { return g_language; }

Vec2 TextMetrics::measureLine(std::string_view text, float fontSize, bool bold) {
    return g_measurer(text, fontSize, bold);
}

TextMetrics::Block TextMetrics::measureWrapped(std::string_view text, float fontSize, bool bold, float width) {
    const text_layout::CodePoints all = text_layout::decode(text);
    // Turns code point indexes into a byte range; an index past the last one means the end of the
    // text.
    const auto slice = [&](size_t b, size_t e) {
        const size_t from = b < all.start.size() ? all.start[b] : text.size();
        const size_t to = e < all.start.size() ? all.start[e] : text.size();
        return text.substr(from, to - from);
    };
    const auto trimmed = [&](size_t b, size_t e) {
        while (e > b && all.cp[e - 1] == ' ') --e;
        return e;
    };
    // Keeps an empty line as tall as a written one, whatever the measurer returns for it.
    const float minHeight = measureLine("Ag", fontSize, bold).y;
    Block block;
    const auto emit = [&](size_t b, size_t e) {
        const Vec2 line = measureLine(slice(b, e), fontSize, bold);
        block.size.x = std::max(block.size.x, line.x);
        block.size.y += std::max(minHeight, line.y);
        ++block.lines;
    };
    // Runs once even for empty text, and again after a final newline, so both give a blank line.
    for (size_t i = 0;;) {
        size_t j = i;
        while (j < all.cp.size() && all.cp[j] != '\n') ++j;
        const std::vector<uint32_t> paragraph(all.cp.begin() + static_cast<long>(i), all.cp.begin() + static_cast<long>(j));
        const std::vector<bool> breaks = text_layout::breakAfter(paragraph, language());
        // Greedy, as the renderer: a line ends at the last break that still fits.
        size_t lineStart = i, lastFit = i;
        for (size_t k = i; width > 0 && k < j; ++k) {
            if (!(breaks[k - i] || k + 1 == j)) continue;
            const size_t end = k + 1;
            // The first stretch of a line is taken even when too wide, which also guarantees
            // progress after the step back below. With the estimate at size 20 (11 per glyph) and
            // width 60, "aa bb cc" broken after its spaces gives "aa bb" (55) and "cc".
            if (measureLine(slice(lineStart, trimmed(lineStart, end)), fontSize, bold).x <= width || lastFit == lineStart) {
                lastFit = end;
                continue;
            }
            emit(lineStart, trimmed(lineStart, lastFit));
            lineStart = lastFit;
            --k;  // this stretch starts the next line: look at it again
        }
        emit(lineStart, width > 0 ? trimmed(lineStart, j) : j);
        if (j >= all.cp.size()) break;
        i = j + 1;
    }
    return block;
}

// Null brings back the estimate, so g_measurer can always be called.
void TextMetrics::setMeasurer(Measurer measurer) { g_measurer = measurer ? measurer : estimate; }

int TextMetrics::missingGlyphs(std::string_view text, bool bold) { return g_glyphCounter(text, bold); }

void TextMetrics::setGlyphCounter(GlyphCounter counter) { g_glyphCounter = counter ? counter : noCount; }

}  // namespace engine

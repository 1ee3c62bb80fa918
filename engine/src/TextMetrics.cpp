#include "engine/Render.h"

namespace engine {
namespace {
Vec2 estimate(std::string_view text, float fontSize, bool bold) {
    // Counts UTF-8 code points; about 0.55 em per glyph is close for DejaVu Sans.
    size_t glyphs = 0;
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

void TextMetrics::setMeasurer(Measurer measurer) { g_measurer = measurer ? measurer : estimate; }

int TextMetrics::missingGlyphs(std::string_view text, bool bold) { return g_glyphCounter(text, bold); }

void TextMetrics::setGlyphCounter(GlyphCounter counter) { g_glyphCounter = counter ? counter : noCount; }

}  // namespace engine

#include "FontEngine.h"

#include <algorithm>
#include <vector>

#include "FontEngineLayout.h"
#include "FontRichText.h"
#include "PixelHeap.h"
#include "TextOutline.h"
#include "engine/Render.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 512;
// Idle labels are looked for every this many frames.
constexpr long kIdleCheckEvery = 30;

// The label flattened to code points, each remembering its colour run, so that lines can be
// cut anywhere and still know their colours.
struct Flat {
    std::string plain;
    std::vector<uint32_t> cp;
    std::vector<uint32_t> start;  // byte of each code point in plain
    std::vector<int> run;         // colour run of each code point
    size_t offset(size_t i) const { return i < cp.size() ? start[i] : plain.size(); }
    std::string_view slice(size_t b, size_t e) const {
        return std::string_view(plain).substr(offset(b), offset(e) - offset(b));
    }
};

Flat flatten(const std::vector<RichRun>& runs) {
    Flat f;
    for (size_t r = 0; r < runs.size(); ++r) {
        const text_layout::CodePoints points = text_layout::decode(runs[r].text);
        for (size_t i = 0; i < points.cp.size(); ++i) {
            f.cp.push_back(points.cp[i]);
            f.start.push_back(static_cast<uint32_t>(f.plain.size() + points.start[i]));
            f.run.push_back(static_cast<int>(r));
        }
        f.plain += runs[r].text;
    }
    return f;
}

// A stretch of a line drawn in one call: one face, one direction, one colour.
struct Piece {
    size_t begin, end;
    size_t face;
    int level;
};

SDL_Color colourOf(const RichRun& run, const TextRequest& req) {
    if (run.tinted) return {run.r, run.g, run.b, run.a};
    // Opaque, because the label's own alpha is not baked into the pixels; a tag's alpha is.
    return {req.r, req.g, req.b, 255};
}

// Glyphs "over" what is already in the label, in straight (not premultiplied) alpha. SDL's
// blend blit assumes an opaque target and would darken or tint glyph edges over transparency.
void blit(SDL_Surface* glyphs, SDL_Surface* target, int x, int y) {
    // Takes ownership of glyphs and frees it on the paths below; a failed rendering arrives as
    // null and draws nothing. The target must be ARGB8888, since its pixels are read as 32-bit
    // words.
    if (!glyphs) return;
    SDL_Surface* src = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? glyphs
                           : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (src) {
        SDL_LockSurface(src);
        // Clips to the target in source coordinates: with x = -3 the first column read is 3, which
        // lands in column 0.
        const int x0 = std::max(0, -x), y0 = std::max(0, -y);
        const int x1 = std::min(src->w, target->w - x), y1 = std::min(src->h, target->h - y);
        for (int sy = y0; sy < y1; ++sy) {
            const auto* in =
                reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch);
            auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) +
                                                    (sy + y) * target->pitch) +
                        x;
            for (int sx = x0; sx < x1; ++sx) {
                const uint32_t s = in[sx];
                const uint32_t sa = s >> 24;
                // Besides saving work, this keeps oa above zero for the division in mix.
                if (sa == 0) continue;
                const uint32_t d = out[sx];
                const uint32_t da = d >> 24;
                if (sa == 255 || da == 0) {
                    out[sx] = s;
                    continue;
                }
                // out = s + d * (1 - sa), each colour weighted by its alpha.
                const uint32_t dw = da * (255 - sa) / 255;
                // With sa = 128 over an opaque pixel, dw is 127 and oa 255; a channel of 200 over
                // 0 becomes 200 * 128 / 255 = 100. The weighted mean cannot exceed 255, so no
                // channel spills into the next.
                const uint32_t oa = sa + dw;
                auto mix = [&](int shift) {
                    const uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                    return ((sc * sa + dc * dw) / oa) << shift;
                };
                out[sx] = (oa << 24) | mix(16) | mix(8) | mix(0);
            }
        }
        SDL_UnlockSurface(src);
        if (src != glyphs) SDL_FreeSurface(src);
    }
    SDL_FreeSurface(glyphs);
}

std::string cacheKey(const TextRequest& q) {
    std::string key;
    key.reserve(q.text.size() + 24);
    const int fields[] = {q.pixelSize,
                          q.bold,
                          q.r,
                          q.g,
                          q.b,
                          q.outline,
                          q.outlineRgba[0],
                          q.outlineRgba[1],
                          q.outlineRgba[2],
                          q.outlineRgba[3],
                          q.wrapWidth,
                          q.align};
    for (int v : fields) {
        key += std::to_string(v);
        key += ',';
    }
    // The text language picks the CJK face, so the same characters draw differently.
    key += TextMetrics::language();
    key += ',';
    key += q.text;
    return key;
}

}  // namespace

FontEngine::FontEngine(SDL_Renderer* renderer, std::vector<FontFace> faces) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error("render", std::string("text engine failed to start: ") + TTF_GetError());
        return;
    }
    // Further faces are optional (a build may ship without some scripts).
    for (size_t i = 0; i < faces.size(); ++i) {
        SDL_RWops* probe = i == 0 ? nullptr : SDL_RWFromFile(faces[i].regular.c_str(), "rb");
        if (probe) SDL_RWclose(probe);
        if (i == 0 || probe) faces_.push_back(std::move(faces[i]));
    }
    ready_ = !faces_.empty() && font(0, 32, false, 0) != nullptr;
}

FontEngine::~FontEngine() {
    for (auto& c : lru_) SDL_DestroyTexture(c.image.texture);
    for (auto& [_, f] : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
}

TTF_Font* FontEngine::font(size_t face, int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_tuple(face, pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) {
        it->second.lastUse = ++useClock_;
        return it->second.font;
    }
    const FontFace& ff = faces_[face];
    const std::string& file = bold ? ff.bold : ff.regular;
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && bold) f = TTF_OpenFont(ff.regular.c_str(), pixelSize);  // regular beats no text
    if (!f) {
        static bool told = false;
        if (!told) log::error("render", "cannot open font " + file + ": " + TTF_GetError());
        told = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    if (!ff.script.empty()) TTF_SetFontScriptName(f, ff.script.c_str());
    fonts_[key] = {f, ++useClock_};
    return f;
}

void FontEngine::closeFontsIfFull() {
    // Only between texts: a text keeps the fonts it opened until it is done with them. Half at
    // a time, so that a label passing through sizes does not close one font per text.
    if (fonts_.size() < kFontCacheCap) return;
    std::vector<long> uses;
    for (const auto& [_, f] : fonts_) uses.push_back(f.lastUse);
    std::nth_element(uses.begin(), uses.begin() + static_cast<long>(uses.size() / 2), uses.end());
    const long keepFrom = uses[uses.size() / 2];
    std::erase_if(fonts_, [&](const auto& entry) {
        if (entry.second.lastUse >= keepFrom) return false;
        TTF_CloseFont(entry.second.font);
        return true;
    });
}

bool FontEngine::provides(size_t face, bool bold, uint32_t cp) {
    TTF_Font* f = font(face, 32, bold, 0);
    return f && TTF_GlyphIsProvided32(f, cp);
}

std::vector<size_t> FontEngine::facesOf(const std::vector<uint32_t>& cp, bool bold) {
    // The main face, then the faces of the text language, then the rest in their order.
    const std::string& language = TextMetrics::language();
    std::vector<size_t> chain{0};
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 1; i < faces_.size(); ++i) {
            const std::string& own = faces_[i].language;
            const bool mine = !own.empty() && language.starts_with(own);
            if ((pass == 0) == mine) chain.push_back(i);
        }
    std::vector<size_t> out(cp.size(), 0);
    for (size_t i = 0; i < cp.size(); ++i) {
        if (text_layout::isNeutral(cp[i])) continue;
        for (size_t face : chain)
            if (provides(face, bold, cp[i])) {
                out[i] = face;
                break;
            }
    }
    // Spaces, digits and punctuation keep the face of the letters before them (after them at
    // the start), when it has them, so that a run shapes as one piece.
    for (size_t i = 0; i < cp.size(); ++i) {
        if (!text_layout::isNeutral(cp[i])) continue;
        size_t j = i;
        while (j < cp.size() && text_layout::isNeutral(cp[j])) ++j;
        const size_t near = i > 0 ? out[i - 1] : j < cp.size() ? out[j] : 0;
        for (size_t k = i; k < j; ++k) out[k] = provides(near, bold, cp[k]) ? near : 0;
        i = j - 1;
    }
    return out;
}

int FontEngine::width(size_t face, int pixelSize, bool bold, int level, std::string_view utf8) {
    TTF_Font* f = font(face, pixelSize, bold, 0);
    if (!f || utf8.empty()) return 0;
    TTF_SetFontDirection(f, level % 2 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    int w = 0, h = 0;
    TTF_SizeUTF8(f, std::string(utf8).c_str(), &w, &h);
    return w;
}

namespace {

// The pieces of code points [b, e): a new piece wherever the face, the level or the colour changes.
std::vector<Piece> piecesOf(const Flat& f, const std::vector<size_t>& faces, const std::vector<int>& levels,
                            size_t b, size_t e) {
    std::vector<Piece> out;
    for (size_t i = b; i < e; ++i) {
        if (!out.empty() && faces[i] == out.back().face && levels[i] == out.back().level &&
            f.run[i] == f.run[out.back().begin]) {
            out.back().end = i + 1;
            continue;
        }
        out.push_back({i, i + 1, faces[i], levels[i]});
    }
    return out;
}

}  // namespace

Vec2 FontEngine::measureLine(std::string_view text, int pixelSize, bool bold) {
    closeFontsIfFull();
    TTF_Font* main = font(0, pixelSize, bold, 0);
    if (!main) return {0, 0};
    const Flat f = flatten({RichRun{stripRichText(text)}});
    const std::vector<size_t> faces = facesOf(f.cp, bold);
    const std::vector<int> levels = text_layout::embeddingLevels(f.cp);
    int w = 0, ascent = TTF_FontAscent(main), descent = -TTF_FontDescent(main);
    for (const Piece& p : piecesOf(f, faces, levels, 0, f.cp.size())) {
        w += width(p.face, pixelSize, bold, p.level, f.slice(p.begin, p.end));
        if (TTF_Font* pf = font(p.face, pixelSize, bold, 0))
            ascent = std::max(ascent, TTF_FontAscent(pf)), descent = std::max(descent, -TTF_FontDescent(pf));
    }
    return {static_cast<float>(w), static_cast<float>(std::max(TTF_FontLineSkip(main), ascent + descent))};
}

int FontEngine::missingGlyphs(std::string_view text, bool bold) {
    closeFontsIfFull();
    if (!font(0, 32, bold, 0)) return 0;
    const std::string plain = stripRichText(text);
    std::string_view rest(plain);
    int missing = 0;
    while (!rest.empty()) {
        const size_t n = log::utf8SequenceLength(rest);
        if (n == 0) {  // not UTF-8: the renderer shows nothing sensible for it either
            ++missing;
            rest.remove_prefix(1);
            continue;
        }
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(rest[i])); };
        uint32_t cp = n == 1 ? byte(0) : byte(0) & (0xFFu >> (n + 1));
        for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (byte(i) & 0x3Fu);
        rest.remove_prefix(n);
        if (cp == '\n' || cp == '\r' || text_layout::isInvisibleControl(cp)) continue;
        // Missing only when no face of the chain draws it (the text falls back face by face).
        bool drawn = false;
        for (size_t face = 0; face < faces_.size() && !drawn; ++face) drawn = provides(face, bold, cp);
        if (!drawn) ++missing;
    }
    return missing;
}

SDL_Surface* FontEngine::compose(const TextRequest& q, TextImage& image) {
    const int o = q.outline;
    TTF_Font* main = font(0, q.pixelSize, q.bold, 0);
    if (!main || (o > 0 && !font(0, q.pixelSize, q.bold, o))) return nullptr;

    const std::vector<RichRun> runs = parseRichText(q.text);
    const Flat f = flatten(runs);
    if (f.cp.empty()) return nullptr;
    const std::vector<size_t> faces = facesOf(f.cp, q.bold);
    std::vector<int> levels(f.cp.size(), 0);
    std::vector<bool> breaks(f.cp.size(), false);
    const std::string& language = TextMetrics::language();

    // Lines: paragraphs at "\n", each wrapped greedily at the break opportunities; a stretch
    // without one that is wider than the box is cut between characters.
    struct Line {
        size_t begin, end;
    };
    std::vector<Line> lines;
    auto lineWidth = [&](size_t b, size_t e) {
        int w = 0;
        for (const Piece& p : piecesOf(f, faces, levels, b, e))
            w += width(p.face, q.pixelSize, q.bold, p.level, f.slice(p.begin, p.end));
        return w;
    };
    auto trimmed = [&](size_t b, size_t e) {
        while (e > b && f.cp[e - 1] == ' ') --e;
        return e;
    };
    for (size_t i = 0;;) {
        size_t j = i;
        while (j < f.cp.size() && f.cp[j] != '\n') ++j;
        const std::vector<uint32_t> paragraph(f.cp.begin() + static_cast<long>(i), f.cp.begin() + static_cast<long>(j));
        const std::vector<int> pl = text_layout::embeddingLevels(paragraph);
        const std::vector<bool> pb = text_layout::breakAfter(paragraph, language);
        std::copy(pl.begin(), pl.end(), levels.begin() + static_cast<long>(i));
        std::copy(pb.begin(), pb.end(), breaks.begin() + static_cast<long>(i));
        size_t lineStart = i, lastFit = i;
        auto emit = [&](size_t end, size_t next) {
            lines.push_back({lineStart, trimmed(lineStart, end)});
            lineStart = lastFit = next;
        };
        for (size_t k = i; k < j; ++k) {
            if (q.wrapWidth <= 0) break;
            if (!(breaks[k] || k + 1 == j)) continue;
            const size_t end = k + 1;  // a line may end after k
            if (lineWidth(lineStart, trimmed(lineStart, end)) <= q.wrapWidth) {
                lastFit = end;
                continue;
            }
            if (lastFit > lineStart) {
                emit(lastFit, lastFit);
                --k;  // this stretch starts the next line: look at it again
                continue;
            }
            while (trimmed(lineStart, end) - lineStart > 1 && lineWidth(lineStart, trimmed(lineStart, end)) > q.wrapWidth) {
                size_t m = lineStart + 1;
                while (m + 1 < end && lineWidth(lineStart, m + 1) <= q.wrapWidth) ++m;
                emit(m, m);
            }
            lastFit = end;
        }
        lines.push_back({lineStart, q.wrapWidth > 0 ? trimmed(lineStart, j) : j});
        if (j >= f.cp.size()) break;
        i = j + 1;
    }

    // One line height for the label, from every face it uses, baselines lined up.
    int ascent = TTF_FontAscent(main), descent = -TTF_FontDescent(main);
    for (size_t i = 0; i < f.cp.size(); ++i)
        if (faces[i] != 0)
            if (TTF_Font* pf = font(faces[i], q.pixelSize, q.bold, 0))
                ascent = std::max(ascent, TTF_FontAscent(pf)), descent = std::max(descent, -TTF_FontDescent(pf));
    const int skip = std::max(TTF_FontLineSkip(main), ascent + descent);
    image.extraTop = ascent - TTF_FontAscent(main);
    image.extraBottom = descent + TTF_FontDescent(main);

    std::vector<int> widths;
    int blockW = 0;
    for (const Line& l : lines) {
        widths.push_back(lineWidth(l.begin, l.end));
        blockW = std::max(blockW, widths.back());
    }
    const int w = blockW + 2 * o, h = static_cast<int>(lines.size()) * skip + 2 * o;
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);

    for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& l = lines[li];
            const std::vector<Piece> pieces = piecesOf(f, faces, levels, l.begin, l.end);
            std::vector<int> pieceLevels;
            for (const Piece& p : pieces) pieceLevels.push_back(p.level);
            int x = (blockW - widths[li]) * q.align / 2;
            const int lineY = static_cast<int>(li) * skip;
            for (size_t index : text_layout::visualOrder(pieceLevels)) {
                const Piece& p = pieces[index];
                const std::string piece(f.slice(p.begin, p.end));
                TTF_Font* face = font(p.face, q.pixelSize, q.bold, pass == 0 ? o : 0);
                TTF_Font* plain = font(p.face, q.pixelSize, q.bold, 0);
                if (!face || !plain) continue;
                const int y = lineY + ascent - TTF_FontAscent(plain);
                TTF_SetFontDirection(face, p.level % 2 ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
                if (pass == 0) {
                    // Opaque: the outline's own alpha goes on once it is whole (TextOutline.h).
                    const SDL_Color c{q.outlineRgba[0], q.outlineRgba[1], q.outlineRgba[2], 255};
                    blit(TTF_RenderUTF8_Blended(face, piece.c_str(), c), out, x, y);
                } else {
                    blit(TTF_RenderUTF8_Blended(face, piece.c_str(), colourOf(runs[f.run[p.begin]], q)), out, x + o, y + o);
                }
                x += width(p.face, q.pixelSize, q.bold, p.level, piece);
            }
        }
        if (pass == 0) mendOutline(out, {q.outlineRgba[0], q.outlineRgba[1], q.outlineRgba[2], q.outlineRgba[3]});
    }
    return out;
}

const TextImage* FontEngine::render(const TextRequest& request) {
    if (!ready_ || request.text.empty()) return nullptr;
    TextRequest q = request;
    q.pixelSize = std::clamp(q.pixelSize, 1, kMaxPixelSize);
    const std::string key = cacheKey(q);
    if (auto it = index_.find(key); it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        it->second->lastFrame = frame_;
        return it->second->image.texture ? &it->second->image : nullptr;
    }
    closeFontsIfFull();
    TextImage image;
    if (SDL_Surface* s = compose(q, image)) {
        image.texture = SDL_CreateTextureFromSurface(renderer_, s);
        image.width = s->w;
        image.height = s->h;
        SDL_FreeSurface(s);
        if (image.texture) {
            SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(image.texture, SDL_ScaleModeLinear);
        }
    }
    // Failures are cached too (as an empty image) so a bad label is not retried every frame.
    const size_t bytes =
        image.texture ? static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4 : 0;
    lru_.push_front({key, image, bytes, frame_});
    index_[key] = lru_.begin();
    cachedBytes_ += bytes;
    // What the last two frames drew stays, even over the budget (a large screen full of labels
    // would otherwise make them anew every frame), and so does the newest text.
    if (cachedBytes_ > kTextCacheBytes || lru_.size() > kTextCacheCap)
        while (lru_.size() > 1 && lru_.back().lastFrame < frame_ - 1 &&
               (cachedBytes_ > kTextCacheBytes / 4 * 3 || lru_.size() > kTextCacheCap / 4 * 3))
            dropOldest();
    const TextImage& cached = lru_.front().image;
    return cached.texture ? &cached : nullptr;
}

void FontEngine::dropOldest() {
    Cached& oldest = lru_.back();
    if (oldest.image.texture) SDL_DestroyTexture(oldest.image.texture);
    pixel_heap::freed(oldest.bytes);
    cachedBytes_ -= oldest.bytes;
    index_.erase(oldest.key);
    lru_.pop_back();
}

void FontEngine::beginFrame() {
    ++frame_;
    if (frame_ % kIdleCheckEvery != 0) return;
    while (!lru_.empty() && frame_ - lru_.back().lastFrame > kTextIdleFrames) dropOldest();
}

}  // namespace engine

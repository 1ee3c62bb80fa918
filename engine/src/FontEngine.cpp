#include "FontEngine.h"

#include <algorithm>
#include <vector>

#include "FontRichText.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kMaxPixelSize = 512;

// The label flattened to code points, each remembering its colour run, so that lines can be
// cut anywhere and still know their colours.
struct Flat {
    std::string plain;
    struct Char {
        uint32_t start;
        int run;
    };
    std::vector<Char> chars;
    size_t offset(size_t i) const { return i < chars.size() ? chars[i].start : plain.size(); }
    char first(size_t i) const { return plain[chars[i].start]; }
    std::string_view slice(size_t b, size_t e) const {
        return std::string_view(plain).substr(offset(b), offset(e) - offset(b));
    }
};

Flat flatten(const std::vector<RichRun>& runs) {
    Flat f;
    for (size_t r = 0; r < runs.size(); ++r)
        for (size_t i = 0; i < runs[r].text.size(); ++i) {
            const auto c = static_cast<unsigned char>(runs[r].text[i]);
            if ((c & 0xC0) != 0x80)
                f.chars.push_back({static_cast<uint32_t>(f.plain.size()), static_cast<int>(r)});
            f.plain += static_cast<char>(c);
        }
    return f;
}

int widthOf(TTF_Font* font, std::string_view s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
    return w;
}

struct LineRange {
    size_t begin, end;
};

// Greedy breaking at spaces; a word wider than the box is cut between characters.
void wrapSegment(const Flat& f, TTF_Font* font, size_t b, size_t e, int wrap, std::vector<LineRange>& out) {
    if (wrap <= 0) {
        out.push_back({b, e});
        return;
    }
    auto width = [&](size_t from, size_t to) { return widthOf(font, f.slice(from, to)); };
    size_t lineStart = b, lastFit = b, pos = b;
    while (pos < e) {
        const bool space = f.first(pos) == ' ';
        size_t tokEnd = pos;
        while (tokEnd < e && (f.first(tokEnd) == ' ') == space) ++tokEnd;
        if (!space) {
            if (lastFit > lineStart && width(lineStart, tokEnd) > wrap) {
                out.push_back({lineStart, lastFit});
                lineStart = pos;
            }
            while (tokEnd - lineStart > 1 && width(lineStart, tokEnd) > wrap) {
                size_t m = lineStart + 1;
                while (m + 1 < tokEnd && width(lineStart, m + 1) <= wrap) ++m;
                out.push_back({lineStart, m});
                lineStart = m;
            }
            lastFit = tokEnd;
        }
        pos = tokEnd;
    }
    out.push_back({lineStart, lastFit});
}

SDL_Color colourOf(const RichRun& run, const TextRequest& req) {
    if (run.tinted) return {run.r, run.g, run.b, run.a};
    return {req.r, req.g, req.b, 255};
}

// Glyphs "over" what is already in the label, in straight (not premultiplied) alpha. SDL's
// blend blit assumes an opaque target and would darken or tint glyph edges over transparency.
void blit(SDL_Surface* glyphs, SDL_Surface* target, int x, int y) {
    if (!glyphs) return;
    SDL_Surface* src = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                           ? glyphs
                           : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (src) {
        SDL_LockSurface(src);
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
                if (sa == 0) continue;
                const uint32_t d = out[sx];
                const uint32_t da = d >> 24;
                if (sa == 255 || da == 0) {
                    out[sx] = s;
                    continue;
                }
                // out = s + d * (1 - sa), each colour weighted by its alpha.
                const uint32_t dw = da * (255 - sa) / 255;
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
    key += q.text;
    return key;
}

}  // namespace

FontEngine::FontEngine(SDL_Renderer* renderer, std::string regularFile, std::string boldFile)
    : renderer_(renderer), files_{std::move(regularFile), std::move(boldFile)} {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error("render", std::string("text engine failed to start: ") + TTF_GetError());
        return;
    }
    ready_ = font(32, false, 0) != nullptr;
}

FontEngine::~FontEngine() {
    for (auto& c : lru_) SDL_DestroyTexture(c.image.texture);
    for (auto& [_, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
}

TTF_Font* FontEngine::font(int pixelSize, bool bold, int outline) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fonts_.size() >= kFontCacheCap) {
        // Sizes change with the window; dropping them all is rare and simple.
        for (auto& [_, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    const std::string& file = files_[bold ? 1 : 0];
    TTF_Font* f = TTF_OpenFont(file.c_str(), pixelSize);
    if (!f && bold) f = TTF_OpenFont(files_[0].c_str(), pixelSize);  // regular beats no text
    if (!f) {
        static bool told = false;
        if (!told) log::error("render", "cannot open font " + file + ": " + TTF_GetError());
        told = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

Vec2 FontEngine::measureLine(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold, 0);
    if (!f) return {0, 0};
    return {static_cast<float>(widthOf(f, stripRichText(text))), static_cast<float>(TTF_FontLineSkip(f))};
}

int FontEngine::missingGlyphs(std::string_view text, bool bold) {
    TTF_Font* f = font(32, bold, 0);
    if (!f) return 0;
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
        if (cp == '\n' || cp == '\r') continue;
        if (!TTF_GlyphIsProvided32(f, cp)) ++missing;
    }
    return missing;
}

SDL_Surface* FontEngine::compose(const TextRequest& q) {
    TTF_Font* face = font(q.pixelSize, q.bold, 0);
    TTF_Font* rim = q.outline > 0 ? font(q.pixelSize, q.bold, q.outline) : nullptr;
    // Opening the rim may have emptied a full cache and closed the face: asking again gives
    // an open one, and with the cache just emptied it closes nothing.
    if (rim) face = font(q.pixelSize, q.bold, 0);
    if (!face || (q.outline > 0 && !rim)) return nullptr;

    const std::vector<RichRun> runs = parseRichText(q.text);
    const Flat f = flatten(runs);
    if (f.chars.empty()) return nullptr;
    std::vector<LineRange> lines;
    for (size_t i = 0;;) {
        size_t j = i;
        while (j < f.chars.size() && f.first(j) != '\n') ++j;
        wrapSegment(f, face, i, j, q.wrapWidth, lines);
        if (j >= f.chars.size()) break;
        i = j + 1;
    }

    const int o = q.outline;
    const int skip = TTF_FontLineSkip(face);
    std::vector<int> widths;
    int blockW = 0;
    for (const LineRange& l : lines) {
        widths.push_back(widthOf(face, f.slice(l.begin, l.end)));
        blockW = std::max(blockW, widths.back());
    }
    const int w = blockW + 2 * o, h = static_cast<int>(lines.size()) * skip + 2 * o;
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);

    for (int pass = o > 0 ? 0 : 1; pass < 2; ++pass) {
        for (size_t li = 0; li < lines.size(); ++li) {
            const LineRange& l = lines[li];
            const int lineX = (blockW - widths[li]) * q.align / 2;
            const int lineY = static_cast<int>(li) * skip;
            for (size_t s = l.begin; s < l.end;) {
                size_t e = s;
                while (e < l.end && f.chars[e].run == f.chars[s].run) ++e;
                const std::string piece(f.slice(s, e));
                const int x = lineX + widthOf(face, f.slice(l.begin, s));
                if (pass == 0) {
                    const SDL_Color c{q.outlineRgba[0], q.outlineRgba[1], q.outlineRgba[2], q.outlineRgba[3]};
                    blit(TTF_RenderUTF8_Blended(rim, piece.c_str(), c), out, x, lineY);
                } else {
                    blit(TTF_RenderUTF8_Blended(face, piece.c_str(), colourOf(runs[f.chars[s].run], q)), out,
                         x + o, lineY + o);
                }
                s = e;
            }
        }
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
        return &it->second->image;
    }
    TextImage image;
    if (SDL_Surface* s = compose(q)) {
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
    lru_.push_front({key, image, bytes});
    index_[key] = lru_.begin();
    cachedBytes_ += bytes;
    // The newest text always stays, even one larger than the whole budget.
    while (lru_.size() > 1 && (cachedBytes_ > kTextCacheBytes || lru_.size() > kTextCacheCap)) {
        if (lru_.back().image.texture) SDL_DestroyTexture(lru_.back().image.texture);
        cachedBytes_ -= lru_.back().bytes;
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }
    const TextImage& cached = lru_.front().image;
    return cached.texture ? &cached : nullptr;
}

}  // namespace engine

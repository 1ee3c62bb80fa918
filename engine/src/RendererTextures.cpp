#include "RendererTextures.h"

#include <SDL_image.h>

#include <algorithm>

#include "RendererLive.h"
#include "engine/LivePicture.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// The grey material: luminance with the usual video weights, alpha kept.
void desaturate(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = row + x * 4;  // RGBA32: bytes r, g, b, a on every platform
            const auto l = static_cast<uint8_t>(0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2] + 0.5f);
            p[0] = p[1] = p[2] = l;
        }
    }
    SDL_UnlockSurface(s);
}

// Clear pixels kept around the content of a trimmed copy: linear filtering reads one neighbour.
constexpr int kTrimMargin = 2;
// A trimmed copy is made only when it drops at least this share of the picture's pixels.
constexpr float kTrimWorthIt = 0.2f;

// The smallest rectangle holding every pixel with some alpha (RGBA32), grown by the margin.
SDL_Rect contentArea(SDL_Surface* s) {
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (row[x * 4 + 3]) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    }
    SDL_UnlockSurface(s);
    if (x1 < 0) return {0, 0, s->w, s->h};  // fully clear: nothing worth a second texture
    x0 = std::max(0, x0 - kTrimMargin), y0 = std::max(0, y0 - kTrimMargin);
    x1 = std::min(s->w - 1, x1 + kTrimMargin), y1 = std::min(s->h - 1, y1 + kTrimMargin);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

}  // namespace

void pictureSize(std::string_view path, int& width, int& height) {
    const SpritePtr sprite = Resources::sprite(path);
    width = sprite ? sprite->width : 0;
    height = sprite ? sprite->height : 0;
}

RendererTextures::~RendererTextures() {
    clear();
}

void RendererTextures::clear() {
    for (auto* map : {&plain_, &grey_})
        for (auto& [_, e] : *map)
            for (SDL_Texture* t : {e.texture, e.trimmed})
                if (t) SDL_DestroyTexture(t);
    plain_.clear();
    grey_.clear();
    clearLiveTextures(renderer_);
}

const TextureEntry& RendererTextures::get(std::string_view path, bool grey) {
    if (path.starts_with(live_pictures::kPrefix)) return liveTexture(renderer_, path);
    auto& map = grey ? grey_ : plain_;
    std::string key(path);
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, load(key, grey)).first;
    return it->second;
}

TextureEntry RendererTextures::load(const std::string& path, bool grey) {
    TextureEntry e;
    if (path.empty()) return e;
    // Resources refuses paths that leave the assets folder and logs a missing picture once.
    const SpritePtr sprite = Resources::sprite(path);
    if (!sprite) return e;
    SDL_Surface* loaded = IMG_Load(sprite->file.c_str());
    if (!loaded) {
        // Logged once: the null entry stays in the cache.
        if (!grey) log::warn("render", "unreadable picture " + path + ": " + IMG_GetError());
        return e;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        log::warn("render", "cannot convert picture " + path + ": " + SDL_GetError());
        return e;
    }
    if (grey) desaturate(s);
    const SDL_Rect trim = contentArea(s);
    // The frame's own layout; a hardware renderer converts it if it must.
    SDL_Surface* frameLayout = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!frameLayout) {
        log::warn("render", "cannot convert picture " + path + ": " + SDL_GetError());
        return e;
    }
    e.texture = makeTexture(renderer_, frameLayout);
    e.width = frameLayout->w;
    e.height = frameLayout->h;
    if (!e.texture) {
        log::warn("render", "cannot make a texture of " + path + ": " + SDL_GetError());
        SDL_FreeSurface(frameLayout);
        return e;
    }
    const float kept = static_cast<float>(trim.w) * trim.h / (static_cast<float>(e.width) * e.height);
    if (kept <= 1 - kTrimWorthIt) {
        // A view into the converted pixels; the texture copies them.
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<uint8_t*>(frameLayout->pixels) + trim.y * frameLayout->pitch + trim.x * 4, trim.w,
            trim.h, 32, frameLayout->pitch, SDL_PIXELFORMAT_ARGB8888);
        if (part) {
            e.trimmed = makeTexture(renderer_, part);
            if (e.trimmed) e.trim = trim;
            SDL_FreeSurface(part);
        }
    }
    SDL_FreeSurface(frameLayout);
    return e;
}

}  // namespace engine

#include "RendererTextures.h"

#include <SDL_image.h>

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
            if (e.texture) SDL_DestroyTexture(e.texture);
    plain_.clear();
    grey_.clear();
}

const TextureEntry& RendererTextures::get(std::string_view path, bool grey) {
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
    e.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.width = s->w;
    e.height = s->h;
    SDL_FreeSurface(s);
    if (!e.texture) {
        log::warn("render", "cannot make a texture of " + path + ": " + SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    return e;
}

}  // namespace engine

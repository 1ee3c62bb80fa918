#include "RendererTextures.h"

#include <SDL_image.h>

#include <array>
#include <fstream>

#include "engine/Log.h"
#include "engine/Paths.h"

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

std::string spritePath(std::string_view path) {
    return paths::assetsDir() + "/" + std::string(path) + ".png";
}

void pictureSize(std::string_view path, int& width, int& height) {
    static std::unordered_map<std::string, std::array<int, 2>> cache;
    std::string key(path);
    auto it = cache.find(key);
    if (it == cache.end()) {
        // The IHDR chunk follows the 8-byte signature: length, "IHDR", width, height (big endian).
        std::array<int, 2> size{0, 0};
        std::ifstream in(spritePath(path), std::ios::binary);
        unsigned char h[24] = {};
        if (in.read(reinterpret_cast<char*>(h), sizeof h) && h[1] == 'P' && h[12] == 'I' && h[15] == 'R') {
            size[0] = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
            size[1] = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
        }
        it = cache.emplace(std::move(key), size).first;
    }
    width = it->second[0];
    height = it->second[1];
}

RendererTextures::~RendererTextures() { clear(); }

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
    SDL_Surface* loaded = IMG_Load(spritePath(path).c_str());
    if (!loaded) {
        // Logged once: the null entry stays in the cache.
        if (!grey) log::warn("render", "missing picture " + path + ": " + IMG_GetError());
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

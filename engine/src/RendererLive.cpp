/*
 * Keeps textures between draws under renderer and sprite name, and copies a picture's pixels in
 * during lookup when its version differs from the last one uploaded.
 */
#include "RendererLive.h"

#include <map>
#include <string>

#include "engine/LivePicture.h"

namespace engine {
namespace {

struct Live {
    TextureEntry entry;
    uint64_t version = 0;
};

std::map<std::pair<SDL_Renderer*, std::string>, Live>& textures() {
    static std::map<std::pair<SDL_Renderer*, std::string>, Live> t;
    return t;
}

}  // namespace

const TextureEntry& liveTexture(SDL_Renderer* renderer, std::string_view spriteName) {
    static const TextureEntry none;
    const live_pictures::Picture* pic = live_pictures::find(spriteName);
    if (!pic || pic->width <= 0 || pic->height <= 0) return none;
    Live& live = textures()[{renderer, std::string(spriteName)}];
    // A new entry also starts at version 0, so the texture test makes a picture still at 0 upload
    // once.
    if (live.version == pic->version && live.entry.texture) return live.entry;
    if (!live.entry.texture || live.entry.width != pic->width || live.entry.height != pic->height) {
        if (live.entry.texture) SDL_DestroyTexture(live.entry.texture);
        live.entry.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING,
                                               pic->width, pic->height);
        live.entry.live = true;
        live.entry.width = pic->width;
        live.entry.height = pic->height;
        // The null texture stays in the map, so the next lookup tries to create it again.
        if (!live.entry.texture) return none;
        SDL_SetTextureBlendMode(live.entry.texture, SDL_BLENDMODE_BLEND);
    }
    // Rows are packed at 4 bytes a pixel: width 100 gives a pitch of 400.
    SDL_UpdateTexture(live.entry.texture, nullptr, pic->bgra.data(), pic->width * 4);
    live.version = pic->version;
    return live.entry;
}

// Must run before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// these pointers dangling.
void clearLiveTextures(SDL_Renderer* renderer) {
    auto& t = textures();
    for (auto it = t.begin(); it != t.end();) {
        if (it->first.first == renderer) {
            if (it->second.entry.texture) SDL_DestroyTexture(it->second.entry.texture);
            it = t.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine

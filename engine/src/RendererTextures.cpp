#include "RendererTextures.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "PixelHeap.h"
#include "RendererLive.h"
#include "engine/LivePicture.h"
#include "engine/Log.h"
#include "engine/Preload.h"
#include "engine/Resources.h"

namespace engine {
namespace {

const RendererTextures* g_active = nullptr;  // the open renderer's, for preload::textureBytes
char g_opaqueMark = 0;                       // the user data of an opaque picture's texture

// Pixel bytes a frame may upload from the preload: about a millisecond on a software GL; a
// full-screen background (3.7 MB) goes up over four frames.
constexpr size_t kUploadBytesPerFrame = 1u << 20;
// The texture budget is looked at every kBudgetEvery frames: a software GL holds every texture's
// pixels in the process's memory. A picture drawn again after it went costs a decode in that
// frame, so the idle time is long.
constexpr long kBudgetEvery = 30;

// The surface stays the caller's to free. On null, SDL_GetError() still holds the reason, which
// upload() logs.
SDL_Texture* makeTexture(SDL_Renderer* renderer, SDL_Surface* s) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The whole picture drawn from its trimmed area: clear outside it, copied pixel for pixel.
SDL_Texture* wholeFromTrimmed(SDL_Renderer* renderer, const TextureEntry& e) {
    SDL_Texture* t = drawIntoTexture(renderer, e.width, e.height, [&] {
        SDL_SetTextureBlendMode(e.trimmed, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(e.trimmed, 255, 255, 255);
        SDL_SetTextureAlphaMod(e.trimmed, 255);
        const bool ok = SDL_RenderCopy(renderer, e.trimmed, nullptr, &e.trim) == 0;
        SDL_SetTextureBlendMode(e.trimmed, SDL_BLENDMODE_BLEND);
        return ok;
    });
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// SDL's GL renderers keep one framebuffer object per render-target size and leave the last
// texture drawn into attached to it, and GL keeps a deleted texture's pixels while a framebuffer
// that is not bound holds it: every size a copy was ever made at would keep one dead copy (in a
// software GL, in this process's heap; a long session makes many sizes). Detached once drawn,
// a texture's pixels go with it. SDL attaches a target anew each time it is set.
void detachFromFramebuffer(SDL_Renderer* renderer) {
    using Attach = void (*)(unsigned target, unsigned attachment, unsigned texTarget, unsigned texture, int level);
    constexpr unsigned kFramebuffer = 0x8D40, kColourAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return;
    const std::string_view name = info.name;
    const char* function = name == "opengl"      ? "glFramebufferTexture2DEXT"
                           : name == "opengles2" ? "glFramebufferTexture2D"
                                                 : nullptr;
    if (!function) return;
    auto attach = reinterpret_cast<Attach>(SDL_GL_GetProcAddress(function));
    if (!attach) return;
    SDL_RenderFlush(renderer);  // the draws into it run first
    attach(kFramebuffer, kColourAttachment0, kTexture2D, 0, 0);
}

}  // namespace

SDL_Texture* resampleIntoTexture(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src, int width,
                                 int height, SDL_Color tint) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureColorMod(source, &r, &g, &b);
    SDL_GetTextureAlphaMod(source, &a);
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(source, &scale);
    SDL_Texture* t = drawIntoTexture(renderer, width, height, [&] {
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(source, tint.a);
        SDL_SetTextureScaleMode(source, SDL_ScaleModeLinear);
        const SDL_Rect dst{0, 0, width, height};
        return SDL_RenderCopy(renderer, source, &src, &dst) == 0;
    });
    SDL_SetTextureBlendMode(source, blend);
    SDL_SetTextureColorMod(source, r, g, b);
    SDL_SetTextureAlphaMod(source, a);
    SDL_SetTextureScaleMode(source, scale);
    return t;
}

SDL_Texture* drawIntoTexture(SDL_Renderer* renderer, int width, int height,
                             const std::function<bool()>& draw) {
    if (!SDL_RenderTargetSupported(renderer)) return nullptr;
    SDL_Texture* t =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!t) return nullptr;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND;
    SDL_GetRenderDrawBlendMode(renderer, &drawBlend);
    bool ok = SDL_SetRenderTarget(renderer, t) == 0;
    if (ok) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        ok = draw();
        detachFromFramebuffer(renderer);
    }
    // SDL keeps the window's viewport and clip across a detour to a texture.
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer, drawBlend);
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void markOpaque(SDL_Texture* texture) {
    if (texture) SDL_SetTextureUserData(texture, &g_opaqueMark);
}

bool isOpaque(SDL_Texture* texture) {
    return texture && SDL_GetTextureUserData(texture) == &g_opaqueMark;
}

void pictureSize(std::string_view path, int& width, int& height) {
    const SpritePtr sprite = Resources::sprite(path);
    width = sprite ? sprite->width : 0;
    height = sprite ? sprite->height : 0;
}

RendererTextures::RendererTextures(SDL_Renderer* renderer, size_t budgetBytes)
    : renderer_(renderer),
      budget_(budgetBytes),
      preload_(SDL_RenderGetWindow(renderer) != nullptr || offScreenAhead()) {
    pixel_heap::keepLargeBlocksApart();
    setActivePreloader(&preload_);
    g_active = this;
}

size_t preload::textureBytes() { return g_active ? g_active->textureBytes() : 0; }

// Must run before the SDL renderer is destroyed: SDL frees a renderer's textures with it, and
// clear() would then pass on dangling pointers.
RendererTextures::~RendererTextures() {
    setActivePreloader(nullptr);
    if (g_active == this) g_active = nullptr;
    clear();
}

void RendererTextures::clear() {
    if (uploading_) {
        if (uploading_->texture) SDL_DestroyTexture(uploading_->texture);
        freeDecoded(uploading_->picture);
        uploading_.reset();
    }
    for (auto* map : {&plain_, &grey_})
        for (auto& [_, e] : *map)
            for (SDL_Texture* t : {e.texture, e.trimmed})
                if (t) SDL_DestroyTexture(t);
    plain_.clear();
    grey_.clear();
    evicted_.clear();
    clearLiveTextures(renderer_);
}

size_t RendererTextures::textureBytes() const {
    size_t bytes = 0;
    for (const auto* map : {&plain_, &grey_})
        for (const auto& [_, e] : *map) bytes += e.bytes();
    return bytes;
}

size_t preload::reloaded() { return g_active ? g_active->reloaded() : 0; }

void RendererTextures::keepWithinBudget(const std::function<void(SDL_Texture*)>& dropped) {
    size_t bytes = textureBytes();
    if (bytes <= budget_) return;
    struct Idle {
        std::unordered_map<std::string, TextureEntry>* map;
        const std::string* path;
        long lastFrame;
    };
    std::vector<Idle> idle;
    for (auto* map : {&plain_, &grey_})
        for (auto& [path, e] : *map)
            if (!e.empty() && frame_ - e.lastFrame > kIdleFrames) idle.push_back({map, &path, e.lastFrame});
    std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) { return a.lastFrame < b.lastFrame; });
    for (const Idle& i : idle) {
        if (bytes <= budget_) break;
        auto it = i.map->find(*i.path);
        const TextureEntry& e = it->second;
        bytes -= e.bytes();
        for (SDL_Texture* t : {e.texture, e.trimmed})
            if (t) {
                dropped(t);
                SDL_DestroyTexture(t);
            }
        if (e.texture) pixel_heap::freed(static_cast<size_t>(e.width) * e.height * 4);
        if (e.trimmed) pixel_heap::freed(static_cast<size_t>(e.trim.w) * e.trim.h * 4);
        evicted_.insert(i.map == &grey_ ? "grey:" + it->first : it->first);
        i.map->erase(it);
    }
}

void RendererTextures::beginFrame(const std::function<void(SDL_Texture*)>& dropped) {
    ++frame_;
    if (frame_ % kBudgetEvery == 0) keepWithinBudget(dropped);
    if (!preload_.beginFrame([this](const std::string& path) { return plain_.count(path) > 0; })) return;
    size_t bytes = kUploadBytesPerFrame;
    while (bytes > 0) {
        if (!uploading_) {
            std::optional<PicturePreloader::Decoded> next = preload_.nextDecoded();
            if (!next) break;
            if (plain_.count(next->path) || !next->picture.pixels) {
                // Drawn (decoded in a frame) meanwhile, or unreadable: nothing to upload bit by bit.
                if (!plain_.count(next->path))
                    plain_.emplace(next->path, upload(next->path, std::move(next->picture)))
                        .first->second.lastFrame = frame_;
                freeDecoded(next->picture);
                preload_.settled(next->path);
                continue;
            }
            uploading_ = Upload{next->path, std::move(next->picture)};
        }
        if (continueUpload(bytes)) {
            std::string path = uploading_->path;
            plain_.emplace(std::move(path), finishUpload()).first->second.lastFrame = frame_;
        }
    }
}

// True means there is nothing more to do here, not that it worked: after a failure u.texture is
// null and finishUpload() starts again from the decoded pixels, which are kept until then.
bool RendererTextures::continueUpload(size_t& bytes) {
    Upload& u = *uploading_;
    SDL_Surface* s = u.picture.pixels;
    if (!u.texture) {
        u.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (!u.texture) return true;  // finishUpload falls back to the plain path
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    }
    const size_t rowBytes = static_cast<size_t>(s->pitch);
    // At least one row goes up per call, so a row wider than the remaining budget cannot stall the
    // loop. With 5120-byte rows and a budget of 1,048,576, the first call sends 204 rows and
    // leaves 4,096 bytes; the next sends one more row and brings the budget to 0.
    const int rows = std::min(s->h - u.rows, static_cast<int>(std::max<size_t>(1, bytes / rowBytes)));
    const SDL_Rect band{0, u.rows, s->w, rows};
    // The bytes go up unconverted, so the decoded surface has to be ARGB8888 like the texture.
    if (SDL_UpdateTexture(u.texture, &band, static_cast<const uint8_t*>(s->pixels) + u.rows * rowBytes,
                          s->pitch) != 0) {
        SDL_DestroyTexture(u.texture);
        u.texture = nullptr;
        return true;
    }
    u.rows += rows;
    bytes -= std::min(bytes, rows * rowBytes);
    return u.rows >= s->h;
}

TextureEntry RendererTextures::finishUpload() {
    Upload u = std::move(*uploading_);
    uploading_.reset();
    TextureEntry e;
    if (!u.texture) {
        e = upload(u.path, std::move(u.picture));  // in one piece, with its own error report
    } else {
        e.width = u.picture.width;
        e.height = u.picture.height;
        (u.picture.trimmed ? e.trimmed : e.texture) = u.texture;
        if (u.picture.opaque) markOpaque(u.texture);
        e.trim = u.picture.trimmed ? u.picture.trim : SDL_Rect{0, 0, 0, 0};
        e.uniform = u.picture.uniform;
        e.colour = u.picture.colour;
        std::copy(std::begin(u.picture.cores), std::end(u.picture.cores), std::begin(e.cores));
        e.reach = u.picture.reach;
        e.outline = std::move(u.picture.outline);
        freeDecoded(u.picture);
    }
    preload_.settled(u.path);
    return e;
}

const TextureEntry& RendererTextures::get(std::string_view path, bool grey) {
    if (path.starts_with(live_pictures::kPrefix)) return liveTexture(renderer_, path);
    auto& map = grey ? grey_ : plain_;
    std::string key(path);
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(key, load(key, grey)).first;
    it->second.lastFrame = frame_;
    return it->second;
}

const TextureEntry& RendererTextures::whole(std::string_view path, bool grey) {
    const TextureEntry& found = get(path, grey);
    if (found.texture || !found.trimmed) return found;
    // get() has already created this entry; the second lookup only gives write access to it. The
    // trimmed texture stays beside the new one, and quads go on using it.
    auto& e = (grey ? grey_ : plain_)[std::string(path)];
    e.texture = wholeFromTrimmed(renderer_, e);
    if (!e.texture) {
        // No render targets here: the whole picture once more from its file.
        if (const SpritePtr sprite = Resources::sprite(path)) {
            DecodedPicture picture = decodePicture(sprite->file, grey, false);
            if (picture.pixels) e.texture = makeTexture(renderer_, picture.pixels);
            freeDecoded(picture);
        }
    }
    return e;
}

TextureEntry RendererTextures::load(const std::string& path, bool grey) {
    if (path.empty()) return {};
    if (!grey && uploading_ && uploading_->path == path) {
        // Drawn while it is going up: the rest of it now.
        size_t all = SIZE_MAX;
        while (!continueUpload(all)) all = SIZE_MAX;
        return finishUpload();
    }
    if (!grey)
        if (std::optional<DecodedPicture> ahead = preload_.take(path)) {
            TextureEntry e = upload(path, std::move(*ahead));
            preload_.settled(path);
            return e;
        }
    // Resources refuses paths that leave the assets folder and logs a missing picture once.
    const SpritePtr sprite = Resources::sprite(path);
    if (!sprite) {
        if (!grey) preload_.settled(path);
        return {};
    }
    if (evicted_.erase(grey ? "grey:" + path : path)) {
        ++reloaded_;
        log::debug("render", "decoded again after the texture budget dropped it: " + path);
    } else if (preload_.ahead() && preload_.pastFirstFrame()) {
        countDecodedInFrame();
        log::debug("render", "decoded in the frame that draws it: " + path);
    }
    TextureEntry e = upload(path, decodePicture(sprite->file, grey));
    if (!grey) preload_.settled(path);
    return e;
}

TextureEntry RendererTextures::upload(const std::string& path, DecodedPicture&& picture) {
    TextureEntry e;
    if (!picture.pixels) {
        // Logged once: the empty entry stays in the cache.
        log::warn("render", "picture " + path + ": " + picture.error);
        return e;
    }
    SDL_Texture* t = makeTexture(renderer_, picture.pixels);
    if (!t) {
        log::warn("render", "cannot make a texture of " + path + ": " + SDL_GetError());
    } else {
        e.width = picture.width;
        e.height = picture.height;
        if (picture.trimmed) {
            e.trimmed = t;
            e.trim = picture.trim;
        } else {
            e.texture = t;
        }
        if (picture.opaque) markOpaque(t);
        e.uniform = picture.uniform;
        e.colour = picture.colour;
        std::copy(std::begin(picture.cores), std::end(picture.cores), std::begin(e.cores));
        e.reach = picture.reach;
        e.outline = std::move(picture.outline);
    }
    freeDecoded(picture);
    return e;
}

}  // namespace engine

#include "RendererCopies.h"

#include <algorithm>

#include "RendererTextures.h"

namespace engine {
namespace {

// A window closed and opened again finds its copies. They are small (pieces of a nine-slice,
// rays): several dozen within a few megabytes.
constexpr long kKeepFrames = 120;
constexpr size_t kMostCopies = 96;
constexpr size_t kMostBytes = 4u << 20;

bool sameTint(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

SizedCopies::SizedCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

SizedCopies::~SizedCopies() {
    for (Copy& c : copies_) drop(c);
}

void SizedCopies::drop(Copy& c) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
}

void SizedCopies::forget(SDL_Texture* source) {
    std::erase_if(copies_, [&](Copy& c) {
        if (c.source != source) return false;
        drop(c);
        return true;
    });
}

size_t SizedCopies::bytes() const {
    size_t n = 0;
    for (const Copy& c : copies_)
        if (c.texture) n += static_cast<size_t>(c.width) * c.height * 4;
    return n;
}

void SizedCopies::beginFrame() {
    ++frame_;
    std::erase_if(copies_, [&](Copy& c) {
        // A candidate not drawn in the frame before never becomes a copy (a tweened size).
        if (frame_ - c.lastFrame <= (c.texture ? kKeepFrames : 1)) return false;
        drop(c);
        return true;
    });
}

SDL_Texture* SizedCopies::find(SDL_Texture* source, const SDL_Rect& src, int width, int height,
                               SDL_Color tint) {
    auto it = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) {
        return c.source == source && SDL_RectEquals(&c.src, &src) && c.width == width && c.height == height &&
               sameTint(c.tint, tint);
    });
    if (it == copies_.end()) {
        copies_.push_back({source, src, width, height, tint, nullptr, frame_});
        return nullptr;
    }
    const bool drawnLastFrame = it->lastFrame == frame_ - 1;
    it->lastFrame = frame_;
    if (it->texture || !drawnLastFrame) return it->texture;
    const size_t size = static_cast<size_t>(width) * height * 4;
    if (size > kMostBytes / 2) return nullptr;
    // Copies not drawn lately make room, the oldest first; those the frames draw now stay (else
    // a frame with more than fit would make them all again each frame).
    for (;;) {
        const auto made =
            std::count_if(copies_.begin(), copies_.end(), [](const Copy& c) { return c.texture; });
        if (static_cast<size_t>(made) < kMostCopies && bytes() + size <= kMostBytes) break;
        Copy* oldest = nullptr;
        for (Copy& c : copies_)
            if (c.texture && frame_ - c.lastFrame > 1 && (!oldest || c.lastFrame < oldest->lastFrame))
                oldest = &c;
        if (!oldest) return nullptr;
        drop(*oldest);
    }
    it->texture = make(*it);
    return it->texture;
}

SDL_Texture* SizedCopies::make(const Copy& c) {
    // The tinted pixels, alpha included, as the turned draw would blend them.
    SDL_Texture* t = resampleIntoTexture(renderer_, c.source, c.src, c.width, c.height, c.tint);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (t && isOpaque(c.source) && c.tint.a == 255) markOpaque(t);
    return t;
}

}  // namespace engine

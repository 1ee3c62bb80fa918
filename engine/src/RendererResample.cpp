#include "RendererResample.h"

#include <algorithm>

#include "PixelHeap.h"
#include "RendererTextures.h"

namespace engine {
namespace {

// Frames a copy is kept without being drawn (a window closed over the background and opened
// again keeps it).
constexpr long kKeepFrames = 120;

}  // namespace

ResampledCopies::ResampledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}

ResampledCopies::~ResampledCopies() {
    clear();
}

void ResampledCopies::drop(Copy& c) {
    if (!c.texture) return;
    SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
    pixel_heap::freed(bytesOf(c));
}

void ResampledCopies::clear() {
    for (Copy& c : copies_) drop(c);
    copies_.clear();
}

void ResampledCopies::forget(SDL_Texture* source) {
    std::erase_if(copies_, [&](Copy& c) {
        if (c.source != source) return false;
        drop(c);
        return true;
    });
}

size_t ResampledCopies::bytes() const {
    size_t n = 0;
    for (const Copy& c : copies_)
        if (c.texture) n += bytesOf(c);
    return n;
}

size_t ResampledCopies::budget() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return 0;
    return static_cast<size_t>(kBudgetFrames) * static_cast<size_t>(std::max(0, w)) *
           static_cast<size_t>(std::max(0, h)) * 4;
}

void ResampledCopies::beginFrame() {
    ++frame_;
    std::erase_if(copies_, [&](Copy& c) {
        if (frame_ - c.lastFrame <= kKeepFrames) return false;
        drop(c);
        return true;
    });
}

SDL_Texture* ResampledCopies::find(SDL_Texture* source, const SDL_Rect& src, int width, int height) {
    auto it = std::find_if(copies_.begin(), copies_.end(), [&](const Copy& c) {
        return c.source == source && SDL_RectEquals(&c.src, &src) && c.width == width && c.height == height;
    });
    if (it == copies_.end()) {
        copies_.push_back({source, src, width, height, nullptr, frame_});
        return nullptr;
    }
    const bool drawnLastFrame = it->lastFrame == frame_ - 1;
    it->lastFrame = frame_;
    if (it->texture || !drawnLastFrame) return it->texture;
    // The copies drawn longest ago make room; those of the last two frames are in use and stay
    // (taking turns would make a copy every frame).
    const size_t budget = this->budget();
    size_t held = bytes(), spare = 0;
    for (const Copy& c : copies_)
        if (c.texture && c.lastFrame < frame_ - 1) spare += bytesOf(c);
    if (held - spare + bytesOf(*it) > budget) return nullptr;
    while (held + bytesOf(*it) > budget) {
        auto oldest = copies_.end();
        for (auto c = copies_.begin(); c != copies_.end(); ++c)
            if (c->texture && (oldest == copies_.end() || c->lastFrame < oldest->lastFrame)) oldest = c;
        held -= bytesOf(*oldest);
        drop(*oldest);
    }
    it->texture = make(*it);
    return it->texture;
}

SDL_Texture* ResampledCopies::make(const Copy& c) {
    // The picture's own pixels, alpha included: tint and blending come when the copy is drawn.
    SDL_Texture* t = resampleIntoTexture(renderer_, c.source, c.src, c.width, c.height, {255, 255, 255, 255});
    if (t && isOpaque(c.source)) markOpaque(t);
    return t;
}

}  // namespace engine

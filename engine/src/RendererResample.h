// Resampled copies of large scaled pictures. A picture drawn scaled over much of the frame (a
// background made at the reference size, shown in a smaller or larger window) costs a software
// rasteriser a filtered sample per pixel every frame; drawn from a copy already at its size on
// screen, it is a 1:1 copy, which they do far faster. The copy is the same linear resampling
// the frame would have done, made once on the renderer. A copy is made only once the same part
// of a picture has been drawn at the same size in two frames running (a picture whose size is
// tweened never gets one), and dropped when it has not been drawn for a while. The copies
// together hold at most two frames' worth of pixels (a background and the one crossfading over
// it), the copies drawn longest ago making room for a new one, never one drawn in the last two
// frames (copies taking turns would cost a copy a frame); a copy that finds no room is not made,
// and its picture is drawn scaled as without copies. Sources must keep their pixels
// (no live pictures, no text). Main thread only.
#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

class ResampledCopies {
public:
    explicit ResampledCopies(SDL_Renderer* renderer);
    ~ResampledCopies();
    ResampledCopies(const ResampledCopies&) = delete;
    ResampledCopies& operator=(const ResampledCopies&) = delete;

    // Frames' worth of pixels (of the renderer's output size) all copies together may hold.
    static constexpr int kBudgetFrames = 2;

    // A texture of `width` x `height` holding `src` of `source` linearly resampled (marked opaque
    // when the source is), or null: not drawn at this size in the frame before, larger than the
    // budget, or no render targets.
    SDL_Texture* find(SDL_Texture* source, const SDL_Rect& src, int width, int height);
    // Before a frame: copies not drawn for a while go.
    void beginFrame();
    // The sources are going away.
    void clear();
    // This source is going away.
    void forget(SDL_Texture* source);
    size_t bytes() const;

private:
    struct Copy {
        SDL_Texture* source = nullptr;
        SDL_Rect src{0, 0, 0, 0};
        int width = 0, height = 0;
        SDL_Texture* texture = nullptr;  // null while only a candidate
        long lastFrame = 0;              // the last frame that asked for it
    };
    static size_t bytesOf(const Copy& c) { return static_cast<size_t>(c.width) * c.height * 4; }
    size_t budget() const;
    void drop(Copy& c);
    SDL_Texture* make(const Copy& c);
    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    long frame_ = 0;
};

}  // namespace engine

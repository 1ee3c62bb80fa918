// Resampled copies of large scaled pictures. A picture drawn scaled over much of the frame (a
// background made at the reference size, shown in a smaller or larger window) costs a software
// rasteriser a filtered sample per pixel every frame; drawn from a copy already at its size on
// screen, it is a 1:1 copy, which they do far faster. The copy is the same linear resampling
// the frame would have done, made once on the renderer. A copy is made only once the same part
// of a picture has been drawn at the same size in two frames running (a picture whose size is
// tweened never gets one), and dropped when it has not been drawn for a while; only a few are
// kept. Sources must keep their pixels (no live pictures, no text). Main thread only.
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

    // A texture of `width` x `height` holding `src` of `source` linearly resampled (marked opaque
    // when the source is), or null: not drawn at this size in the frame before, or no render
    // targets.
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
    SDL_Texture* make(const Copy& c);
    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    long frame_ = 0;
};

}  // namespace engine

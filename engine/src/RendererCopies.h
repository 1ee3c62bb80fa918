// Copies of pictures at the size SDL's software renderer draws them. It draws a scaled picture
// with blending by scaling it into a scratch surface first, and turns a picture by scaling it,
// turning that and blending the result with the draw's tint on a slow path: on every draw, every
// frame (the sixteen slots of a grid, rays turning behind a knife). From a copy already at the
// drawn size it skips the scaling, and a turned copy with the tint baked in is blended on SDL's
// fast path: the same pixels (within a level of rounding where the tint is baked in). As with
// ResampledCopies, a copy is made only once the same part of a picture is drawn at the same size
// and tint in two frames running (a fading or growing picture never gets one), dropped when not
// drawn for a while, and only a few small ones are kept. Sources must keep their pixels. Main
// thread only.
#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

class SizedCopies {
public:
    explicit SizedCopies(SDL_Renderer* renderer);
    ~SizedCopies();
    SizedCopies(const SizedCopies&) = delete;
    SizedCopies& operator=(const SizedCopies&) = delete;

    // A `width` x `height` texture holding `src` of `source` linearly resampled and multiplied
    // by `tint` (alpha included, white for none), to be drawn without it; or null (see above).
    SDL_Texture* find(SDL_Texture* source, const SDL_Rect& src, int width, int height, SDL_Color tint);
    // Before a frame: copies not drawn for a while go.
    void beginFrame();
    // This source is going away.
    void forget(SDL_Texture* source);

private:
    struct Copy {
        SDL_Texture* source = nullptr;
        SDL_Rect src{0, 0, 0, 0};
        int width = 0, height = 0;
        SDL_Color tint{255, 255, 255, 255};
        SDL_Texture* texture = nullptr;  // null while only a candidate
        long lastFrame = 0;
    };
    SDL_Texture* make(const Copy& c);
    size_t bytes() const;
    void drop(Copy& c);
    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    long frame_ = 0;
};

}  // namespace engine

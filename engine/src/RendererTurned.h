// Copies of pictures that SDL's software renderer turns. It turns a picture by scaling it to its
// drawn size into a scratch surface, turning that and blending the result with the draw's tint;
// the scaling and the tinted blend (a slow path) are paid on every frame of a turning picture
// (rays behind a knife). A copy already at the drawn size with the tint baked in lets SDL skip
// the scaling and blend the turned pixels on its fast path: the same pixels, within a level of
// rounding. As with ResampledCopies, a copy is made only once the same part of a picture is
// drawn at the same size and tint in two frames running (a fading or growing picture never
// gets one), dropped when not drawn for a while, and only a few are kept. Sources must keep
// their pixels. Main thread only.
#pragma once
#include <SDL.h>

#include <vector>

namespace engine {

class TurnedCopies {
public:
    explicit TurnedCopies(SDL_Renderer* renderer);
    ~TurnedCopies();
    TurnedCopies(const TurnedCopies&) = delete;
    TurnedCopies& operator=(const TurnedCopies&) = delete;

    // A `width` x `height` texture holding `src` of `source` linearly resampled and multiplied
    // by `tint` (alpha included), to be drawn untinted; or null (see above).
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
    void drop(Copy& c);
    SDL_Renderer* renderer_;
    std::vector<Copy> copies_;
    long frame_ = 0;
};

}  // namespace engine

// zestwick-bare-window: the yardstick for the game's frame pacing. A bare SDL program that
// opens a window of the game's shape with the same renderer set-up (accelerated when there is
// one, vsync on) and draws one full-window texture per frame for a number of seconds, then
// prints its frame times (time between presents) in the game's --frame-stats form.
//   zestwick-bare-window [SECONDS] [WIDTH HEIGHT]     (defaults: 60, 720 x 1280 fitted)
// SECONDS 0 draws one frame and ends: the yardstick for the game's start-up to its first frame.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/FrameStats.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60.0;
    int width = argc > 3 ? std::atoi(argv[2]) : 720;
    int height = argc > 3 ? std::atoi(argv[3]) : 1280;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zestwick-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    // The game fits its window into the screen's usable area; the same here, so both draw
    // about the same number of pixels.
    SDL_Rect usable{};
    if (argc <= 3 && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.h < height) {
        width = width * (usable.h - 40) / height;
        height = usable.h - 40;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "zestwick-bare-window: %s\n", SDL_GetError());
        return 1;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // A picture with something in every pixel, so that nothing is skipped as empty.
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<size_t>(y) * w + x] = 0xff000000u | ((x * 255 / w) << 16) | ((y * 255 / h) << 8) | 0x60;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);

    engine::FrameStats stats;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    bool first = true;
    for (bool quit = false; !quit && (first || std::chrono::duration<double>(Clock::now() - start).count() < seconds);) {
        for (SDL_Event e; SDL_PollEvent(&e);)
            if (e.type == SDL_QUIT) quit = true;
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        const auto now = Clock::now();
        if (!first) stats.add(std::chrono::duration<double, std::milli>(now - last).count());
        first = false;
        last = now;
    }
    std::fprintf(stderr, "zestwick-bare-window: frame times (between presents): %s\n",
                 engine::FrameStats::describe(stats.summary()).c_str());
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

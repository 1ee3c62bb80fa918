// The renderer's pictures: one SDL texture per sprite path (Resources: assets/<path>.png), loaded on first
// use with linear filtering, plus a desaturated copy per path for the grey material. A missing
// or unreadable picture is logged once and answered with null from then on.
// Textures are ARGB8888, the layout of the headless frame, so that SDL's software blits take
// their fast same-format paths. A picture with wide transparent margins (broken pieces, glows)
// also gets a trimmed copy: rotated and scaled sprites cost the software renderer per pixel of
// the picture, and the margins are pure waste there.
#pragma once
#include <SDL.h>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

struct TextureEntry {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // The picture without its transparent margins (a few clear pixels kept around the content
    // so that linear filtering at the edge samples the same neighbours): `trim` is that area in
    // picture pixels. Null when trimming would save little.
    SDL_Texture* trimmed = nullptr;
    SDL_Rect trim{0, 0, 0, 0};
};

class RendererTextures {
public:
    explicit RendererTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RendererTextures();
    RendererTextures(const RendererTextures&) = delete;
    RendererTextures& operator=(const RendererTextures&) = delete;

    // Null texture when the picture is missing.
    const TextureEntry& get(std::string_view path, bool grey);
    void clear();

private:
    TextureEntry load(const std::string& path, bool grey);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, TextureEntry> plain_;
    std::unordered_map<std::string, TextureEntry> grey_;
};

// Pixel size of a picture (from its PNG header, through Resources); (0, 0) when missing.
void pictureSize(std::string_view path, int& width, int& height);

}  // namespace engine

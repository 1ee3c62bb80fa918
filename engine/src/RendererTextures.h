// The renderer's pictures: one SDL texture per sprite path (Resources: assets/<path>.png) with
// linear filtering, plus a desaturated copy per path for the grey material. A missing or
// unreadable picture is logged once and answered with an empty entry from then on.
// Pictures on the preload list (engine/Preload.h) arrive decoded ahead; any other is decoded
// in the frame that first draws it. The textures are held within a byte budget: past it, the
// pictures not drawn for a while (oldest first) give up their textures, and one drawn again is
// decoded anew in that frame (counted: preload::reloaded). What was drawn lately always stays,
// even over the budget. A picture with wide transparent margins (broken pieces,
// glows) keeps only its trimmed area as a texture: rotated and scaled sprites cost the
// software renderer per pixel of the picture, the margins are pure waste there, and every
// quad and nine-slice draws from the trimmed area exactly as from the whole picture. Only a
// mesh or a radial fill, whose coordinates span the whole picture, asks for the whole texture
// (whole()), which is then made from the trimmed one on the renderer, without a decode.
// Main thread only.
#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "PicturePreload.h"

namespace engine {

struct TextureEntry {
    // The whole picture; null while only the trimmed area exists (see whole()).
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    // The picture without its transparent margins (a few clear pixels kept around the content):
    // `trim` is that area in picture pixels. Null when trimming would save little.
    SDL_Texture* trimmed = nullptr;
    SDL_Rect trim{0, 0, 0, 0};
    // Every pixel `colour` (straight alpha): quads of it are drawn as plain fills.
    bool uniform = false;
    SDL_Color colour{0, 0, 0, 0};
    // Fully opaque rectangles of the picture (picture pixels) and how far from its centre any
    // pixel with some alpha lies: what a draw surely covers and what it may touch, turned or not.
    SDL_Rect cores[2]{};
    float reach = 0;
    // Around every pixel with some alpha, in picture pixels (PictureOutline): where a turned
    // draw may touch the frame.
    std::vector<OutlinePoint> outline;
    // A live picture: its pixels change under the same texture, so nothing may keep a copy.
    bool live = false;
    // The renderer's frame that last asked for it (uploaded or drawn).
    long lastFrame = 0;
    bool empty() const { return !texture && !trimmed; }
    size_t bytes() const {
        return (texture ? static_cast<size_t>(width) * height * 4 : 0) +
               (trimmed ? static_cast<size_t>(trim.w) * trim.h * 4 : 0);
    }
};

class RendererTextures {
public:
    // About what a screen and the play around it draw at 720 x 1280 (a background is 3.7 MB).
    static constexpr size_t kDefaultBudget = 16u << 20;
    // Frames a picture stays undrawn before the budget may let it go.
    static constexpr long kIdleFrames = 600;

    explicit RendererTextures(SDL_Renderer* renderer, size_t budgetBytes = kDefaultBudget);
    ~RendererTextures();
    RendererTextures(const RendererTextures&) = delete;
    RendererTextures& operator=(const RendererTextures&) = delete;

    // An empty entry when the picture is missing.
    const TextureEntry& get(std::string_view path, bool grey);
    // The same with the whole picture's texture present (made from the trimmed one if needed).
    const TextureEntry& whole(std::string_view path, bool grey);
    // Before a frame is drawn: the budget's evictions, then the preload's uploads; `dropped` hears
    // of every texture destroyed so (nothing may keep its pointer).
    void beginFrame(const std::function<void(SDL_Texture*)>& dropped);
    void clear();
    // Bytes of pixels held in textures (4 a pixel), the live pictures left out.
    size_t textureBytes() const;
    // Pictures decoded again after the budget had dropped their textures.
    size_t reloaded() const { return reloaded_; }

private:
    // A preloaded picture goes up in bands of rows, a frame's budget at a time; it joins the
    // cache once whole.
    struct Upload {
        std::string path;
        DecodedPicture picture;
        SDL_Texture* texture = nullptr;
        int rows = 0;  // rows uploaded so far
    };
    TextureEntry load(const std::string& path, bool grey);
    // Drops the textures of pictures idle for a while, oldest first, until within the budget.
    void keepWithinBudget(const std::function<void(SDL_Texture*)>& dropped);
    TextureEntry upload(const std::string& path, DecodedPicture&& picture);
    // Uploads up to `bytes` more of the current band upload; true when it is complete.
    bool continueUpload(size_t& bytes);
    // The finished band upload's entry (the picture settled with the preload).
    TextureEntry finishUpload();
    SDL_Renderer* renderer_;
    std::optional<Upload> uploading_;
    std::unordered_map<std::string, TextureEntry> plain_;
    std::unordered_map<std::string, TextureEntry> grey_;
    std::unordered_set<std::string> evicted_;  // plain and grey paths ("grey:" before the latter)
    size_t budget_;
    long frame_ = 0;
    size_t reloaded_ = 0;
    PicturePreloader preload_;
};

// A texture of a picture without a single clear pixel is marked so: the renderer draws it without
// blending where that gives the same pixels (an unrotated copy at full alpha), and the software
// rasteriser then writes it without reading what lies below (a full-screen background).
void markOpaque(SDL_Texture* texture);
bool isOpaque(SDL_Texture* texture);

// A new render-target texture of `width` x `height`, cleared to transparent, holding what `draw`
// drew while it was the renderer's target (the target, draw colour and blend mode are restored
// after). Null where there are no render targets or `draw` answers false. Its pixels go when it
// is destroyed (SDL's GL renderers would keep the last of each size in their framebuffers).
SDL_Texture* drawIntoTexture(SDL_Renderer* renderer, int width, int height,
                             const std::function<bool()>& draw);
// `source`'s `src` part resampled (linear filtering) to `width` x `height` into a new texture
// (drawIntoTexture), its pixels times `tint` written, not blended, alpha included; the source's
// own blend mode, tint and sampling are as they were afterwards.
SDL_Texture* resampleIntoTexture(SDL_Renderer* renderer, SDL_Texture* source, const SDL_Rect& src, int width,
                                 int height, SDL_Color tint);

// Pixel size of a picture (from its PNG header, through Resources); (0, 0) when missing.
void pictureSize(std::string_view path, int& width, int& height);

}  // namespace engine

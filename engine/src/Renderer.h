// Renderer: draws the scene onto an SDL renderer (a window's or an in-memory frame's).
// One frame: clear to the camera's background (left out when the first draw covers the whole
// frame with opaque pixels), the world pass (every node outside a Canvas,
// through Camera::main()), then every Canvas tree (canvas units fitted per Screen), then black
// bars outside the canvas. Nodes are walked in tree order, active nodes only; each active and
// enabled Drawable gets draw() before the children and drawAfterChildren() after them.
// Implements RenderContext: sprites (colour, alpha, fill, nine-slice, grey), text, meshes and
// clips, all through the pass transform (pass space -> pixels) of the pass being drawn. Sprites
// wholly under the opaque pixels of a later sprite are left out, and a large fill or 1:1 copy
// leaves out the part such pixels cover. A turned picture is drawn, on a GPU renderer, as the
// polygon around its content (PictureOutline). On SDL's software renderer small scaled pictures,
// and turned ones with their tint baked in, come from copies at their drawn size (SizedCopies).
#pragma once
#include <SDL.h>

#include <vector>

#include "FontEngine.h"
#include "RendererResample.h"
#include "RendererTextures.h"
#include "RendererCopies.h"
#include "engine/Render.h"

namespace engine {

class Node;

class Renderer final : public RenderContext {
public:
    explicit Renderer(SDL_Renderer* renderer);
    ~Renderer() override;

    // Draws the whole scene and the overlay text (without presenting).
    void renderScene();

    void drawSprite(const SpriteDraw& draw) override;
    void drawText(const TextDraw& draw) override;
    void drawGeometry(const GeometryDraw& draw) override;
    void pushClip(const Affine2D& transform, const Rect& rect) override;
    void popClip() override;

    FontEngine& fonts() { return fonts_; }
    SDL_Renderer* sdl() const { return sdl_; }

    // A textured quad: src in texture pixels (top-left origin) onto the local rect, through
    // `toPixel` (local -> pixels). Picks the cheapest SDL call that draws it exactly. `still`:
    // the texture's pixels never change, so a large scaled quad may come from a resampled copy.
    void drawQuad(SDL_Texture* texture, const SDL_FRect& src, int texW, int texH, const Rect& local,
                  const Affine2D& toPixel, Color color, bool still = false);

private:
    // A picture's `src` (picture pixels) onto `local`, from its trimmed area when it has one.
    void drawPicture(const TextureEntry& tex, const SDL_FRect& src, const Rect& local, const Affine2D& m,
                     Color color);
    void drawPasses();
    void walk(Node* node, std::vector<Node*>& canvases, bool draw);
    void drawTree(Node* node);
    template <class Children>
    void drawNode(Node* node, Children&& children);
    void applyClip();
    void drawBars();
    void drawOverlay();    // RendererOverlay.cpp
    void drawPauseVeil();  // RendererOverlay.cpp
    void drawRadial(const TextureEntry& tex, const SpriteDraw& draw, const Affine2D& toPixel);
    // A whole picture turned, on a GPU renderer: its outline's polygon instead of its quad, so
    // the clear pixels around the content are not blended (the same pixels on screen).
    void drawOutlined(const TextureEntry& tex, const Rect& local, const Affine2D& toPixel, Color color);
    void drawSliced(const TextureEntry& tex, const SpriteDraw& draw, const Affine2D& toPixel);
    void drawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const int* indices,
                       int indexCount);
    bool offScreen(const SDL_FRect& bounds) const;
    // A picture of one colour throughout: its quad filled with that colour times `color`.
    void drawFill(const Rect& local, const Affine2D& toPixel, Color color);
    // Linear filtering, or nearest where every pixel lands on a texel centre (a 1:1 copy gives
    // the same pixels either way, and a software rasteriser copies it far faster unfiltered).
    void setFilter(SDL_Texture* texture, SDL_ScaleMode mode);
    // The frame's clear waits for its first draw: a draw that covers the whole frame with
    // opaque pixels makes it needless. Every draw on the frame calls this first.
    void settleClear(bool coversFrame);
    bool coversFrame(const SDL_FRect& dst, bool opaque) const;
    // Covers (RendererCover.cpp). A first, silent walk of the frame notes where sprites lay
    // opaque pixels for sure; the drawing walk then leaves out every sprite wholly under the
    // opaque pixels of a later draw (a menu's turning rays under a window's panel). Draws are
    // counted in the order both walks make them.
    void noteCovers(int index, const TextureEntry& tex, const SpriteDraw& draw, const Affine2D& toPixel);
    bool hiddenLater(int index, const TextureEntry& tex, const SpriteDraw& draw,
                     const Affine2D& toPixel) const;
    // A large rectangle of pixels (`dst`) of the draw being made, less the biggest area a later
    // draw surely covers with opaque pixels: up to four bands around it, or `dst` itself. Only a
    // draw whose pixels do not depend on where it is cut (a fill, a 1:1 copy) may be drawn so.
    int exposedParts(const SDL_Rect& dst, SDL_Rect parts[4]) const;
    struct Cover {
        int draw;       // the draw that lays it
        SDL_Rect area;  // pixels
    };
    std::vector<Cover> covers_;
    bool noting_ = false;  // the silent walk
    int drawCount_ = 0;    // draws of the walk so far
    int drawing_ = -1;     // the draw being made (its count), -1 outside sprites and text

    SDL_Renderer* sdl_;
    RendererTextures textures_;
    FontEngine fonts_;
    Affine2D pass_{};              // pass space -> pixels
    int width_ = 0, height_ = 0;   // output pixels
    std::vector<SDL_Rect> clips_;  // pixel rectangles, already intersected
    ResampledCopies resampled_;
    SizedCopies sized_;
    bool software_ = false;  // SDL's software renderer (headless frames)
    bool clearPending_ = false;
    Color clearColour_{0, 0, 0, 1};
};

// Colour channel 0..1 -> 0..255.
inline Uint8 toByte(float v) {
    return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f);
}

}  // namespace engine

/*
 * Draws one frame of the scene through SDL. The node tree is run through twice with the same code,
 * first with noting_ set, when clips are tracked but not given to SDL, then for real; the bars
 * around the canvas and the overlay follow. In each pass the world comes first under the camera's
 * matrix, then the canvases under theirs. The background clear is put off until something settles
 * it, so the matrix, the clip stack and the pending clear are state that draws depend on.
 */
#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Paths.h"
#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {

// The shipped faces (scripts/make-fonts.sh cuts them), the main one first.
std::vector<FontFace> fontFaces() {
    const std::string dir = paths::assetsDir() + "/fonts/";
    std::vector<FontFace> faces{{dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", "", ""},
                                {dir + "NotoSansArabic-Regular.ttf", dir + "NotoSansArabic-Bold.ttf", "", "Arab"},
                                {dir + "NotoSansDevanagari-Regular.ttf", dir + "NotoSansDevanagari-Bold.ttf", "", "Deva"}};
    // Each of these languages gets its own pair of files and carries a language tag, where the
    // faces above carry a script tag or none.
    for (const char* language : {"ja", "ko", "zh-CN", "zh-TW"}) {
        const std::string base = dir + "NotoSansCJK-" + language;
        faces.push_back({base + "-Regular.otf", base + "-Bold.otf", language, ""});
    }
    return faces;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer)
    : sdl_(renderer),
      textures_(renderer),
      fonts_(renderer, fontFaces()),
      resampled_(renderer),
      sized_(renderer) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // SDL names its software back end "software"; if the query fails, the renderer counts as not
    // software.
    software_ =
        SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::string_view(info.name) == "software";
}

Renderer::~Renderer() = default;

void Renderer::renderScene() {
    // The callback passes a texture on to both caches keyed by it, so neither goes on using its
    // entry for that texture.
    textures_.beginFrame([this](SDL_Texture* t) {
        resampled_.forget(t);
        sized_.forget(t);
    });
    resampled_.beginFrame();
    fonts_.beginFrame();
    sized_.beginFrame();
    SDL_GetRendererOutputSize(sdl_, &width_, &height_);
    // The output size can change between frames; Screen has to know it before the camera and
    // canvas matrices are asked for.
    if (width_ != Screen::pixelWidth() || height_ != Screen::pixelHeight())
        Screen::setPixelSize(width_, height_);
    clips_.clear();
    SDL_RenderSetClipRect(sdl_, nullptr);

    Camera* camera = Camera::main();
    // Without a main camera the background is opaque black.
    clearColour_ = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    clearPending_ = true;

    covers_.clear();
    // Both passes must visit the same nodes in the same order; drawCount_ restarts at 0 in each,
    // so a count reached in the first pass means the same draw in the second.
    noting_ = true;
    drawPasses();
    noting_ = false;
    drawPasses();
    drawBars();
    drawOverlay();
    settleClear(false);  // nothing was drawn
}

// Runs one whole pass, world and then canvases. pass_ is switched between the two, so whatever a
// node draws or clips lands in the right space.
void Renderer::drawPasses() {
    drawCount_ = 0;
    Camera* camera = Camera::main();
    // Without a camera nothing of the world shows, but the canvases are still found and drawn.
    std::vector<Node*> canvases;
    if (camera) pass_ = camera->worldToPixel();
    for (Node* root : Scene::active().roots()) walk(root, canvases, camera != nullptr);
    // A clip left open by the world would cut the canvases, so the stack is emptied here.
    if (clips_.size()) {
        clips_.clear();
        applyClip();
    }

    // The stable sort keeps tree order among canvases with equal sortingOrder.
    std::stable_sort(canvases.begin(), canvases.end(), [](Node* a, Node* b) {
        return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
    });
    pass_ = Canvas::canvasToPixel();
    for (Node* canvas : canvases) {
        drawTree(canvas);
        if (!clips_.empty()) {
            if (!noting_) log::warn("render", "a clip was left open under canvas " + canvas->name());
            clips_.clear();
            applyClip();
        }
    }
}

// Only the first call in a frame has an effect: it either drops the clear, because the coming draw
// hides the whole frame, or carries it out. It has to come before that draw, since the clear wipes
// the entire target.
void Renderer::settleClear(bool coversFrame) {
    if (!clearPending_) return;
    clearPending_ = false;
    if (coversFrame) return;
    SDL_SetRenderDrawColor(sdl_, toByte(clearColour_.r), toByte(clearColour_.g), toByte(clearColour_.b), 255);
    SDL_RenderClear(sdl_);
}

// In an 800x600 frame an opaque picture from (0, 0) to (800, 600) covers it, while one starting at
// x = 1 does not. An open clip rules it out whatever the size.
bool Renderer::coversFrame(const SDL_FRect& dst, bool opaque) const {
    return opaque && clips_.empty() && dst.x <= 0 && dst.y <= 0 && dst.x + dst.w >= width_ &&
           dst.y + dst.h >= height_;
}

void Renderer::setFilter(SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == mode) return;
    // SDL applies a texture's filter when its queued draws run, not when they are queued: the
    // draws queued so far go first, with the filter they were meant to have.
    SDL_RenderFlush(sdl_);
    SDL_SetTextureScaleMode(texture, mode);
}

// Draws a node's enabled drawables, then its children, then calls drawAfterChildren on the same
// drawables in the same order. The list is fixed before the children run, so a drawable that
// opened something in draw() gets its closing call even if it is disabled meanwhile.
template <class Children>
void Renderer::drawNode(Node* node, Children&& children) {
    // Most nodes carry one or two drawables; a small array avoids a heap list per node.
    const Drawable* drawn[8];
    size_t count = 0;
    std::vector<const Drawable*> more;
    for (const auto& comp : node->components()) {
        if (!comp->alive() || !comp->enabled()) continue;
        if (const auto* d = dynamic_cast<const Drawable*>(comp.get())) {
            d->draw(*this);
            if (count < 8)
                drawn[count++] = d;
            else
                more.push_back(d);
        }
    }
    children();
    for (size_t i = 0; i < count; ++i) drawn[i]->drawAfterChildren(*this);
    for (const Drawable* d : more) d->drawAfterChildren(*this);
}

// World pass: draws what is outside the canvases and collects the canvas roots in tree order.
void Renderer::walk(Node* node, std::vector<Node*>& canvases, bool draw) {
    if (!node->alive() || !node->activeSelf()) return;
    // The walk stops at a canvas, so a canvas nested inside another is not collected; it is drawn
    // as part of the outer one's tree and its own sortingOrder is not consulted.
    if (Canvas* c = node->getComponent<Canvas>()) {
        if (c->enabled()) canvases.push_back(node);  // a disabled canvas hides its tree
        return;
    }
    // With no camera the world is searched for canvases only, and none of its drawables is called.
    if (!draw) {
        for (Node* child : node->childrenView()) walk(child, canvases, false);
        return;
    }
    drawNode(node, [&] {
        for (Node* child : node->childrenView()) walk(child, canvases, true);
    });
}

void Renderer::drawTree(Node* node) {
    if (!node->alive() || !node->activeSelf()) return;
    drawNode(node, [&] {
        for (Node* child : node->childrenView()) drawTree(child);
    });
}

// SDL clips to upright rectangles only, so a rotated rect is clipped to the box around its four
// transformed corners.
void Renderer::pushClip(const Affine2D& transform, const Rect& rect) {
    const Affine2D m = pass_ * transform;
    const Vec2 corners[4] = {m.apply({rect.x, rect.y}), m.apply({rect.x + rect.width, rect.y}),
                             m.apply({rect.x, rect.y + rect.height}),
                             m.apply({rect.x + rect.width, rect.y + rect.height})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    // Rounded outwards so that partly covered pixels stay inside: 10.2 to 20.5 becomes x = 10, w =
    // 11.
    SDL_Rect r{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    r.w = static_cast<int>(std::ceil(x1)) - r.x;
    r.h = static_cast<int>(std::ceil(y1)) - r.y;
    // Cutting against the enclosing clip means a nested clip can only narrow it. An empty result
    // is still pushed, so that each popClip finds its entry.
    const SDL_Rect outer = clips_.empty() ? SDL_Rect{0, 0, width_, height_} : clips_.back();
    SDL_Rect clipped{0, 0, 0, 0};
    if (!SDL_IntersectRect(&r, &outer, &clipped)) clipped = {outer.x, outer.y, 0, 0};
    clips_.push_back(clipped);
    applyClip();
}

void Renderer::popClip() {
    ZW_ASSERT(!clips_.empty(), "popClip without a matching pushClip");
    clips_.pop_back();
    applyClip();
}

// The noting pass returns here with the stack already updated, so offScreen() gives the same
// answers in both passes.
void Renderer::applyClip() {
    if (noting_) return;
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
    } else if (clips_.back().w > 0 && clips_.back().h > 0) {
        SDL_RenderSetClipRect(sdl_, &clips_.back());
    }
    // An empty clip is not handed to SDL (some back ends read it as "no clip"); offScreen()
    // refuses every draw while it is on top.
}

bool Renderer::offScreen(const SDL_FRect& b) const {
    SDL_FRect area{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    if (!clips_.empty()) {
        const SDL_Rect& c = clips_.back();
        if (c.w <= 0 || c.h <= 0) return true;
        area = {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w),
                static_cast<float>(c.h)};
    }
    // A box that merely touches an edge of the area counts as outside, as it would fill no pixel.
    return b.x >= area.x + area.w || b.y >= area.y + area.h || b.x + b.w <= area.x || b.y + b.h <= area.y;
}

void Renderer::drawBars() {
    const Vec2 origin = Screen::canvasOrigin();
    const Vec2 size = Screen::canvasSize() * Screen::pixelsPerUnit();
    // Edges are rounded away from the canvas, so a bar never covers a pixel the canvas partly
    // fills: an origin at x = 10.4 gives a left bar 10 wide.
    const int left = static_cast<int>(std::floor(origin.x));
    const int right = static_cast<int>(std::ceil(origin.x + size.x));
    const int top = static_cast<int>(std::floor(origin.y));
    const int bottom = static_cast<int>(std::ceil(origin.y + size.y));
    SDL_Rect bars[4] = {{0, 0, left, height_},
                        {right, 0, width_ - right, height_},
                        {0, 0, width_, top},
                        {0, bottom, width_, height_ - bottom}};
    for (const SDL_Rect& r : bars)
        if (r.w > 0 && r.h > 0) {
            // A clear still pending must run before the first bar, or it would wipe the bar later.
            settleClear(false);
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
            SDL_RenderFillRect(sdl_, &r);
        }
}

}  // namespace engine

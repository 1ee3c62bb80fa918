#include <algorithm>

#include "Renderer.h"
#include "engine/Overlay.h"

namespace engine {
namespace {

std::string& overlayText() {
    static std::string t;
    return t;
}

bool g_paused = false;

}  // namespace

namespace overlay {
void setText(std::string text) { overlayText() = std::move(text); }
const std::string& text() { return overlayText(); }
void setPaused(bool paused) { g_paused = paused; }
bool paused() { return g_paused; }
}  // namespace overlay

void Renderer::drawPauseVeil() {
    if (!g_paused) return;
    settleClear(false);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 150);
    SDL_RenderFillRectF(sdl_, nullptr);
    // Two upright bars, the sign every player reads as "paused", sized by the frame's short side.
    const float side = static_cast<float>(std::min(width_, height_));
    const float barH = side * 0.16f, barW = barH * 0.3f, gap = barH * 0.26f;
    const float top = (static_cast<float>(height_) - barH) * 0.5f;
    const float left = (static_cast<float>(width_) - 2 * barW - gap) * 0.5f;
    const SDL_FRect bars[2] = {{left, top, barW, barH}, {left + barW + gap, top, barW, barH}};
    SDL_SetRenderDrawColor(sdl_, 255, 255, 255, 235);
    SDL_RenderFillRectsF(sdl_, bars, 2);
}

void Renderer::drawOverlay() {
    drawPauseVeil();
    const std::string& text = overlayText();
    if (text.empty()) return;
    // Readable whatever the window's size: a fixed share of the frame's height, at least 14 px.
    const float fontSize = std::max(14.0f, static_cast<float>(height_) / 48.0f);
    const float margin = fontSize * 0.5f;
    const float boxW = fontSize * 12.0f, boxH = fontSize * 2.6f;
    settleClear(false);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 170);
    const SDL_FRect plate{margin * 0.5f, margin * 0.5f, boxW + margin, boxH + margin};
    SDL_RenderFillRectF(sdl_, &plate);

    // Pixels with y up, as every pass draws text.
    const Affine2D saved = pass_;
    pass_ = Affine2D{1, 0, 0, -1, 0, static_cast<float>(height_)};
    TextDraw draw;
    draw.text = text;
    draw.rect = {margin, static_cast<float>(height_) - margin - boxH, boxW, boxH};
    draw.fontSize = fontSize;
    draw.color = {1, 1, 1, 1};
    draw.align = TextAlign::TopLeft;
    draw.wrap = false;
    drawText(draw);
    pass_ = saved;
}

}  // namespace engine

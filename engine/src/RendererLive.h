// The renderer's side of live pictures (engine/LivePicture.h): one streaming texture per live
// name, updated when the picture's version moves on. Main thread only.
#pragma once
#include <SDL.h>

#include <string_view>

#include "RendererTextures.h"

namespace engine {

// The texture of a live picture ("live:<name>"); an entry with a null texture when none.
const TextureEntry& liveTexture(SDL_Renderer* renderer, std::string_view spriteName);
// Frees the live textures made for `renderer` (it is going away).
void clearLiveTextures(SDL_Renderer* renderer);

}  // namespace engine

// The pixel size of a sprite's picture, read from its PNG header (the pixels are the
// renderer's business). Results are cached per resource path; a missing or damaged file is
// logged once and answers (0, 0).
#pragma once
#include <string_view>

#include "engine/Math.h"

namespace engine::ui {

Vec2 pictureSize(std::string_view spritePath);

}  // namespace engine::ui

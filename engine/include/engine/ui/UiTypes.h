// Makes the UI toolkit's components creatable from templates: "RectTransform" (also as a
// node's "rect" block), "Image", "Text", "Button", "EventTrigger", "InputField", "ScrollRect",
// "GridLayout", and "Canvas" when nothing registered it yet. Call once at start-up, before the
// first template; calling again is harmless.
#pragma once

namespace engine::ui {

void registerTypes();

}  // namespace engine::ui

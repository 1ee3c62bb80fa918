/*
 * Ties the names of the UI components to their C++ classes in ComponentFactory, and links the
 * template block "rect" to RectTransform through its registered name. One call to registerTypes
 * does it all and keeps no state of its own.
 */
#include "engine/ui/UiTypes.h"

#include "engine/Canvas.h"
#include "engine/ComponentFactory.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/FocusRing.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::ui {
void registerTypes() {
    ComponentFactory::registerType<RectTransform>("RectTransform");
    Templates::registerNodeBlock("rect", "RectTransform");
    ComponentFactory::registerType<Image>("Image");
    ComponentFactory::registerType<Text>("Text");
    ComponentFactory::registerType<Button>("Button");
    ComponentFactory::registerType<EventTrigger>("EventTrigger");
    ComponentFactory::registerType<InputField>("InputField");
    ComponentFactory::registerType<ScrollRect>("ScrollRect");
    ComponentFactory::registerType<GridLayout>("GridLayout");
    ComponentFactory::registerType<HorizontalLayout>("HorizontalLayout");
    ComponentFactory::registerType<FocusRing>("FocusRing");
    // Canvas may already be registered by the time this runs; the check leaves that earlier entry
    // alone.
    if (!ComponentFactory::has("Canvas")) ComponentFactory::registerType<Canvas>("Canvas");
}

}  // namespace engine::ui

/*
 * Exposes the settings as named properties and looks up the circle image on each call instead of
 * storing a pointer, answering null when there is no node.
 */
#include "ui/UICircleImageTool.h"

#include "engine/Node.h"
#include "ui/UICircleImage.h"

namespace game {

void UICircleImageTool::describe(engine::ClassInfo<UICircleImageTool>& c) {
    c.property("FillPercent", &UICircleImageTool::FillPercent);
    c.property("Fill", &UICircleImageTool::Fill);
    c.property("Thickness", &UICircleImageTool::Thickness);
    c.property("Segements", &UICircleImageTool::Segements);
}

UICircleImage* UICircleImageTool::getComp() const {
    return node() ? node()->getComponent<UICircleImage>() : nullptr;
}

}  // namespace game

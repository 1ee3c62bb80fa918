// UICircleImageTool: keeps circle settings beside a UICircleImage for tools and screens to
// read; nothing applies them to the image. getComp() answers the circle image of its node.
#pragma once
#include "engine/ClassInfo.h"
#include "engine/Component.h"

namespace game {

class UICircleImage;

class UICircleImageTool : public engine::Cloneable<UICircleImageTool> {
public:
    float FillPercent = 1;
    bool Fill = true;
    float Thickness = 5;
    int Segements = 50;

    UICircleImage* getComp() const;

    static void describe(engine::ClassInfo<UICircleImageTool>& c);
};

}  // namespace game

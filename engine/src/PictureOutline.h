// The outline of a picture's content: a convex polygon, in picture pixels (origin top left),
// around every point where linear filtering reads some alpha (each pixel with alpha, grown by
// half a pixel), cut to the picture's rectangle. A GPU rasteriser blends every pixel of a quad,
// the clear ones too: a turned round board drawn as this polygon leaves out the clear corners,
// with the same pixels on screen. Built from each row's first and last pixel with alpha, so the
// decoder finds it in the pass it already makes.
#pragma once

#include <vector>

namespace engine {

struct OutlinePoint {
    float x = 0, y = 0;
};

class PictureOutline {
public:
    PictureOutline(int width, int height);
    // Row y holds pixels with alpha from `first` to `last` (inclusive); rows left out are clear.
    void addRow(int y, int first, int last);
    // The polygon's corners in order around it: empty when no pixel has alpha.
    std::vector<OutlinePoint> polygon() const;

private:
    static constexpr int kSides = 16;  // a circle's polygon is 1.3 % larger than the circle
    int width_, height_;
    float reach_[kSides];  // how far the content reaches along each side's normal
    bool any_ = false;
};

}  // namespace engine

#include "PictureOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// One step of cutting a convex polygon by a half-plane (points where keep(p) >= 0).
template <class Keep>
std::vector<OutlinePoint> cut(const std::vector<OutlinePoint>& in, Keep keep) {
    std::vector<OutlinePoint> out;
    for (size_t i = 0; i < in.size(); ++i) {
        const OutlinePoint a = in[i], b = in[(i + 1) % in.size()];
        const float ka = keep(a), kb = keep(b);
        if (ka >= 0) out.push_back(a);
        if ((ka >= 0) != (kb >= 0)) {
            const float t = ka / (ka - kb);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
        }
    }
    return out;
}

}  // namespace

PictureOutline::PictureOutline(int width, int height) : width_(width), height_(height) {
    for (float& r : reach_) r = -std::numeric_limits<float>::infinity();
}

void PictureOutline::addRow(int y, int first, int last) {
    any_ = true;
    // Linear filtering reads a pixel up to half a pixel past its edges.
    const float xs[2] = {first - 0.5f, last + 1.5f}, ys[2] = {y - 0.5f, y + 1.5f};
    for (int k = 0; k < kSides; ++k) {
        const float angle = 2 * kPi * k / kSides, nx = std::cos(angle), ny = std::sin(angle);
        for (float x : xs)
            for (float yy : ys) reach_[k] = std::max(reach_[k], x * nx + yy * ny);
    }
}

std::vector<OutlinePoint> PictureOutline::polygon() const {
    if (!any_ || width_ <= 0 || height_ <= 0) return {};
    // Each side lies on the line that touches the content along its normal; neighbouring sides
    // meet at a corner. The sides' normals turn by less than a right angle, so every line
    // touches the content and the corners make a convex polygon around it.
    std::vector<OutlinePoint> points;
    for (int k = 0; k < kSides; ++k) {
        const int j = (k + 1) % kSides;
        const float a0 = 2 * kPi * k / kSides, a1 = 2 * kPi * j / kSides;
        const float n0x = std::cos(a0), n0y = std::sin(a0), n1x = std::cos(a1), n1y = std::sin(a1);
        const float det = n0x * n1y - n0y * n1x;
        points.push_back(
            {(reach_[k] * n1y - reach_[j] * n0y) / det, (n0x * reach_[j] - n1x * reach_[k]) / det});
    }
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    points = cut(points, [](OutlinePoint p) { return p.x; });
    points = cut(points, [w](OutlinePoint p) { return w - p.x; });
    points = cut(points, [](OutlinePoint p) { return p.y; });
    points = cut(points, [h](OutlinePoint p) { return h - p.y; });
    // Sides that touch the content at one corner meet there: one point for them all.
    std::vector<OutlinePoint> corners;
    for (const OutlinePoint& p : points)
        if (corners.empty() || std::abs(p.x - corners.back().x) + std::abs(p.y - corners.back().y) > 1e-2f)
            corners.push_back(p);
    while (corners.size() > 1 &&
           std::abs(corners.front().x - corners.back().x) + std::abs(corners.front().y - corners.back().y) <=
               1e-2f)
        corners.pop_back();
    return corners;
}

}  // namespace engine

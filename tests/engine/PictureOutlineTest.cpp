// The outline a turned picture is drawn as on a GPU renderer: every point where linear filtering
// reads some alpha lies inside it (else a turned board would lose the edge of its rim), it stays
// on the picture, and it leaves out the clear corners of a round picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PictureOutline.h"

namespace {

using engine::OutlinePoint;
using engine::PictureOutline;

// Inside or on a convex polygon, whichever way round it runs.
bool inside(const std::vector<OutlinePoint>& poly, float x, float y, float slack = 1e-3f) {
    int sign = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const OutlinePoint a = poly[i], b = poly[(i + 1) % poly.size()];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < 1e-3f) continue;
        const float cross = ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x)) / len;
        if (std::abs(cross) <= slack) continue;
        const int s = cross > 0 ? 1 : -1;
        if (sign && s != sign) return false;
        sign = s;
    }
    return true;
}

float area(const std::vector<OutlinePoint>& poly) {
    float twice = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const OutlinePoint a = poly[i], b = poly[(i + 1) % poly.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

struct Picture {
    const char* what;
    int width, height;
    std::function<bool(int x, int y)> hasAlpha;
    float mostShare;  // of the picture's rectangle the outline may cover
};

TEST(PictureOutline, HoldsEveryFilteredPixelAndStaysOnThePicture) {
    const Picture pictures[] = {
        {"a round board", 200, 200,
         [](int x, int y) { return std::hypot(x + 0.5f - 100, y + 0.5f - 100) < 96; }, 0.76f},
        {"a board's broken piece", 120, 90, [](int x, int y) { return y > x * 0.6f && y < 80 - x / 4; },
         0.55f},
        {"a thin knife, off centre", 48, 150, [](int x, int y) { return x >= 20 && x <= 27 && y >= 3; },
         0.3f},
        {"content on every edge", 64, 64, [](int, int) { return true; }, 1.0f},
        {"one pixel in a corner", 32, 32, [](int x, int y) { return x == 31 && y == 0; }, 0.01f},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.what);
        PictureOutline outline(p.width, p.height);
        for (int y = 0; y < p.height; ++y) {
            int first = -1, last = -1;
            for (int x = 0; x < p.width; ++x)
                if (p.hasAlpha(x, y)) {
                    if (first < 0) first = x;
                    last = x;
                }
            if (first >= 0) outline.addRow(y, first, last);
        }
        const std::vector<OutlinePoint> poly = outline.polygon();
        ASSERT_GE(poly.size(), 3u);
        for (const OutlinePoint& q : poly) {
            EXPECT_GE(q.x, -1e-3f);
            EXPECT_LE(q.x, p.width + 1e-3f);
            EXPECT_GE(q.y, -1e-3f);
            EXPECT_LE(q.y, p.height + 1e-3f);
        }
        // A pixel is read up to half a pixel past its edges; those points, cut to the picture.
        int missed = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                if (!p.hasAlpha(x, y)) continue;
                for (float dx : {-0.5f, 1.5f})
                    for (float dy : {-0.5f, 1.5f}) {
                        const float px = std::clamp(x + dx, 0.0f, static_cast<float>(p.width));
                        const float py = std::clamp(y + dy, 0.0f, static_cast<float>(p.height));
                        if (!inside(poly, px, py)) ++missed;
                    }
            }
        EXPECT_EQ(missed, 0);
        EXPECT_LE(area(poly), p.mostShare * p.width * p.height);
    }
}

TEST(PictureOutline, AClearPictureHasNone) {
    EXPECT_TRUE(PictureOutline(16, 16).polygon().empty());
}

}  // namespace

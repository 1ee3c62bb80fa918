/*
 * Finds when and where two moving shapes first touch. A pair of poses becomes a sweep, whose
 * padded bounds serve to pick candidates; an exact test then gives the fraction of the path at
 * first touch, and that fraction gives a contact point. No state is kept between calls.
 */
#include "PhysicsSweep.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

// Sample spacing of turning sweeps (radians): the bounds of a turning box bulge between the
// sampled poses by at most r * (1 - cos(step / 2)), which is added as padding.
constexpr float kTurnStep = 0.25f;
// When Box2D's time-of-impact solver gives up (it can on long turning paths), the path is
// sampled this many times instead.
constexpr int kFallbackSamples = 32;

// An upper limit on how far the shape reaches from the body's origin. Shapes other than polygons
// use the far corner of their box: reaches of 3 and 4 give 5.
float farthestPoint(const b2Shape& shape) {
    if (shape.GetType() == b2Shape::e_polygon) {
        const auto& poly = static_cast<const b2PolygonShape&>(shape);
        float r = 0;
        for (int i = 0; i < poly.m_count; ++i) r = std::max(r, poly.m_vertices[i].Length());
        return r + poly.m_radius;
    }
    b2AABB box;
    shape.ComputeAABB(&box, b2Transform(b2Vec2(0, 0), b2Rot(0)), 0);
    const float x = std::max(std::fabs(box.lowerBound.x), std::fabs(box.upperBound.x));
    const float y = std::max(std::fabs(box.lowerBound.y), std::fabs(box.upperBound.y));
    return std::sqrt(x * x + y * y);
}

}  // namespace

b2Sweep sweepBetween(const b2Transform& from, const b2Transform& to) {
    b2Sweep s;
    s.localCenter.SetZero();
    s.c0 = from.p;
    s.c = to.p;
    s.a0 = from.q.GetAngle();
    // The remainder brings the turn into half a circle either way: from 170 to -170 degrees the
    // difference of -340 becomes +20, so the sweep ends at 190.
    s.a = s.a0 + std::remainder(to.q.GetAngle() - s.a0, 2 * b2_pi);
    s.alpha0 = 0;
    return s;
}

b2AABB sweptBounds(const b2Shape& shape, const b2Sweep& sweep) {
    const float turn = std::fabs(sweep.a - sweep.a0);
    // A turn of 1 radian gives 5 steps of 0.2. With no turn, the two end poses are enough.
    const int samples = 1 + static_cast<int>(std::ceil(turn / kTurnStep));
    b2Transform xf;
    sweep.GetTransform(&xf, 0);
    b2AABB bounds;
    shape.ComputeAABB(&bounds, xf, 0);
    for (int i = 1; i <= samples; ++i) {
        sweep.GetTransform(&xf, static_cast<float>(i) / samples);
        b2AABB more;
        shape.ComputeAABB(&more, xf, 0);
        bounds.Combine(more);
    }
    float pad = b2_linearSlop;
    // Half a step is the farthest a pose can be from a sample: for 0.2 radian steps the padding is
    // about 0.005 of the reach.
    if (turn > 0) pad += farthestPoint(shape) * (1 - std::cos(turn / samples * 0.5f));
    bounds.lowerBound -= b2Vec2(pad, pad);
    bounds.upperBound += b2Vec2(pad, pad);
    return bounds;
}

float firstTouch(const b2Shape& a, const b2Sweep& sa, const b2Shape& b, const b2Sweep& sb) {
    b2TOIInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    in.sweepA = sa;
    in.sweepB = sb;
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    switch (out.state) {
        case b2TOIOutput::e_touching:
            return std::clamp(out.t, 0.0f, 1.0f);
        case b2TOIOutput::e_overlapped:
            return 0;
        case b2TOIOutput::e_separated:
            return -1;
        default:
            break;
    }
    b2Transform xa, xb;
    // Both ends are tested, so 33 poses in all; the result is the first sample that overlaps, not
    // the exact moment.
    for (int i = 0; i <= kFallbackSamples; ++i) {
        const float t = static_cast<float>(i) / kFallbackSamples;
        sa.GetTransform(&xa, t);
        sb.GetTransform(&xb, t);
        if (b2TestOverlap(&a, 0, &b, 0, xa, xb)) return t;
    }
    return -1;
}

b2Vec2 meetingPoint(const b2Shape& a, const b2Sweep& sa, const b2Shape& b, const b2Sweep& sb, float t) {
    b2DistanceInput in;
    in.proxyA.Set(&a, 0);
    in.proxyB.Set(&b, 0);
    sa.GetTransform(&in.transformA, t);
    sb.GetTransform(&in.transformB, t);
    in.useRadii = false;
    b2SimplexCache cache;
    // Zero tells b2Distance that there is no earlier simplex to start from; the field must be set
    // before the call.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return 0.5f * (out.pointA + out.pointB);
}

}  // namespace engine::physics_detail

// Geometry of moving shapes for the physics world (private): sweeps between two poses, their
// bounds, the first moment two swept shapes touch and where. Everything in Box2D units.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

namespace engine::physics_detail {

// The straight path from one pose to another, turning the short way round, about the body's
// origin (the node's pivot), the way a tween moves and turns a node.
b2Sweep sweepBetween(const b2Transform& from, const b2Transform& to);
inline b2Sweep stillSweep(const b2Transform& at) {
    return sweepBetween(at, at);
}

// Bounds of everything the shape covers along the sweep, with a little margin.
b2AABB sweptBounds(const b2Shape& shape, const b2Sweep& sweep);

// The first fraction of the sweeps in [0, 1] at which the two shapes touch, or -1 if they
// never do. A pair that already overlaps at the start touches at 0.
float firstTouch(const b2Shape& a, const b2Sweep& sa, const b2Shape& b, const b2Sweep& sb);

// A point between the two shapes at fraction t of their sweeps.
b2Vec2 meetingPoint(const b2Shape& a, const b2Sweep& sa, const b2Shape& b, const b2Sweep& sb, float t);

}  // namespace engine::physics_detail

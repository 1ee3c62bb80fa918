/*
 * Turns linear progress from 0 to 1 into eased progress. evaluateEase settles the ends and passes
 * the rest to evaluateOpen, whose switch computes the curve on the spot or calls one of the
 * helpers above it. The shape parameters travel down with NaN meaning not given, until
 * evaluateOpen or flash puts in a default. A table of names in enum order serves the name
 * functions at the end.
 */
#include "engine/Ease.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr double kHalfPi = 1.57079632679489661923;
constexpr double kPiD = 3.14159265358979323846;
constexpr double kTwoPi = 6.28318530717958647692;

// Four parabolas of equal steepness that meet at 1; k is w squared, so the first reaches 1 at t =
// 1/w. The second dips to 0.75 and is back at 1 at t = 2/w, since k * (0.5/w)^2 is 0.25. Centres
// and offsets belong together: changing one alone makes the curve jump.
double outBounce(double t) {
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}
double inBounce(double t) {
    return 1 - outBounce(1 - t);
}

// Elastic curves on normalised time; period is a fraction of the duration.
double elasticShift(double amplitude, double period) {
    // Phase that makes the sine equal -1/amplitude at zero, so outElastic starts at 0 and
    // inElastic ends at 1. Amplitude must be at least 1, or asin gives NaN; evaluateOpen raises
    // smaller ones. Amplitude 1 and period 0.3 give 0.075.
    return period / kTwoPi * std::asin(1 / amplitude);
}
double inElastic(double t, double a, double p) {
    const double s = elasticShift(a, p);
    t -= 1;
    return -(a * std::pow(2.0, 10 * t) * std::sin((t - s) * kTwoPi / p));
}
double outElastic(double t, double a, double p) {
    const double s = elasticShift(a, p);
    return a * std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}
double inOutElastic(double t, double a, double p) {
    const double s = elasticShift(a, p);
    t = t * 2 - 1;
    if (t < 0) return -0.5 * (a * std::pow(2.0, 10 * t) * std::sin((t - s) * kTwoPi / p));
    return a * std::pow(2.0, -10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5 + 1;
}

double inBack(double t, double s) {
    // Negative until t passes s / (s + 1), which is the pull back before the start; s = 0 leaves a
    // plain cubic.
    return t * t * ((s + 1) * t - s);
}
double outBack(double t, double s) {
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}
double inOutBack(double t, double s) {
    // Each half is drawn at half height, which would shrink the overshoot too; the larger s
    // offsets that.
    s *= 1.525;
    t *= 2;
    if (t < 1) return 0.5 * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5 * (t * t * ((s + 1) * t + s) + 2);
}

double quadShape(Ease family, double u) {
    switch (family) {
        case Ease::InFlash:
            return u * u;
        case Ease::OutFlash:
            return u * (2 - u);
        case Ease::InOutFlash:
            return u < 0.5 ? 2 * u * u : 1 - 2 * (1 - u) * (1 - u);
        default:
            return u;
    }
}

// A flash alternates between the start and the end value: leg k of n goes towards the end
// when k is even and back when it is odd, each leg the mirror in time of the one before, so
// every flash is symmetric however the leg itself is shaped.
double flash(Ease family, double t, float count) {
    const int n = std::isnan(count) ? 2 : std::max(1, static_cast<int>(std::lround(count)));
    // The last leg decides the end: an odd count stops at the end value, an even one back at the
    // start.
    if (t >= 1) return (n % 2 == 1) ? 1 : 0;
    const double scaled = t * n;
    const int leg = std::min(n - 1, static_cast<int>(scaled));
    const double u = scaled - leg;
    // Odd legs run the shape backwards: with n = 2 and t = 0.9, scaled is 1.8, leg 1 and u 0.8, so
    // InFlash yields 0.2 squared, 0.04.
    return (leg % 2 == 0) ? quadShape(family, u) : quadShape(family, 1 - u);
}

// overshoot has three readings: the pull of the back curves, the amplitude of the elastic ones and
// the leg count of the flashes, which get it raw because flash has its own default.
double evaluateOpen(Ease ease, double t, float overshoot, float period) {
    const double s = std::isnan(overshoot) ? kBackOvershoot : overshoot;
    const double amp = std::isnan(overshoot) ? 1.0 : std::max(1.0, static_cast<double>(overshoot));
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPiD * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::Unset:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // Doubling t lets two half-height pieces join at 0.5: t = 0.75 becomes 1.5, then 0.5,
            // and gives 0.875.
            t *= 2;
            if (t < 1) return 0.5 * t * t;
            t -= 1;
            return -0.5 * (t * (t - 2) - 1);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            t -= 1;
            return t * t * t + 1;
        case Ease::InOutCubic:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t + 2);
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            t -= 1;
            return -(t * t * t * t - 1);
        case Ease::InOutQuart:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t;
            t -= 2;
            return -0.5 * (t * t * t * t - 2);
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            t -= 1;
            return t * t * t * t * t + 1;
        case Ease::InOutQuint:
            t *= 2;
            if (t < 1) return 0.5 * t * t * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t * t * t + 2);
        case Ease::InExpo:
            // At t = 0 this is 2^-10, about 0.001, not 0; evaluateEase hides that by answering 0
            // itself.
            return std::pow(2.0, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0, -10 * t);
        case Ease::InOutExpo:
            t *= 2;
            if (t < 1) return 0.5 * std::pow(2.0, 10 * (t - 1));
            return 0.5 * (2 - std::pow(2.0, -10 * (t - 1)));
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            t -= 1;
            return std::sqrt(1 - t * t);
        case Ease::InOutCirc:
            t *= 2;
            if (t < 1) return -0.5 * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5 * (std::sqrt(1 - t * t) + 1);
        case Ease::InElastic:
            return inElastic(t, amp, std::isnan(period) ? 0.3 : period);
        case Ease::OutElastic:
            return outElastic(t, amp, std::isnan(period) ? 0.3 : period);
        case Ease::InOutElastic:
            return inOutElastic(t, amp, std::isnan(period) ? 0.45 : period);
        case Ease::InBack:
            return inBack(t, s);
        case Ease::OutBack:
            return outBack(t, s);
        case Ease::InOutBack:
            return inOutBack(t, s);
        case Ease::InBounce:
            return inBounce(t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5 ? inBounce(t * 2) * 0.5 : outBounce(t * 2 - 1) * 0.5 + 0.5;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash:
            return flash(ease, t, overshoot);
        case Ease::Count:
            break;
    }
    // Count and values outside the enum end up here and get the same curve as Unset.
    return -t * (t - 2);
}

// Indexed by enum value, so the order must follow the Ease declaration. Too few entries would
// still compile and leave null pointers at the end.
constexpr const char* kNames[kEaseCount] = {
    "unset",       "linear",         "in-sine",  "out-sine",  "in-out-sine",  "in-quad",
    "out-quad",    "in-out-quad",    "in-cubic", "out-cubic", "in-out-cubic", "in-quart",
    "out-quart",   "in-out-quart",   "in-quint", "out-quint", "in-out-quint", "in-expo",
    "out-expo",    "in-out-expo",    "in-circ",  "out-circ",  "in-out-circ",  "in-elastic",
    "out-elastic", "in-out-elastic", "in-back",  "out-back",  "in-out-back",  "in-bounce",
    "out-bounce",  "in-out-bounce",  "flash",    "in-flash",  "out-flash",    "in-out-flash"};

}  // namespace

float evaluateEase(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Relies on the flash values standing together in the enum, Flash first and InOutFlash last.
    const bool isFlash = ease >= Ease::Flash && ease <= Ease::InOutFlash;
    // Pinning the ends makes every tween land exactly on its values whatever rounding the
    // curve does on the way (sin(pi/2) in float is not quite 1).
    if (!(t > 0)) return 0;
    // Flashes go on to the curve because an even number of legs ends at 0, not 1.
    if (t >= 1 && !isFlash) return 1;
    if (t > 1) t = 1;
    return static_cast<float>(evaluateOpen(ease, t, overshootOrAmplitude, period));
}

Ease easeFromNumber(int number) {
    if (number < 0 || number >= kEaseCount) {
        log::warn("tween",
                  "ease number " + std::to_string(number) + " is not in the list; using the default curve");
        return Ease::Unset;
    }
    return static_cast<Ease>(number);
}

std::span<const EnumName> enumNames(Ease) {
    // Static, so the returned span stays valid after the call; the Ease argument itself is not
    // read.
    static constexpr auto kEnumNames = [] {
        std::array<EnumName, kEaseCount> names{};
        for (int i = 0; i < kEaseCount; ++i) names[i] = {kNames[i], i};
        return names;
    }();
    return kEnumNames;
}

const char* easeName(Ease ease) {
    const int i = static_cast<int>(ease);
    return (i >= 0 && i < kEaseCount) ? kNames[i] : "unknown";
}

}  // namespace engine

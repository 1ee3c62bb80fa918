// Easing curves for tweens: the numbered list that level records refer to, and their evaluation.
// The numbers are stored in data files, so the order of the enumeration never changes:
// 0 unset (the default curve, out-quad), 1 linear, then in / out / in-out of sine, quad, cubic,
// quart, quint, expo, circ, elastic, back and bounce (2 to 31), then the flash curves (32 to 35).
// evaluateEase() maps the normalised time t in [0, 1] to the eased fraction; every curve gives 0 at
// t = 0 and 1 at t = 1 except flash with an even number of flashes, which comes back to 0.
#pragma once
#include <functional>
#include <limits>
#include <span>

#include "engine/EnumNames.h"

namespace engine {

// Explicit numbers: they are what level records store.
enum class Ease : int {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,
    InFlash = 33,
    OutFlash = 34,
    InOutFlash = 35,
    Count = 36  // not a curve: the size of the list
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Count);

// A curve of the game's own: normalised time in, eased fraction out.
using EaseFunction = std::function<float(float t)>;

// Shape parameters. NaN means "the curve's standard value":
//   back:    overshoot 1.70158 (the in-out curve multiplies it by 1.525)
//   elastic: amplitude 1 (values below 1 count as 1); period, given as a fraction of the
//            duration, 0.3 (0.45 for in-out)
//   flash:   the number of flashes, counted whole (rounded, at least 1), default 2; an odd count
//            ends on the end value, an even count back on the start value
inline constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kBackOvershoot = 1.70158f;

float evaluateEase(Ease ease, float t, float overshootOrAmplitude = kEaseDefault,
                   float period = kEaseDefault);

// The curve stored under a number in level data. Out of range gives Unset (the default curve)
// and a warning, so a damaged record still plays.
Ease easeFromNumber(int number);

// Lower-case name for logs and tools ("in-out-sine"); "unknown" outside the list.
const char* easeName(Ease ease);
// The same names, for templates (EnumNames.h): "out-back", or "OutBack" as the code spells it.
std::span<const EnumName> enumNames(Ease);

}  // namespace engine

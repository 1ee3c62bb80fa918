// FrameCost: what the page's frames cost the game itself, measured inside the browser's frame
// callback: the clock (performance.now()) read when the callback starts, after each stage of the
// frame loop and when it returns. What a frame takes beyond that is the browser's (compositing,
// the GL's rasteriser), so a test can tell the two apart. Kept from the last reset on; the page
// reads it through Module.zestwickFrameCost(). Main thread only.
#pragma once
#include <string>

namespace app::web_frame_cost {

// Hooks the end of every stage; call once the game has added its own hooks.
void install();
void frameBegins();
void frameEnds();
// {"frames", "cpuMs": {"mean", "median", "p99", "worst"}, "over4", "over8", "stagesMs": {stage:
// {"mean", "worst"}}, "worstFrame": {stage: ms}, "slowFrames": [{"at", "ms", stage: ms}]} since
// the last reset (the frames over 4 ms, when they began on the page's clock and the stages that
// took half a millisecond or more); `reset` starts anew.
std::string report(bool reset);

}  // namespace app::web_frame_cost

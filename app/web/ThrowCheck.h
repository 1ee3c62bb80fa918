// ThrowCheck: whether a tap now would throw a knife that lands clear of the stuck ones, for the
// page tests, which play by real touches (Module.zestwickThrowClear(ms) in the page). It follows
// the board's angle from frame to frame for its speed, as the autoplayer does, and answers for
// every moment of the next `ms` milliseconds, the time a tap may take to reach the page.
// Main thread; sample() once per frame.
#pragma once

namespace app::web_throw_check {

void sample(float dt);
bool clearFor(int ms);

}  // namespace app::web_throw_check

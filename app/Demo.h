// Demo: what the program shows on a machine without a display (zestwick --demo, and so
// `make run` there). The autoplayer plays `levels` levels (10 unless --levels says) headless,
// in the data folder the caller chose (main gives it a scratch folder unless --data-dir), and
// reports each level. A DemoDirector shoots the moments worth seeing; at the end they become
// one contact sheet, demo-contact-sheet.png, in the demo folder (--demo-out DIR, else demo/ in
// the build folder the program runs from, else zestwick-demo/ here), beside the demo's video
// (demo.mp4, through the program's screen recorder, Recording.h), and the paths are printed.
// Exit statuses as for --autoplay: 0 played, 1 the autoplayer did not finish.
#pragma once
#include <string>

#include "Options.h"

namespace app {

int runDemo(const Options& options);

// The folder the demo's pictures go to when --demo-out names none.
std::string defaultDemoFolder();

}  // namespace app

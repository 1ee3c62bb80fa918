// Demo: what the program shows on a machine without a display (zestwick --demo, and so
// `make run` there). The autoplayer plays `levels` levels (10 unless --levels says) headless,
// in the data folder the caller chose (main gives it a scratch folder unless --data-dir), and
// reports each level. A DemoDirector shoots the moments worth seeing; at the end they become
// one contact sheet, demo-contact-sheet.png, in the demo folder (--demo-out DIR, else demo/ in
// the build folder the program runs from, else zestwick-demo/ here), beside the demo's video
// when one is installed (setDemoVideo), and the paths are printed.
// Exit statuses as for --autoplay: 0 played, 1 the autoplayer did not finish.
#pragma once
#include <functional>
#include <string>

#include "Options.h"

namespace app {

int runDemo(const Options& options);

// The demo's video through the program's screen recorder: begin(folder) runs when play begins
// (the menu has loaded; only with an off-screen renderer), end() after the demo's last frame and
// answers the file it wrote (empty when it wrote none, having said why on stderr). Without one
// installed the demo leaves the contact sheet only.
struct DemoVideo {
    std::function<bool(const std::string& folder)> begin;
    std::function<std::string()> end;
};
void setDemoVideo(DemoVideo video);

// The folder the demo's pictures go to when --demo-out names none.
std::string defaultDemoFolder();

}  // namespace app

// zestwick-assetgen: draws every PNG under assets/ (UI kit, boards, knives, items, backgrounds)
// and writes the index assets/ART.md from the same list.
//
//   zestwick-assetgen ASSETS_DIR [group ...]
//
// Groups: ui icons extras boards knives items scenes avatars (all when none is named). Drawing is
// deterministic, so rerunning it leaves unchanged pictures byte-identical. The index is only
// rewritten when every group ran, so a partial run never drops rows from it.
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Art.h"

namespace {

const char* kPreamble =
    "# Zestwick artwork\n"
    "\n"
    "Every picture here is drawn by `tools/assetgen` (cairo) and committed, so that the game "
    "never needs cairo. Regenerate with `make assets`; do not edit the PNGs by hand, change the "
    "drawing instead. This file is written by the same program.\n"
    "\n"
    "Conventions:\n"
    "\n"
    "- A resource path P is the file `assets/P.png`; sizes are pixels, which are layout units "
    "of the 720 x 1280 canvas (drawn at 1x).\n"
    "- Pictures that carry a soft shadow include it inside the canvas; the notes of each table "
    "give the margins and the 9-slice borders (left, top, right, bottom).\n"
    "- White or grey pictures marked as tintable are meant to be coloured by the image colour.\n"
    "- Board geometry: every board picture is 360 x 360 with the board's centre at (180, 180); "
    "the playing rim (where knives and items sit) is a circle of radius 160. Break pieces have "
    "the same canvas and line up when drawn at the board's centre.\n"
    "- Knife geometry: knives point up. The tip is at y = 2, the blade ends at y = 86, the guard "
    "spans y = 84..96 and the handle ends at y = 150; the knife's axis is x = 24. Drawn with its "
    "tip 130 units from the board's centre (30 units into the rim, so the picture's centre is 205 "
    "units out along the knife), the part of a stuck knife from 160 to 240 units out (outer blade, "
    "guard, top of the handle) is the 32 x 80 stuck-knife box that the next knives strike.\n"
    "- Rim items (apple, cash, snowflake, heart, bomb) are centred in their canvas; place the "
    "centre on the rim, about 160 + half the item's height from the board's centre.\n";

struct Group {
    const char* name;
    void (*draw)(assetgen::Sink&);
};

const Group kGroups[] = {
    {"ui", assetgen::drawUiKit},      {"icons", assetgen::drawIcons},   {"extras", assetgen::drawUiExtras},
    {"boards", assetgen::drawBoards}, {"knives", assetgen::drawKnives}, {"items", assetgen::drawItems},
    {"scenes", assetgen::drawScenes}, {"avatars", assetgen::drawAvatars},
    {"screens", assetgen::drawScreenArt},
    {"appicon", assetgen::drawAppIcon},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: %s ASSETS_DIR [ui|icons|extras|boards|knives|items|scenes|avatars|screens ...]\n",
                     argv[0]);
        return argc < 2 ? 2 : 0;
    }
    const std::string root = argv[1];
    std::set<std::string> wanted;
    for (int i = 2; i < argc; ++i) wanted.insert(argv[i]);
    for (const auto& w : wanted) {
        bool known = false;
        for (const auto& g : kGroups) known = known || w == g.name;
        if (!known) {
            std::fprintf(stderr, "assetgen: unknown group '%s'\n", w.c_str());
            return 2;
        }
    }
    assetgen::Sink sink(root);
    for (const auto& g : kGroups)
        if (wanted.empty() || wanted.count(g.name)) g.draw(sink);
    if (wanted.empty() && !sink.writeIndex(root + "/ART.md", kPreamble)) {
        std::fprintf(stderr, "assetgen: cannot write %s/ART.md\n", root.c_str());
        return 1;
    }
    std::printf("assetgen: %zu pictures written to %s\n", sink.count(), root.c_str());
    return sink.failures() == 0 ? 0 : 1;
}

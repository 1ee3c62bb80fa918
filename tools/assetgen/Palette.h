// The one palette of the game's artwork, so that windows, buttons, boards and items agree.
// Warm woods and creams for wood and panels, candy colours for buttons, a dark outline brown
// that every cartoon outline uses.
#pragma once

#include "Paint.h"

namespace assetgen::palette {

inline const Rgba outline = hex(0x4a2a14);
inline const Rgba ink = hex(0x5b3a1e);

inline const Rgba cream = hex(0xfff7e8);
inline const Rgba creamShade = hex(0xf3dfbd);
inline const Rgba panelEdge = hex(0xd9b47e);

inline const Rgba woodLight = hex(0xf0c48a);
inline const Rgba woodMid = hex(0xd08f4f);
inline const Rgba woodDark = hex(0x9a5b2a);
inline const Rgba woodDeep = hex(0x6b3a18);

inline const Rgba steel = hex(0xdfe6ee);
inline const Rgba steelDark = hex(0x8c98a6);
inline const Rgba gold = hex(0xffcf3a);
inline const Rgba goldDark = hex(0xc98a10);

inline const Rgba appleRed = hex(0xe8382f);
inline const Rgba leafGreen = hex(0x5cbf3a);
inline const Rgba cashGreen = hex(0x43b05c);

// A button colour: its face from top to bottom, the side under the face, the outline.
struct ButtonColors {
    Rgba top, bottom, side, line;
};
inline const ButtonColors green{hex(0x8ee85a), hex(0x44b52c), hex(0x2c8a1e), hex(0x1f5e16)};
inline const ButtonColors yellow{hex(0xffe25a), hex(0xffb81f), hex(0xd9860f), hex(0x8f560a)};
inline const ButtonColors orange{hex(0xffb85a), hex(0xff7f1f), hex(0xcc5512), hex(0x87360c)};
inline const ButtonColors blue{hex(0x7fd0ff), hex(0x2f96ea), hex(0x1d67b8), hex(0x12457c)};
inline const ButtonColors red{hex(0xff8a6e), hex(0xea3f2f), hex(0xb2251c), hex(0x741612)};
inline const ButtonColors grey{hex(0xe3e7ec), hex(0xaab2bd), hex(0x7d8691), hex(0x50575f)};
inline const ButtonColors purple{hex(0xd49cff), hex(0x9b4fe0), hex(0x6d2fb0), hex(0x461c74)};

}  // namespace assetgen::palette

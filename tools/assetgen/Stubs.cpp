#include "Art.h"
namespace assetgen {
void drawUiExtras(Sink&) {}
void drawBoards(Sink&) {}
void drawKnives(Sink&) {}
void drawItems(Sink&) {}
void drawScenes(Sink&) {}
}  // namespace assetgen

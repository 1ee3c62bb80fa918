/*
 * Supplies three drawing steps with empty bodies, which leave the sink untouched.
 */
#include "Art.h"
namespace assetgen {
void drawUiExtras(Sink&) {}
void drawItems(Sink&) {}
void drawScenes(Sink&) {}
}  // namespace assetgen

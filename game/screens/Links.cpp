/*
 * Passes a link or folder path to the device layer and hands back its answer unchanged, raising a
 * localized note on the way only when that answer is false.
 */
#include "screens/Links.h"

#include "content/GameLocalizationWrap.h"
#include "engine/Device.h"
#include "ui/ScreenNote.h"

namespace game {
namespace {
bool sayUnless(bool done, const char* key) {
    if (!done) ScreenNote::Show(GameLocalizationWrap::Get(key));
    return done;
}
}  // namespace

bool Links::Open(const std::string& url) {
    return sayUnless(engine::Device::openUrl(url), "CannotOpenLink");
}

bool Links::ShowFolder(const std::string& directory) {
    return sayUnless(engine::Device::openFolder(directory), "CannotShowFolder");
}

}  // namespace game

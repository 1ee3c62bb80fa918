// AppIdentity: who the program is where the engine names it to the system: the window title,
// the folder that keeps the player's files (and the one an installed copy's assets sit in under
// share/), and the HTTP user agent. The app sets it once at start-up, before the first path,
// window or transfer; the defaults are neutral, for tests and tools.
#pragma once
#include <string>

namespace engine {

struct AppIdentity {
    std::string name = "App";            // the window title unless DisplayDef gives one
    std::string dataFolderName = "app";  // $XDG_DATA_HOME/<it>, ~/.local/share/<it>, share/<it>/assets
    std::string userAgent = "app";
};

void setAppIdentity(AppIdentity identity);
const AppIdentity& appIdentity();

}  // namespace engine

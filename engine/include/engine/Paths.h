// Where the program finds its assets and keeps the player's files.
//   dataDir():   --data-dir DIR, else $XDG_DATA_HOME/<name> (an absolute XDG_DATA_HOME only),
//                else ~/.local/share/<name>, where <name> is the AppIdentity's dataFolderName.
//                It is made private (0700) on first use.
//   assetsDir(): $ZW_ASSETS_DIR, else assets/ beside the program, else ../share/<name>/assets
//                beside it (an installed copy), else the source tree's.
// Both return paths without a trailing slash; dataDir() is created on first use.
#pragma once
#include <string>

namespace engine::paths {

void setDataDir(const std::string& dir);
const std::string& dataDir();
void setAssetsDir(const std::string& dir);
const std::string& assetsDir();

}  // namespace engine::paths

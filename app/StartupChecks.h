// Start-up checks: what must hold before anything is played, each answered with one line the
// program prints before exiting with status 2 (empty: fine).
//   dataFolderProblem: the data folder is a folder (made if missing) the game can write a
//     file into and read it back from; a file in its place, no write permission or a full disk
//     fail here instead of losing progress silently later. A folder that already holds the
//     store is only asked (permission, read-only, free blocks): a start writes nothing.
//   assetsProblem: the assets folder holds what the game cannot start without (AssetCheck).
//   displayProblem: a window needs a display server; without one SDL would quietly pick its
//     off-screen driver and the game would run where nobody sees it.
#pragma once
#include <string>

namespace app {

std::string dataFolderProblem(const std::string& dir);
std::string assetsProblem(const std::string& dir);
std::string displayProblem();

}  // namespace app

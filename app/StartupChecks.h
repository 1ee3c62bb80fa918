// Start-up checks: what must hold before anything is played, each answered with one line the
// program prints before exiting with status 2 (empty: fine).
//   dataFolderProblem: the data folder is a folder (made if missing) the game can write a
//     file into and read it back from; a file in its place, no write permission or a full disk
//     fail here instead of losing progress silently later. A folder that already holds the
//     store is only asked (permission, read-only, free blocks): a start writes nothing.
//   fileLimitProblem: the process may open enough files at once (the soft limit is first raised
//     to the hard one); too low a limit would otherwise show as missing assets and failed
//     writes, never as what it is.
//   storeProblem: the player's store, if there is one, can be read. One that cannot (owned by
//     another user after a run under sudo, not a regular file, a read error that persists) is
//     never replaced: the start stops and says how to give it back.
//   assetsProblem: the assets folder holds what the game cannot start without (AssetCheck);
//     it also starts reading every template on a thread (startReadingTemplates, which main calls
//     sooner, before the mixer's libraries hold the loader's lock that a new thread must take;
//     a second call starts nothing), and damagedAssetsProblem() waits for that reading and
//     names the templates that do not parse (a damaged install), so that the program can go on
//     with its other checks and open its display meanwhile, and refuse before the game starts
//     (and writes anything).
//   displayProblem: a window needs a display server; without one SDL would quietly pick its
//     off-screen driver and the game would run where nobody sees it.
#pragma once
#include <string>

namespace app {

std::string fileLimitProblem();
std::string dataFolderProblem(const std::string& dir);
std::string storeProblem();
std::string assetsProblem(const std::string& dir);
void startReadingTemplates(const std::string& dir);
std::string damagedAssetsProblem();
std::string displayProblem();

}  // namespace app

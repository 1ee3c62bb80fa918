// Player data: the cipher, an enciphered preference write with its atomic file replacement,
// the same file replacement done bare (the floor the store's write path is measured against),
// and invite-code checks.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "data/CodePlayerPrefs.h"
#include "data/EncryptCode.h"
#include "data/Redeem.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace {

// A store the size of a real player's: every key the game keeps.
class StoreFolder {
public:
    StoreFolder() {
        char name[] = "/tmp/zestwick-bench-XXXXXX";
        dir_ = ::mkdtemp(name) ? name : "/tmp";
        engine::paths::setDataDir(dir_);
        engine::Preferences::reload();
        for (const char* key : {"userCoinSaveKey", "bestScoreSaveKey", "soundSwitchSaveKey",
                                "seSwitchSaveKey", "bgmSwitchSaveKey", "vibrationSwitchSaveKey",
                                "user_knife_id", "LuckyWheelCount", "LuckyWheelDay", "GameRateShow",
                                "InviteRewardCount", "InviteRewardCountTodayDay", "InviteRewardCountToday"})
            game::CodePlayerPrefs::SetInt(key, 20000);
        game::CodePlayerPrefs::SetFloat("userCashSaveKey", 31.57f);
        game::CodePlayerPrefs::SetBool("userCashOpenSaveKey", false);
        game::CodePlayerPrefs::SetBool("FirstEnter", true);
        game::CodePlayerPrefs::SetBool("InviteCodeWindow_10", true);
        game::CodePlayerPrefs::SetBool("InviteCodeWindow_5", true);
        game::CodePlayerPrefs::SetString("unlock_knifes", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,");
        game::CodePlayerPrefs::SetString("LuckyWheelGet", "True,False,True,False,");
        game::CodePlayerPrefs::SetString("User_Invite_Id", "ZCNFFV3J");
        game::CodePlayerPrefs::SetString("InviteRewardEntered", "ABCDEFGH,JKMNPQRS,TUVWXYZ2,");
        engine::Preferences::setString("Language", "English");
        engine::Preferences::setString("UserLanguageSet", "English");
        game::CodePlayerPrefs::Save();  // the store's writer thread has it on disk before a bench reads it
    }
    ~StoreFolder() {
        engine::Preferences::reload();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }

private:
    std::string dir_;
};

void BM_EncodeString(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(game::EncryptCode::encodeString("InviteRewardCountTodayDay"));
}
BENCHMARK(BM_EncodeString);

void BM_DecodeString(benchmark::State& state) {
    // Enciphered once before the loop, so only the decoding is timed.
    const std::string sealed = game::EncryptCode::encodeString("InviteRewardCountTodayDay");
    for (auto _ : state) benchmark::DoNotOptimize(game::EncryptCode::decodeString(sealed));
}
BENCHMARK(BM_DecodeString);

void BM_CodePlayerPrefsGetInt(benchmark::State& state) {
    StoreFolder folder;
    // The constructor has stored 20000 under this key, so the read finds an entry rather than
    // falling back to the default 0.
    for (auto _ : state) benchmark::DoNotOptimize(game::CodePlayerPrefs::GetInt("userCoinSaveKey", 0));
}
BENCHMARK(BM_CodePlayerPrefsGetInt);

// What one coin change costs the caller: two cipher runs and the whole store serialised and
// handed to the store's writer thread, which writes the newest of them (coalesced).
void BM_CodePlayerPrefsSetInt(benchmark::State& state) {
    StoreFolder folder;
    int coins = 10000;
    for (auto _ : state) game::CodePlayerPrefs::SetInt("userCoinSaveKey", ++coins);
    game::CodePlayerPrefs::Save();
    state.SetLabel(std::to_string(std::filesystem::file_size(folder.dir() + "/prefs.json")) + " bytes");
}
BENCHMARK(BM_CodePlayerPrefsSetInt)->UseRealTime();

// The same bytes replaced the same safe way by hand: temporary file, fsync, rename, folder fsync.
void BM_BareWriteAndRename(benchmark::State& state) {
    StoreFolder folder;
    // Reads the file the constructor has just written, so the bare loop replaces a store of
    // realistic size.
    std::ifstream in(folder.dir() + "/prefs.json", std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string bytes = ss.str();
    const std::string path = folder.dir() + "/prefs.json", temp = folder.dir() + "/bare.tmp";
    // Opened once outside the loop; syncing this descriptor after each rename makes the changed
    // directory entry durable too.
    const int dirFd = ::open(folder.dir().c_str(), O_RDONLY | O_DIRECTORY);
    for (auto _ : state) {
        // The temporary file sits beside its target because rename is atomic only within one file
        // system. Its data is synced before the rename, or a crash could leave the final name on
        // incomplete contents. Each rename takes the temporary name away, so every pass creates
        // the file anew.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::fsync(fd);
        ::close(fd);
        ::rename(temp.c_str(), path.c_str());
        ::fsync(dirFd);
    }
    ::close(dirFd);
    state.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(BM_BareWriteAndRename)->UseRealTime();

void BM_VerifyCode(benchmark::State& state) {
    // One code is made up front and checked again on every pass, which keeps the cost of creating
    // it out of the result.
    const std::string code = game::Redeem::CreateOne(8);
    for (auto _ : state) benchmark::DoNotOptimize(game::Redeem::VerifyCode(code));
}
BENCHMARK(BM_VerifyCode);

void BM_CreateCode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::Redeem::CreateOne(8));
}
BENCHMARK(BM_CreateCode);

}  // namespace

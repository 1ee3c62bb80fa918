// Headless scenarios of the screen recorder: a recorded autoplay probed with ffprobe (H.264 at
// the frame's size, 30 fps, the duration played, AAC when the sound is on), the record button's
// armed flow from the game-over panel through a recorded run to the player, its share carrying
// the file, and back, the autoplayer's video beginning on the loaded menu, a quit in
// the middle of a recording, the script's record commands, and a full disk.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "ScreenScenario.h"
#include "data/CodePlayerPrefs.h"
#include "data/UserData.h"
#include "engine/Paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::kNoAds;
using testing_support::kStillBoard;
using testing_support::kThroughTheMenu;
using testing_support::levelRecord;
using testing_support::ProgramResult;

// What ffprobe says of a file: its streams and its container's duration.
json probe(const fs::path& file) {
    const auto r = testing_support::detail::runCommand(
        "ffprobe -v error -show_entries "
        "stream=codec_type,codec_name,width,height,r_frame_rate,pix_fmt:format=duration "
        "-of json '" +
        file.string() + "' 2>&1");
    return json::parse(r.out, nullptr, false);
}

json streamOf(const json& info, const std::string& type) {
    if (info.is_discarded() || !info.contains("streams")) return json();
    for (const auto& s : info["streams"])
        if (s.value("codec_type", "") == type) return s;
    return json();
}

double durationOf(const json& info) {
    return std::stod(info["format"]["duration"].get<std::string>());
}

// The sound track's mean and peak level in dBFS (ffmpeg's volumedetect); {-999, -999} when
// there is none.
std::pair<double, double> loudness(const fs::path& file) {
    const auto r = testing_support::detail::runCommand("ffmpeg -v info -nostats -i '" + file.string() +
                                                       "' -vn -af volumedetect -f null - 2>&1");
    auto level = [&](const std::string& key) {
        const size_t at = r.out.find(key);
        return at == std::string::npos ? -999.0 : std::stod(r.out.substr(at + key.size()));
    };
    return {level("mean_volume: "), level("max_volume: ")};
}

// The mean colour of a video's first picture, as {red, green, blue}.
std::vector<int> firstPictureColour(const fs::path& file) {
    const auto r = testing_support::detail::runCommand(
        "ffmpeg -v error -i '" + file.string() +
        "' -frames:v 1 -vf scale=1:1 -f rawvideo -pix_fmt rgb24 - | od -An -tu1");
    std::vector<int> rgb;
    std::istringstream in(r.out);
    for (int v; in >> v;) rgb.push_back(v);
    return rgb;
}

// Every throw bounces off the knife stuck at the bottom of a still board: three throws lose.
std::string losingLevel() {
    return levelRecord(5, kStillBoard, "\"knifes\":[180]");
}
const std::string kLose =
    "tap\nwait 1\ntap\nwait 1\ntap\nwait 0.6\nclick GameFailWindow callNoRespawn\nwait 1\n";

class Recording : public testing_support::ScreenScenario {
protected:
    void SetUp() override {
        ScreenScenario::SetUp();
        videos = run.dir / "videos";
        ::setenv("XDG_VIDEOS_DIR", videos.string().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_VIDEOS_DIR");
        ScreenScenario::TearDown();
    }
    std::vector<fs::path> recordings() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(videos / "Zestwick", ec)) out.push_back(e.path());
        return out;
    }
    fs::path videos;
};

TEST_F(Recording, AnAutoplayOfTwoLevelsRecordsAsH264At30FpsForTheTimePlayedWithAnAacTrack) {
    const fs::path file = run.dir / "demo.mp4";
    // The autoplayer finishes two levels well within the 12 seconds the script plays.
    ProgramResult r =
        run.play(dump("end"), "--seed 3 " + kNoAds + " --autoplay --levels 2 --record " + file.string());
    ASSERT_EQ(r.status, 0) << r.out;
    const json end = state("end");
    const double played = end["frame"].get<double>() / 60.0;

    // The script is one dump; autoplay then runs whole seconds until its levels are done.
    const json info = probe(file);
    ASSERT_FALSE(info.is_discarded()) << r.out;
    const json video = streamOf(info, "video");
    ASSERT_FALSE(video.is_null()) << info.dump();
    EXPECT_EQ(video["codec_name"], "h264");
    EXPECT_EQ(video["pix_fmt"], "yuv420p");
    EXPECT_EQ(video["width"], 720);
    EXPECT_EQ(video["height"], 1280);
    EXPECT_EQ(video["r_frame_rate"], "30/1");
    const json audio = streamOf(info, "audio");
    ASSERT_FALSE(audio.is_null()) << info.dump();
    EXPECT_EQ(audio["codec_name"], "aac");
    // The game's own sound, rendered on the recording's clock: music and effects, not the
    // silence a headless mixer makes (-91 dB), and never at full scale.
    const auto [mean, peak] = loudness(file);
    EXPECT_GT(mean, -45.0) << "a silent sound track";
    EXPECT_LT(peak, -0.5) << "the mix reaches full scale";
    // The dump came before the autoplay's last seconds: the file is at least that long, and
    // no longer than the whole seconds the runner plays after the script.
    EXPECT_GE(durationOf(info), played - 1.0 / 30);
    EXPECT_FALSE(fs::exists(run.dir / ".demo.mp4.part"));
}

TEST_F(Recording, TheAutoplayerWaitsForTheMenuAndItsVideoShowsPlayNotTheLoadingBar) {
    const fs::path file = run.dir / "trailer.mp4";
    ProgramResult r = run.play("wait 4\n" + dump("loading") + "wait 14\n" + dump("playing"),
                               "--seed 3 " + kNoAds + " --autoplay --levels 2 --record " + file.string());
    ASSERT_EQ(r.status, 0) << r.out;
    // Under the loading panel nothing is played yet; the game starts from the menu's PLAY.
    const json loading = state("loading");
    EXPECT_EQ(loading["game"]["level"], 0);
    const auto& open = loading["windows"];
    EXPECT_NE(std::find(open.begin(), open.end(), "MainMenuWindow"), open.end()) << open.dump();
    EXPECT_EQ(std::find(open.begin(), open.end(), "GameMainWindow"), open.end()) << open.dump();
    const json playing = state("playing");
    EXPECT_GE(playing["game"]["level"].get<int>(), 1);
    const auto& history = playing["history"];
    EXPECT_NE(std::find(history.begin(), history.end(), "GameMainWindow"), history.end()) << history.dump();

    // The video opens on the loaded menu (dark blue), not the orange loading panel, and leaves
    // the seconds of loading out.
    const std::vector<int> rgb = firstPictureColour(file);
    ASSERT_EQ(rgb.size(), 3u);
    EXPECT_GT(rgb[2], rgb[0]) << "first picture " << rgb[0] << "," << rgb[1] << "," << rgb[2];
    const json info = probe(file);
    ASSERT_FALSE(streamOf(info, "video").is_null()) << info.dump();
    const double total = playing["frame"].get<double>() / 60.0;
    EXPECT_LT(durationOf(info), total - 4.0);
    EXPECT_GT(durationOf(info), 2.0);
}

TEST_F(Recording, TheScriptsRecordCommandsCoverExactlyTheVirtualTimeBetweenThem) {
    const fs::path file = run.dir / "clip.mp4";
    play(kThroughTheMenu + "record start\nwait 1\ntap\nwait 2.5\nrecord stop " + file.string() + "\n" +
             dump("after"),
         {{1, losingLevel()}});
    // start to stop: 1 + 2 frames of the tap + 2.5 seconds at 60 fps.
    const double played = 1 + 2.0 / 60 + 2.5;
    const json info = probe(file);
    ASSERT_FALSE(streamOf(info, "video").is_null()) << info.dump();
    EXPECT_NEAR(durationOf(info), played, 1.0 / 30 + 0.025);  // + the AAC frame's padding
    EXPECT_FALSE(streamOf(info, "audio").is_null());
    EXPECT_EQ(state("after")["replay"]["framesDropped"], 0);
}

TEST_F(Recording, WithTheSoundOffTheVideoHasNoSoundTrack) {
    // The switch a previous session stored, written the way the game's profile writes it.
    fs::create_directories(run.data());
    engine::paths::setDataDir(run.data().string());
    game::CodePlayerPrefs::Set(game::StoredKeys::soundSwitch, 0);
    game::CodePlayerPrefs::Save();  // on disk before the game starts, not a moment later
    const fs::path file = run.dir / "quiet.mp4";
    play("record start\nwait 1\nrecord stop " + file.string() + "\n");
    const json info = probe(file);
    ASSERT_FALSE(streamOf(info, "video").is_null()) << info.dump();
    EXPECT_TRUE(streamOf(info, "audio").is_null()) << info.dump();
}

TEST_F(Recording, TheArmedButtonFlowRecordsTheNextRunAndPlaysItBack) {
    const std::string script =
        kThroughTheMenu + dump("playing") + kLose + dump("over") + shot("replay-over-record") +
        "click ReplayButtonWindow btnRecord\nwait 0.2\n" + dump("armed") + shot("replay-armed") +
        "click GameFailWindow callRestart\nwait 1.5\n" + dump("recording") + shot("replay-recording") +
        kLose + "wait 0.5\n" + dump("watch") + shot("replay-watch") +
        "click ReplayButtonWindow btnPlay\nwait 1.5\n" + dump("player") + shot("replay-player") +
        "click ReplayPlayerWindow callCopyPath\nwait 0.1\n" +
        "click ReplayPlayerWindow callShowFolder\nwait 0.1\n" + dump("copied") +
        "click ReplayPlayerWindow callShare\nwait 0.1\n" + dump("shared") + shot("replay-shared") +
        "click ReplayPlayerWindow callClose\nwait 0.5\n" + dump("closed");
    play(script, {{1, losingLevel()}});

    const json playing = state("playing")["replay"];
    EXPECT_TRUE(playing["open"]);
    EXPECT_FALSE(playing["button"]) << "a run hides the button";
    const json over = state("over")["replay"];
    EXPECT_TRUE(over["button"]);
    EXPECT_TRUE(over["btnRecord"]);
    EXPECT_FALSE(over["isReplay"]);
    const json armed = state("armed")["replay"];
    EXPECT_TRUE(armed["isReplay"]);
    EXPECT_TRUE(armed["spRecording"]);
    EXPECT_FALSE(armed["btnRecord"]);
    const json recording = state("recording")["replay"];
    EXPECT_EQ(recording["state"], 1);
    EXPECT_TRUE(recording["live"]);
    EXPECT_FALSE(recording["button"]);

    const json watch = state("watch")["replay"];
    EXPECT_EQ(watch["state"], 0);
    EXPECT_TRUE(watch["available"]);
    EXPECT_TRUE(watch["btnPlay"]);
    EXPECT_FALSE(watch["watched"]);
    const fs::path file = watch["file"].get<std::string>();
    EXPECT_EQ(file.parent_path(), videos / "Zestwick");
    const json info = probe(file);
    ASSERT_FALSE(streamOf(info, "video").is_null());
    // From the restart to the game over: 1.5 s, the three throws and the turn to the panel.
    EXPECT_GT(durationOf(info), 4.0);

    const json player = state("player");
    EXPECT_TRUE(player["player"]["open"]);
    EXPECT_TRUE(player["player"]["playing"]);
    EXPECT_GT(player["player"]["pictures"].get<int>(), 30);
    EXPECT_GT(player["player"]["progress"].get<float>(), 0.2f);
    EXPECT_FALSE(player["replay"]["button"]) << "the floating button waits under the player";
    const json copied = state("copied");
    EXPECT_EQ(copied["labels"].value("ReplayPlayerWindow/labelStatus", ""), "Path copied");

    // The share: the store page with the game's text, as any link share, carrying the file.
    const json shared = state("shared");
    EXPECT_EQ(shared["labels"].value("ReplayPlayerWindow/labelStatus", ""), "Copied for sharing");
    ASSERT_EQ(shared["shares"].size(), 1u) << shared["shares"].dump();
    const json share = shared["shares"][0];
    EXPECT_EQ(share["kind"], "url");
    EXPECT_EQ(share["url"], game::BuildSettings::STORE_LINK);
    EXPECT_EQ(share["title"], "Share");
    EXPECT_EQ(share["text"], "My run in Zestwick. Can you beat it?");
    EXPECT_EQ(share["imageBytes"], 0);
    EXPECT_EQ(share["file"], file.string());
    const std::string clipboard = shared["companion"]["clipboard"];
    EXPECT_TRUE(clipboard.ends_with("\n" + file.string())) << clipboard;
    EXPECT_TRUE(fs::is_regular_file(share["file"].get<std::string>()));

    const json closed = state("closed");
    EXPECT_FALSE(closed["player"]["open"]);
    EXPECT_TRUE(closed["replay"]["watched"]);
    EXPECT_TRUE(closed["replay"]["button"]);
    for (const auto& w : closed["windows"]) EXPECT_NE(w, "LoadingWindow");
}

TEST_F(Recording, AQuitInTheMiddleOfARecordingLeavesAPlayableFile) {
    const fs::path file = run.dir / "cut.mp4";
    play(kThroughTheMenu + "wait 2\nquit\nwait 5\n", {}, kNoAds + " --record " + file.string());
    const json info = probe(file);
    ASSERT_FALSE(streamOf(info, "video").is_null()) << info.dump();
    EXPECT_NEAR(durationOf(info), 11 + 1 + 2, 0.1);
    // The file decodes to its end.
    const auto decode =
        testing_support::detail::runCommand("ffmpeg -v error -i '" + file.string() + "' -f null - 2>&1");
    EXPECT_EQ(decode.status, 0);
    EXPECT_EQ(decode.out, "");
}

TEST_F(Recording, AFullDiskRefusesToPrepareAndToStartWithoutStoppingTheGame) {
    const fs::path full = run.dir / "full";
    fs::create_directories(full);
    if (::mount("tmpfs", full.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    ::setenv("XDG_VIDEOS_DIR", full.c_str(), 1);
    ProgramResult r =
        play(kThroughTheMenu + kLose + "click ReplayButtonWindow btnRecord\nwait 0.2\n" + dump("refused") +
                 shot("replay-refused") + "click DialogWindow callOk\nwait 0.5\n" +
                 "click GameFailWindow callRestart\nwait 2\n" + dump("after"),
             {{1, losingLevel()}}, kNoAds + " --record " + (full / "all.mp4").string());
    ::umount(full.c_str());
    EXPECT_NE(r.out.find("not enough free space"), std::string::npos) << r.out;
    const json refused = state("refused");
    EXPECT_FALSE(refused["replay"]["isReplay"]);
    EXPECT_TRUE(refused["replay"]["btnRecord"]);
    EXPECT_EQ(refused["replay"]["problem"], 3);
    // The player is told why, not only the log.
    const json& windows = refused["windows"];
    EXPECT_NE(std::find(windows.begin(), windows.end(), "DialogWindow"), windows.end()) << windows.dump();
    EXPECT_EQ(refused["labels"].value("DialogWindow/labelMsg", ""), "Not enough free disk space to record");
    EXPECT_EQ(state("after")["replay"]["state"], 0);
}

// A file the player cannot play (not an MP4, or a length that makes no sense) says so, with a
// sane clock and no empty picture box.
TEST_F(Recording, AFileThePlayerCannotPlayShowsTheMessageWithoutAPictureBox) {
    const fs::path notVideo = run.dir / "list.mp4";
    testing_support::writeText(notVideo, "#EXTM3U\n#EXTINF:1,\nhttp://127.0.0.1:1/a.ts\n");
    play("wait 11\nshow ReplayPlayerWindow " + notVideo.string() + "\nwait 0.5\n" + dump("player") +
         shot("replay-cannot-play"));
    const json player = state("player");
    EXPECT_EQ(player["windows"].back(), "ReplayPlayerWindow");
    EXPECT_EQ(player["labels"].value("ReplayPlayerWindow/labelStatus", ""),
              "This recording cannot be played.");
    EXPECT_EQ(player["labels"].value("ReplayPlayerWindow/labelTime", ""), "0:00 / 0:00");
    EXPECT_FALSE(player["player"].value("video", true)) << player["player"].dump();
}

}  // namespace

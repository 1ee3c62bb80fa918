// The device store: round trips through the file, damaged files and their salvage, failed
// writes, and a writer killed at random moments that must never leave a torn file behind
// (ZW_KILL_ROUNDS sets how many kills; `make bench` runs 1000).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"

namespace fs = std::filesystem;
using engine::Preferences;

namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zw-prefs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                "-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        useDir(dir_);
        log_ = std::make_unique<testing_support::LogCapture>();
    }
    void TearDown() override {
        log_.reset();
        Preferences::reload();
        fs::remove_all(dir_);
    }
    void useDir(const fs::path& dir) {
        engine::paths::setDataDir(dir.string());
        Preferences::reload();
    }
    fs::path file() const { return dir_ / "prefs.json"; }

    fs::path dir_;
    std::unique_ptr<testing_support::LogCapture> log_;
};

TEST_F(PreferencesTest, EntriesSurviveAReloadAndFollowSetHasDelete) {
    EXPECT_EQ(Preferences::getString("missing", "fallback"), "fallback");
    EXPECT_FALSE(Preferences::hasKey("missing"));
    EXPECT_FALSE(fs::exists(file())) << "reads alone never create the file";

    ASSERT_TRUE(Preferences::setString("b", "two"));
    ASSERT_TRUE(Preferences::setString("a", "one"));
    ASSERT_TRUE(Preferences::setString("quote\"and\\slash", "line\nbreak"));
    ASSERT_TRUE(Preferences::setString("a", "uno"));  // replaces, one entry per name
    ASSERT_TRUE(Preferences::deleteKey("b"));
    EXPECT_TRUE(Preferences::deleteKey("never-there"));

    Preferences::reload();
    EXPECT_EQ(Preferences::entries(), (Entries{{"a", "uno"}, {"quote\"and\\slash", "line\nbreak"}}));
    EXPECT_TRUE(Preferences::hasKey("a"));
    EXPECT_FALSE(Preferences::hasKey("b"));
    EXPECT_FALSE(Preferences::loadedDamaged());
    EXPECT_TRUE(log_->messages.empty());
    // Only the store itself is left in the folder: no temporary file survives a write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 1);
}

TEST_F(PreferencesTest, FollowsAChangeOfTheDataFolder) {
    ASSERT_TRUE(Preferences::setString("k", "first folder"));
    const fs::path other = dir_ / "other";
    fs::create_directories(other);
    engine::paths::setDataDir(other.string());
    EXPECT_FALSE(Preferences::hasKey("k"));
    ASSERT_TRUE(Preferences::setString("k", "second folder"));
    engine::paths::setDataDir(dir_.string());
    EXPECT_EQ(Preferences::getString("k"), "first folder");
}

// The names of the damaged copies kept in a folder, oldest first.
std::vector<std::string> damagedCopies(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.json.damaged-", 0) == 0) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(PreferencesTest, DamagedFileKeepsWhatCanBeReadAndIsKeptAsideAtTheNextWrite) {
    std::mt19937 rng(11);
    std::string randomBytes(300, '\0');
    for (char& c : randomBytes) c = static_cast<char>(rng());
    const std::string good = R"({"keep":"me","other":"value","last":"one"})";
    struct Case {
        const char* what;
        std::string bytes;
        Entries salvaged;
    } cases[] = {
        {"empty file", "", {}},
        {"cut in the second value", good.substr(0, 18), {{"keep", "me"}}},
        {"cut before the closing brace",
         good.substr(0, good.size() - 1),
         {{"keep", "me"}, {"last", "one"}, {"other", "value"}}},
        {"a bad byte in the second name",
         R"({"keep":"me","oth)"
         "\x01"
         R"(er":"value","last":"one"})",
         {{"keep", "me"}, {"last", "one"}}},
        {"a lost colon", R"({"keep":"me","other""value","last":"one"})", {{"keep", "me"}, {"last", "one"}}},
        {"a bad opening byte", R"(X"keep":"me","other":"value","last":"one"})",
         {{"keep", "me"}, {"last", "one"}, {"other", "value"}}},
        {"a bad separator", R"({"keep":"me"X"other":"value","last":"one"})",
         {{"keep", "me"}, {"last", "one"}, {"other", "value"}}},
        {"garbage after the store", good + "}}", {{"keep", "me"}, {"last", "one"}, {"other", "value"}}},
        {"random bytes", randomBytes, {}},
        {"not an object", R"(["keep","me"])", {}},
        {"a number", "42", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        writeFile(file(), c.bytes);
        Preferences::reload();
        log_->messages.clear();
        EXPECT_EQ(Preferences::entries(), c.salvaged);
        EXPECT_TRUE(Preferences::loadedDamaged());
        EXPECT_EQ(log_->messages.size(), 1u) << "one warning when the file is read, none per lookup";
        EXPECT_TRUE(Preferences::save());  // nothing of ours to write yet
        EXPECT_EQ(readFile(file()), c.bytes) << "reads and an idle save leave the file alone";
        EXPECT_TRUE(damagedCopies(dir_).empty());

        log_->messages.clear();
        ASSERT_TRUE(Preferences::setString("fresh", "start"));
        EXPECT_FALSE(Preferences::loadedDamaged());
        const auto copies = damagedCopies(dir_);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(readFile(dir_ / copies[0]), c.bytes) << "the damaged bytes are kept as they were";
        EXPECT_EQ(log_->messages.size(), 1u) << "the copy is logged once";
        ASSERT_TRUE(Preferences::setString("fresh", "again"));
        EXPECT_EQ(damagedCopies(dir_).size(), 1u)
            << "only the first write after the damaged read keeps a copy";

        Preferences::reload();
        Entries expected = c.salvaged;
        expected.emplace_back("fresh", "again");
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Preferences::entries(), expected) << "what was saved is written back";
        EXPECT_FALSE(Preferences::loadedDamaged());

        const auto inspected = Preferences::readFile((dir_ / copies[0]).string());
        EXPECT_TRUE(inspected.damaged);
        EXPECT_EQ(inspected.entries, c.salvaged) << "a damaged copy reads as the store read it";
    }
}

TEST_F(PreferencesTest, OnlyTheNewestThreeDamagedCopiesAreKept) {
    for (int i = 0; i < 5; ++i) {
        writeFile(file(), "{\"round\":\"" + std::to_string(i));
        Preferences::reload();
        ASSERT_TRUE(Preferences::setString("k", std::to_string(i)));
        ASSERT_TRUE(Preferences::save());  // the write lands before the next damaged file does
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // copies are stamped to the millisecond
    }
    const auto copies = damagedCopies(dir_);
    ASSERT_EQ(copies.size(), 3u);
    for (size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(readFile(dir_ / copies[i]), "{\"round\":\"" + std::to_string(i + 2));
}

// A store cut short at every byte offset: each cut reads as exactly the entries whose value is
// complete before the cut, never a crash and never a value cut short.
TEST_F(PreferencesTest, AStoreCutAtEveryOffsetKeepsTheWholeEntriesBeforeTheCut) {
    const Entries stored = {{"a", "1"},
                            {"coins", "MTIzNDU2Nzg5MA=="},
                            {"quote\"and\\slash", "line\nbreak\u00e9"},
                            {"empty", ""},
                            {"lang", "en"},
                            {"z", "last"}};
    for (const auto& [name, value] : stored) ASSERT_TRUE(Preferences::setString(name, value));
    ASSERT_TRUE(Preferences::save());
    const std::string whole = readFile(file());
    const size_t closingBrace = whole.rfind('}');
    ASSERT_NE(closingBrace, std::string::npos);

    // Where each entry's value ends in the file, from a parse of the whole text.
    const auto doc = nlohmann::json::parse(whole);
    std::vector<std::pair<size_t, std::pair<std::string, std::string>>> valueEnds;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string entryText = nlohmann::json(it.key()).dump() + ":" + it.value().dump();
        const size_t at = whole.find(entryText);
        ASSERT_NE(at, std::string::npos) << entryText;
        valueEnds.push_back({at + entryText.size(), {it.key(), it.value().get<std::string>()}});
    }

    const fs::path cutFile = dir_ / "cut.json";
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        writeFile(cutFile, whole.substr(0, cut));
        Entries expected;
        for (const auto& [end, entry] : valueEnds)
            if (end <= cut) expected.push_back(entry);
        std::sort(expected.begin(), expected.end());
        const auto read = Preferences::readFile(cutFile.string());
        ASSERT_EQ(read.entries, expected);
        ASSERT_EQ(read.damaged, cut <= closingBrace);
    }
}

// One damaged byte anywhere in a store, of every kind that can break its structure: every entry
// the byte does not touch (from the opening quote of its name to the closing quote of its value)
// is read back whole.
TEST_F(PreferencesTest, OneDamagedByteCostsOnlyTheEntryItTouches) {
    const Entries stored = {{"Language", "English"},
                            {"UserLanguageSet", ""},
                            {"YWJjZGVmZ2g=", "MTIzNDU2Nzg5MA=="},
                            {"cXVvdGU=", "a\\\"b"},
                            {"eHl6", "NDI="},
                            {"zz", "last"}};
    for (const auto& [name, value] : stored) ASSERT_TRUE(Preferences::setString(name, value));
    ASSERT_TRUE(Preferences::save());
    const std::string whole = readFile(file());

    // Where each entry lies in the file.
    std::vector<std::pair<size_t, size_t>> spans;
    for (const auto& [name, value] : stored) {
        const std::string entryText = nlohmann::json(name).dump() + ":" + nlohmann::json(value).dump();
        const size_t at = whole.find(entryText);
        ASSERT_NE(at, std::string::npos) << entryText;
        spans.emplace_back(at, at + entryText.size());
    }

    const std::string bytes = std::string("\0 \"\\,:{}[]Xa=\x7f\n", 15) + "\xff\xc3";
    const fs::path damagedFile = dir_ / "damaged.json";
    size_t lost = 0;
    for (size_t at = 0; at < whole.size(); ++at) {
        for (const char b : bytes) {
            if (whole[at] == b) continue;
            std::string damaged = whole;
            damaged[at] = b;
            writeFile(damagedFile, damaged);
            const auto read = Preferences::readFile(damagedFile.string());
            std::map<std::string, std::string> got(read.entries.begin(), read.entries.end());
            for (size_t i = 0; i < stored.size(); ++i) {
                if (at >= spans[i].first && at < spans[i].second) continue;
                const auto it = got.find(stored[i].first);
                if (it == got.end() || it->second != stored[i].second) {
                    ++lost;
                    ADD_FAILURE() << "byte " << at << " set to " << int(static_cast<unsigned char>(b)) << " lost "
                                  << stored[i].first << " in " << damaged;
                }
            }
        }
    }
    EXPECT_EQ(lost, 0u);
}

// A store the game cannot read may hold the player's whole progress: it is never written over.
// Cases: a folder or a FIFO in the store's place (which must not hang the read), and a store
// left owned by root by a run under sudo, read by the player (as root: a child that becomes
// nobody; as anyone else: a store without read permission).
TEST_F(PreferencesTest, AStoreThatCannotBeReadIsNeverWrittenOver) {
    const auto refusesWrites = [&](const std::string& what) {
        SCOPED_TRACE(what);
        Preferences::reload();
        EXPECT_NE(Preferences::readProblem(), "");
        EXPECT_TRUE(Preferences::entries().empty());
        EXPECT_FALSE(Preferences::setString("coins", "1"));
        EXPECT_FALSE(Preferences::deleteKey("coins"));
        EXPECT_FALSE(Preferences::save());
        EXPECT_NE(Preferences::readFile(file().string()).error, "");
    };
    fs::create_directories(file());
    refusesWrites("a folder");
    EXPECT_TRUE(fs::is_directory(file()));
    fs::remove(file());
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    refusesWrites("a FIFO");
    EXPECT_TRUE(fs::is_fifo(file()));
    fs::remove(file());

    writeFile(file(), R"({"best":"159","coins":"20"})");
    ::chmod(file().c_str(), 0600);
    if (::geteuid() != 0) {
        ::chmod(file().c_str(), 0);
        refusesWrites("no read permission");
        ::chmod(file().c_str(), 0600);
    } else {
        ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);  // the player's folder, root's file in it
        const pid_t child = fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(3);
            Preferences::reload();
            const bool refused = !Preferences::readProblem().empty() && !Preferences::setString("best", "6") &&
                                 !Preferences::save();
            _exit(refused ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's run refused to write";
    }
    EXPECT_EQ(readFile(file()), R"({"best":"159","coins":"20"})");
    EXPECT_EQ(fs::directory_iterator(dir_)->path().filename(), "prefs.json") << "no copy, no temporary file";
    Preferences::reload();
    EXPECT_EQ(Preferences::readProblem(), "");
    EXPECT_EQ(Preferences::getString("best"), "159");
}

// Bytes that are not UTF-8 are no text: the store refuses them rather than write something else.
TEST_F(PreferencesTest, NamesAndValuesThatAreNotUtf8AreRefused) {
    ASSERT_TRUE(Preferences::setString("codes", "AAAA,"));
    for (const std::string& bad : {std::string("\xff"), std::string("AB\xc3"), std::string("\xed\xa0\x80")}) {
        EXPECT_FALSE(Preferences::setString("codes", "AAAA," + bad));
        EXPECT_FALSE(Preferences::setString(bad, "value"));
    }
    EXPECT_TRUE(Preferences::setString("codes", "AAAA,\xc3\xa9,"));
    Preferences::reload();
    EXPECT_EQ(Preferences::entries(), (Entries{{"codes", "AAAA,\xc3\xa9,"}}));
}

TEST_F(PreferencesTest, AnEqualValueWritesNothing) {
    ASSERT_TRUE(Preferences::setString("lang", "en"));
    ASSERT_TRUE(Preferences::save());
    // Every real write renames a new file over the store, so the file's inode tells a write.
    const auto inode = [&] {
        struct stat st {};
        return ::stat(file().c_str(), &st) == 0 ? static_cast<long>(st.st_ino) : 0L;
    };
    const long before = inode();
    ASSERT_TRUE(Preferences::setString("lang", "en"));
    EXPECT_EQ(inode(), before) << "the file was not replaced";
    ASSERT_TRUE(Preferences::setString("lang", "fr"));
    ASSERT_TRUE(Preferences::save());
    EXPECT_NE(inode(), before);
}

// What pause and quit rely on: once save() returns, a process killed at once still finds every
// value, although the writes themselves happen on the writer thread.
TEST_F(PreferencesTest, AValueIsInTheFileOnceSaveReturns) {
    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences::reload();
            Preferences::setString("round", std::to_string(round));
            Preferences::setString("after", std::to_string(round));
            Preferences::save();
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        Preferences::reload();
        ASSERT_EQ(Preferences::getString("round"), std::to_string(round));
        ASSERT_EQ(Preferences::getString("after"), std::to_string(round));
    }
}

TEST_F(PreferencesTest, ReadingAFileOnItsOwnChangesNothing) {
    ASSERT_TRUE(Preferences::setString("k", "v"));
    ASSERT_TRUE(Preferences::save());
    // A temporary file of a writer long gone: the store itself clears these, an inspector never.
    const fs::path stale = dir_ / "prefs.json.tmp-999999999";
    writeFile(stale, "{");
    const std::string before = readFile(file());
    const auto read = Preferences::readFile(file().string());
    EXPECT_TRUE(read.exists);
    EXPECT_FALSE(read.damaged);
    EXPECT_EQ(read.entries, (Entries{{"k", "v"}}));
    EXPECT_TRUE(fs::exists(stale));
    EXPECT_EQ(readFile(file()), before);
    EXPECT_FALSE(Preferences::readFile((dir_ / "absent.json").string()).exists);
}

TEST_F(PreferencesTest, EntriesThatAreNotStringsAreDroppedTheRestKept) {
    writeFile(file(), R"({"text":"kept","number":5,"list":[1],"null":null})");
    Preferences::reload();
    EXPECT_EQ(Preferences::entries(), (Entries{{"text", "kept"}}));
    EXPECT_FALSE(Preferences::loadedDamaged());
    EXPECT_EQ(log_->messages.size(), 1u);
}

TEST_F(PreferencesTest, FailedWriteKeepsTheValueAndTheOldFileAndSaveRetries) {
    ASSERT_TRUE(Preferences::setString("coins", "10"));
    const std::string before = readFile(file());
    // A folder in the way of the temporary file makes the write fail, even for root.
    const fs::path blocker = dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()));
    fs::create_directories(blocker);

    Preferences::setString("coins", "11");
    EXPECT_FALSE(Preferences::save());
    EXPECT_EQ(Preferences::getString("coins"), "11") << "the run goes on with the new value";
    EXPECT_EQ(readFile(file()), before);
    EXPECT_FALSE(log_->messages.empty());
    EXPECT_FALSE(Preferences::setString("coins", "12")) << "a set tells that writes are failing";
    EXPECT_FALSE(Preferences::save());

    fs::remove(blocker);
    EXPECT_TRUE(Preferences::save());
    Preferences::reload();
    EXPECT_EQ(Preferences::getString("coins"), "12");
}

// A writer killed with SIGKILL at a random moment, many times over: every time, the file on disk
// must be a whole store (never damaged), and the two entries written one after the other must
// show that writes land in order. It also prints the loss window: how old the oldest change
// missing from the file was at the kill (the writer's delay plus one write of the store).
TEST_F(PreferencesTest, WriterKilledAtRandomMomentsNeverLeavesATornStore) {
    const char* roundsText = std::getenv("ZW_KILL_ROUNDS");
    const int kRounds = roundsText ? std::max(1, std::atoi(roundsText)) : 200;
    const std::string padding(64 * 1024, 'p');  // a large store, so that a torn write would show
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> delayMicros(0, 60000);
    long lastA = -1;
    int roundsWithProgress = 0;

    // When each child's "b" writes returned, shared with the parent, by value modulo the ring.
    using Clock = std::chrono::steady_clock;
    constexpr size_t kRing = 1 << 16;
    struct Shared {
        std::atomic<long> newest;
        std::atomic<Clock::rep> setAt[kRing];
    };
    void* mem = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mem, MAP_FAILED);
    auto* shared = new (mem) Shared{};
    std::vector<double> lossMs;

    for (int round = 0; round < kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        shared->newest = -1;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes forever, continuing from the last round the previous child finished.
            ::close(ready[0]);
            Preferences::reload();
            long i = std::stol(Preferences::getString("b", "0"));
            const char go = 1;
            (void)!::write(ready[1], &go, 1);  // the kill timer starts once the writes do
            for (;;) {
                ++i;
                Preferences::setString("a", std::to_string(i));
                Preferences::setString("pad", padding + std::to_string(i));
                Preferences::setString("b", std::to_string(i));
                shared->setAt[static_cast<size_t>(i) % kRing] = Clock::now().time_since_epoch().count();
                shared->newest = i;
            }
        }
        ::close(ready[1]);
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        const Clock::rep killedAt = Clock::now().time_since_epoch().count();
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        log_->messages.clear();
        Preferences::reload();
        const auto all = Preferences::entries();
        ASSERT_FALSE(Preferences::loadedDamaged()) << "round " << round;
        ASSERT_TRUE(log_->messages.empty()) << "round " << round << ": " << log_->messages.front();
        const long onDisk = all.empty() ? 0 : std::stol(Preferences::getString("b", "0"));
        const long newest = shared->newest;
        if (newest > onDisk && newest - onDisk < static_cast<long>(kRing)) {
            const Clock::rep firstLost = shared->setAt[static_cast<size_t>(onDisk + 1) % kRing];
            lossMs.push_back(
                std::chrono::duration<double, std::milli>(Clock::duration(killedAt - firstLost)).count());
        } else if (newest >= 0) {
            lossMs.push_back(0.0);
        }
        if (all.empty()) continue;  // killed before its first write landed
        const long a = std::stol(Preferences::getString("a"));
        const long b = std::stol(Preferences::getString("b", "0"));
        ASSERT_TRUE(a == b || a == b + 1) << "round " << round << ": a=" << a << " b=" << b;
        if (Preferences::hasKey("pad")) {
            const std::string pad = Preferences::getString("pad");
            const long padIndex = std::stol(pad.substr(padding.size()));
            ASSERT_TRUE(padIndex == a || padIndex == a - 1) << "round " << round;
        }
        ASSERT_GE(a, lastA) << "a later store never goes back in time";
        if (a > lastA) ++roundsWithProgress;
        lastA = a;
    }
    ::munmap(mem, sizeof(Shared));
    if (!lossMs.empty()) {
        std::sort(lossMs.begin(), lossMs.end());
        const auto at = [&](double q) {
            return lossMs[static_cast<size_t>(q * static_cast<double>(lossMs.size() - 1))];
        };
        std::printf("store loss window over %zu kills: median %.1f ms, p99 %.1f ms, max %.1f ms\n",
                    lossMs.size(), at(0.5), at(0.99), lossMs.back());
    }
    // How many kills land mid-write depends on the machine's speed (sanitizers slow the writer
    // down a lot); the check only makes sure the rounds were not all empty.
    EXPECT_GT(roundsWithProgress, 0);

    // Temporary files of the killed writers are cleared on the next read of the store.
    Preferences::reload();
    Preferences::entries();
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename(), "prefs.json") << entry.path();
}

}  // namespace

// Test helper: runs one of the programs in build/bin with arguments and captures its output.
#pragma once
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct ProgramResult {
    int status = -1;  // exit status, -1 if it did not exit normally
    std::string out;  // stdout; stderr too, unless runProgramApart kept it in `err`
    std::string err;  // stderr, filled by runProgramApart only
};

namespace detail {
// Runs a shell command line and reads its stdout to the end.
inline ProgramResult runCommand(const std::string& cmd) {
    ProgramResult r;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
    const int raw = pclose(pipe);
    if (WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
    return r;
}
}  // namespace detail

// stdout and stderr come back mixed in `out`, in the order the program wrote them.
inline ProgramResult runProgram(const std::string& program, const std::string& args) {
    return detail::runCommand(std::string(ZW_BIN_DIR) + "/" + program + " " + args + " 2>&1");
}

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// For tests that tell stdout from stderr (a clean answer on one, diagnostics on the other):
// stderr goes through a temp file named after this process and comes back in `err`.
inline ProgramResult runProgramApart(const std::string& program, const std::string& args) {
    const auto errFile =
        std::filesystem::temp_directory_path() / ("zw-stderr-" + program + "-" + std::to_string(getpid()));
    ProgramResult r =
        detail::runCommand(std::string(ZW_BIN_DIR) + "/" + program + " " + args + " 2>" + errFile.string());
    r.err = readText(errFile);
    std::filesystem::remove(errFile);
    return r;
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// A fresh, empty folder under the system temp dir, named after the running test.
inline std::filesystem::path freshTempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("zw-test-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testing_support

// Test helper: runs one of the programs in build/bin with arguments and captures its output.
#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace testing_support {

struct ProgramResult {
    int status = -1;   // exit status, -1 if it did not exit normally
    std::string out;   // stdout and stderr together
};

inline ProgramResult runProgram(const std::string& program, const std::string& args) {
    const std::string cmd = std::string(ZW_BIN_DIR) + "/" + program + " " + args + " 2>&1";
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

inline std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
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

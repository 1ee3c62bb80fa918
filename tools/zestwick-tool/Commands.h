// The commands of zestwick-tool, one source file each. Each takes the arguments after
// its own name and returns the exit status (see ToolArgs.h).
#pragma once
#include <string>
#include <vector>

namespace tool {

using Args = std::vector<std::string>;

int runLevels(const Args& args);  // LevelsCommand.cpp
int runCipher(const Args& args);  // CipherCommand.cpp
int runPrefs(const Args& args);   // PrefsCommand.cpp
int runCode(const Args& args);    // CodeCommand.cpp
int runCash(const Args& args);    // CashCommand.cpp
int runSelfCheck(const Args& args);  // SelfCheckCommand.cpp

struct Command {
    const char* name;
    const char* summary;
    int (*run)(const Args&);
};

const std::vector<Command>& commands();

}  // namespace tool

#include <cstdio>

#include "Commands.h"
#include "ToolArgs.h"

namespace tool {

int runPrefs(const Args& args) {
    (void)args;
    std::fprintf(stderr, "zestwick-tool prefs: not built yet\n");
    return kUsage;
}

}  // namespace tool

#include <cstdio>

#include "Commands.h"
#include "ToolArgs.h"

namespace tool {

int runLevels(const Args& args) {
    (void)args;
    std::fprintf(stderr, "zestwick-tool levels: not built yet\n");
    return kUsage;
}

}  // namespace tool

#include <cstdio>

#include "Commands.h"
#include "ToolArgs.h"

namespace tool {

int runSelfCheck(const Args& args) {
    (void)args;
    std::fprintf(stderr, "zestwick-tool self-check: not built yet\n");
    return kUsage;
}

}  // namespace tool

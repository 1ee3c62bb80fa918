#include <cstdio>

#include "Commands.h"
#include "ToolArgs.h"

namespace tool {

int runCash(const Args& args) {
    (void)args;
    std::fprintf(stderr, "zestwick-tool cash: not built yet\n");
    return kUsage;
}

}  // namespace tool

#include <cstdio>

#include "Commands.h"
#include "ToolArgs.h"

namespace tool {

int runCode(const Args& args) {
    (void)args;
    std::fprintf(stderr, "zestwick-tool code: not built yet\n");
    return kUsage;
}

}  // namespace tool

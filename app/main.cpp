// zestwick: the game program. Until the window lands this runs the inspector's self-check.
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    (void)argc;
    std::printf("zestwick: the game window is not built yet; running zestwick-tool self-check instead\n");
    std::string self = argv[0];
    std::string dir = self.substr(0, self.find_last_of('/') + 1);
    return std::system((dir + "zestwick-tool self-check").c_str()) == 0 ? 0 : 1;
}

#include <cstdio>

int main() {
    std::fprintf(stderr, "halvorine-sim: runner not built yet\n");
    return 2;
}

#include <cstdio>

int main(int argc, char** argv) {
    std::puts("critter-clinic: nothing to run yet");
    return 0;
}

// quarkfront: plays the game in a window, or runs it headless.
#include <cstdio>

int main() {
    std::puts("quarkfront");
    return 0;
}

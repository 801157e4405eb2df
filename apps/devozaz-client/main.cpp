#include <cstdio>

int main(int argc, char** argv) {
    std::puts("devozaz-client");
    return 0;
}

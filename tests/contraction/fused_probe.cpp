// Built as the engine is with contraction forced: a * b + c, which that
// build fuses into one multiply-add, for a and b whose product 1 - 2^-54
// is no double. Fused, the sum is -2^-54; rounded twice, 0. Exits 0 only
// where the CPU (or its emulator) runs the build and fuses as FMA does.
#include <cstdio>

int main() {
    volatile double a = 1 + 0x1p-27;
    volatile double b = 1 - 0x1p-27;
    volatile double c = -1;
    const double sum = a * b + c;
    if (sum == -0x1p-54) return 0;
    std::printf("a * b + c gave %a, not the fused -0x1p-54\n", sum);
    return 1;
}

// The program: one calculator window and its event loop, which ends when
// the window is closed.
#include "application.h"

int main(int argc, char* argv[]) { return run_calculator(argc, argv); }

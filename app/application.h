// The program's run: the application object, the one calculator window and
// its event loop. Reads no command line, file or setting of its own.
#pragma once

// Makes the application and the window, runs the event loop until the
// window is closed and returns the loop's status. The program takes no
// arguments, and none reach the toolkit either: it is given only the
// program's name, so its own options ("-reverse", "-style", ...) change
// nothing.
int run_calculator(int argc, char* argv[]);

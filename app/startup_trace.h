#pragma once
// Where a start's time goes, on request: with CALC_STARTUP_TRACE naming a
// file, the program writes there, once its first frame is on screen, the
// milliseconds from main to each step, a line each ("<ms> <step>"), after
// a first line with main's own time on the wall clock
// ("<ms since 1970> main, ms since 1970").
// Without it each step costs one test of a flag.

class QWidget;

namespace startup_trace {

// At main's start: the clock's zero, and whether to trace at all.
void begin();
// The step that has just ended.
void mark(const char* step);
// Marks the window's first paint, then, when that frame is done, writes
// the file.
void watch_first_frame(QWidget& window);

}  // namespace startup_trace

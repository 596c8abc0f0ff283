#pragma once

// {fmt} with its compiled formats, as the engine's texts use it.
//
// GCC 14 at -O3 warns inside {fmt} 10's own header ("array subscript -1" in
// format_decimal, on the shortest-digits path of its float writer, a path
// the writer never takes with a negative length) wherever a compiled format
// writes a double: the compiled format instantiates that writer for our
// output iterator, and GCC inlines the digit writer into it. Format strings
// read at run time go through {fmt}'s own buffer type and do not warn, but
// that is one inliner's choice, not a rule. So the warning is switched off
// for the header's lines alone: a bound overrun in our own code, even in a
// function the header's code is inlined into, is still an error.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#include <fmt/compile.h>
#pragma GCC diagnostic pop

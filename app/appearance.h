// The calculator's look for the whole application: the dark theme and the
// fonts that stand in for the two Windows fonts the window asks for. Does
// not style single widgets; the window does that.
#pragma once

// Fusion with a dark palette, for every window and widget made afterwards.
void apply_dark_appearance();

// Where "Arial" or "Consolas" is not installed, Qt draws Liberation Sans
// (same metrics as Arial) or DejaVu Sans Mono in its place.
void substitute_missing_fonts();

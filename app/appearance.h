// The calculator's look for the whole application: the dark theme and the
// fonts that stand in for the two Windows fonts the window asks for. Does
// not style single widgets: the keys and the display paint their own faces.
#pragma once

#include <QFont>

// Fusion with a dark palette, for every window and widget made afterwards.
void apply_dark_appearance();

// Where "Arial" or "Consolas" is not installed, Qt draws Liberation Sans
// (same metrics as Arial) or Inconsolata in its place. Inconsolata is the
// narrowest of the monospaced fonts Debian packages: 15 characters fit
// across the display's text, where Consolas fits about 14 and DejaVu Sans
// Mono about 13.
void substitute_missing_fonts();

// A font for the display and the keys. It asks for `family` where that is
// installed, otherwise for its substitute (substitute_missing_fonts, called
// first) where that one is. Their texts are digits, signs and Portuguese
// letters, which Arial, Consolas and their stand-ins all have, so no other
// fonts are kept ready for missing characters: preparing that list costs
// the start-up a fontconfig search per font.
//
// Its size is in pixels, like every other size of the window, so the
// desktop's font resolution cannot make the digits outgrow the display.
QFont calculator_font(const QString& family, int pixel_size, QFont::Weight weight);

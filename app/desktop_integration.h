// How the calculator meets the desktop it runs on: the id that ties its
// window to its installed desktop entry, and Portuguese for the texts the
// toolkit shows of its own. Nothing here touches the calculator.
#pragma once

// The desktop entry's id, also the name of its icon and metainfo.
inline constexpr char desktop_id[] = CALC_DESKTOP_ID;

// Call once, after the application object is made and before any window:
// names the desktop entry the windows belong to (so the desktop shows the
// entry's name and icon for them) and loads Qt's Brazilian Portuguese
// translations where they are installed. Returns whether they were.
bool integrate_with_desktop();

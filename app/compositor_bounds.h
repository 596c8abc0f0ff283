// What a Wayland compositor would let a new window take: the size of its
// work area (the output less its panels) less its own title bar, which
// it tells clients that ask for it (xdg-shell's configure bounds, in
// version 4). Qt 6.4 does not ask, so the calculator asks itself, on a
// short connection of its own made while the window is being shown.
//
// Empty where no compositor tells: on X11 and Windows, where Qt knows the
// work area, and on a compositor that does not send bounds (Weston 10).
#pragma once

#include <QSize>

#include <optional>

std::optional<QSize> compositor_bounds();

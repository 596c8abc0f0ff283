// Where there is no Wayland: the desktop's work area reaches Qt itself.
#include "compositor_bounds.h"

std::optional<QSize> compositor_bounds() {
    return std::nullopt;
}

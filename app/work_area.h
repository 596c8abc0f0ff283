// Keeps a window inside its screen's work area (the screen less its panels
// and taskbars), its title bar and frame included, so that every key it
// shows can be clicked: as it is first shown, and each time it comes onto
// another screen. A window that fits is left where and as it is; one that
// does not is made shorter (not below its least height) and moved inside.
// What the user does with it afterwards (a drag, a resize) is left alone.
// On Wayland, where Qt's work area is the whole output, the room is the
// compositor's (compositor_bounds.h), or a guess that leaves a panel and
// a title bar their room.
#pragma once

class QWidget;

void keep_in_work_area(QWidget& window);

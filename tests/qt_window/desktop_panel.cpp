// desktop-panel: a panel along the bottom of the X screen that keeps its
// strip to itself, as a desktop's taskbar does: a dock window with a strut,
// so that the window manager leaves the strip out of the work area
// (_NET_WORKAREA), where windows are placed and fitted. It draws a plain
// grey bar, writes "mapped" once the server has mapped it, and runs until
// it is killed.
//
//   desktop-panel HEIGHT   HEIGHT pixels high, across the screen
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: desktop-panel HEIGHT\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "desktop-panel: no X display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const auto height = static_cast<uint32_t>(std::atoi(argv[1]));
    const uint32_t width = screen->width_in_pixels;
    if (height == 0 || height >= screen->height_in_pixels) {
        std::fprintf(stderr, "desktop-panel: no room for a panel %u high\n", height);
        return 2;
    }

    const xcb_window_t panel = xcb_generate_id(connection);
    const uint32_t grey = 0x404040;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, panel, screen->root, 0,
                      static_cast<int16_t>(screen->height_in_pixels - height), static_cast<uint16_t>(width),
                      static_cast<uint16_t>(height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                      XCB_CW_BACK_PIXEL, &grey);

    const xcb_atom_t dock = atom(connection, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, atom(connection, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    // Reserved at the bottom: left, right, top, bottom, then the start and
    // end of each strip along its edge.
    const std::array<uint32_t, 12> strut{0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, atom(connection, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, static_cast<uint32_t>(strut.size()), strut.data());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, atom(connection, "_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut.data());
    // Where it is asked to be: a window manager places a window anew
    // unless its size hints say that the user chose the place.
    std::array<uint32_t, 18> hints{};
    hints[0] = 1 | 2;  // USPosition | USSize
    hints[1] = 0;
    hints[2] = screen->height_in_pixels - height;
    hints[3] = width;
    hints[4] = height;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, static_cast<uint32_t>(hints.size()), hints.data());
    xcb_map_window(connection, panel);
    // A round trip, so that the server has mapped the panel before the
    // line says so: a window manager started after it then finds it
    // there, as one does a taskbar that was running before it.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    std::puts("mapped");
    std::fflush(stdout);

    // Nothing to answer: the server paints the background itself.
    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
    xcb_disconnect(connection);
    return 0;
}

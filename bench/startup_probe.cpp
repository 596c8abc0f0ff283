// startup-probe: starts a program and reports how long it took to map its
// first window on the X server (a top-level one, that a window manager
// would frame), and its memory one second later.
//
//   startup-probe PROGRAM [ARGS...]
//   prints: <milliseconds from exec to first map> <VmRSS kB> <RssAnon kB>
//           <exec's wall-clock time, ms since 1970>
//
// The last lets a program that writes its own wall-clock time at main
// (CALC_STARTUP_TRACE) split the start into before main and after.
//
// It watches the root window's substructure, so the map is seen the moment
// the server performs it, with no polling.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace {

long status_field_kb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup-probe PROGRAM [ARGS...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "startup-probe: no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_request_check(connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));

    const auto start = std::chrono::steady_clock::now();
    const auto start_wall = std::chrono::system_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    double milliseconds = -1;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (milliseconds < 0 && poll(&watch, 1, 20'000) > 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            // A window the window manager is told to leave alone (a menu, a
            // tooltip, or the 1x1 helper windows Wine maps before any
            // program window) is not the program's window.
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY && milliseconds < 0 &&
                !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect) {
                const auto mapped = std::chrono::steady_clock::now();
                milliseconds = std::chrono::duration<double, std::milli>(mapped - start).count();
            }
            std::free(event);
        }
    }

    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss = status_field_kb(pid, "VmRSS");
    const long anon = status_field_kb(pid, "RssAnon");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    xcb_disconnect(connection);
    if (milliseconds < 0) {
        std::fprintf(stderr, "startup-probe: %s mapped no window\n", argv[1]);
        return 1;
    }
    const double start_wall_ms =
        std::chrono::duration<double, std::milli>(start_wall.time_since_epoch()).count();
    std::printf("%.2f %ld %ld %.3f\n", milliseconds, rss, anon, start_wall_ms);
    return 0;
}

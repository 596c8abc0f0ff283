#include "compositor_bounds.h"

#include <poll.h>
#include <wayland-client.h>

#include <QDeadlineTimer>
#include <QGuiApplication>

#include <cstring>

#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

// The first version of xdg_wm_base whose toplevels are told their bounds.
constexpr uint32_t bounds_version = 4;
// A compositor answers a new window at once; one that takes longer than
// this is not waited for, and the window falls back to a guess.
constexpr int answer_wait_ms = 500;

struct Asked {
    wl_compositor* compositor = nullptr;
    xdg_wm_base* shell = nullptr;
    zxdg_decoration_manager_v1* decorations = nullptr;
    QSize bounds;
    bool configured = false;
};

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t version) {
    auto& asked = *static_cast<Asked*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
        asked.compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
    } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0 && version >= bounds_version) {
        asked.shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, bounds_version));
    } else if (std::strcmp(interface, zxdg_decoration_manager_v1_interface.name) == 0) {
        asked.decorations = static_cast<zxdg_decoration_manager_v1*>(
            wl_registry_bind(registry, name, &zxdg_decoration_manager_v1_interface, 1));
    }
}
void on_global_remove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registry_listener{on_global, on_global_remove};

void on_ping(void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener shell_listener{on_ping};

void on_surface_configure(void* data, xdg_surface*, uint32_t) { static_cast<Asked*>(data)->configured = true; }
const xdg_surface_listener surface_listener{on_surface_configure};

void on_configure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void on_close(void*, xdg_toplevel*) {}
void on_bounds(void* data, xdg_toplevel*, int32_t width, int32_t height) {
    static_cast<Asked*>(data)->bounds = QSize(width, height);
}
// Member by member: a newer xdg-shell's listeners have more members, for
// events of later versions, which a version 4 object is never sent.
xdg_toplevel_listener toplevel_listener_of_version_4() {
    xdg_toplevel_listener listener{};
    listener.configure = on_configure;
    listener.close = on_close;
    listener.configure_bounds = on_bounds;
    return listener;
}
const xdg_toplevel_listener toplevel_listener = toplevel_listener_of_version_4();

// Reads and handles what the compositor sends until `done`, or false once
// the wait is over or the connection has failed.
template <typename Done>
bool dispatch_until(wl_display* display, Done done, const QDeadlineTimer& deadline) {
    while (!done()) {
        while (wl_display_prepare_read(display) != 0) {
            if (wl_display_dispatch_pending(display) < 0) return false;
        }
        if (wl_display_flush(display) < 0) {
            wl_display_cancel_read(display);
            return false;
        }
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        const int left = static_cast<int>(deadline.remainingTime());
        if (left <= 0 || poll(&readable, 1, left) <= 0) {
            wl_display_cancel_read(display);
            return false;
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) return false;
    }
    return true;
}

// Shows the compositor a window that never gets a picture, so is never
// on the screen, and reads the bounds of its first configure.
std::optional<QSize> ask(wl_display* display) {
    Asked asked;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registry_listener, &asked);
    std::optional<QSize> bounds;
    if (wl_display_roundtrip(display) >= 0 && asked.compositor && asked.shell) {
        xdg_wm_base_add_listener(asked.shell, &shell_listener, nullptr);
        wl_surface* surface = wl_compositor_create_surface(asked.compositor);
        xdg_surface* shell_surface = xdg_wm_base_get_xdg_surface(asked.shell, surface);
        xdg_surface_add_listener(shell_surface, &surface_listener, &asked);
        xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell_surface);
        xdg_toplevel_add_listener(toplevel, &toplevel_listener, &asked);
        // Decorated as Qt's window will be, by the compositor where it
        // offers (KWin): its bounds then leave out its title bar.
        zxdg_toplevel_decoration_v1* decoration =
            asked.decorations ? zxdg_decoration_manager_v1_get_toplevel_decoration(asked.decorations, toplevel) : nullptr;
        wl_surface_commit(surface);
        const QDeadlineTimer deadline(answer_wait_ms);
        if (dispatch_until(display, [&] { return asked.configured; }, deadline) && !asked.bounds.isEmpty()) {
            bounds = asked.bounds;
        }
        if (decoration) zxdg_toplevel_decoration_v1_destroy(decoration);
        xdg_toplevel_destroy(toplevel);
        xdg_surface_destroy(shell_surface);
        wl_surface_destroy(surface);
        wl_display_flush(display);
    }
    if (asked.decorations) zxdg_decoration_manager_v1_destroy(asked.decorations);
    if (asked.shell) xdg_wm_base_destroy(asked.shell);
    if (asked.compositor) wl_compositor_destroy(asked.compositor);
    wl_registry_destroy(registry);
    return bounds;
}

}  // namespace

std::optional<QSize> compositor_bounds() {
    if (!QGuiApplication::platformName().startsWith("wayland")) return std::nullopt;
    // The compositor Qt is on: Qt connected through WAYLAND_DISPLAY too.
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return std::nullopt;
    const std::optional<QSize> bounds = ask(display);
    wl_display_disconnect(display);
    return bounds;
}

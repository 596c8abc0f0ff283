// plasma-panel: a panel along the bottom of a KWin desktop that keeps its
// strip to itself, made as Plasma makes its own: a window whose Plasma
// surface has the panel role, always visible, placed at the output's
// bottom, which KWin leaves out of the area where it places and fits
// windows. It draws a plain grey bar, writes "mapped" once it has shown
// its first picture, and runs until it is killed.
//
//   plasma-panel HEIGHT   HEIGHT high (before the output's scale), across the output
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plasma-shell-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace {

struct Desktop {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    xdg_wm_base* shell = nullptr;
    org_kde_plasma_shell* plasma = nullptr;
    wl_output* output = nullptr;
    int width = 0;   // the output's mode, in pixels
    int height = 0;
    int scale = 1;
    bool configured = false;
};

template <typename T>
T* bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t version) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, version));
}

void on_global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
    auto& desktop = *static_cast<Desktop*>(data);
    const auto is = [interface](const wl_interface& other) { return std::strcmp(interface, other.name) == 0; };
    if (is(wl_compositor_interface)) desktop.compositor = bind<wl_compositor>(registry, name, wl_compositor_interface, 3);
    if (is(wl_shm_interface)) desktop.shm = bind<wl_shm>(registry, name, wl_shm_interface, 1);
    if (is(xdg_wm_base_interface)) desktop.shell = bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, 1);
    if (is(org_kde_plasma_shell_interface)) {
        desktop.plasma = bind<org_kde_plasma_shell>(registry, name, org_kde_plasma_shell_interface, 1);
    }
    if (is(wl_output_interface) && !desktop.output) desktop.output = bind<wl_output>(registry, name, wl_output_interface, 2);
}
void on_global_remove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registry_listener{on_global, on_global_remove};

void on_geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void on_mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
    auto& desktop = *static_cast<Desktop*>(data);
    if (flags & WL_OUTPUT_MODE_CURRENT) {
        desktop.width = width;
        desktop.height = height;
    }
}
void on_done(void*, wl_output*) {}
void on_scale(void* data, wl_output*, int32_t factor) { static_cast<Desktop*>(data)->scale = factor; }
// Member by member, as for the toplevel's below: newer libwayland's
// listeners have more members, for later versions' events.
wl_output_listener output_listener_of_version_2() {
    wl_output_listener listener{};
    listener.geometry = on_geometry;
    listener.mode = on_mode;
    listener.done = on_done;
    listener.scale = on_scale;
    return listener;
}
const wl_output_listener output_listener = output_listener_of_version_2();

void on_ping(void*, xdg_wm_base* shell, uint32_t serial) { xdg_wm_base_pong(shell, serial); }
const xdg_wm_base_listener shell_listener{on_ping};

void on_surface_configure(void* data, xdg_surface* surface, uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    static_cast<Desktop*>(data)->configured = true;
}
const xdg_surface_listener surface_listener{on_surface_configure};

void on_configure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void on_close(void*, xdg_toplevel*) {}
xdg_toplevel_listener toplevel_listener_of_version_1() {
    xdg_toplevel_listener listener{};
    listener.configure = on_configure;
    listener.close = on_close;
    return listener;
}
const xdg_toplevel_listener toplevel_listener = toplevel_listener_of_version_1();

// A grey picture of width x height pixels in shared memory.
wl_buffer* grey_picture(wl_shm* shm, int width, int height) {
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("plasma-panel", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, size) != 0) return nullptr;
    void* pixels = mmap(nullptr, static_cast<size_t>(size), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (pixels == MAP_FAILED) return nullptr;
    auto* argb = static_cast<uint32_t*>(pixels);
    for (int i = 0; i < width * height; ++i) argb[i] = 0xff606060;
    munmap(pixels, static_cast<size_t>(size));
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, size);
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

}  // namespace

int main(int argc, char* argv[]) {
    const int height = argc == 2 ? std::atoi(argv[1]) : 0;
    if (height <= 0) {
        std::fprintf(stderr, "usage: plasma-panel HEIGHT\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "plasma-panel: no Wayland compositor\n");
        return 1;
    }
    Desktop desktop;
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, &desktop);
    wl_display_roundtrip(display);
    if (!desktop.compositor || !desktop.shm || !desktop.shell || !desktop.plasma || !desktop.output) {
        std::fprintf(stderr, "plasma-panel: the compositor is not KWin (no Plasma shell)\n");
        return 1;
    }
    wl_output_add_listener(desktop.output, &output_listener, &desktop);
    xdg_wm_base_add_listener(desktop.shell, &shell_listener, nullptr);
    wl_display_roundtrip(display);
    const int width = desktop.width / desktop.scale;
    const int output_height = desktop.height / desktop.scale;

    wl_surface* surface = wl_compositor_create_surface(desktop.compositor);
    xdg_surface* shell_surface = xdg_wm_base_get_xdg_surface(desktop.shell, surface);
    xdg_surface_add_listener(shell_surface, &surface_listener, &desktop);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(shell_surface);
    xdg_toplevel_add_listener(toplevel, &toplevel_listener, nullptr);
    org_kde_plasma_surface* panel = org_kde_plasma_shell_get_surface(desktop.plasma, surface);
    org_kde_plasma_surface_set_role(panel, ORG_KDE_PLASMA_SURFACE_ROLE_PANEL);
    org_kde_plasma_surface_set_panel_behavior(panel, ORG_KDE_PLASMA_SURFACE_PANEL_BEHAVIOR_ALWAYS_VISIBLE);
    org_kde_plasma_surface_set_position(panel, 0, output_height - height);
    xdg_surface_set_window_geometry(shell_surface, 0, 0, width, height);
    wl_surface_commit(surface);
    while (!desktop.configured && wl_display_dispatch(display) >= 0) {
    }
    wl_buffer* picture = grey_picture(desktop.shm, width * desktop.scale, height * desktop.scale);
    if (!picture) {
        std::fprintf(stderr, "plasma-panel: no shared memory for its picture\n");
        return 1;
    }
    wl_surface_set_buffer_scale(surface, desktop.scale);
    wl_surface_attach(surface, picture, 0, 0);
    wl_surface_damage(surface, 0, 0, width, height);
    wl_surface_commit(surface);
    wl_display_roundtrip(display);
    std::printf("mapped\n");
    std::fflush(stdout);
    while (wl_display_dispatch(display) >= 0) {
    }
    return 0;
}

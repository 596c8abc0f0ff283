// layer-panel: a panel along the bottom of a Wayland desktop that keeps its
// strip to itself, as Plasma's does: a surface of the layer shell on the
// layer above the windows, anchored to the output's bottom and sides, with
// an exclusive zone as high as itself, which the compositor (KWin) leaves
// out of the area where it places and fits windows. It draws a plain grey
// bar, writes "mapped" once it has shown its first picture, and runs until
// it is killed.
//
//   layer-panel HEIGHT   HEIGHT high (before the output's scale), across the output
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "layer-shell-client-protocol.h"

namespace {

struct Desktop {
    wl_compositor* compositor = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* layers = nullptr;
    wl_output* output = nullptr;
    int scale = 1;
    uint32_t width = 0;  // as the compositor configures the panel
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
    if (is(zwlr_layer_shell_v1_interface)) {
        desktop.layers = bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, 1);
    }
    if (is(wl_output_interface) && !desktop.output) desktop.output = bind<wl_output>(registry, name, wl_output_interface, 2);
}
void on_global_remove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener registry_listener{on_global, on_global_remove};

void on_geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*, const char*, int32_t) {}
void on_mode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}
void on_done(void*, wl_output*) {}
void on_scale(void* data, wl_output*, int32_t factor) { static_cast<Desktop*>(data)->scale = factor; }
// Member by member: newer libwayland's listeners have more members, for
// later versions' events.
wl_output_listener output_listener_of_version_2() {
    wl_output_listener listener{};
    listener.geometry = on_geometry;
    listener.mode = on_mode;
    listener.done = on_done;
    listener.scale = on_scale;
    return listener;
}
const wl_output_listener output_listener = output_listener_of_version_2();

void on_configure(void* data, zwlr_layer_surface_v1* surface, uint32_t serial, uint32_t width, uint32_t) {
    zwlr_layer_surface_v1_ack_configure(surface, serial);
    auto& desktop = *static_cast<Desktop*>(data);
    desktop.width = width;
    desktop.configured = true;
}
void on_closed(void*, zwlr_layer_surface_v1*) { std::exit(0); }
const zwlr_layer_surface_v1_listener panel_listener{on_configure, on_closed};

// A grey picture of width x height pixels in shared memory.
wl_buffer* grey_picture(wl_shm* shm, int width, int height) {
    const int stride = width * 4;
    const int size = stride * height;
    const int fd = memfd_create("layer-panel", MFD_CLOEXEC);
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
        std::fprintf(stderr, "usage: layer-panel HEIGHT\n");
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "layer-panel: no Wayland compositor\n");
        return 1;
    }
    Desktop desktop;
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, &desktop);
    wl_display_roundtrip(display);
    if (!desktop.compositor || !desktop.shm || !desktop.layers || !desktop.output) {
        std::fprintf(stderr, "layer-panel: the compositor has no layer shell\n");
        return 1;
    }
    wl_output_add_listener(desktop.output, &output_listener, &desktop);
    wl_display_roundtrip(display);

    wl_surface* surface = wl_compositor_create_surface(desktop.compositor);
    zwlr_layer_surface_v1* panel = zwlr_layer_shell_v1_get_layer_surface(
        desktop.layers, surface, desktop.output, ZWLR_LAYER_SHELL_V1_LAYER_TOP, "panel");
    zwlr_layer_surface_v1_add_listener(panel, &panel_listener, &desktop);
    zwlr_layer_surface_v1_set_anchor(panel, ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT |
                                                ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_size(panel, 0, static_cast<uint32_t>(height));
    zwlr_layer_surface_v1_set_exclusive_zone(panel, height);
    wl_surface_commit(surface);
    while (!desktop.configured && wl_display_dispatch(display) >= 0) {
    }
    const int width = static_cast<int>(desktop.width);
    wl_buffer* picture = grey_picture(desktop.shm, width * desktop.scale, height * desktop.scale);
    if (!picture) {
        std::fprintf(stderr, "layer-panel: no shared memory for its picture\n");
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

// Included once by a test program that runs the window on a real display
// server: in the sanitizer build, lets go what the system's libraries keep
// to the end of the process, and nothing else. None of the calculator's
// code runs in the frames named here.
//   - Qt's D-Bus thread (the accessibility bridge's connection on X11)
//     keeps a buffer of libdbus.
//   - GTK, which a bare Qt application loads on a GTK desktop, keeps its
//     accessibility strings.
//   - Qt 6.4's Wayland client never destroys the objects it binds to the
//     compositor's globals, nor its registry: a bare QApplication showing
//     one QWidget leaks the same at exit. Nor the pointer and keyboard it
//     makes as a seat says it has them (seen on mutter, which says so
//     after the seat is bound).
//   - Mesa's EGL, which Qt's Wayland client starts to learn whether the
//     compositor takes GPU buffers, keeps what its software renderer sets
//     up once per process. Which renderer it starts, and so what it keeps,
//     depends on the CPU: on some machines llvmpipe leaves a block from a
//     module it has unloaded by the end, reached only through libEGL_mesa.
//   - Qt 6.8's desktop services (QGenericUnixServices, made by the X11 and
//     Wayland platform plugins as they start) ask the desktop portal over
//     D-Bus and keep the call's watcher and its connections, hung on
//     libdbus's pending call, when no answer comes: a bare QApplication
//     leaks the same.
//   - Pango (under GTK's theme) matches fonts with fontconfig on a thread
//     of its own and keeps the patterns it gets.
// Finding them takes full stacks: the fast unwinder stops inside the
// system's libraries, which are built without frame pointers.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libgtk-3.so\n"
           "leak:libEGL_mesa.so\n"
           "leak:QtWaylandClient::QWaylandDisplay::registry_global\n"
           "leak:QtWaylandClient::QWaylandDisplay::QWaylandDisplay\n"
           "leak:QtWaylandClient::QWaylandInputDevice::seat_capabilities\n"
           "leak:QGenericUnixServices::QGenericUnixServices\n"
           "leak:libpangoft2-1.0.so\n";
}
#endif

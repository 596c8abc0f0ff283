// A taskbar-like panel for the tests under Wine's own desktop: a window
// HEIGHT pixels high along the bottom of the primary monitor, always on
// top, and the work area made the monitor less that strip, as Windows'
// taskbar makes it. Prints "mapped" once both are done; runs until ended.
//
//   taskbar.exe HEIGHT
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: taskbar.exe HEIGHT\n");
        return 2;
    }
    SetProcessDPIAware();  // the screen's own pixels, at any DPI
    const int height = std::atoi(argv[1]);
    const HMONITOR monitor = MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    const RECT screen = info.rcMonitor;
    RECT work = screen;
    work.bottom -= height;
    if (!SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, SPIF_SENDCHANGE)) {
        std::fprintf(stderr, "taskbar.exe: the work area was not set\n");
        return 1;
    }
    WNDCLASSW panel{};
    panel.lpfnWndProc = DefWindowProcW;
    panel.hInstance = GetModuleHandleW(nullptr);
    panel.hbrBackground = CreateSolidBrush(RGB(40, 44, 52));
    panel.lpszClassName = L"Shell_TrayWnd";
    RegisterClassW(&panel);
    const HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, panel.lpszClassName,
                                        L"taskbar", WS_POPUP | WS_VISIBLE, screen.left, work.bottom,
                                        screen.right - screen.left, height, nullptr, nullptr, panel.hInstance,
                                        nullptr);
    if (!window) return 1;
    UpdateWindow(window);
    std::printf("mapped\n");
    std::fflush(stdout);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
    return 0;
}

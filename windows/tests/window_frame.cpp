// The calculator's frame as Windows has it, title bar and edges included,
// and the work area Windows reports on its monitor, in the screen's
// pixels, written to FILE as one line:
// "frame X Y WIDTH HEIGHT area X Y WIDTH HEIGHT" (on_wine_desktop.sh).
//
//   window-frame.exe FILE
#include <windows.h>

#include <cstdio>
#include <cwchar>

namespace {

BOOL CALLBACK find_calculator(HWND window, LPARAM found) {
    wchar_t title[64];
    if (IsWindowVisible(window) && GetWindowTextW(window, title, 64) &&
        std::wcsncmp(title, L"Calculadora Financeira", 22) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: window-frame.exe FILE\n");
        return 2;
    }
    SetProcessDPIAware();  // the screen's own pixels, at any DPI
    HWND calculator = nullptr;
    EnumWindows(find_calculator, reinterpret_cast<LPARAM>(&calculator));
    if (!calculator) {
        std::fprintf(stderr, "window-frame.exe: no calculator window\n");
        return 1;
    }
    RECT frame;
    GetWindowRect(calculator, &frame);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(calculator, MONITOR_DEFAULTTONEAREST), &info);
    const RECT area = info.rcWork;
    FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out, "frame %ld %ld %ld %ld area %ld %ld %ld %ld\n", frame.left, frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, area.left, area.top, area.right - area.left, area.bottom - area.top);
    return std::fclose(out) == 0 ? 0 : 1;
}

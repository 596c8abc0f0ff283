#include "startup_trace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace startup_trace {
namespace {

using Clock = std::chrono::steady_clock;

struct Trace {
    // A copy: on Windows, setting any variable may move the environment's
    // strings, and the program sets one before its window shows.
    std::string path;
    Clock::time_point zero;
    // The same moment on the wall clock, which a process that started this
    // one can read too: what went before main is its time less exec's.
    std::chrono::system_clock::time_point zero_wall;
    std::vector<std::pair<const char*, double>> steps;
};

Trace& trace() {
    static Trace instance;
    return instance;
}

void write() {
    std::FILE* file = std::fopen(trace().path.c_str(), "w");
    if (!file) return;
    const std::chrono::duration<double, std::milli> wall = trace().zero_wall.time_since_epoch();
    std::fprintf(file, "%.3f main, ms since 1970\n", wall.count());
    for (const auto& [step, ms] : trace().steps) std::fprintf(file, "%.2f %s\n", ms, step);
    std::fclose(file);
}

// Sees the first paint of the window or of any widget in it (a window
// wholly covered by its widgets gets none of its own): they are all
// painted within the same frame, so a zero timer started there fires once
// the whole frame is done.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget& window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            mark("first paint begins");
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                mark("first frame painted");
                write();
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget& window_;
};

}  // namespace

void begin() {
    const char* path = std::getenv("CALC_STARTUP_TRACE");
    if (!path || !*path) return;
    trace().path = path;
    trace().zero = Clock::now();
    trace().zero_wall = std::chrono::system_clock::now();
}

void mark(const char* step) {
    if (trace().path.empty()) return;
    const std::chrono::duration<double, std::milli> since = Clock::now() - trace().zero;
    trace().steps.emplace_back(step, since.count());
}

void watch_first_frame(QWidget& window) {
    if (trace().path.empty()) return;
    QCoreApplication::instance()->installEventFilter(new FirstFrame(window));
}

}  // namespace startup_trace

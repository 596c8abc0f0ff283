// click-latency: how long a click on a key takes to show on the display.
// Makes the real calculator window (drawn offscreen), clicks its keys with
// the mouse and times each click from the press to the end of the
// display's repaint.
//
//   click-latency [CLICKS]     (default 2000, after 200 unmeasured)
//   prints: clicks, median, p90 and max in milliseconds
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "calculadora_financeira.h"

namespace {

// Notes each paint of the display. The paint itself runs right after the
// filter lets the event through, within the same round of event processing.
class RepaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

QPushButton* key(const CalculadoraFinanceira& window, const QString& label) {
    for (auto* button : window.findChildren<QPushButton*>()) {
        if (button->text() == label) return button;
    }
    std::fprintf(stderr, "click-latency: no key %s\n", qPrintable(label));
    std::exit(1);
}

double percentile(const std::vector<double>& sorted, double p) {
    return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    QApplication application(argc, argv);
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 2000;
    const int warm_up = 200;
    if (clicks < 1) {
        std::fprintf(stderr, "usage: click-latency [CLICKS]\n");
        return 2;
    }

    CalculadoraFinanceira window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    RepaintWatch watch;
    window.display_label->installEventFilter(&watch);

    // Digits 1 to 8 typed one after the other, then CLX: every click changes
    // the display's text, so every click repaints it.
    const QString road[] = {"1", "2", "3", "4", "5", "6", "7", "8", "CLX"};
    std::vector<QPushButton*> keys;
    for (const auto& label : road) keys.push_back(key(window, label));

    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(clicks));
    QElapsedTimer timer;
    for (int n = 0; n < warm_up + clicks; ++n) {
        QPushButton* button = keys[static_cast<std::size_t>(n) % keys.size()];
        watch.painted = false;
        timer.start();
        QTest::mouseClick(button, Qt::LeftButton);
        while (!watch.painted) {
            if (timer.elapsed() > 5000) {
                std::fprintf(stderr, "click-latency: the display was not repainted after %s\n",
                             qPrintable(button->text()));
                return 1;
            }
            QCoreApplication::processEvents();
        }
        if (n >= warm_up) times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }

    std::sort(times.begin(), times.end());
    std::printf("clicks %d  median %.3f ms  p90 %.3f ms  max %.3f ms\n", clicks, percentile(times, 0.5),
                percentile(times, 0.9), times.back());
    return 0;
}

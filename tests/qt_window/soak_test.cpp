// Twenty thousand random mouse clicks on the keys of one shown window,
// repainted after each click as a user would see them. After every click
// the window must hold exactly the state an engine twin reaches with the
// same keys, show the twin's display text in the twin's colour, and have
// repainted the display if its text changed; the twin checks every rule a
// calculator state keeps. The window must keep its width, and its memory
// must hold steady from the first thousand clicks to the last.
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <malloc.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "state_invariants.h"
#include "window_rig.h"

using namespace window_test;

namespace {

constexpr int click_count = 20'000;
constexpr int warm_up_clicks = 1'000;
constexpr long allowed_growth_kb = 2 * 1024;

// The process's anonymous resident memory in kB: the heap and the other
// private pages, where a leak shows. File-backed pages (the libraries, the
// fonts) come and go as the kernel pleases and are left out. Freed heap is
// handed back to the system first, so what is read is what is still held.
long anonymous_resident_kb() {
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("RssAnon:", 0) == 0) return std::stol(line.substr(8));
    }
    return -1;
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    long paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// The offscreen platform cannot hand size hints to a window manager and
// warns each time the window's minimum size changes; thousands of those
// would crowd the figures out of the log. Every other message passes on.
QtMessageHandler next_handler = nullptr;
void drop_size_hint_warnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message == "This plugin does not support propagateSizeHints()") return;
    next_handler(type, context, message);
}

}  // namespace

class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { next_handler = qInstallMessageHandler(drop_size_hint_warnings); }
    void cleanupTestCase() { qInstallMessageHandler(next_handler); }

    void twenty_thousand_clicks_keep_step_and_memory() {
        CalculadoraFinanceira window;
        QVERIFY(show(window));
        PaintCounter display_paints;
        window.display_label->installEventFilter(&display_paints);

        // Every key but the donation key, whose notice would wait for a
        // click. All equally likely: about half the clicks (ENTER, the
        // operators, CLX, the financial keys) close the number being keyed,
        // so an entry text stays a few characters long and cannot account
        // for any growth in memory.
        std::array<QPushButton*, calc::engine_keys.size()> buttons{};
        for (std::size_t k = 0; k < buttons.size(); ++k) {
            const std::string_view label = calc::engine_keys[k].label;
            buttons[k] = key(window, QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
            QVERIFY2(buttons[k], label.data());
        }

        calc::test::StateInvariants twin;
        std::mt19937_64 random(20240617);
        std::deque<std::string_view> recent;
        const auto failure = [&](int click, const std::string& what) {
            std::string keyed;
            for (std::string_view label : recent) (keyed += label) += ' ';
            return "after click " + std::to_string(click) + ": " + what + "\n  last keys: " + keyed;
        };
        const QColor theme_text = QApplication::palette().color(QPalette::WindowText);
        const int opened_width = window.width();
        int widest = opened_width;
        std::size_t longest_entry = 0;
        long after_warm_up_kb = 0;

        for (int click = 1; click <= click_count; ++click) {
            // Plain modulo on the engine's own output: the same keys with
            // every standard library.
            const std::size_t k = random() % buttons.size();
            const std::string_view label = calc::engine_keys[k].label;
            recent.push_back(label);
            if (recent.size() > 40) recent.pop_front();

            const QString text_before = window.display_label->text();
            const long paints_before = display_paints.paints;
            QTest::mouseClick(buttons[k], Qt::LeftButton);
            // Delivers the repaints the click asked for: the pressed and
            // released key and the display are drawn before the next click.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();

            const std::string broken = twin.press(label);
            if (!broken.empty()) QFAIL(failure(click, broken).c_str());
            if (!same_state(window, twin.calculator)) {
                QFAIL(failure(click, "window state differs from the engine's").c_str());
            }
            const QString shown = window.display_label->text();
            if (shown.toStdString() != twin.display.text) {
                QFAIL(failure(click, "display shows \"" + shown.toStdString() + "\", the engine \"" +
                                         twin.display.text + "\"").c_str());
            }
            const QColor expected_color =
                twin.display.color == calc::default_color ? theme_text : QColor(QString::fromStdString(twin.display.color));
            if (window.display_label->palette().color(QPalette::WindowText) != expected_color) {
                QFAIL(failure(click, "display text is not in " + twin.display.color).c_str());
            }
            if (shown != text_before && display_paints.paints == paints_before) {
                QFAIL(failure(click, "display text changed but the display was not repainted").c_str());
            }

            longest_entry = std::max(longest_entry, window.current_entry.size());
            widest = std::max(widest, window.width());
            if (click == warm_up_clicks) after_warm_up_kb = anonymous_resident_kb();
        }
        const long at_end_kb = anonymous_resident_kb();

        qInfo("anonymous resident memory: %ld kB after %d clicks, %ld kB after %d; "
              "%ld display paints; longest entry %zu characters; widest window %d",
              after_warm_up_kb, warm_up_clicks, at_end_kb, click_count, display_paints.paints, longest_entry,
              widest);
        QVERIFY(after_warm_up_kb > 0 && at_end_kb > 0);

        // Whatever number the display shows, the window keeps the width the
        // user gave it.
        QCOMPARE(widest, opened_width);
#ifdef __SANITIZE_ADDRESS__
        // AddressSanitizer keeps freed blocks in quarantine and adds its
        // shadow memory, so resident memory here says nothing about what the
        // window holds; its leak checker at exit watches for leaks instead.
        QSKIP("memory compared only without AddressSanitizer; the clicks all passed");
#else
        QVERIFY2(std::labs(at_end_kb - after_warm_up_kb) <= allowed_growth_kb,
                 qPrintable(QString("memory moved from %1 kB to %2 kB").arg(after_warm_up_kb).arg(at_end_kb)));
#endif
    }
};

QTEST_MAIN(SoakTest)
#include "soak_test.moc"

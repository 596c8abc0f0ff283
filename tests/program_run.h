// Runs the program's own start (run_calculator, as main does) and looks at
// its window from inside once the event loop is going, then closes it, as
// a user would. For the tests of what the program does on a real display
// server or with a command line. Knows no test framework: what fails is
// kept as a sentence and reported at the end.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

#include "application.h"
#include "calculadora_financeira.h"

namespace program_run {

inline QStringList failures;

inline void expect(bool held, const QString& what) {
    if (!held) failures << what;
}

// Prints each failure, or `passed`; the status for main to return.
inline int report(const QString& passed) {
    for (const QString& failure : failures) std::fprintf(stderr, "FAIL: %s\n", qPrintable(failure));
    if (failures.isEmpty()) std::printf("PASS: %s\n", qPrintable(passed));
    return failures.isEmpty() ? 0 : 1;
}

namespace detail {
inline std::function<void(CalculadoraFinanceira&)> look;
inline int exposed_within_ms = 5000;
inline bool looked = false;

// Runs as the application object is made, so that once the event loop
// runs, the program's window is looked at and closed.
inline void look_once_running() {
    QTimer::singleShot(0, [] {
        CalculadoraFinanceira* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* calculator = qobject_cast<CalculadoraFinanceira*>(top)) window = calculator;
        }
        if (!window || !QTest::qWaitForWindowExposed(window, exposed_within_ms)) {
            failures << "the calculator's window did not come up";
            QCoreApplication::exit(1);
            return;
        }
        looked = true;
        look(*window);
        window->close();
    });
}
}  // namespace detail

// Starts the program with `arguments` after its name; once its window is
// shown and exposed (within `exposed_within_ms`), hands it to `look`, then
// closes it. The program must end with status 0.
inline void run_and_look(const QStringList& arguments, std::function<void(CalculadoraFinanceira&)> look,
                         int exposed_within_ms = 5000) {
    detail::look = std::move(look);
    detail::exposed_within_ms = exposed_within_ms;
    qAddPreRoutine(detail::look_once_running);
    std::vector<QByteArray> texts{"calculadora-financeira"};
    for (const QString& argument : arguments) texts.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    const int status = run_calculator(int(texts.size()), argv.data());
    expect(detail::looked, "no calculator window was up");
    expect(status == 0, QString("the program ended with status %1, not 0").arg(status));
}

}  // namespace program_run

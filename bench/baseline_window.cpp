// The yardstick for start-up: a bare window with the calculator's widgets
// (one label, 25 buttons in a grid, Fusion style) and nothing else.
//
//   baseline-window               Qt's default font
//   baseline-window --same-fonts  the calculator's two fonts, asked for
//                                 as any Qt program would: by family, with
//                                 the free stand-ins as Qt substitutes
//
// With CALC_STARTUP_TRACE it writes its steps' times as the calculator does.
#include <QApplication>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStyleFactory>
#include <QVBoxLayout>

#include <cstring>
#include <string_view>

#include "startup_trace.h"
#include "window_look.h"

namespace {

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont same_font(std::string_view family, std::string_view stand_in, int pixel_size, QFont::Weight weight) {
    QFont::insertSubstitution(from_utf8(family), from_utf8(stand_in));
    QFont font(from_utf8(family));
    font.setPixelSize(pixel_size);
    font.setWeight(weight);
    return font;
}

}  // namespace

int main(int argc, char* argv[]) {
    startup_trace::begin();
    const bool same_fonts = argc > 1 && std::strcmp(argv[1], "--same-fonts") == 0;
    QApplication app(argc, argv);
    startup_trace::mark("toolkit started");
    QApplication::setStyle(QStyleFactory::create("Fusion"));

    QMainWindow window;
    window.resize(400, 710);
    auto* central = new QWidget(&window);
    auto* column = new QVBoxLayout(central);
    auto* display = new QLabel("0,00", central);
    if (same_fonts) {
        display->setFont(same_font(face::display_font, face::display_font_stand_in, face::display_font_size,
                                   QFont::Normal));
        startup_trace::mark("display font");
    }
    column->addWidget(display);
    auto* keypad = new QWidget(central);
    auto* grid = new QGridLayout(keypad);
    const QFont key_font = same_fonts ? same_font(face::key_font, face::key_font_stand_in, face::key_font_size,
                                                  QFont::Bold)
                                      : QFont();
    if (same_fonts) startup_trace::mark("key font");
    for (int key = 0; key < 25; ++key) {
        auto* button = new QPushButton(QString::number(key), keypad);
        if (same_fonts) button->setFont(key_font);
        grid->addWidget(button, key / 4, key % 4);
    }
    column->addWidget(keypad);
    window.setCentralWidget(central);
    startup_trace::mark("window built");
    startup_trace::watch_first_frame(window);
    window.show();
    startup_trace::mark("window shown");
    return QApplication::exec();
}

#include "calculadora_financeira.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <string_view>

#include "appearance.h"
#include "display_label.h"
#include "key_button.h"
#include "keypad_layout.h"
#include "keys.h"
#include "startup_trace.h"
#include "window_column.h"
#include "window_look.h"
#include "work_area.h"

namespace {

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CalculadoraFinanceira::CalculadoraFinanceira() : calc::Calculator(static_cast<calc::Display&>(*this)) {
    setWindowTitle(from_utf8(face::window_title));
    resize(face::window_width, face::window_height);
    // Before any widget below is made, so nothing is ever drawn light.
    apply_dark_appearance();
    substitute_missing_fonts();
    startup_trace::mark("look applied");
    // The calculator state has its initial values from the engine.
    setup_ui();
    keep_in_work_area(*this);
}

void CalculadoraFinanceira::setup_ui() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    auto* column = new WindowColumn(central);

    display_label = new DisplayLabel(from_utf8(calc::initial_display_text), central);
    display_label->setObjectName("display_label");
    display_label->setFont(calculator_font(from_utf8(face::display_font), face::display_font_size, QFont::Normal));
    startup_trace::mark("display font");
    display_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 110 high where the window has room; the column takes it lower only
    // on a screen too short for the whole window.
    display_label->setMinimumHeight(display_least_height);
    display_label->setMaximumHeight(face::display_height);
    // The display takes the window's width, never its text's: a number
    // wider than the display is cut at the right, with a mark, instead of
    // widening the window.
    display_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The accessible name stays the label's text, so a screen reader reads the number.
    display_label->setAccessibleDescription("Visor");
    column->addWidget(display_label);

    auto* grid_frame = new QFrame(central);  // paints no background of its own
    grid_frame->setObjectName("grid_frame");
    column->addWidget(grid_frame);

    auto* grid = new QGridLayout(grid_frame);
    // 4 around each key inside its cell: 4 at the frame's edges, 4 + 4
    // between neighbours.
    grid->setContentsMargins(face::key_margin, face::key_margin, face::key_margin, face::key_margin);
    grid->setSpacing(2 * face::key_margin);
    // Rows have no stretch: a frame taller than the rows leaves the space
    // below the last row empty. A shorter one shares its height among the
    // rows alike, as the column makes it as tall as whole rows.
    grid->setAlignment(Qt::AlignTop);
    for (int c = 0; c < 4; ++c) grid->setColumnStretch(c, 1);

    const QFont key_font = calculator_font(from_utf8(face::key_font), face::key_font_size, QFont::Bold);
    startup_trace::mark("key font");
    int widest_label = 0;
    for (const face::KeyLayout& key : face::keypad) {
        auto* button = new KeyButton(from_utf8(key.text), QColor(from_utf8(key.color)), grid_frame);
        button->setFont(key_font);
        // The keypad is worked by clicking: no keyboard key may press a key.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleDescription(from_utf8(key.description));
        // Each key hands its own label: to the donation notice, or to the
        // engine, which knows which handler each label reaches.
        connect(button, &QPushButton::clicked, this, [this, label = key.text] {
            if (label == calc::donation_label) {
                press_doacao(label);
            } else {
                calc::press_key(*this, label);
            }
        });
        grid->addWidget(button, key.r, key.c, 1, key.span);
        if (key.span == 1) widest_label = std::max(widest_label, button->minimumSizeHint().width());
    }
    // Every column as wide as the widest one-column label needs, so the four
    // stay equal however narrow the window is made.
    for (int c = 0; c < 4; ++c) grid->setColumnMinimumWidth(c, widest_label);
}

void CalculadoraFinanceira::set_text(std::string_view text) {
    display_label->show_text(from_utf8(text));
}

void CalculadoraFinanceira::set_text_color(std::string_view color) {
    display_label->set_text_color(QColor(from_utf8(color)));
}

#include "key_button.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

#include "key_shades.h"
#include "window_look.h"

KeyButton::KeyButton(const QString& label, QColor face, QWidget* parent) : QPushButton(label, parent), face_(face) {
    // Repainted when the mouse enters or leaves, for the lighter face.
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Maximum);
}

// Measured once for each label and font: laying the label out takes a
// shaping pass, and the window's layout and the keypad's column widths ask
// for a key's hints several times before the window first shows.
QSize KeyButton::label_size() const {
    if (!hint_.isValid() || hinted_text_ != text()) {
        hinted_text_ = text();
        hint_ = fontMetrics().size(Qt::TextShowMnemonic, hinted_text_);
    }
    return hint_;
}

QSize KeyButton::sizeHint() const {
    const QSize label = label_size();
    return {label.width(), std::max(label.height(), face::key_height)};
}

QSize KeyButton::minimumSizeHint() const {
    const QSize label = label_size();
    return {label.width(), std::max(label.height(), key_least_height)};
}

void KeyButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) hint_ = QSize();
    QPushButton::changeEvent(event);
}

// The keys paint themselves rather than take a style sheet each: 25 sheets
// cost the start-up a parse and a polish per key, and each click a pass
// through the sheet rules.
void KeyButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor face = isDown() ? face_.darker(face::pressed_darker) : underMouse() ? face_.lighter(face::hover_lighter) : face_;
    painter.setBrush(face);
    painter.drawRoundedRect(rect(), face::key_corner_radius, face::key_corner_radius);
    style()->drawItemText(&painter, rect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                          QPalette::ButtonText);
}

#include "key_button.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

KeyButton::KeyButton(const QString& label, QColor face, QWidget* parent) : QPushButton(label, parent), face_(face) {
    // Repainted when the mouse enters or leaves, for the lighter face.
    setAttribute(Qt::WA_Hover);
}

QSize KeyButton::sizeHint() const {
    return fontMetrics().size(Qt::TextShowMnemonic, text());
}

QSize KeyButton::minimumSizeHint() const {
    return sizeHint();
}

// The keys paint themselves rather than take a style sheet each: 25 sheets
// cost the start-up a parse and a polish per key, and each click a pass
// through the sheet rules.
void KeyButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor face = isDown() ? face_.darker(135) : underMouse() ? face_.lighter(125) : face_;
    painter.setBrush(face);
    painter.drawRoundedRect(rect(), 6, 6);
    style()->drawItemText(&painter, rect(), Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text(),
                          QPalette::ButtonText);
}

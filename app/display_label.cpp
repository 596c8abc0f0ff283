#include "display_label.h"

#include <QColor>
#include <QPainter>
#include <QPalette>

DisplayLabel::DisplayLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void DisplayLabel::set_text_color(const QColor& color) {
    QPalette colored = palette();
    colored.setColor(QPalette::WindowText, color);
    setPalette(colored);
}

// The face is painted here rather than given by a style sheet, which the
// start-up would parse and polish and every colour change parse again.
void DisplayLabel::paintEvent(QPaintEvent* event) {
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x1a, 0x1a, 0x1a));
        painter.drawRoundedRect(rect(), 10, 10);
    }
    QLabel::paintEvent(event);  // the text, over the face
}

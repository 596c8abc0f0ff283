// DisplayLabel: the calculator's display, a label on a dark face with round
// corners. Its text colour is the palette's window text: the theme's light
// text until the calculator gives it another.
#pragma once

#include <QLabel>

class DisplayLabel : public QLabel {
public:
    DisplayLabel(const QString& text, QWidget* parent);

    void set_text_color(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
};

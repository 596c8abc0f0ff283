// DisplayLabel: the calculator's display, a label on a dark face with round
// corners. Its text colour is the palette's window text: the theme's light
// text until the calculator gives it another.
//
// The number shown can be selected with the mouse and copied from the
// display's context menu ("Copiar"). The display never takes the keyboard
// focus and binds no key: selecting and copying change nothing in the
// calculator, and a new text drops the selection.
#pragma once

#include <QLabel>

class DisplayLabel : public QLabel {
public:
    DisplayLabel(const QString& text, QWidget* parent);

    // A new text to show; whatever was selected is no longer.
    void show_text(const QString& text);
    void set_text_color(const QColor& color);

    // The selected part of the text shown, empty when nothing is selected.
    QString selected_text() const;

    // What "Copiar" puts on the clipboard: the selected part, or the whole
    // text shown when nothing is selected.
    QString text_to_copy() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Where the text starts: it is drawn against the right edge, and a text
    // wider than the display runs off its left edge.
    qreal text_left() const;
    // The character boundary nearest to x, from 0 to the text's length.
    qsizetype boundary_at(qreal x) const;
    void select(qsizetype anchor, qsizetype position);
    void offer_selection() const;

    // The selection, between two character boundaries of the text shown;
    // show_text drops it.
    bool selected_ = false;
    qsizetype anchor_ = 0;
    qsizetype position_ = 0;
    bool dragging_ = false;
};
